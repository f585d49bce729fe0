/*
 * Software drawing on 32-bit pixel buffers: block copies with raster operations, masked pictures,
 * and lines, rectangles and ellipses. The shapes go through SetPixel, which drops points outside
 * the surface, while BitBlt clips its rectangle once and then runs over whole rows with no further
 * checks. DrawMasked is two BitBlt passes over the same rectangle, and their order matters.
 */
#include "shell/surface.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace pondlet {

namespace {
// Row loops over distinct surfaces: restrict lets the compiler use vector instructions.
void AndRow(uint32_t* __restrict d, const uint32_t* __restrict s, int w) {
    for (int i = 0; i < w; ++i) d[i] &= s[i];
}
void OrRow(uint32_t* __restrict d, const uint32_t* __restrict s, int w) {
    for (int i = 0; i < w; ++i) d[i] |= s[i];
}
}  // namespace

Surface::Surface(int width, int height, Color fill) { Resize(width, height, fill); }

void Surface::Resize(int width, int height, Color fill) {
    Width = std::max(0, width);
    Height = std::max(0, height);
    // The size is widened before the multiplication, so the product is not computed in int; assign
    // overwrites every pixel, so nothing of the old picture survives.
    Pixels.assign(static_cast<size_t>(Width) * Height, fill);
}

void Surface::Fill(Color c) { std::fill(Pixels.begin(), Pixels.end(), c); }

void BitBlt(Surface& dst, int dx, int dy, int w, int h, const Surface& src, int sx, int sy,
            RasterOp op) {
    // Clip the source rectangle to the source, moving the destination with it.
    if (sx < 0) { dx -= sx; w += sx; sx = 0; }
    // With sy = -3, dy = 10 and h = 8 this gives dy = 13, h = 5 and sy = 0, so the rows that
    // remain land where they would have without clipping.
    if (sy < 0) { dy -= sy; h += sy; sy = 0; }
    w = std::min(w, src.Width - sx);
    h = std::min(h, src.Height - sy);
    // Clip to the destination.
    if (dx < 0) { sx -= dx; w += dx; dx = 0; }
    if (dy < 0) { sy -= dy; h += dy; dy = 0; }
    w = std::min(w, dst.Width - dx);
    h = std::min(h, dst.Height - dy);
    // Clipping leaves zero or negative sizes when the rectangles miss a surface; no row may be
    // touched then.
    if (w <= 0 || h <= 0) return;

    const bool same = &dst == &src;
    for (int row = 0; row < h; ++row) {
        // Copies within one surface walk bottom-up when moving down so rows are not overwritten early.
        const int r = (same && dy > sy) ? h - 1 - row : row;
        uint32_t* d = dst.Row(dy + r) + dx;
        const uint32_t* s = src.Row(sy + r) + sx;
        switch (op) {
            // Within one surface a row can overlap itself when dy equals sy, which memmove allows
            // and memcpy does not.
            case RasterOp::Copy: std::memmove(d, s, static_cast<size_t>(w) * 4); break;
            case RasterOp::And:
                // AndRow promises the compiler that its rows do not overlap, so one surface needs
                // the plain loop.
                if (same) for (int i = 0; i < w; ++i) d[i] &= s[i];
                else AndRow(d, s, w);
                break;
            case RasterOp::Or:
                if (same) for (int i = 0; i < w; ++i) d[i] |= s[i];
                else OrRow(d, s, w);
                break;
        }
    }
}

void DrawMasked(Surface& dst, int dx, int dy, int w, int h, const Surface& mask,
                const Surface& picture, int sx, int sy) {
    // A black mask pixel clears the destination and a white one keeps it. The picture must be
    // black where the mask is white, or its bits mix with the background: 0x123456 & 0xFFFFFF | 0
    // stays 0x123456.
    BitBlt(dst, dx, dy, w, h, mask, sx, sy, RasterOp::And);
    BitBlt(dst, dx, dy, w, h, picture, sx, sy, RasterOp::Or);
}

void SetPixel(Surface& dst, int x, int y, Color c) {
    if (dst.Contains(x, y)) dst.At(x, y) = c & 0xFFFFFF;
}

namespace {
void Plot(Surface& dst, int x, int y, Color c, int width) {
    if (width <= 1) {
        SetPixel(dst, x, y, c);
        return;
    }
    // Width 3 covers offsets -1 to 1, width 2 covers -1 to 0, so even pens lean up and left.
    const int lo = -(width / 2);
    for (int oy = lo; oy < lo + width; ++oy)
        for (int ox = lo; ox < lo + width; ++ox) SetPixel(dst, x + ox, y + oy, c);
}
}  // namespace

void DrawLine(Surface& dst, int x0, int y0, int x1, int y1, Color pen, int penWidth) {
    // Bresenham, stopping before the end point.
    const int ddx = std::abs(x1 - x0), ddy = -std::abs(y1 - y0);
    const int stepX = x0 < x1 ? 1 : -1, stepY = y0 < y1 ? 1 : -1;
    int err = ddx + ddy;
    int x = x0, y = y0;
    while (!(x == x1 && y == y1)) {
        Plot(dst, x, y, pen, penWidth);
        const int e2 = 2 * err;
        // Both tests use the same e2, so one pass can step diagonally. From (0,0) to (2,1) err
        // starts at 1 and the points drawn are (0,0) and (1,1).
        if (e2 >= ddy) { err += ddy; x += stepX; }
        if (e2 <= ddx) { err += ddx; y += stepY; }
    }
    // Wide pens cover the joint at the end so closed paths have solid corners.
    if (penWidth > 1) Plot(dst, x1, y1, pen, penWidth);
}

void DrawRectangle(Surface& dst, int left, int top, int right, int bottom, Color pen, Color brush) {
    if (right <= left || bottom <= top) return;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const bool edge = y == top || y == bottom - 1 || x == left || x == right - 1;
            SetPixel(dst, x, y, edge ? pen : brush);
        }
}

void DrawEllipse(Surface& dst, int left, int top, int right, int bottom, Color pen, Color brush) {
    if (right <= left || bottom <= top) return;
    // Inside test against the ellipse inscribed in the pixel box; the outline is
    // the inside pixels that have an outside 4-neighbour.
    const double cx = (left + right - 1) / 2.0, cy = (top + bottom - 1) / 2.0;
    // For a box from 0 to 4 the centre is 1.5 and the radius 2: pixel (0,0) gives 1.125 and is
    // outside, (1,0) gives 0.625 and is inside.
    const double rx = (right - left) / 2.0, ry = (bottom - top) / 2.0;
    auto inside = [&](int x, int y) {
        if (x < left || x >= right || y < top || y >= bottom) return false;
        const double nx = (x - cx) / rx, ny = (y - cy) / ry;
        return nx * nx + ny * ny <= 1.0 + 1e-9;
    };
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            if (!inside(x, y)) continue;
            const bool edge = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) ||
                              !inside(x, y + 1);
            SetPixel(dst, x, y, edge ? pen : brush);
        }
}

}  // namespace pondlet
