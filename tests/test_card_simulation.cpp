// Whole games of cards on the virtual clock: a bot that clicks anywhere at
// random and a bot that plays correctly, over many seeded games, checking
// the deck and hand invariants after every click.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <tuple>

#include "support/card_simulation.h"

namespace pondlet {
namespace {

class CardSimulation : public ::testing::TestWithParam<Bot> {};

// The games run with drawing switched off, which changes nothing of the play
// (see HeadlessGamesPlayAsDrawnOnes). PONDLET_SIMULATION_GAMES sets the games per bot.
TEST_P(CardSimulation, ManyGamesKeepTheInvariantsAndEnd) {
    const auto start = std::chrono::steady_clock::now();
    const unsigned base = GetParam() == Bot::Random ? 1000u : 50000u;
    const SeedRange seeds = SeedsToPlay(base, SimulationGames(100000, 10000));
    SimulationOptions options;
    options.Headless = true;
    const SimulationResult r = SimulateInParallel(GetParam(), seeds, options);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_TRUE(r.Failure.empty()) << r.Failure;
    EXPECT_EQ(r.Games, seeds.Games);
    std::printf("%s bot: %d games, %ld clicks, %.1f s\n", GetParam() == Bot::Random ? "random" : "correct",
                r.Games, r.Clicks, seconds);
}

INSTANTIATE_TEST_SUITE_P(Bots, CardSimulation, ::testing::Values(Bot::Random, Bot::Correct),
                         [](const auto& info) { return info.param == Bot::Random ? "Random" : "Correct"; });

// Every other math level: five hundred games for each bot, with the same
// checks, and every number said checked against the cards and books.
class LevelSimulation : public ::testing::TestWithParam<std::tuple<MathLevel, Bot>> {};

TEST_P(LevelSimulation, FiveHundredGamesKeepTheInvariantsAndSayTheLevelsNumbers) {
    const auto [level, bot] = GetParam();
    constexpr int kGames = 500;
    SimulationOptions options;
    options.Level = level;
    options.Headless = true;
    const unsigned base = 200000u + 10000u * static_cast<unsigned>(level) + (bot == Bot::Random ? 0u : 5000u);
    const SeedRange seeds = SeedsToPlay(base, kGames);
    const SimulationResult r = SimulateInParallel(bot, seeds, options);
    ASSERT_TRUE(r.Failure.empty()) << r.Failure;
    EXPECT_EQ(r.Games, seeds.Games);
}

std::string LevelSimulationName(const ::testing::TestParamInfo<std::tuple<MathLevel, Bot>>& info) {
    static const char* const names[8] = {"AdditionTo12",      "SubtractionTo12",   "AdditionTo18",
                                         "SubtractionTo18",   "MultiplicationTo5", "DivisionTo5",
                                         "MultiplicationTo9", "DivisionTo9"};
    return std::string(names[static_cast<int>(std::get<0>(info.param))]) +
           (std::get<1>(info.param) == Bot::Random ? "Random" : "Correct");
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelSimulation,
                         ::testing::Combine(::testing::Values(MathLevel::SubtractionTo12, MathLevel::AdditionTo18,
                                                              MathLevel::SubtractionTo18, MathLevel::MultiplicationTo5,
                                                              MathLevel::DivisionTo5, MathLevel::MultiplicationTo9,
                                                              MathLevel::DivisionTo9),
                                            ::testing::Values(Bot::Random, Bot::Correct)),
                         LevelSimulationName);

}  // namespace
}  // namespace pondlet
