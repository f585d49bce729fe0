// Smooth shapes for the game's own panels and pages: rounded boxes with an
// outline, strokes with round ends, a picture scaled down with its
// transparent colour, the board dimmed. Each draws only inside the target
// surface and marks what it changed.
#pragma once

#include "pictures/surface.h"

namespace pondlet {

// t = 0: a, t = 1: b.
Color MixColor(Color a, Color b, double t);

// A box with rounded corners over (left, top)-(right, bottom) (pixel edges),
// filled and outlined with a pen of the given width inside its edge
// (outlineWidth 0: no outline); the edges are blended one pixel wide.
void FillRoundedBox(Surface& s, double left, double top, double right, double bottom, double radius,
                    Color fill, Color outline, double outlineWidth);

// A line of the given width from (ax, ay) to (bx, by) with round ends; a
// line of no length is a disc. Pixel centres are at .5.
void StrokeLine(Surface& s, double ax, double ay, double bx, double by, double width, Color ink);

// Every pixel of the w x h rectangle at (x, y) mixed toward the colour.
void DimRect(Surface& s, int x, int y, int w, int h, Color toward, double amount);

// A picture whose colour 0xFF00FF is transparent, scaled into the side x
// side square at (x, y): each pixel the mean of the source pixels it covers.
void DrawPictureScaled(Surface& s, const Surface& picture, int x, int y, int side);

}  // namespace pondlet
