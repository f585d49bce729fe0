// Reading the BMP files bound into the program.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/platform.h"
#include "pictures/surface.h"

namespace pondlet {

struct DecodedBitmap {
    Surface Pixels;                         // ready 32-bit surface
    int BitsPerPixel = 0;                   // as stored: 8 or 32
    int ColorsUsed = 0;                     // entries of the colour table (8-bit)
    std::array<PaletteEntry, 256> ColorTable{};  // red, green, blue (8-bit)
    std::vector<uint8_t> Indices;           // the 8-bit pixel indices, top-down
    Surface Alpha;                          // 32-bit files: alpha in the low byte
};

// Decodes an uncompressed 8-bit or 32-bit BMP (bottom-up or top-down).
// Without pixels, only the header and the colour table are read (the checks
// are the same): the pixels, indices and alpha stay empty. Without indices,
// an 8-bit file's indices are not kept (the pixels are what a picture needs).
std::optional<DecodedBitmap> DecodeBmp(std::span<const uint8_t> file, bool withPixels = true,
                                       bool withIndices = true);

}  // namespace pondlet
