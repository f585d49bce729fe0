// A 32-bit pixel surface and the raster operations the game draws with.
//
// Pixels are 0x00RRGGBB. The three copy modes (copy, AND, OR) are exact to
// the bit: masked sprites rely on AND with a black-on-white mask followed by
// OR of a picture that is black outside the sprite.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pondlet {

using Color = uint32_t;

constexpr Color Rgb(int r, int g, int b) {
    return (static_cast<Color>(r & 0xFF) << 16) | (static_cast<Color>(g & 0xFF) << 8) |
           static_cast<Color>(b & 0xFF);
}
constexpr int RedOf(Color c) { return (c >> 16) & 0xFF; }
constexpr int GreenOf(Color c) { return (c >> 8) & 0xFF; }
constexpr int BlueOf(Color c) { return c & 0xFF; }

constexpr Color kBlack = 0x000000;
constexpr Color kWhite = 0xFFFFFF;

// A rectangle of pixels: x, y of its top left, its width and height.
struct DirtyRect {
    int X = 0, Y = 0, W = 0, H = 0;
};

struct Surface {
    int Width = 0;
    int Height = 0;
    std::vector<uint32_t> Pixels;
    // Where damage is tracked (the window's framebuffer), every drawing
    // function below adds the area it changed, so that only that is sent to
    // the screen. Code that writes pixels itself calls MarkDirty.
    bool TrackDamage = false;
    std::vector<DirtyRect> Damage;

    Surface() = default;
    Surface(int width, int height, Color fill = kBlack);

    bool Empty() const { return Width <= 0 || Height <= 0; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < Width && y < Height; }
    uint32_t At(int x, int y) const { return Pixels[static_cast<size_t>(y) * Width + x]; }
    uint32_t& At(int x, int y) { return Pixels[static_cast<size_t>(y) * Width + x]; }
    uint32_t* Row(int y) { return Pixels.data() + static_cast<size_t>(y) * Width; }
    const uint32_t* Row(int y) const { return Pixels.data() + static_cast<size_t>(y) * Width; }
    void Resize(int width, int height, Color fill = kBlack);
    void Fill(Color c);
    // Records that the rectangle (clipped to the surface) has changed.
    void MarkDirty(int x, int y, int w, int h) {
        if (TrackDamage) AddDamage(x, y, w, h);
    }
    void MarkAllDirty() { MarkDirty(0, 0, Width, Height); }

private:
    void AddDamage(int x, int y, int w, int h);
};

enum class RasterOp { Copy, And, Or };

// Copies the w x h rectangle at (sx, sy) of src to (dx, dy) of dst, clipped to
// both surfaces.
void BitBlt(Surface& dst, int dx, int dy, int w, int h, const Surface& src, int sx, int sy,
            RasterOp op = RasterOp::Copy);

// Whole-surface copy at (dx, dy).
inline void BitBlt(Surface& dst, int dx, int dy, const Surface& src, RasterOp op = RasterOp::Copy) {
    BitBlt(dst, dx, dy, src.Width, src.Height, src, 0, 0, op);
}

// A masked sprite: AND of the mask, then OR of the picture, both w x h from (sx, sy).
void DrawMasked(Surface& dst, int dx, int dy, int w, int h, const Surface& mask,
                const Surface& picture, int sx = 0, int sy = 0);

// A pen line from (x0, y0) towards (x1, y1); like a window system's LineTo the
// last point itself is not drawn. A pen wider than 1 is a square brush centred
// on the line.
void DrawLine(Surface& dst, int x0, int y0, int x1, int y1, Color pen, int penWidth = 1);

// Rectangle and ellipse in the window-system sense: the shape fills
// left..right-1 x top..bottom-1, outlined with a 1-pixel pen and filled with the brush.
void DrawRectangle(Surface& dst, int left, int top, int right, int bottom, Color pen, Color brush);
void DrawEllipse(Surface& dst, int left, int top, int right, int bottom, Color pen, Color brush);

void SetPixel(Surface& dst, int x, int y, Color c);

}  // namespace pondlet
