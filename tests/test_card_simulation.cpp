// Whole games of cards on the virtual clock: a bot that clicks anywhere at
// random and a bot that plays correctly, over many seeded games, checking
// the deck and hand invariants after every click.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "support/card_simulation.h"

namespace pondlet {
namespace {

class CardSimulation : public ::testing::TestWithParam<Bot> {};

TEST_P(CardSimulation, TenThousandGamesKeepTheInvariantsAndEnd) {
    constexpr int kGames = 10000;
    const auto start = std::chrono::steady_clock::now();
    const unsigned base = GetParam() == Bot::Random ? 1000u : 50000u;
    const SimulationResult r = SimulateInParallel(GetParam(), kGames, base);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_EQ(r.Failure, "");
    EXPECT_EQ(r.Games, kGames);
    std::printf("%s bot: %d games, %ld clicks, %.1f s\n", GetParam() == Bot::Random ? "random" : "correct",
                r.Games, r.Clicks, seconds);
}

INSTANTIATE_TEST_SUITE_P(Bots, CardSimulation, ::testing::Values(Bot::Random, Bot::Correct),
                         [](const auto& info) { return info.param == Bot::Random ? "Random" : "Correct"; });

}  // namespace
}  // namespace pondlet
