// The game window shows black before the game has drawn anything, without a
// frame of black being sent to it, and shows what is drawn from then on. The
// screen is painted white first: a window the display leaves undrawn shows
// what the screen held. Exits 0 when both hold.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>

#include "platform/sdl/sdl_platform.h"

namespace {

// The window's pixels as the server holds them, read over a connection of
// our own; the count of those that are not the colour given.
int PixelsNot(Display* d, Window w, int width, int height, unsigned long rgb) {
    XImage* img = XGetImage(d, w, 0, 0, width, height, AllPlanes, ZPixmap);
    if (!img) return width * height;
    int wrong = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) wrong += (XGetPixel(img, x, y) & 0xFFFFFF) != rgb;
    XDestroyImage(img);
    return wrong;
}

}  // namespace

int main() {
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "no X display\n");
        return 77;
    }
    const Window root = DefaultRootWindow(d);
    XSetWindowBackground(d, root, WhitePixel(d, DefaultScreen(d)));
    XClearWindow(d, root);
    XSync(d, False);
    pondlet::SdlPlatform p;
    if (!p.VideoReady()) return 1;
    constexpr int kW = 64, kH = 48;
    p.CreateMainWindow("blank window", 0, 0, kW, kH, pondlet::Surface());
    p.ShowMainWindow();
    p.Present();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!p.Window() || !SDL_GetWindowWMInfo(p.Window(), &info) || info.subsystem != SDL_SYSWM_X11) {
        std::fprintf(stderr, "no X window: %s\n", SDL_GetError());
        return 1;
    }
    const Window w = info.info.x11.window;
    const int notBlack = PixelsNot(d, w, kW, kH, 0x000000);
    if (notBlack != 0) {
        std::fprintf(stderr, "before the first drawing, %d pixels of the window are not black\n", notBlack);
        return 1;
    }
    pondlet::Surface& screen = p.Screen();
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) screen.At(x, y) = pondlet::Rgb(200, 30, 40);
    screen.MarkAllDirty();
    p.Present();
    const int notRed = PixelsNot(d, w, kW, kH, 0xC81E28);
    XCloseDisplay(d);
    if (notRed != 0) {
        std::fprintf(stderr, "after drawing, %d pixels of the window are not what was drawn\n", notRed);
        return 1;
    }
    std::puts("the window showed black before the first drawing and the drawing after it");
    return 0;
}
