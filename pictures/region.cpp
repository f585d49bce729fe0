#include "pictures/region.h"

namespace pondlet {

bool Region::Contains(int x, int y) const {
    // Non-zero winding number at the pixel centre, so edges split pixels the
    // same way every time.
    const double px = x + 0.5, py = y + 0.5;
    int winding = 0;
    const size_t n = Points.size();
    for (size_t i = 0; i < n; ++i) {
        const RegionPoint& a = Points[i % n];
        const RegionPoint& b = Points[(i + 1) % n];
        const double cross = (b.X - a.X) * (py - a.Y) - (px - a.X) * (b.Y - a.Y);
        if (a.Y <= py) {
            if (b.Y > py && cross > 0) ++winding;
        } else {
            if (b.Y <= py && cross < 0) --winding;
        }
    }
    return winding != 0;
}

}  // namespace pondlet
