// The part of the card table that holds the child's name plate, as the faces
// tool cuts it out with a name written on it and the end-to-end scripts look
// for it on the screen.
#pragma once

namespace pondlet::e2e {

struct Cut {
    int X, Y, W, H;
};
constexpr Cut kNamePlate{110, 290, 160, 35};

}  // namespace pondlet::e2e
