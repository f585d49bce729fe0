// The virtual X server of the end-to-end tests takes a new client at once
// after its last client has left. The game opens the display within a few
// milliseconds of its start, so a script that starts it right after its last
// tool or game has gone must never find the server busy resetting. This
// leaves and connects again many times and exits 0 only if every connect
// succeeded.
#include <X11/Xlib.h>

#include <cstdio>

int main() {
    constexpr int kRounds = 200;
    int refused = 0;
    for (int i = 0; i < kRounds; ++i) {
        Display* last = XOpenDisplay(nullptr);
        if (!last) {
            ++refused;
            continue;
        }
        XSync(last, False);
        XCloseDisplay(last);
        Display* next = XOpenDisplay(nullptr);
        if (!next) {
            ++refused;
            continue;
        }
        XCloseDisplay(next);
    }
    if (refused > 0) {
        std::fprintf(stderr, "%d of %d connects right after the last client left were refused\n",
                     refused, 2 * kRounds);
        return 1;
    }
    return 0;
}
