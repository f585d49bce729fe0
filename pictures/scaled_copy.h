// Whole-number scaling of a framebuffer into a 32-bit pixel buffer, by
// nearest neighbour: every pixel becomes a scale x scale block.
#pragma once

#include <cstdint>

#include "pictures/surface.h"

namespace pondlet {

// Copies the rectangle r of src (clipped to src) to (r.X * scale, r.Y * scale)
// of dst, a buffer of dstWidth x dstHeight pixels whose rows are dstPitch
// pixels apart, clipped to it. Returns the rectangle of dst written.
DirtyRect CopyScaled(const Surface& src, DirtyRect r, int scale, uint32_t* dst, int dstPitch,
                     int dstWidth, int dstHeight);

}  // namespace pondlet
