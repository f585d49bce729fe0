#include "pictures/scaled_copy.h"

#include <algorithm>
#include <cstring>

namespace pondlet {

namespace {
// One source row widened into one destination row: the first pixel of the
// span is at dstX0, which may start inside a source pixel's block.
template <int kScale>
void WidenRow(const uint32_t* __restrict src, uint32_t* __restrict dst, int dstX0, int dstX1,
              int scale) {
    const int s = kScale > 0 ? kScale : scale;
    int x = dstX0;
    // A partial block at the left edge.
    for (; x < dstX1 && x % s != 0; ++x) dst[x] = src[x / s];
    const int whole = (dstX1 - x) / s;
    const uint32_t* in = src + x / s;
    uint32_t* out = dst + x;
    for (int i = 0; i < whole; ++i) {
        const uint32_t c = in[i];
        for (int k = 0; k < s; ++k) out[i * s + k] = c;
    }
    for (x += whole * s; x < dstX1; ++x) dst[x] = src[x / s];
}
}  // namespace

DirtyRect CopyScaled(const Surface& src, DirtyRect r, int scale, uint32_t* dst, int dstPitch,
                     int dstWidth, int dstHeight) {
    scale = std::max(scale, 1);
    const int sx0 = std::max(r.X, 0), sy0 = std::max(r.Y, 0);
    const int sx1 = std::min(r.X + r.W, src.Width), sy1 = std::min(r.Y + r.H, src.Height);
    const int dx0 = sx0 * scale, dy0 = sy0 * scale;
    const int dx1 = std::min(sx1 * scale, dstWidth), dy1 = std::min(sy1 * scale, dstHeight);
    if (sx1 <= sx0 || sy1 <= sy0 || dx1 <= dx0 || dy1 <= dy0) return DirtyRect{};
    const size_t rowBytes = static_cast<size_t>(dx1 - dx0) * sizeof(uint32_t);
    for (int y = dy0; y < dy1;) {
        const int sy = y / scale;
        uint32_t* row = dst + static_cast<size_t>(y) * dstPitch;
        const uint32_t* in = src.Row(sy);
        switch (scale) {
            case 1: std::memcpy(row + dx0, in + sx0, rowBytes); break;
            case 2: WidenRow<2>(in, row, dx0, dx1, 2); break;
            case 3: WidenRow<3>(in, row, dx0, dx1, 3); break;
            default: WidenRow<0>(in, row, dx0, dx1, scale); break;
        }
        // The block's other rows are the same.
        const int last = std::min((sy + 1) * scale, dy1);
        for (int copy = y + 1; copy < last; ++copy)
            std::memcpy(dst + static_cast<size_t>(copy) * dstPitch + dx0, row + dx0, rowBytes);
        y = last;
    }
    return DirtyRect{dx0, dy0, dx1 - dx0, dy1 - dy0};
}

}  // namespace pondlet
