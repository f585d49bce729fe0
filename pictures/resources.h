// Resources bound into the program: baked bitmaps (8-bit BMP), cursors and
// the icon (32-bit BMP), found by resource name ("BITMAP_26", "CURSOR_4", "ICON_1").
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace pondlet {

struct ResourceBlob {
    const char* Name;
    const uint8_t* Data;
    size_t Size;
};

// All bound resources (the build generates this table from the baked files).
std::span<const ResourceBlob> BoundResources();

// The bytes of a resource, or an empty span when there is none of that name.
std::span<const uint8_t> FindResource(std::string_view name);

}  // namespace pondlet
