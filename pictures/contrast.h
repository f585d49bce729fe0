// The contrast of two colours as the usual readability guidelines measure
// it: (lighter + 0.05) / (darker + 0.05) of their relative luminances.
#pragma once

#include <algorithm>
#include <cmath>

#include "pictures/surface.h"

namespace pondlet {

inline double RelativeLuminance(Color c) {
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(RedOf(c)) + 0.7152 * channel(GreenOf(c)) + 0.0722 * channel(BlueOf(c));
}

inline double ContrastRatio(Color a, Color b) {
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace pondlet
