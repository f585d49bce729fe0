/*
 * Blends simple shapes and a scaled picture into a pixel surface, one pixel at a time, with
 * MixColor as the shared blending step. The box and the stroke turn the distance from a pixel's
 * centre to the shape's edge into a mix amount, which smooths their edges; DimRect uses one fixed
 * amount, and DrawPictureScaled the share of opaque source pixels. Nothing is kept between calls:
 * each call works on what the surface already holds, so the order of calls decides what lies on
 * top.
 */
#include "parents/page_painting.h"

#include <algorithm>
#include <cmath>

#include "pictures/text_layout.h"

namespace pondlet {

namespace {

constexpr uint32_t kTransparent = 0xFF00FF;

}  // namespace

Color MixColor(Color a, Color b, double t) {
    // The shape code passes distances straight in, far below 0 or above 1; the clamp turns those
    // into pure a or pure b.
    t = std::clamp(t, 0.0, 1.0);
    auto ch = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return Rgb(ch(RedOf(a), RedOf(b)), ch(GreenOf(a), GreenOf(b)), ch(BlueOf(a), BlueOf(b)));
}

void FillRoundedBox(Surface& s, double left, double top, double right, double bottom, double radius,
                    Color fill, Color outline, double outlineWidth) {
    if (s.Empty() || right <= left || bottom <= top) return;
    // A radius above half the shorter side would make opposite corners overlap, so a 20 x 10 box
    // gets at most 5.
    radius = std::clamp(radius, 0.0, std::min(right - left, bottom - top) / 2);
    const int x0 = std::max(0, static_cast<int>(std::floor(left)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(top)) - 1);
    const int x1 = std::min(s.Width - 1, static_cast<int>(std::ceil(right)) + 1);
    const int y1 = std::min(s.Height - 1, static_cast<int>(std::ceil(bottom)) + 1);
    if (x1 < x0 || y1 < y0) return;
    // Well inside, every pixel is the fill: only the rim needs its distance.
    const double rim = std::max(radius, outlineWidth + 1.5);
    for (int y = y0; y <= y1; ++y) {
        uint32_t* row = s.Row(y);
        const double py = y + 0.5;
        const bool midRow = py > top + rim && py < bottom - rim;
        for (int x = x0; x <= x1; ++x) {
            const double px = x + 0.5;
            if (midRow && px > left + outlineWidth + 1.5 && px < right - outlineWidth - 1.5) {
                row[x] = fill;
                continue;
            }
            const double d = RoundedBoxDistance(px, py, left, top, right, bottom, radius);
            if (d >= 0.5) continue;
            Color c = row[x];
            if (outlineWidth > 0) {
                // From outside in: d = 0 on the edge gives half outline and half background, d =
                // -0.5 pure outline. The second mix moves the same step inward by the pen width,
                // so with a width of 3 outline and fill are half and half at d = -3.
                c = MixColor(outline, c, d + 0.5);
                c = MixColor(fill, c, d + outlineWidth + 0.5);
            } else {
                c = MixColor(fill, c, d + 0.5);
            }
            row[x] = c;
        }
    }
    s.MarkDirty(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
}

void StrokeLine(Surface& s, double ax, double ay, double bx, double by, double width, Color ink) {
    if (s.Empty() || width <= 0) return;
    const double h = width / 2;
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min(ax, bx) - h)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min(ay, by) - h)) - 1);
    const int x1 = std::min(s.Width - 1, static_cast<int>(std::ceil(std::max(ax, bx) + h)) + 1);
    const int y1 = std::min(s.Height - 1, static_cast<int>(std::ceil(std::max(ay, by) + h)) + 1);
    if (x1 < x0 || y1 < y0) return;
    const double ex = bx - ax, ey = by - ay, len2 = ex * ex + ey * ey;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const double wx = x + 0.5 - ax, wy = y + 0.5 - ay;
            // The nearest point of the line as a fraction of its length. Clamping it to the two
            // ends is what makes them round; a zero length would divide by zero, so it takes the
            // start point.
            const double t = len2 > 0 ? std::clamp((wx * ex + wy * ey) / len2, 0.0, 1.0) : 0.0;
            const double dx = wx - ex * t, dy = wy - ey * t;
            const double d = std::sqrt(dx * dx + dy * dy) - h;
            if (d >= 0.5) continue;
            s.At(x, y) = MixColor(ink, s.At(x, y), d + 0.5);
        }
    }
    s.MarkDirty(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
}

void DimRect(Surface& s, int x, int y, int w, int h, Color toward, double amount) {
    const int xa = std::max(0, x), ya = std::max(0, y);
    const int xb = std::min(s.Width, x + w), yb = std::min(s.Height, y + h);
    for (int yy = ya; yy < yb; ++yy) {
        uint32_t* row = s.Row(yy);
        for (int xx = xa; xx < xb; ++xx) row[xx] = MixColor(row[xx] & 0xFFFFFF, toward, amount);
    }
    if (xb > xa && yb > ya) s.MarkDirty(xa, ya, xb - xa, yb - ya);
}

void DrawPictureScaled(Surface& s, const Surface& picture, int x, int y, int side) {
    if (picture.Empty() || side <= 0) return;
    const double fx = static_cast<double>(picture.Width) / side, fy = static_cast<double>(picture.Height) / side;
    for (int py = 0; py < side; ++py) {
        if (y + py < 0 || y + py >= s.Height) continue;
        // When the picture is enlarged, a target pixel covers less than one source pixel; the
        // maximum still gives it one row to read.
        const int sy0 = static_cast<int>(py * fy), sy1 = std::max(sy0 + 1, static_cast<int>((py + 1) * fy));
        for (int px = 0; px < side; ++px) {
            if (x + px < 0 || x + px >= s.Width) continue;
            const int sx0 = static_cast<int>(px * fx), sx1 = std::max(sx0 + 1, static_cast<int>((px + 1) * fx));
            double r = 0, g = 0, b = 0;
            int shown = 0, all = 0;
            for (int sy = sy0; sy < std::min(sy1, picture.Height); ++sy)
                for (int sx = sx0; sx < std::min(sx1, picture.Width); ++sx) {
                    ++all;
                    const uint32_t c = picture.At(sx, sy) & 0xFFFFFF;
                    if (c == kTransparent) continue;
                    r += RedOf(c);
                    g += GreenOf(c);
                    b += BlueOf(c);
                    ++shown;
                }
            if (shown == 0) continue;
            const Color mean = Rgb(static_cast<int>(std::lround(r / shown)), static_cast<int>(std::lround(g / shown)),
                                   static_cast<int>(std::lround(b / shown)));
            uint32_t& dst = s.At(x + px, y + py);
            // Partly transparent pixels let the background through: with 3 of 4 source pixels
            // opaque, the result is 0.75 of their mean and 0.25 of what was there.
            dst = MixColor(dst & 0xFFFFFF, mean, static_cast<double>(shown) / all);
        }
    }
    s.MarkDirty(x, y, side, side);
}

}  // namespace pondlet
