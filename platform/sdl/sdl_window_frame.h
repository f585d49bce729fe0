// Puts a framebuffer on the screen through a window's own surface: plain
// memory that SDL sends to the display (no OpenGL, no renderer), scaled by a
// whole number with our own nearest-neighbour copy.
#pragma once

#include <SDL.h>

#include <vector>

#include "pictures/surface.h"

namespace pondlet {

// Shows frame in the window at the given scale. With rects, only those
// rectangles of the frame are copied and sent; without, the whole window is
// (what lies outside the scaled frame black). Returns false when the window
// has no surface to draw into.
bool ShowFrame(SDL_Window* window, const Surface& frame, int scale,
               const std::vector<DirtyRect>* rects = nullptr);

// Has the display itself show the window black wherever nothing has been
// drawn into it: SDL leaves an X window without a background, so that until
// its first frame it shows whatever the screen held there. Call before the
// window is shown. Returns false where this cannot be done (not on X, or a
// window whose pixels are colour indices): there only a black frame sent to
// the window makes it black.
bool ShowBlankAsBlack(SDL_Window* window);

}  // namespace pondlet
