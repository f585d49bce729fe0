/*
 * Decodes a BMP held in memory into ready pixels, with the colour table and, if wanted, the
 * indices of an 8-bit file, or a separate alpha surface for a 32-bit one. The header, the room for
 * the pixels and the colour table are checked before the row loops, which then read without checks
 * of their own. A failed check gives an empty result. Rows come out top-down however the file
 * stores them.
 */
#include "pictures/bmp.h"

#include <array>
#include <cstring>

namespace pondlet {

namespace {
// Reads little-endian; the caller makes sure that four bytes are there. The top byte is widened
// first, as shifting it as an int could reach the sign bit.
uint32_t U32(std::span<const uint8_t> f, size_t at) {
    return f[at] | (f[at + 1] << 8) | (f[at + 2] << 16) | (static_cast<uint32_t>(f[at + 3]) << 24);
}
uint16_t U16(std::span<const uint8_t> f, size_t at) { return f[at] | (f[at + 1] << 8); }
}  // namespace

std::optional<DecodedBitmap> DecodeBmp(std::span<const uint8_t> f, bool withPixels, bool withIndices) {
    // 54 bytes are the 14 of the file header and the 40 of the smallest info header accepted; the
    // fixed offsets read below all lie within them.
    if (f.size() < 54 || f[0] != 'B' || f[1] != 'M') return std::nullopt;
    const uint32_t dataOffset = U32(f, 10);
    const uint32_t headerSize = U32(f, 14);
    if (headerSize < 40 || 14 + headerSize > f.size()) return std::nullopt;
    const int32_t width = static_cast<int32_t>(U32(f, 18));
    int32_t height = static_cast<int32_t>(U32(f, 22));
    const uint16_t bpp = U16(f, 28);
    const uint32_t compression = U32(f, 30);
    const bool topDown = height < 0;
    if (topDown) height = -height;
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) return std::nullopt;
    // 0 = BI_RGB; 3 = BI_BITFIELDS is accepted for 32-bit files in the usual BGRA layout.
    if (!(compression == 0 || (compression == 3 && bpp == 32))) return std::nullopt;
    if (bpp != 8 && bpp != 32) return std::nullopt;

    DecodedBitmap out;
    out.BitsPerPixel = bpp;
    // Rows are padded to a multiple of four bytes: five 8-bit pixels are 40 bits, which makes a
    // stride of 8.
    const size_t stride = ((static_cast<size_t>(width) * bpp + 31) / 32) * 4;
    if (dataOffset + stride * height > f.size()) return std::nullopt;
    if (withPixels) out.Pixels.Resize(width, height);

    if (bpp == 8) {
        uint32_t used = U32(f, 46);
        // A count of zero stands for the full table of 256.
        if (used == 0 || used > 256) used = 256;
        const size_t tableAt = 14 + headerSize;
        if (tableAt + used * 4 > dataOffset) return std::nullopt;
        out.ColorsUsed = static_cast<int>(used);
        for (uint32_t i = 0; i < used; ++i) {
            const size_t at = tableAt + i * 4;  // blue, green, red, reserved
            out.ColorTable[i] = PaletteEntry{f[at + 2], f[at + 1], f[at], 0};
        }
        if (!withPixels) return out;
        // One table lookup a pixel: the colour table as ready pixels.
        std::array<uint32_t, 256> colors{};
        // Entries past the used ones stay zero, so any byte is a valid index.
        for (uint32_t i = 0; i < used; ++i)
            colors[i] = Rgb(out.ColorTable[i].Red, out.ColorTable[i].Green, out.ColorTable[i].Blue);
        if (withIndices) out.Indices.resize(static_cast<size_t>(width) * height);
        for (int y = 0; y < height; ++y) {
            // In a bottom-up file the top row is stored last.
            const int srcRow = topDown ? y : height - 1 - y;
            const uint8_t* row = f.data() + dataOffset + stride * srcRow;
            if (withIndices) std::memcpy(out.Indices.data() + static_cast<size_t>(y) * width, row, width);
            uint32_t* dst = out.Pixels.Row(y);
            for (int x = 0; x < width; ++x) dst[x] = colors[row[x]];
        }
    } else {
        if (!withPixels) return out;
        out.Alpha.Resize(width, height);
        for (int y = 0; y < height; ++y) {
            const int srcRow = topDown ? y : height - 1 - y;
            const uint8_t* row = f.data() + dataOffset + stride * srcRow;
            uint32_t* dst = out.Pixels.Row(y);
            uint32_t* alpha = out.Alpha.Row(y);
            for (int x = 0; x < width; ++x) {
                const uint8_t* p = row + x * 4;  // blue, green, red, alpha
                dst[x] = Rgb(p[2], p[1], p[0]);
                alpha[x] = p[3];
            }
        }
    }
    return out;
}

}  // namespace pondlet
