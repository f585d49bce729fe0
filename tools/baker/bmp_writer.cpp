/*
 * Builds BMP files in memory, byte by byte and low byte first, so neither the padding of a struct
 * nor the byte order of the host can reach the output. Both encoders append the headers through
 * PutHeaders, then the pixel rows from the last to the first, because a positive height means
 * bottom-up. The indexed form puts its colour table between the two. Neither checks its input: the
 * pixel vector must hold width x height entries, of one or four bytes.
 */
#include "bmp_writer.h"

namespace baker {

namespace {

// Bits above the sixteenth are dropped: 0x1234 is stored as 34 12.
void Put16(std::vector<uint8_t>& f, uint32_t v) {
    f.push_back(v & 0xFF);
    f.push_back((v >> 8) & 0xFF);
}
void Put32(std::vector<uint8_t>& f, uint32_t v) {
    Put16(f, v & 0xFFFF);
    Put16(f, v >> 16);
}

// File header and BITMAPINFOHEADER.
void PutHeaders(std::vector<uint8_t>& f, int width, int height, int bpp, uint32_t tableBytes,
                uint32_t imageBytes, int hotX, int hotY) {
    // Pixels begin after the file header, the info header and the table: byte 1078 with a
    // 1024-byte table, byte 54 without one.
    const uint32_t offBits = 14 + 40 + tableBytes;
    f.push_back('B');
    f.push_back('M');
    Put32(f, offBits + imageBytes);           // bfSize
    Put16(f, static_cast<uint32_t>(hotX));    // bfReserved1
    Put16(f, static_cast<uint32_t>(hotY));    // bfReserved2
    Put32(f, offBits);                        // bfOffBits
    Put32(f, 40);                             // biSize
    Put32(f, static_cast<uint32_t>(width));   // biWidth
    Put32(f, static_cast<uint32_t>(height));  // biHeight: positive, bottom-up
    Put16(f, 1);                              // biPlanes
    Put16(f, static_cast<uint32_t>(bpp));     // biBitCount
    Put32(f, 0);                              // biCompression: BI_RGB
    Put32(f, imageBytes);                     // biSizeImage
    Put32(f, 2835);                           // 72 dpi
    Put32(f, 2835);
    Put32(f, bpp == 8 ? 256 : 0);             // biClrUsed
    Put32(f, 0);                              // biClrImportant: all
}

}  // namespace

std::vector<uint8_t> EncodeBmp8(int width, int height, const std::vector<uint8_t>& indices,
                                const std::vector<Color>& table) {
    // Rows are padded to a multiple of four bytes: a width of 5 gives (5 + 3) & ~3 = 8, so three
    // zeros follow each row.
    const uint32_t stride = (static_cast<uint32_t>(width) + 3) & ~3u;
    std::vector<uint8_t> f;
    f.reserve(14 + 40 + 1024 + stride * height);
    PutHeaders(f, width, height, 8, 1024, stride * height, 0, 0);
    for (int i = 0; i < 256; ++i) {
        const Color c = i < static_cast<int>(table.size()) ? table[i] : Color{};
        f.push_back(c.B);
        f.push_back(c.G);
        f.push_back(c.R);
        f.push_back(0);
    }
    for (int y = height - 1; y >= 0; --y) {
        const uint8_t* row = indices.data() + static_cast<size_t>(y) * width;
        f.insert(f.end(), row, row + width);
        f.insert(f.end(), stride - width, 0);
    }
    return f;
}

std::vector<uint8_t> EncodeBmp32(int width, int height, const std::vector<uint8_t>& bgra, int hotX, int hotY) {
    // Four bytes a pixel is already a multiple of four, so these rows need no padding.
    const uint32_t stride = static_cast<uint32_t>(width) * 4;
    std::vector<uint8_t> f;
    f.reserve(14 + 40 + stride * height);
    PutHeaders(f, width, height, 32, 0, stride * height, hotX, hotY);
    for (int y = height - 1; y >= 0; --y) {
        const uint8_t* row = bgra.data() + static_cast<size_t>(y) * stride;
        f.insert(f.end(), row, row + stride);
    }
    return f;
}

}  // namespace baker
