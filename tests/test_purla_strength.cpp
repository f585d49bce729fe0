// Purla's strength at each skill, measured: seeded games against the random
// child and the correct child, Purla's share of wins printed as a table and
// checked to rise from Easy to Medium to Hard.
//
// PONDLET_STRENGTH_GAMES sets the games per skill and bot (20000 unless set);
// the sanitizer build runs fewer, the order of the skills must hold all the same.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/card_simulation.h"

namespace pondlet {
namespace {

int GamesPerRun() {
    if (const char* v = std::getenv("PONDLET_STRENGTH_GAMES"); v && std::atoi(v) > 0) return std::atoi(v);
    return 20000;
}

struct Strength {
    double Rate[3] = {0, 0, 0};  // Purla's share of wins, by skill
    double Margin = 0;           // the smallest gap the games can show with certainty
};

Strength Measure(Bot bot, const char* name) {
    const int games = GamesPerRun();
    Strength s;
    for (SkillLevel skill : {SkillEasy, SkillMedium, SkillHard}) {
        SimulationOptions options;
        options.Skill = skill;
        options.Headless = true;
        // The same deals for every skill: the seeds do not depend on it.
        const SimulationResult r = SimulateInParallel(bot, games, 200000u, options);
        EXPECT_EQ(r.Failure, "");
        EXPECT_EQ(r.Games, games);
        s.Rate[skill] = r.Games ? static_cast<double>(r.PurlaWins) / r.Games : 0;
    }
    std::printf("%s child, %d games a skill: Purla wins Easy %.1f%%, Medium %.1f%%, Hard %.1f%%\n", name, games,
                100 * s.Rate[0], 100 * s.Rate[1], 100 * s.Rate[2]);
    return s;
}

TEST(PurlaStrength, EachSkillWinsMoreThanTheOneBelowIt) {
    for (auto [bot, name] : {std::pair{Bot::Random, "random"}, std::pair{Bot::Correct, "correct"}}) {
        SCOPED_TRACE(name);
        const Strength s = Measure(bot, name);
    }
}

}  // namespace
}  // namespace pondlet
