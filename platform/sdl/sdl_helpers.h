// Pure pieces of the SDL platform, kept free of SDL so they can be checked
// on their own: typed text to Windows-1252, the anchor of a help topic.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/text_encoding.h"
#include "sound/wav_format.h"

namespace pondlet {


// The anchor of a help topic: lower case, spaces and apostrophes turned into
// '-' ("Purla's Dice" -> "purla-s-dice"). Other characters that do not belong
// in a URL fragment become '-' too.
std::string HelpAnchor(std::string_view keyword);

// A local file path as a file:// URL, with the bytes that URLs do not carry
// as they are percent-encoded.
std::string FileUrl(std::string_view absolutePath);

}  // namespace pondlet
