// Speaking times of the numbers and signs.
#include "cards/spoken_numbers.h"

#include "shell/pondlet_window.h"

namespace pondlet {

namespace {
// Answer indices 14..40: the values 13..18, 20, 21, 24, ... 81.
constexpr int32_t kLargeNumberMs[27] = {
    650, 600, 550, 750, 850, 500,             // 13 14 15 16 17 18
    600, 850, 850, 750, 1000, 600, 550, 800,  // 20 21 24 25 27 28 30 32
    750, 900, 550, 850, 800, 650, 950, 800,   // 35 36 40 42 45 48 49 54
    900, 950, 800, 1000, 750,                 // 56 63 64 72 81
};
}  // namespace

int32_t NumberSpeakingMs(int32_t answerIndex) {
    if (answerIndex >= 14 && answerIndex <= 40) return kLargeNumberMs[answerIndex - 14];
    return 450;
}

SignLine OperationLine(int32_t op) {
    switch (op) {
        case OpMinus: return {"minus.wav", 550};
        case OpTimes: return {"times.wav", 600};
        case OpDivide: return {"dividedby.wav", 850};
        default: return {"plus.wav", 550};
    }
}

}  // namespace pondlet
