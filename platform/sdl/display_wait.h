// Sleeping on the display connection itself, to a deadline in nanoseconds.
//
// SDL's own wait pumps its events before and after each sleep and sleeps in
// whole milliseconds, so a wait to a precise moment took a coarse sleep, a
// fine sleep and a spin: three wake-ups, each of which costs tens of
// microseconds of processor on a virtual machine. Sleeping with ppoll on the
// X connection wakes once, at the deadline, unless something arrives first.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace pondlet {

struct DisplayWait {
    int Fd = -1;  // the X connection; -1: not on X, use SDL's wait
    void* XDisplay = nullptr;
    int (*EventsQueued)(void* display, int mode) = nullptr;  // Xlib's XEventsQueued
    bool Usable() const { return Fd >= 0 && EventsQueued; }
};

// The wait for the window's display, or one that is not usable when the
// window is not on X (or Xlib cannot be reached).
DisplayWait DisplayWaitFor(SDL_Window* window);

// Flushes what the program has sent the display, then sleeps until input
// arrives from it or timeoutNs has passed. True when there is input for
// SDL's next pump; false at the timeout.
bool SleepOnDisplay(const DisplayWait& wait, uint64_t timeoutNs);

}  // namespace pondlet
