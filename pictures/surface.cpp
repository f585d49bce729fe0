#include "pictures/surface.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace pondlet {

// The row loops are where sprites spend their time. Where the processor has
// AVX2 they run eight pixels at a step instead of four: the loader picks the
// version once, when the program starts.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define ROW_LOOP __attribute__((target_clones("avx2", "default")))
#else
#define ROW_LOOP
#endif

namespace {
// Row loops over distinct surfaces: restrict lets the compiler use vector instructions.
ROW_LOOP void AndRow(uint32_t* __restrict d, const uint32_t* __restrict s, int w) {
    for (int i = 0; i < w; ++i) d[i] &= s[i];
}
ROW_LOOP void OrRow(uint32_t* __restrict d, const uint32_t* __restrict s, int w) {
    for (int i = 0; i < w; ++i) d[i] |= s[i];
}
}  // namespace

Surface::Surface(int width, int height, Color fill) { Resize(width, height, fill); }

void Surface::Resize(int width, int height, Color fill) {
    Width = std::max(0, width);
    Height = std::max(0, height);
    Pixels.assign(static_cast<size_t>(Width) * Height, fill);
    Damage.clear();
    MarkAllDirty();
}

void Surface::Fill(Color c) {
    std::fill(Pixels.begin(), Pixels.end(), c);
    MarkAllDirty();
}

namespace {
constexpr size_t kMaxDamageRects = 16;
// Two rectangles are joined when their union wastes at most this many pixels
// beyond what the two cover: one upload is cheaper than two small ones.
constexpr int64_t kJoinSlack = 64 * 64;

int64_t Area(const DirtyRect& r) { return static_cast<int64_t>(r.W) * r.H; }

DirtyRect Union(const DirtyRect& a, const DirtyRect& b) {
    const int x0 = std::min(a.X, b.X), y0 = std::min(a.Y, b.Y);
    const int x1 = std::max(a.X + a.W, b.X + b.W), y1 = std::max(a.Y + a.H, b.Y + b.H);
    return DirtyRect{x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

void Surface::AddDamage(int x, int y, int w, int h) {
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + w, Width), y1 = std::min(y + h, Height);
    if (x1 <= x0 || y1 <= y0) return;
    DirtyRect r{x0, y0, x1 - x0, y1 - y0};
    // Join with every rectangle that the new one overlaps or lies close to,
    // until no join is worth it any more.
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < Damage.size(); ++i) {
            const DirtyRect u = Union(Damage[i], r);
            if (Area(u) <= Area(Damage[i]) + Area(r) + kJoinSlack) {
                r = u;
                Damage.erase(Damage.begin() + static_cast<std::ptrdiff_t>(i));
                joined = true;
                break;
            }
        }
    }
    if (Damage.size() < kMaxDamageRects) {
        Damage.push_back(r);
        return;
    }
    // A full list takes the new area into the rectangle that grows least.
    size_t best = 0;
    int64_t bestGrowth = INT64_MAX;
    for (size_t i = 0; i < Damage.size(); ++i) {
        const int64_t growth = Area(Union(Damage[i], r)) - Area(Damage[i]);
        if (growth < bestGrowth) {
            bestGrowth = growth;
            best = i;
        }
    }
    Damage[best] = Union(Damage[best], r);
}

namespace {
// Clips a copy of w x h pixels from (sx, sy) of the source to (dx, dy) of the
// target: first to the source, moving the target with it, then to the target.
// False when nothing is left to copy.
bool ClipCopy(const Surface& dst, const Surface& src, int& dx, int& dy, int& w, int& h, int& sx,
              int& sy) {
    if (sx < 0) { dx -= sx; w += sx; sx = 0; }
    if (sy < 0) { dy -= sy; h += sy; sy = 0; }
    w = std::min(w, src.Width - sx);
    h = std::min(h, src.Height - sy);
    if (dx < 0) { sx -= dx; w += dx; dx = 0; }
    if (dy < 0) { sy -= dy; h += dy; dy = 0; }
    w = std::min(w, dst.Width - dx);
    h = std::min(h, dst.Height - dy);
    return w > 0 && h > 0;
}
}  // namespace

