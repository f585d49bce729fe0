// A wake-up that reaches the X server after its window is gone must not end
// the program. SDL wakes a waiting loop by sending an event to a window of
// the program; when that window is destroyed first, the server answers
// BadWindow. This sends such an event to a destroyed window over a
// connection of its own and exits 0 only if the program lives on.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <cstdio>

#include "shell/sdl/sdl_startup.h"

int main() {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "no X display: %s\n", SDL_GetError());
        return 77;
    }
    pondlet::IgnoreLateWakeUps();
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

    Display* other = XOpenDisplay(nullptr);
    if (!other) return 1;
    XEvent wake{};
    wake.xclient.type = ClientMessage;
    wake.xclient.window = gone;
    wake.xclient.format = 32;
    XSendEvent(other, gone, False, NoEventMask, &wake);
    XSync(other, False);  // the BadWindow arrives here
    XCloseDisplay(other);
    SDL_Quit();
    std::puts("the program lived on after a late wake-up");
    return 0;
}
