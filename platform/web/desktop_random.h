// The random numbers of the desktop's C library (glibc's rand(): additive
// feedback over 31 words, seeded by a multiplicative generator, the first
// 310 results dropped), so that a game seeded alike deals alike in the
// browser and on the desktop. Platform-free, so that the desktop's tests can
// hold it against the library's own.
#pragma once

#include <cstdint>

namespace pondlet {

class DesktopRandom {
public:
    explicit DesktopRandom(unsigned seed = 1) { Seed(seed); }

    void Seed(unsigned seed) {
        if (seed == 0) seed = 1;
        int32_t word = static_cast<int32_t>(seed);
        Ring_[0] = static_cast<uint32_t>(word);
        for (int i = 1; i < 31; ++i) {
            const int32_t hi = word / 127773, lo = word % 127773;
            word = 16807 * lo - 2836 * hi;
            if (word < 0) word += 2147483647;
            Ring_[i] = static_cast<uint32_t>(word);
        }
        Front_ = 3;
        Rear_ = 0;
        for (int i = 0; i < 310; ++i) Next();
    }

    // 0 .. 2147483647
    int Next() {
        Ring_[Front_] += Ring_[Rear_];
        const uint32_t result = Ring_[Front_] >> 1;
        Front_ = (Front_ + 1) % 31;
        Rear_ = (Rear_ + 1) % 31;
        return static_cast<int>(result);
    }

private:
    uint32_t Ring_[31] = {};
    int Front_ = 3, Rear_ = 0;
};

}  // namespace pondlet
