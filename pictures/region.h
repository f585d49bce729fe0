// A polygon region with winding fill, for hit tests.
#pragma once

#include <cstddef>
#include <vector>

namespace pondlet {

struct RegionPoint {
    int X = 0, Y = 0;
};

struct Region {
    std::vector<RegionPoint> Points;
    // True when (x, y) lies inside the polygon under the non-zero winding rule.
    bool Contains(int x, int y) const;
};

}  // namespace pondlet
