#include "shell/sdl/sdl_helpers.h"

#include <cstring>

namespace pondlet {

namespace {

// Windows-1252 bytes 0x80..0x9F and the characters they stand for.
constexpr struct {
    char32_t CodePoint;
    unsigned char Byte;
} kCp1252High[] = {
    {0x20AC, 0x80}, {0x201A, 0x82}, {0x0192, 0x83}, {0x201E, 0x84}, {0x2026, 0x85},
    {0x2020, 0x86}, {0x2021, 0x87}, {0x02C6, 0x88}, {0x2030, 0x89}, {0x0160, 0x8A},
    {0x2039, 0x8B}, {0x0152, 0x8C}, {0x017D, 0x8E}, {0x2018, 0x91}, {0x2019, 0x92},
    {0x201C, 0x93}, {0x201D, 0x94}, {0x2022, 0x95}, {0x2013, 0x96}, {0x2014, 0x97},
    {0x02DC, 0x98}, {0x2122, 0x99}, {0x0161, 0x9A}, {0x203A, 0x9B}, {0x0153, 0x9C},
    {0x017E, 0x9E}, {0x0178, 0x9F},
};

int ToCp1252(char32_t cp) {
    if (cp < 0x80) return static_cast<int>(cp);
    if (cp >= 0xA0 && cp <= 0xFF) return static_cast<int>(cp);
    for (const auto& e : kCp1252High)
        if (e.CodePoint == cp) return e.Byte;
    return -1;
}

uint32_t Le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

std::string Utf8ToCp1252(std::string_view utf8) {
    std::string out;
    size_t i = 0;
    const size_t n = utf8.size();
    while (i < n) {
        const unsigned char b = static_cast<unsigned char>(utf8[i]);
        int len = 0;
        char32_t cp = 0;
        if (b < 0x80) { len = 1; cp = b; }
        else if ((b & 0xE0) == 0xC0) { len = 2; cp = b & 0x1F; }
        else if ((b & 0xF0) == 0xE0) { len = 3; cp = b & 0x0F; }
        else if ((b & 0xF8) == 0xF0) { len = 4; cp = b & 0x07; }
        else { ++i; continue; }  // a stray continuation byte or an invalid lead
        if (i + len > n) break;
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            const unsigned char c = static_cast<unsigned char>(utf8[i + k]);
            if ((c & 0xC0) != 0x80) { ok = false; break; }
            cp = (cp << 6) | (c & 0x3F);
        }
        if (!ok) { ++i; continue; }
        i += len;
        // Overlong forms are malformed.
        if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000))
            continue;
        const int byte = ToCp1252(cp);
        if (byte >= 0) out += static_cast<char>(byte);
    }
    return out;
}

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
            if (chunkSize > size - body) return std::nullopt;  // truncated
            info.DataBytes = chunkSize;
            const uint64_t bytesPerSecond =
                static_cast<uint64_t>(info.SampleRate) * static_cast<uint64_t>(info.BlockAlign);
            info.DurationMs = static_cast<uint32_t>(
                (static_cast<uint64_t>(chunkSize) * 1000 + bytesPerSecond - 1) / bytesPerSecond);
            return info;
        }
        // Chunks are padded to an even length.
        const uint64_t next = static_cast<uint64_t>(body) + chunkSize + (chunkSize & 1);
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
        if (plain && c != 0) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

}  // namespace pondlet
