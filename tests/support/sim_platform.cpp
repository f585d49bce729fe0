#include "support/sim_platform.h"

namespace pondlet {

namespace {
constexpr uint64_t kMultiplier = 6364136223846793005ull;
constexpr uint64_t kIncrement = 1442695040888963407ull;
}  // namespace

int SimPlatform::Rand() {
    ++RandCalls;
    State = State * kMultiplier + kIncrement;
    return static_cast<int>(State >> 33);
}

void SimPlatform::DiscardRand(int count) {
    if (count <= 0) return;
    RandCalls += count;
    // n steps of s -> a*s + c are s -> A*s + C; built from the steps of
    // 1, 2, 4, ... (each the previous one twice) for the bits of n.
    uint64_t a = 1, c = 0;
    uint64_t stepA = kMultiplier, stepC = kIncrement;
    for (auto n = static_cast<uint64_t>(count); n != 0; n >>= 1) {
        if (n & 1) {
            a *= stepA;
            c = c * stepA + stepC;
        }
        stepC = (stepA + 1) * stepC;
        stepA *= stepA;
    }
    State = a * State + c;
}

}  // namespace pondlet
