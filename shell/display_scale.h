// Whole-number scaling of the board on big client areas.
//
// When the real client area holds the 632x428 board at least twice in both
// directions, everything is shown at the largest whole-number scale that fits
// both; the game then works in logical pixels (real pixels / scale) and never
// sees the scale itself.
#pragma once

#include "platform/platform.h"

namespace pondlet {

// The board the scale is measured against.
constexpr int kScaleBoardWidth = 632;
constexpr int kScaleBoardHeight = 428;

struct ClientPoint {
    int X = 0;
    int Y = 0;
};

// The scale for a real client area: floor(min(w / 632, h / 428)), at least 1.
int DisplayScaleFor(int realWidth, int realHeight);

// The client size the game sees at that scale (integer division).
Size LogicalClient(int realWidth, int realHeight, int scale);
inline Size LogicalClient(int realWidth, int realHeight) {
    return LogicalClient(realWidth, realHeight, DisplayScaleFor(realWidth, realHeight));
}

// An area of the screen in real pixels: its top left corner and its size.
struct ScreenArea {
    int X = 0, Y = 0, Width = 0, Height = 0;
};

// The first window: the largest whole scale at which the board, with the
// frame's room around it (frameW across, frameH down), fits the screen's work
// area, and where the frame goes. At scale 1 the frame goes where the game
// placed it (gameX, gameY); at a larger scale it is centred in the work area.
struct FirstWindow {
    int Scale = 1;
    int FrameX = 0, FrameY = 0;
};
FirstWindow FirstWindowFor(ScreenArea work, int frameW, int frameH, int gameX, int gameY);
// The room a desktop's frame takes around the client area, for a window not
// made yet: borders and a title bar.
constexpr int kFrameRoomW = 16, kFrameRoomH = 48;

// The largest real client area a window may have on a side, whatever the
// desktop: the frame buffers (the window's own and the game's) stay well
// inside what a size computed in 32 bits can hold.
constexpr int kMaxClientSide = 16384;

// A real client size as the window may have it: at most the desktop's
// bounds (when known, i.e. positive) and kMaxClientSide on each side; a
// smaller one is left as it is.
Size CappedClient(int realWidth, int realHeight, Size desktop);

// A real client point in logical pixels (rounded toward minus infinity, so a
// point just left of or above the client area does not land on pixel 0).
ClientPoint RealToLogical(ClientPoint real, int scale);

// The real pixel at the top-left of a logical pixel.
ClientPoint LogicalToReal(ClientPoint logical, int scale);

}  // namespace pondlet
