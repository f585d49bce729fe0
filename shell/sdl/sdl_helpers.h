// Pure pieces of the SDL platform, kept free of SDL so they can be checked
// on their own: typed text to Windows-1252, the shape of a WAV image, the
// anchor of a help topic.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "shell/text_encoding.h"

namespace pondlet {


struct WavInfo {
    int Channels = 0;
    int SampleRate = 0;
    int BitsPerSample = 0;
    int BlockAlign = 0;
    uint32_t DataBytes = 0;
    uint32_t DurationMs = 0;  // rounded up
};

// Checks a memory image of a RIFF WAVE file: a format chunk of an
// uncompressed or float format, then a data chunk that lies wholly inside the
// image. Empty, truncated or foreign images give nothing.
std::optional<WavInfo> ParseWav(const uint8_t* image, size_t size);

// The anchor of a help topic: lower case, spaces and apostrophes turned into
// '-' ("Purla's Dice" -> "purla-s-dice"). Other characters that do not belong
// in a URL fragment become '-' too.
std::string HelpAnchor(std::string_view keyword);

// A local file path as a file:// URL, with the bytes that URLs do not carry
// as they are percent-encoded.
std::string FileUrl(std::string_view absolutePath);

}  // namespace pondlet
