/*
 * Edits and builds WAV images in memory, byte by byte in little-endian order. To damage an image,
 * the chunk list is walked to find the body of a chunk, and one field at a fixed offset from it is
 * overwritten, leaving the samples alone. The byte helpers use checked access, so an image too
 * short for a field throws instead of being overrun.
 */
#include "support/wav_damage.h"

#include <cstring>
#include <stdexcept>

namespace pondlet {

const std::array<const char*, 6> kBrokenWavHeaders = {
    "1 Hz", "1000000 Hz", "0 channels", "24 bits", "data past the end", "block align",
};

namespace {

void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.at(at + i) = static_cast<uint8_t>(v >> (8 * i));
}
void Put16(std::vector<uint8_t>& b, size_t at, uint16_t v) {
    b.at(at) = static_cast<uint8_t>(v);
    b.at(at + 1) = static_cast<uint8_t>(v >> 8);
}
uint32_t Get32(const std::vector<uint8_t>& b, size_t at) {
    // The top byte is widened to unsigned first, because shifting it as an int could reach the
    // sign bit.
    return b.at(at) | b.at(at + 1) << 8 | b.at(at + 2) << 16 | static_cast<uint32_t>(b.at(at + 3)) << 24;
}

// The offset of a chunk's body.
size_t FindChunk(const std::vector<uint8_t>& b, const char* id) {
    // The first chunk follows the 12 bytes of "RIFF", size and "WAVE".
    for (size_t at = 12; at + 8 <= b.size();) {
        const uint32_t len = Get32(b, at + 4);
        if (std::memcmp(b.data() + at, id, 4) == 0) return at + 8;
        // Chunks are padded to an even length: a body of 5 bytes moves on by 8 + 5 + 1 = 14.
        at += 8 + len + (len & 1);
    }
    throw std::runtime_error(std::string("no chunk ") + id);
}

}  // namespace

void BreakWavHeader(std::vector<uint8_t>& b, const std::string& how) {
    const size_t fmt = FindChunk(b, "fmt ");
    if (how == "1 Hz") Put32(b, fmt + 4, 1);
    else if (how == "1000000 Hz") Put32(b, fmt + 4, 1000000);
    else if (how == "0 channels") Put16(b, fmt + 2, 0);
    else if (how == "24 bits") Put16(b, fmt + 14, 24);
    else if (how == "data past the end") {
        const size_t data = FindChunk(b, "data");
        // The size field sits just before the body. It claims two bytes more than remain: with 100
        // bytes left it says 102.
        Put32(b, data - 4, static_cast<uint32_t>(b.size() - data + 2));
    } else if (how == "block align") Put16(b, fmt + 12, 3);
    else throw std::invalid_argument("unknown damage " + how);
}

std::vector<uint8_t> MakePcmWav(uint32_t ms, int rate) {
    // The product is taken in 64 bits so that long sounds do not overflow; 500 ms at 22050 Hz
    // gives 11025 samples.
    const uint32_t samples = static_cast<uint32_t>(static_cast<uint64_t>(rate) * ms / 1000);
    std::vector<uint8_t> w(44 + samples * 2, 0);
    std::memcpy(w.data(), "RIFF", 4);
    Put32(w, 4, static_cast<uint32_t>(w.size() - 8));
    std::memcpy(w.data() + 8, "WAVEfmt ", 8);
    Put32(w, 16, 16);
    Put16(w, 20, 1);
    Put16(w, 22, 1);
    Put32(w, 24, static_cast<uint32_t>(rate));
    Put32(w, 28, static_cast<uint32_t>(rate) * 2);
    Put16(w, 32, 2);
    Put16(w, 34, 16);
    std::memcpy(w.data() + 36, "data", 4);
    Put32(w, 40, samples * 2);
    // A square wave, 25 samples high and 25 low, so the sound is not silence.
    for (uint32_t i = 0; i < samples; ++i) Put16(w, 44 + 2 * i, (i % 50) < 25 ? 8000 : static_cast<uint16_t>(-8000));
    return w;
}

}  // namespace pondlet
