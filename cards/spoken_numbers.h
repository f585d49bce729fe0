// The numbers Purla says and the signs she reads between them: the value each
// answer index names, how long her mouth moves for it, and which of her lines
// says a sign. The times come from the table of her lines.
#pragma once

#include <array>
#include <cstdint>

#include "cards/purla_lines.h"

namespace pondlet {

// The value of each answer index 1..40 (entry 0 unused): every number from 0
// to 18, then every product of two factors 1..9 above 18.
inline constexpr std::array<int32_t, 41> kAnswerValueOf = {
    0,  0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 20,
    21, 24, 25, 27, 28, 30, 32, 35, 36, 40, 42, 45, 48, 49, 54, 56, 63, 64, 72, 81};

// The speaking time of the number of an answer index (1..40), the time of its
// line; 450 ms for an index outside.
int32_t NumberSpeakingMs(int32_t answerIndex);

// "plus", "minus", "times" or "divided by", as read between the numbers.
Line OperationLine(int32_t op);

}  // namespace pondlet
