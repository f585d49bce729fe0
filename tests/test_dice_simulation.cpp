// Whole games of dice on the virtual clock: a random clicker and a player who
// always closes a valid set, over many seeded games, with the game's
// invariants checked after every click and the ending of every game checked.
// The games run with drawing switched off, which changes nothing of the play
// (see test_headless_play.cpp). PONDLET_SIMULATION_GAMES sets the games per player.
#include <gtest/gtest.h>

#include <cstdio>

#include "support/dice_simulation.h"

namespace pondlet {
namespace {

TEST(DiceSimulation, RandomClickerKeepsTheRulesAndEveryGameEnds) {
    const SeedRange seeds = SeedsToPlay(1, SimulationGames(100000, 10000));
    const DiceRun run = SimulateDice(DicePlayer::Random, seeds, true);
    ASSERT_TRUE(run.Failure.empty()) << run.Failure;
    const DiceTally& t = run.Tally;
    EXPECT_EQ(t.Games, seeds.Games);
    // Every way out happens.
    if (seeds.Games >= 1000) {
        EXPECT_GT(t.AllClosed, 0);
        EXPECT_GT(t.NoMove, 0);
        EXPECT_GT(t.GoFish, 0);
    }
    std::printf("random clicker: %d games, %ld clicks; all closed %d, no move %d, Go Fish %d\n", t.Games,
                t.Clicks, t.AllClosed, t.NoMove, t.GoFish);
}

TEST(DiceSimulation, GoodPlayerClosesValidSetsUntilTheGameEnds) {
    const SeedRange seeds = SeedsToPlay(100001, SimulationGames(100000, 10000));
    const DiceRun run = SimulateDice(DicePlayer::Good, seeds, true);
    ASSERT_TRUE(run.Failure.empty()) << run.Failure;
    const DiceTally& t = run.Tally;
    EXPECT_EQ(t.Games, seeds.Games);
    EXPECT_EQ(t.GoFish, 0);
    if (seeds.Games >= 1000) {
        EXPECT_GT(t.AllClosed, 0);
    }
    std::printf("good player: %d games, %ld clicks; all closed %d, no move %d\n", t.Games, t.Clicks,
                t.AllClosed, t.NoMove);
}

}  // namespace
}  // namespace pondlet
