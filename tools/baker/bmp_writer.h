// Writing uncompressed bottom-up BMP files (BITMAPINFOHEADER).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "quantise.h"

namespace baker {

// An 8-bit picture: `indices` top-down, width x height; the colour table is
// written with 256 entries, those past `table` black.
std::vector<uint8_t> EncodeBmp8(int width, int height, const std::vector<uint8_t>& indices,
                                const std::vector<Color>& table);

// A 32-bit picture with straight (not premultiplied) alpha; `bgra` top-down,
// four bytes a pixel. The hot spot of a cursor goes where a cursor file keeps
// it, in the two reserved words of the file header.
std::vector<uint8_t> EncodeBmp32(int width, int height, const std::vector<uint8_t>& bgra, int hotX = 0,
                                 int hotY = 0);

}  // namespace baker
