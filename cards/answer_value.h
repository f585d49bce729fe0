// The answer table's entries: the value an answer index stands for, and
// whether a problem of the current deal already has that answer.
#pragma once

#include <array>
#include <cstdint>

namespace pondlet {

struct AnswerValue {
    int32_t Value = 0;
    bool Taken = false;
};

// Indexed 1..40; entry 0 is the value 0.
using AnswerTable = std::array<AnswerValue, 41>;

}  // namespace pondlet
