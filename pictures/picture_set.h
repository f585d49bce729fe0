// The loaded pictures, one surface per picture, looked up by its name in
// pondlet::pictures (never by number).
#pragma once

#include <array>

#include "resources/pictures.h"
#include "pictures/surface.h"

namespace pondlet {

class PictureSet {
public:
    Surface& operator[](PictureId p) { return ByNumber[p.Number]; }
    const Surface& operator[](PictureId p) const { return ByNumber[p.Number]; }
    // Releases every picture.
    void Clear() {
        for (Surface& s : ByNumber) s = Surface();
    }

private:
    std::array<Surface, pictures::kNumberLimit> ByNumber;
};

}  // namespace pondlet
