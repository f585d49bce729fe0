// The web platform's random numbers are the desktop C library's, seed for
// seed, so that a seeded game deals alike in the browser.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/web/desktop_random.h"

namespace pondlet {
namespace {

TEST(DesktopRandom, FollowsTheCLibrarySeedForSeed) {
    for (unsigned seed : {0u, 1u, 2u, 12345u, 1700000000u, 4294967295u}) {
        DesktopRandom mine(seed);
        std::srand(seed);
        for (int i = 0; i < 2000; ++i) ASSERT_EQ(mine.Next(), std::rand()) << "seed " << seed << ", call " << i;
        mine.Seed(seed);  // seeding again starts over
        std::srand(seed);
        EXPECT_EQ(mine.Next(), std::rand()) << "seed " << seed;
    }
}

}  // namespace
}  // namespace pondlet
