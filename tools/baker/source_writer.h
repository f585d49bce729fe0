// The C++ source that binds the baked files into the program.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace baker {

using Blob = std::pair<std::string, std::vector<uint8_t>>;  // resource name, file bytes

// A translation unit defining pondlet::BoundResources() and
// pondlet::FindResource(). The bytes are string literals, which compilers
// read far faster than lists of numbers.
std::string ResourceSource(const std::vector<Blob>& blobs);

}  // namespace baker
