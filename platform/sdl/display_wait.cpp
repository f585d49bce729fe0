#include "platform/sdl/display_wait.h"

#include <SDL_syswm.h>

#include <cerrno>

#include <dlfcn.h>
#include <poll.h>
#include <time.h>

namespace pondlet {

namespace {
// XEventsQueued's mode that flushes the output buffer and then reads what
// the connection already holds, without blocking.
constexpr int kQueuedAfterFlush = 2;
}  // namespace

DisplayWait DisplayWaitFor(SDL_Window* window) {
    DisplayWait wait;
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return wait;
    // SDL loaded Xlib itself; take the loaded copy rather than linking it.
    void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (!xlib) return wait;
    using ConnectionNumber = int (*)(void*);
    const auto connection = reinterpret_cast<ConnectionNumber>(dlsym(xlib, "XConnectionNumber"));
    const auto queued = reinterpret_cast<int (*)(void*, int)>(dlsym(xlib, "XEventsQueued"));
    dlclose(xlib);  // only drops the reference taken here: SDL keeps Xlib loaded
    if (!connection || !queued) return wait;
    wait.XDisplay = info.info.x11.display;
    wait.Fd = connection(wait.XDisplay);
    wait.EventsQueued = queued;
#else
    (void)window;
#endif
    return wait;
}

bool SleepOnDisplay(const DisplayWait& wait, uint64_t timeoutNs) {
    // Events that Xlib has read already would not wake the poll.
    if (wait.EventsQueued(wait.XDisplay, kQueuedAfterFlush) > 0) return true;
    pollfd fd{wait.Fd, POLLIN, 0};
    timespec timeout{static_cast<time_t>(timeoutNs / 1000000000u), static_cast<long>(timeoutNs % 1000000000u)};
    const int ready = ppoll(&fd, 1, &timeout, nullptr);
    if (ready < 0 && errno != EINTR) {
        // The poll itself failed: still wait, so that the caller does not spin.
        nanosleep(&timeout, nullptr);
        return false;
    }
    // A signal ends the sleep early; the caller sleeps again for what is left.
    return ready > 0;
}

}  // namespace pondlet
