#include "shell/display_scale.h"

#include <algorithm>

namespace pondlet {

namespace {
int FloorDiv(int a, int b) {
    int q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}
}  // namespace

int DisplayScaleFor(int realWidth, int realHeight) {
    if (realWidth <= 0 || realHeight <= 0) return 1;
    return std::max(1, std::min(realWidth / kScaleBoardWidth, realHeight / kScaleBoardHeight));
}

Size LogicalClient(int realWidth, int realHeight, int scale) {
    if (scale < 1) scale = 1;
    return Size{std::max(0, realWidth) / scale, std::max(0, realHeight) / scale};
}

Size CappedClient(int realWidth, int realHeight, Size desktop) {
    auto cap = [](int v, int bound) {
        const int most = bound > 0 ? std::min(bound, kMaxClientSide) : kMaxClientSide;
        return std::min(v, most);
    };
    return Size{cap(realWidth, desktop.Width), cap(realHeight, desktop.Height)};
}

ClientPoint RealToLogical(ClientPoint real, int scale) {
    if (scale <= 1) return real;
    return ClientPoint{FloorDiv(real.X, scale), FloorDiv(real.Y, scale)};
}

ClientPoint LogicalToReal(ClientPoint logical, int scale) {
    if (scale < 1) scale = 1;
    return ClientPoint{logical.X * scale, logical.Y * scale};
}

}  // namespace pondlet
