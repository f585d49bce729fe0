// Speaking times of the numbers and the lines of the signs.
#include "cards/spoken_numbers.h"

#include "cards/deck.h"

namespace pondlet {

namespace {
// The value a file of a number says ("42.wav" -> 42), -1 for any other file.
constexpr int32_t NumberOfFile(std::string_view file) {
    const size_t dot = file.find('.');
    if (dot == 0 || dot == std::string_view::npos) return -1;
    int32_t value = 0;
    for (size_t i = 0; i < dot; ++i) {
        if (file[i] < '0' || file[i] > '9') return -1;
        value = value * 10 + (file[i] - '0');
    }
    return value;
}

// The speaking time of each answer index, worked out from the table of lines
// when the game is compiled; an answer without a line of its own gets 0.
constexpr std::array<int32_t, 41> kNumberMs = [] {
    std::array<int32_t, 41> ms{};
    for (int i = 1; i <= 40; ++i)
        for (const PurlaLine& line : kPurlaLines)
            if (NumberOfFile(line.File) == kAnswerValueOf[i]) ms[i] = line.Ms;
    return ms;
}();
static_assert([] {
    for (int i = 1; i <= 40; ++i)
        if (kNumberMs[i] <= 0) return false;
    return true;
}(), "every answer needs a line with a speaking time");
}  // namespace

int32_t NumberSpeakingMs(int32_t answerIndex) {
    if (answerIndex >= 1 && answerIndex <= 40) return kNumberMs[answerIndex];
    return 450;
}

Line OperationLine(int32_t op) {
    switch (op) {
        case OpMinus: return "minus.wav";
        case OpTimes: return "times.wav";
        case OpDivide: return "dividedby.wav";
        default: return "plus.wav";
    }
}

}  // namespace pondlet
