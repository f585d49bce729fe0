/*
 * Stateless integer arithmetic that picks the whole-number scale for a client area and converts
 * sizes and points between real and logical pixels. FirstWindowFor plans a frame before any client
 * exists; the other functions work on real sizes or points already known. The two point
 * conversions match only when both are given the same scale.
 */
#include "shell/display_scale.h"

#include <algorithm>

namespace pondlet {

namespace {
int FloorDiv(int a, int b) {
    int q = a / b;
    // Division truncates toward zero, so with mixed signs and a remainder the quotient is one too
    // high: -1 / 2 gives 0 and becomes -1.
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

FirstWindow FirstWindowFor(ScreenArea work, int frameW, int frameH, int gameX, int gameY) {
    FirstWindow out;
    out.FrameX = gameX;
    out.FrameY = gameY;
    if (work.Width <= 0 || work.Height <= 0) return out;
    int scale = 1;
    // In a 1920x1080 work area with 16x48 of frame, scale 2 needs 1280x904 and fits, scale 3 needs
    // 1332 down and does not; the frame then goes 320 across and 88 down.
    while (kScaleBoardWidth * (scale + 1) + frameW <= work.Width &&
           kScaleBoardHeight * (scale + 1) + frameH <= work.Height)
        ++scale;
    if (scale == 1) return out;
    out.Scale = scale;
    out.FrameX = work.X + (work.Width - (kScaleBoardWidth * scale + frameW)) / 2;
    out.FrameY = work.Y + (work.Height - (kScaleBoardHeight * scale + frameH)) / 2;
    return out;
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
