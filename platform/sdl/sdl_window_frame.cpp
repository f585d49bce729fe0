#include "platform/sdl/sdl_window_frame.h"

#include <SDL_syswm.h>

#include <algorithm>

#include <dlfcn.h>

#include "shell/display_scale.h"
#include "pictures/scaled_copy.h"

namespace pondlet {

namespace {

// Copies one rectangle of the frame into the window surface; returns the
// window's rectangle written.
SDL_Rect CopyRect(SDL_Surface* target, const Surface& frame, DirtyRect r, int scale,
                  std::vector<uint32_t>& scratch) {
    const bool sameFormat = target->format->format == SDL_PIXELFORMAT_RGB888;
    DirtyRect out;
    if (sameFormat) {
        out = CopyScaled(frame, r, scale, static_cast<uint32_t*>(target->pixels), target->pitch / 4,
                         target->w, target->h);
    } else {
        // Another pixel layout: scale into our own layout, then convert.
        scratch.assign(static_cast<size_t>(target->w) * target->h, 0);
        out = CopyScaled(frame, r, scale, scratch.data(), target->w, target->w, target->h);
        if (out.W > 0 && out.H > 0) {
            const uint32_t* from = scratch.data() + static_cast<size_t>(out.Y) * target->w + out.X;
            auto* to = static_cast<uint8_t*>(target->pixels) + out.Y * target->pitch +
                       out.X * target->format->BytesPerPixel;
            SDL_ConvertPixels(out.W, out.H, SDL_PIXELFORMAT_RGB888, from, target->w * 4,
                              target->format->format, to, target->pitch);
        }
    }
    return SDL_Rect{out.X, out.Y, out.W, out.H};
}

}  // namespace

bool ShowFrame(SDL_Window* window, const Surface& frame, int scale,
               const std::vector<DirtyRect>* rects) {
    if (!window) return false;
    // A window that another program made larger than any frame buffer may
    // be is given a size within the cap before SDL makes its surface (whose
    // byte count would overflow).
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (w > kMaxClientSide || h > kMaxClientSide) {
        SDL_SetWindowSize(window, std::min(w, kMaxClientSide), std::min(h, kMaxClientSide));
        SDL_GetWindowSize(window, &w, &h);
        if (w > kMaxClientSide || h > kMaxClientSide) return false;
    }
    SDL_Surface* target = SDL_GetWindowSurface(window);
    if (!target) return false;
    const bool lock = SDL_MUSTLOCK(target);
    if (lock && SDL_LockSurface(target) != 0) return false;
    std::vector<uint32_t> scratch;
    if (!rects) {
        // Black where the frame does not reach (a window larger than the
        // frame at this scale).
        if (frame.Width * scale < target->w || frame.Height * scale < target->h)
            SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
        CopyRect(target, frame, DirtyRect{0, 0, frame.Width, frame.Height}, scale, scratch);
        if (lock) SDL_UnlockSurface(target);
        return SDL_UpdateWindowSurface(window) == 0;
    }
    std::vector<SDL_Rect> sent;
    sent.reserve(rects->size());
    for (const DirtyRect& r : *rects) {
        const SDL_Rect out = CopyRect(target, frame, r, scale, scratch);
        if (out.w > 0 && out.h > 0) sent.push_back(out);
    }
    if (lock) SDL_UnlockSurface(target);
    if (sent.empty()) return true;
    return SDL_UpdateWindowSurfaceRects(window, sent.data(), static_cast<int>(sent.size())) == 0;
}

bool ShowBlankAsBlack(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    // On true and direct colour visuals (SDL's, unless the display has
    // none) pixel value 0 is black.
    const Uint32 format = SDL_GetWindowPixelFormat(window);
    if (format == SDL_PIXELFORMAT_UNKNOWN || SDL_ISPIXELFORMAT_INDEXED(format)) return false;
    // SDL loaded Xlib itself; take the loaded copy rather than linking it.
    void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (!xlib) return false;
    using SetBackground = int (*)(Display*, Window, unsigned long);
    const auto set = reinterpret_cast<SetBackground>(dlsym(xlib, "XSetWindowBackground"));
    if (set) set(info.info.x11.display, info.info.x11.window, 0);
    dlclose(xlib);  // only drops the reference taken here
    return set != nullptr;
#else
    (void)window;
    return false;
#endif
}

}  // namespace pondlet
