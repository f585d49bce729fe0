// An area of the board with inclusive bounds, for the click and pointer tests.
#pragma once

namespace pondlet {

struct BoardRect {
    int Left, Top, Right, Bottom;  // inclusive
    constexpr bool Contains(int x, int y) const {
        return x >= Left && x <= Right && y >= Top && y <= Bottom;
    }
};

}  // namespace pondlet
