// Used only when the picture baker is not part of the build: no bound resources.
#include "shell/resources.h"

namespace pondlet {
std::span<const ResourceBlob> BoundResources() { return {}; }
std::span<const uint8_t> FindResource(std::string_view) { return {}; }
}  // namespace pondlet
