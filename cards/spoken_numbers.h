// How long Purla's mouth moves for a number and for the sign of a problem,
// and which recording says the sign. Each time fits its recording (the
// recordings are made to these times by tools/sounds).
#pragma once

#include <cstdint>
#include <string_view>

namespace pondlet {

// The speaking time of the number of an answer index (1..40): 450 ms for
// 0 to 12, each larger number its own; 450 ms for an index outside.
int32_t NumberSpeakingMs(int32_t answerIndex);

struct SignLine {
    std::string_view Sound;
    int32_t Ms;
};
// "plus", "minus", "times" or "divided by", as read between the numbers.
SignLine OperationLine(int32_t op);

}  // namespace pondlet
