/*
 * Both functions work byte by byte; ShowHelp joins FileUrl's result, '#' and HelpAnchor's result
 * into one address.
 */
#include "platform/sdl/sdl_helpers.h"

#include <cstring>

namespace pondlet {

// Each byte gives one character, so a two-byte UTF-8 letter becomes "--".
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
        // strchr also matches the string's closing zero, so a zero byte needs its own test.
        if (plain && c != 0) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // A space, 0x20, gives "%20"; the unsigned c keeps both indexes within 0 to 15.
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

}  // namespace pondlet
