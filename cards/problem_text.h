// How a problem is written: the text on a card's face and wherever else the
// game shows a problem ("3 + 4", "7 − 3", "6 × 4", "24 ÷ 6"), in UTF-8.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "cards/deck.h"

namespace pondlet {

// The sign of an operation: "+", "−" (U+2212), "×" (U+00D7) or "÷" (U+00F7).
std::string_view OperationSign(int32_t op);

// The problem as written on its card: the two operands in decimal with the
// sign between them, one space either side.
std::string ProblemText(const Problem& problem);

// The same without the spaces ("12−10").
std::string ProblemTextTight(const Problem& problem);

// The pale label on a card face that the text is written on, less a pixel
// on each side.
constexpr int kCardLabelWidth = 58;

// The text of a card face: spaced when it fits the label in the width the
// font gives it, else without the spaces (two two-digit numbers).
std::string CardFaceText(const Problem& problem, const std::function<int(const std::string&)>& width);

}  // namespace pondlet
