// Puts a framebuffer on the screen through a window's own surface: plain
// memory that SDL sends to the display (no OpenGL, no renderer), scaled by a
// whole number with our own nearest-neighbour copy.
#pragma once

#include <SDL.h>

#include <vector>

#include "shell/surface.h"

namespace pondlet {

// Shows frame in the window at the given scale. With rects, only those
// rectangles of the frame are copied and sent; without, the whole window is
// (what lies outside the scaled frame black). Returns false when the window
// has no surface to draw into.
bool ShowFrame(SDL_Window* window, const Surface& frame, int scale,
               const std::vector<DirtyRect>* rects = nullptr);

}  // namespace pondlet
