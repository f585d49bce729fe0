// FakePlatform with a cheaper generator, for the long simulations: a 64-bit
// linear congruential generator, no scripted values. The fade of the dice
// game's firework alone draws 200000 random numbers a game; without drawing
// they are discarded, and the generator jumps over them in a few steps.
#pragma once

#include <cstdint>

#include "support/fake_platform.h"

namespace pondlet {

struct SimPlatform : FakePlatform {
    uint64_t State = 1;
    int Rand() override;
    void DiscardRand(int count) override;
    void Srand(unsigned seed) override { State = seed; }
};

}  // namespace pondlet
