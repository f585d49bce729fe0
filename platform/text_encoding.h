// Windows-1252, the single-byte set of the stored name and About texts, to
// and from the UTF-8 that text drawing and typing use.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pondlet {

// Windows-1252 bytes, up to a NUL, as UTF-8; undefined bytes are left out.
std::string Cp1252ToUtf8(std::string_view bytes);

// The Windows-1252 byte for a Unicode code point, or nothing when the set
// cannot hold it (the five undefined bytes 0x81, 0x8D, 0x8F, 0x90, 0x9D are
// never produced).
std::optional<uint8_t> Cp1252FromCodePoint(char32_t cp);

// Appends one code point as UTF-8.
void AppendUtf8(std::string& out, char32_t cp);

// One code point as UTF-8 (a typed character, for instance).
inline std::string Utf8Of(char32_t cp) {
    std::string out;
    AppendUtf8(out, cp);
    return out;
}

// The code points of well-formed UTF-8; a malformed byte becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);

// UTF-8 text as Windows-1252 bytes: characters the set cannot hold, and
// malformed bytes, are left out.
std::string Utf8ToCp1252(std::string_view utf8);

}  // namespace pondlet
