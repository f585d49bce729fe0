/*
 * Walks the chunks of a WAVE image in memory and finds its format and its samples, refusing what
 * the game does not play. ParseWav takes the chunks in file order: a format chunk has to pass
 * IsPcm and Playable before a data chunk is accepted, and the first data chunk ends the walk.
 * Numbers are assembled byte by byte, so neither the machine's byte order nor alignment matters.
 */
#include "sound/wav_format.h"

#include <algorithm>
#include <cstring>

namespace pondlet {

namespace {

uint32_t Le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;
// The PCM sub-format of the extensible wrapper: its GUID's last 14 bytes.
constexpr uint8_t kPcmGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                      0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// The caller must have checked that 16 bytes are there; the sub-format is read only from 40 bytes
// on, as it ends at 24 + 2 + 14.
bool IsPcm(const uint8_t* fmt, uint32_t fmtSize) {
    const uint16_t tag = Le16(fmt);
    if (tag == kFormatPcm) return true;
    // The extensible format carries the real one in its sub-format field.
    if (tag != kFormatExtensible || fmtSize < 40) return false;
    return Le16(fmt + 24) == kFormatPcm && std::memcmp(fmt + 26, kPcmGuidTail, 14) == 0;
}

// Stereo at 16 bits needs a block alignment of 4. The limits also keep the rate and alignment
// above zero, which the division in ParseWav relies on.
bool Playable(const WavInfo& w) {
    return w.SampleRate >= kWavMinRate && w.SampleRate <= kWavMaxRate &&
           (w.Channels == 1 || w.Channels == 2) && (w.BitsPerSample == 8 || w.BitsPerSample == 16) &&
           w.BlockAlign == w.Channels * w.BitsPerSample / 8;
}

}  // namespace

std::optional<WavInfo> ParseWav(const uint8_t* image, size_t size) {
    if (image == nullptr || size < 12) return std::nullopt;
    if (std::memcmp(image, "RIFF", 4) != 0 || std::memcmp(image + 8, "WAVE", 4) != 0)
        return std::nullopt;
    WavInfo info;
    bool haveFormat = false;
    size_t pos = 12;
    while (pos + 8 <= size) {
        const uint8_t* chunk = image + pos;
        const uint32_t chunkSize = Le32(chunk + 4);
        const size_t body = pos + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // The loop condition guarantees body <= size, so the subtraction cannot wrap.
            if (chunkSize < 16 || chunkSize > size - body) return std::nullopt;
            const uint8_t* fmt = image + body;
            if (!IsPcm(fmt, chunkSize)) return std::nullopt;
            info.Channels = Le16(fmt + 2);
            // A rate too large for an int is as unplayable as any above the limit.
            info.SampleRate = static_cast<int>(std::min<uint32_t>(Le32(fmt + 4), 0x7FFFFFFF));
            info.BlockAlign = Le16(fmt + 12);
            info.BitsPerSample = Le16(fmt + 14);
            if (!Playable(info)) return std::nullopt;
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) return std::nullopt;
            if (chunkSize > size - body) return std::nullopt;  // claims more than the file holds
            info.DataOffset = body;
            info.DataBytes = chunkSize;
            const uint64_t bytesPerSecond =
                static_cast<uint64_t>(info.SampleRate) * static_cast<uint64_t>(info.BlockAlign);
            // Rounds up: 12 bytes at 8000 a second are 1.5 ms and give 19999 / 8000 = 2.
            info.DurationMs = static_cast<uint32_t>(
                (static_cast<uint64_t>(chunkSize) * 1000 + bytesPerSecond - 1) / bytesPerSecond);
            return info;
        }
        // Chunks are padded to an even length.
        const uint64_t next = static_cast<uint64_t>(body) + chunkSize + (chunkSize & 1);
        // A 5-byte body advances by 6. Ending exactly at size is allowed here; the loop then stops
        // without having found data.
        if (next > size) return std::nullopt;
        pos = static_cast<size_t>(next);
    }
    return std::nullopt;
}

}  // namespace pondlet
