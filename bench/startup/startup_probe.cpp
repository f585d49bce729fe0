// Starts a program and reports, in milliseconds after its exec, when its first
// window was mapped and when a window with a given title first showed a frame.
//
//   startup_probe <frame-title> <program> [args...]
//
// Prints "pid N", then "mapped T" and "frame T" as they happen, and exits,
// leaving the program running. A frame counts as shown once one of a grid of
// pixels of the window is no longer black: the probe expects an X server whose
// root is black (Xvfb -br), so that a mapped window shows black until drawn.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <poll.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

double NowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec * 1e-6;
}

std::string TitleOf(Display* d, Window w) {
    char* name = nullptr;
    std::string out;
    if (XFetchName(d, w, &name) && name) out = name;
    if (name) XFree(name);
    return out;
}

int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

// True once any pixel of a 5x5 grid over the window is not black.
bool ShowsFrame(Display* d, Window w) {
    XWindowAttributes a{};
    if (!XGetWindowAttributes(d, w, &a) || a.map_state != IsViewable) return false;
    for (int gy = 1; gy <= 5; ++gy)
        for (int gx = 1; gx <= 5; ++gx) {
            XImage* img = XGetImage(d, w, a.width * gx / 6, a.height * gy / 6, 1, 1, AllPlanes, ZPixmap);
            if (!img) continue;
            const unsigned long p = XGetPixel(img, 0, 0);
            XDestroyImage(img);
            if ((p & 0xFFFFFF) != 0) return true;
        }
    return false;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <frame-title> <program> [args...]\n", argv[0]);
        return 2;
    }
    const std::string frameTitle = argv[1];
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "startup_probe: no display\n");
        return 2;
    }
    XSetErrorHandler(IgnoreErrors);
    const Window root = DefaultRootWindow(d);
    XSelectInput(d, root, SubstructureNotifyMask);
    XSync(d, False);

    signal(SIGCHLD, SIG_IGN);  // the program outlives the probe; nobody waits for it
    const double start = NowMs();
    const pid_t pid = fork();
    if (pid == 0) {
        // The program's own output goes to stderr: the probe's stdout is read
        // until the frame, and must end when the probe does.
        dup2(2, 1);
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    std::printf("pid %d\n", static_cast<int>(pid));
    std::fflush(stdout);

    bool mapped = false;
    Window frameWindow = 0;
    const double giveUp = start + 30000;
    while (NowMs() < giveUp) {
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type != MapNotify) continue;
            if (!mapped) {
                mapped = true;
                std::printf("mapped %.2f\n", NowMs() - start);
                std::fflush(stdout);
            }
            // The title may be set just before the map: look it up now.
            // SDL may map a window and then replace it: the newest one counts.
            if (TitleOf(d, e.xmap.window) == frameTitle) frameWindow = e.xmap.window;
            if (std::getenv("STARTUP_PROBE_DEBUG"))
                std::fprintf(stderr, "map 0x%lx \"%s\"\n", e.xmap.window, TitleOf(d, e.xmap.window).c_str());
        }
        if (frameWindow && ShowsFrame(d, frameWindow)) {
            std::printf("frame %.2f\n", NowMs() - start);
            std::fflush(stdout);
            return 0;
        }
        if (kill(pid, 0) != 0) break;
        pollfd pfd{ConnectionNumber(d), POLLIN, 0};
        // While a window waits for its frame, look at it every half millisecond.
        poll(&pfd, 1, frameWindow ? 0 : 5);
        if (frameWindow) {
            timespec half{0, 500000};
            nanosleep(&half, nullptr);
        }
    }
    std::fprintf(stderr, "startup_probe: no frame in a window titled \"%s\"\n", frameTitle.c_str());
    return 1;
}
