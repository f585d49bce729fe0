/*
 * Reads untrimmed byte buffers and strings and returns new values, keeping no state between calls.
 * The WAV parser walks the chunk list with little-endian readers and gives sizes and playing time
 * only once a format chunk and a whole data chunk have been found in that order. The two text
 * functions map their input byte by byte, one to an anchor, the other to a URL.
 */
#include "shell/sdl/sdl_helpers.h"

#include <cstring>

namespace pondlet {

namespace {

uint32_t Le32(const uint8_t* p) {
    // Each byte is widened before its shift, as a top byte of 0x80 or more would not fit a signed
    // int. Going by bytes also allows unaligned input.
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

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
            // The fields read below end at byte 15 of the body, hence the minimum of 16.
            if (chunkSize < 16 || body + chunkSize > size) return std::nullopt;
            const uint16_t tag = Le16(image + body);
            info.Channels = Le16(image + body + 2);
            info.SampleRate = static_cast<int>(Le32(image + body + 4));
            info.BlockAlign = Le16(image + body + 12);
            info.BitsPerSample = Le16(image + body + 14);
            // PCM, IEEE float or the extensible wrapper around either.
            if (tag != 1 && tag != 3 && tag != 0xFFFE) return std::nullopt;
            if (info.Channels <= 0 || info.SampleRate <= 0 || info.BlockAlign <= 0 ||
                info.BitsPerSample <= 0)
                return std::nullopt;
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) return std::nullopt;
            // The loop condition keeps body within size, so this subtraction cannot wrap.
            if (chunkSize > size - body) return std::nullopt;  // truncated
            info.DataBytes = chunkSize;
            // Never zero, since the format check demands a positive rate and block size. At 22050
            // bytes per second, 11025 bytes give 500 ms and 11026 give 501.
            const uint64_t bytesPerSecond =
                static_cast<uint64_t>(info.SampleRate) * static_cast<uint64_t>(info.BlockAlign);
            info.DurationMs = static_cast<uint32_t>(
                (static_cast<uint64_t>(chunkSize) * 1000 + bytesPerSecond - 1) / bytesPerSecond);
            return info;
        }
        // Chunks are padded to an even length.
        const uint64_t next = static_cast<uint64_t>(body) + chunkSize + (chunkSize & 1);
        // Every pass moves on by at least the 8 header bytes, so the walk ends even on empty
        // chunks.
        if (next > size) return std::nullopt;
        pos = static_cast<size_t>(next);
    }
    return std::nullopt;
}

std::string HelpAnchor(std::string_view keyword) {
    std::string out;
    out.reserve(keyword.size());
    for (unsigned char c : keyword) {
        if (c >= 'A' && c <= 'Z') out += static_cast<char>(c - 'A' + 'a');
        else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
                 c == '.')
            out += static_cast<char>(c);
        else out += '-';
    }
    return out;
}

std::string FileUrl(std::string_view absolutePath) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out = "file://";
    for (unsigned char c : absolutePath) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || std::strchr("/-_.~", c) != nullptr;
        // strchr also matches the terminator of its list, so a zero byte counts as plain and must
        // be excluded here.
        if (plain && c != 0) {
            out += static_cast<char>(c);
        } else {
            // A space, 0x20, becomes "%20": high half first, then low.
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

}  // namespace pondlet
