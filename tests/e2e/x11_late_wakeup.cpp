// A wake-up that reaches the X server after its window is gone must not end
// the program. SDL wakes a waiting loop by sending an event to a window of
// the program; when that window is destroyed first, the server answers
// BadWindow. This sends such an event to a destroyed window over a
// connection of its own and exits 0 only if the program lives on: when the
// error is read while SDL runs, and when it is read only after SDL has quit
// (SDL closes its own wake-up connection last, after it has put back the
// error handler it found at its start).
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <cstdio>

#include "platform/sdl/sdl_startup.h"

int main() {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    pondlet::IgnoreLateWakeUps();  // as the platform does, before SDL_Init
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "no X display: %s\n", SDL_GetError());
        return 77;
    }
    SDL_Window* window = SDL_CreateWindow("late wake-up", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        std::fprintf(stderr, "no X window: %s\n", SDL_GetError());
        return 1;
    }
    const Window gone = info.info.x11.window;
    SDL_DestroyWindow(window);
    SDL_PumpEvents();

    auto wakeGone = [gone](Display* over) {
        XEvent wake{};
        wake.xclient.type = ClientMessage;
        wake.xclient.window = gone;
        wake.xclient.format = 32;
        XSendEvent(over, gone, False, NoEventMask, &wake);
    };
    Display* running = XOpenDisplay(nullptr);
    Display* quitting = XOpenDisplay(nullptr);
    if (!running || !quitting) return 1;
    wakeGone(running);
    XSync(running, False);  // the BadWindow arrives here, with SDL running
    XCloseDisplay(running);
    std::puts("the program lived on after a late wake-up");

    wakeGone(quitting);
    XFlush(quitting);
    SDL_Quit();
    XCloseDisplay(quitting);  // the BadWindow is read here, after SDL has quit
    std::puts("and after one read once SDL had quit");
    return 0;
}