void BitBlt(Surface& dst, int dx, int dy, int w, int h, const Surface& src, int sx, int sy,
            RasterOp op) {
    if (!ClipCopy(dst, src, dx, dy, w, h, sx, sy)) return;
    dst.MarkDirty(dx, dy, w, h);

    const bool same = &dst == &src;
    if (op == RasterOp::Copy && !same && w == dst.Width && w == src.Width) {
        // Whole rows of both: one block, which copies faster than row by row.
        std::memmove(dst.Row(dy), src.Row(sy), static_cast<size_t>(w) * h * 4);
        return;
    }
    for (int row = 0; row < h; ++row) {
        // Copies within one surface walk bottom-up when moving down so rows are not overwritten early.
        const int r = (same && dy > sy) ? h - 1 - row : row;
        uint32_t* d = dst.Row(dy + r) + dx;
        const uint32_t* s = src.Row(sy + r) + sx;
        switch (op) {
            case RasterOp::Copy: std::memmove(d, s, static_cast<size_t>(w) * 4); break;
            case RasterOp::And:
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

namespace {
ROW_LOOP void MaskRow(uint32_t* __restrict d, const uint32_t* __restrict m, const uint32_t* __restrict p, int w) {
    for (int i = 0; i < w; ++i) d[i] = (d[i] & m[i]) | p[i];
}
}  // namespace

void DrawMasked(Surface& dst, int dx, int dy, int w, int h, const Surface& mask,
                const Surface& picture, int sx, int sy) {
    // Mask and picture of one size, apart from the target: both steps in one
    // pass over the pixels. Anything else takes them one after the other.
    if (&dst == &mask || &dst == &picture || mask.Width != picture.Width || mask.Height != picture.Height) {
        BitBlt(dst, dx, dy, w, h, mask, sx, sy, RasterOp::And);
        BitBlt(dst, dx, dy, w, h, picture, sx, sy, RasterOp::Or);
        return;
    }
    if (!ClipCopy(dst, mask, dx, dy, w, h, sx, sy)) return;
    dst.MarkDirty(dx, dy, w, h);
    for (int row = 0; row < h; ++row)
        MaskRow(dst.Row(dy + row) + dx, mask.Row(sy + row) + sx, picture.Row(sy + row) + sx, w);
}

namespace {
// A pixel set without marking it: the shapes mark their whole box once.
void Put(Surface& dst, int x, int y, Color c) {
    if (dst.Contains(x, y)) dst.At(x, y) = c & 0xFFFFFF;
}

void Plot(Surface& dst, int x, int y, Color c, int width) {
    if (width <= 1) {
        Put(dst, x, y, c);
        return;
    }
    const int lo = -(width / 2);
    for (int oy = lo; oy < lo + width; ++oy)
        for (int ox = lo; ox < lo + width; ++ox) Put(dst, x + ox, y + oy, c);
}
}  // namespace

void SetPixel(Surface& dst, int x, int y, Color c) {
    if (!dst.Contains(x, y)) return;
    dst.At(x, y) = c & 0xFFFFFF;
    dst.MarkDirty(x, y, 1, 1);
}

void DrawLine(Surface& dst, int x0, int y0, int x1, int y1, Color pen, int penWidth) {
    if (dst.Empty()) return;
    // Bresenham, stopping before the end point.
    const int ddx = std::abs(x1 - x0), ddy = -std::abs(y1 - y0);
    const int stepX = x0 < x1 ? 1 : -1, stepY = y0 < y1 ? 1 : -1;
    if ((x0 == x1) != (y0 == y1)) {
        // Level and upright lines are a filled rectangle: the pen's square at
        // every point from the start up to the end point, which a wide pen
        // also covers and a thin one leaves out.
        const int lo = penWidth > 1 ? -(penWidth / 2) : 0, size = std::max(penWidth, 1);
        const int endIn = penWidth > 1 ? 1 : 0;
        int left, right, top, bottom;  // half-open
        if (y0 == y1) {
            left = (x0 < x1 ? x0 : x1 + 1 - endIn) + lo;
            right = (x0 < x1 ? x1 + endIn : x0 + 1) + lo - 1 + size;
            top = y0 + lo;
            bottom = top + size;
        } else {
            top = (y0 < y1 ? y0 : y1 + 1 - endIn) + lo;
            bottom = (y0 < y1 ? y1 + endIn : y0 + 1) + lo - 1 + size;
            left = x0 + lo;
            right = left + size;
        }
        left = std::max(left, 0);
        top = std::max(top, 0);
        right = std::min(right, dst.Width);
        bottom = std::min(bottom, dst.Height);
        if (left >= right || top >= bottom) return;
        const Color c = pen & 0xFFFFFF;
        for (int y = top; y < bottom; ++y) std::fill(dst.Row(y) + left, dst.Row(y) + right, c);
        dst.MarkDirty(left, top, right - left, bottom - top);
        return;
    }
    if (dst.TrackDamage && !(x0 == x1 && y0 == y1 && penWidth <= 1)) {
        const int lo = penWidth > 1 ? -(penWidth / 2) : 0, size = std::max(penWidth, 1);
        dst.MarkDirty(std::min(x0, x1) + lo, std::min(y0, y1) + lo, std::abs(x1 - x0) + size,
                      std::abs(y1 - y0) + size);
    }
    int err = ddx + ddy;
    int x = x0, y = y0;
    while (!(x == x1 && y == y1)) {
        Plot(dst, x, y, pen, penWidth);
        const int e2 = 2 * err;
        if (e2 >= ddy) { err += ddy; x += stepX; }
        if (e2 <= ddx) { err += ddx; y += stepY; }
    }
    // Wide pens cover the joint at the end so closed paths have solid corners.
    if (penWidth > 1) Plot(dst, x1, y1, pen, penWidth);
}

void DrawRectangle(Surface& dst, int left, int top, int right, int bottom, Color pen, Color brush) {
    if (right <= left || bottom <= top || dst.Empty()) return;
    dst.MarkDirty(left, top, right - left, bottom - top);
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const bool edge = y == top || y == bottom - 1 || x == left || x == right - 1;
            Put(dst, x, y, edge ? pen : brush);
        }
}

void DrawEllipse(Surface& dst, int left, int top, int right, int bottom, Color pen, Color brush) {
    if (right <= left || bottom <= top || dst.Empty()) return;
    dst.MarkDirty(left, top, right - left, bottom - top);
    // Inside test against the ellipse inscribed in the pixel box; the outline is
    // the inside pixels that have an outside 4-neighbour.
    const double cx = (left + right - 1) / 2.0, cy = (top + bottom - 1) / 2.0;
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
            Put(dst, x, y, edge ? pen : brush);
        }
}

}  // namespace pondlet
