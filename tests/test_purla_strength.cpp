// Purla's strength at each skill, measured: seeded games against the random
// child and the correct child, Purla's share of wins printed as a table and
// checked to rise from Easy to Medium to Hard; and how often she asks again
// at once for what the child has just handed over or denied (never, at
// Medium and Hard).
//
// PONDLET_STRENGTH_GAMES sets the games per skill and bot (20000 unless set).
// The margin asked of each step grows as the games get fewer; below about
// 5000 games it comes near the measured steps themselves.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "support/card_simulation.h"

namespace pondlet {
namespace {

int GamesPerRun() {
    if (const char* v = std::getenv("PONDLET_STRENGTH_GAMES"); v && std::atoi(v) > 0) return std::atoi(v);
    return 20000;
}

class PurlaStrength : public ::testing::TestWithParam<Bot> {};

TEST_P(PurlaStrength, EachSkillWinsClearlyMoreThanTheOneBelowIt) {
    const int games = GamesPerRun();
    const char* name = GetParam() == Bot::Random ? "random" : "correct";
    double rate[3] = {};
    long again[3] = {}, requests[3] = {};
    for (SkillLevel skill : {SkillLevel::Easy, SkillLevel::Medium, SkillLevel::Hard}) {
        SimulationOptions options;
        options.Skill = skill;
        options.Headless = true;
        // The same seeds, so the same first deals, for every skill.
        const SeedRange seeds = SeedsToPlay(300000u, games);
        const SimulationResult r = SimulateInParallel(GetParam(), seeds, options);
        ASSERT_TRUE(r.Failure.empty()) << r.Failure;
        ASSERT_EQ(r.Games, seeds.Games);
        rate[static_cast<int>(skill)] = static_cast<double>(r.PurlaWins) / r.Games;
        again[static_cast<int>(skill)] = r.AskedAgainAtOnce;
        requests[static_cast<int>(skill)] = r.PurlaRequests;
    }
    std::printf("%s child, %d games a skill: Purla wins Easy %.1f%%, Medium %.1f%%, Hard %.1f%%\n", name, games,
                100 * rate[0], 100 * rate[1], 100 * rate[2]);
    std::printf("%s child: asked again at once for what he had just handed over or denied: Easy %ld, Medium %ld, "
                "Hard %ld (of %ld, %ld, %ld requests made in answer to him)\n",
                name, again[0], again[1], again[2], requests[0], requests[1], requests[2]);
    // Medium and Hard listen: never at once the problem he has just answered.
    EXPECT_EQ(again[1], 0);
    EXPECT_EQ(again[2], 0);
    EXPECT_GT(again[0], 0);  // Easy does, by chance, which shows the count counts
    // Three standard errors of the difference of two win rates near one half, and
    // never less than two points: a step smaller than that is no step a child notices.
    const double margin = std::max(0.02, 3 * std::sqrt(0.5 / games));
    EXPECT_GT(rate[1] - rate[0], margin);  // Medium over Easy
    EXPECT_GT(rate[2] - rate[1], margin);  // Hard over Medium
}

INSTANTIATE_TEST_SUITE_P(Bots, PurlaStrength, ::testing::Values(Bot::Random, Bot::Correct),
                         [](const auto& info) { return info.param == Bot::Random ? "RandomChild" : "CorrectChild"; });

}  // namespace
}  // namespace pondlet
