// Small layout helpers shared by the game's drawn texts and panels (the
// speech bubble, the parents' page): a greedy word wrap measured through the
// platform's fonts, and the signed distance to a rounded box that their
// anti-aliased outlines are drawn from.
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"

namespace pondlet {

// Breaks text at spaces into lines no wider than width (a single word wider
// than that keeps a line of its own).
std::vector<std::string> WrapWords(Platform& p, FontHandle font, const std::string& text, int width);

// Signed distance (negative inside) from a point to a box with corners
// rounded by radius r.
double RoundedBoxDistance(double px, double py, double left, double top, double right, double bottom, double r);

}  // namespace pondlet
