// Windows-1252 to and from UTF-8.
#include "platform/text_encoding.h"

namespace pondlet {

namespace {
// Code points of the Windows-1252 bytes 0x80..0x9F (0: undefined byte).
constexpr char32_t kHigh[32] = {0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
                                0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};
}  // namespace

// The size of cp picks one to four bytes, the first carrying the length in its high bits and each
// later one six bits of the value: 0x20AC takes the three-byte branch and becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string Cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    for (unsigned char b : bytes) {
        if (b == 0) break;
        const char32_t cp = b >= 0x80 && b <= 0x9F ? kHigh[b - 0x80] : b;
        // A zero here can only be the table's mark for an undefined byte, since a NUL has already
        // ended the loop.
        if (cp != 0) AppendUtf8(out, cp);
    }
    return out;
}

std::optional<uint8_t> Cp1252FromCodePoint(char32_t cp) {
    if (cp < 0x80) return static_cast<uint8_t>(cp);
    // Code points 0x80 to 0x9F are not passed through: they go on to the table search, match
    // nothing there and give no byte.
    if (cp >= 0xA0 && cp <= 0xFF) return static_cast<uint8_t>(cp);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] != 0 && kHigh[i] == cp) return static_cast<uint8_t>(0x80 + i);
    return std::nullopt;
}

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        int len = 0;
        char32_t cp = 0;
        if (b < 0x80) { len = 1; cp = b; }
        else if ((b & 0xE0) == 0xC0) { len = 2; cp = b & 0x1F; }
        else if ((b & 0xF0) == 0xE0) { len = 3; cp = b & 0x0F; }
        else if ((b & 0xF8) == 0xF0) { len = 4; cp = b & 0x07; }
        // The length is checked before the loop, so a sequence cut off by the end of the text is
        // never read past it.
        bool ok = len > 0 && i + len <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            const unsigned char c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) ok = false;
            else cp = (cp << 6) | (c & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are malformed.
        constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
        // C0 80, for instance, decodes to 0, below the two-byte minimum of 0x80, and is refused.
        if (ok && (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (!ok) {
            out += U'\uFFFD';
            // Only one byte is skipped, so that a good character right after a broken start is
            // kept: E2 41 gives U+FFFD and then "A".
            ++i;
            continue;
        }
        out += cp;
        i += len;
    }
    return out;
}

std::string Utf8ToCp1252(std::string_view utf8) {
    std::string out;
    // The U+FFFD that stands for a malformed byte has no Windows-1252 byte, so it drops out here
    // like any other character outside the set.
    for (char32_t cp : DecodeUtf8(utf8))
        if (const auto byte = Cp1252FromCodePoint(cp)) out += static_cast<char>(*byte);
    return out;
}

}  // namespace pondlet
