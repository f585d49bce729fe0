// The C++ header that names the pictures for the program's code.
#pragma once

#include <string>

#include "manifest.h"

namespace baker {

// A header declaring, in namespace pondlet::pictures, one constant per
// picture (resource name, number, size, name; a sprite's mask as its name +
// Mask), per cursor (resource name, hot spot) and for the icon, and the list
// of the pictures the program loads. On a row the header cannot name (an 8-bit
// picture whose resource is not BITMAP_n) writes a message to `error` and
// returns an empty string.
std::string PicturesHeader(const Manifest& manifest, std::string& error);

}  // namespace baker
