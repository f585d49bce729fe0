// Practice: the standings of the child's record, the weights they give, the
// deal that leans on them, and in simulation a child who always misses three
// facts against one who answers everything right.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "cards/math_levels.h"
#include "cards/practice.h"
#include "cards/problem_text.h"
#include "cards_rig.h"
#include "support/card_simulation.h"

namespace pondlet {
namespace {

TEST(PracticeWeight, NotMetBeforeKnownTheLongerAwayTheHeavierAndAMissedFactBackSoon) {
    FactStanding notMet;
    FactStanding known;
    NoteFactDealt(known);
    FactStanding away = known;
    for (int g = 0; g < 5; ++g) NoteFactNotDealt(away);
    FactStanding missed = known;
    NoteFactMissed(missed);
    EXPECT_EQ(PracticeWeight(known), 1.0);
    EXPECT_EQ(PracticeWeight(away), 32.0);  // each game away doubles the weight
    EXPECT_GT(PracticeWeight(notMet), PracticeWeight(away));
    // Missed: heavier than a fact away for kPractiseRest games, in the very next game.
    EXPECT_EQ(PracticeScore(missed), kPractiseRest);
    NoteFactNotDealt(missed);
    NoteFactNotDealt(missed);
    EXPECT_EQ(PracticeWeight(missed), PracticeWeight(notMet)) << "two games away, as heavy as the facts not met";
    NoteFactNotDealt(missed);
    EXPECT_GT(PracticeWeight(missed), PracticeWeight(notMet)) << "three games away, before them";
    // The absence counts up to a bound, and a deal sets it back.
    for (int g = 0; g < 40; ++g) NoteFactNotDealt(away);
    EXPECT_EQ(away.GamesSinceDealt, kLongestAbsence);
    EXPECT_LE(PracticeWeight(away), PracticeWeight(notMet));
    NoteFactDealt(away);
    EXPECT_EQ(PracticeWeight(away), 1.0);
    // A fact never dealt has no absence to count.
    NoteFactNotDealt(notMet);
    EXPECT_EQ(notMet.GamesSinceDealt, 0);
}

// A missed fact is practised until it is answered right three times in a
// row; a miss in between starts the row again.
TEST(PracticeWeight, AMissedFactIsPractisedUntilThreeRightAnswersInARow) {
    struct Step {
        char Event;  // 'm' a miss, 'r' a right answer
        bool Practising;
        int Misses, Streak;
    } steps[] = {{'r', false, 0, 1}, {'m', true, 1, 0}, {'m', true, 2, 0}, {'r', true, 2, 1}, {'r', true, 2, 2},
                 {'m', true, 3, 0}, {'r', true, 3, 1}, {'r', true, 3, 2}, {'r', false, 0, 3}, {'r', false, 0, 3},
                 {'m', true, 1, 0}};
    FactStanding s;
    NoteFactDealt(s);
    int n = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(++n);
        if (step.Event == 'm') NoteFactMissed(s);
        else NoteFactRight(s);
        EXPECT_EQ(Practising(s), step.Practising);
        EXPECT_EQ(s.Misses, step.Misses);
        EXPECT_EQ(s.RightStreak, step.Streak);
        EXPECT_EQ(PracticeWeight(s), step.Practising ? std::ldexp(1.0, kPractiseRest) : 1.0);
    }
}

// With no record, or a record with practice off, every level deals exactly
// its plain deal: the same problems from the same random numbers.
TEST(PracticeDeal, NoRecordOrPracticeOffDealsThePlainDeal) {
    FactStandingTable record;
    for (int a = 0; a <= 9; ++a)
        for (int b = 0; b <= 9; ++b)
            for (int level = 0; level < kMathLevelCount; ++level) NoteFactMissed(record.At(static_cast<MathLevel>(level), a, b));
    for (int level = 0; level < kMathLevelCount; ++level) {
        SCOPED_TRACE(level);
        CardRig plain, off, on;
        for (CardRig* rig : {&plain, &off, &on}) rig->w().Child.Level = static_cast<MathLevel>(level);
        off.w().Cards.Practice = DealPractice{false, record.Lookup()};
        on.w().Cards.Practice = DealPractice{true, record.Lookup()};
        int differentWithPractice = 0;
        for (unsigned seed = 1; seed <= 200; ++seed) {
            for (CardRig* rig : {&plain, &off, &on}) {
                rig->P.Srand(seed);
                rig->P.RandCalls = 0;
                rig->w().Cards.DealNewGame();
            }
            bool same = true;
            for (int k = 1; k <= 7; ++k) {
                const Problem &p = plain.w().Cards.CardDeck.Problems[k], &q = off.w().Cards.CardDeck.Problems[k],
                              &r = on.w().Cards.CardDeck.Problems[k];
                EXPECT_EQ(std::tie(p.OperandA, p.OperandB, p.Op), std::tie(q.OperandA, q.OperandB, q.Op)) << seed;
                same = same && std::tie(p.OperandA, p.OperandB) == std::tie(r.OperandA, r.OperandB);
            }
            EXPECT_EQ(plain.P.RandCalls, off.P.RandCalls) << seed;
            differentWithPractice += !same;
        }
        // The practising deal is another deal (every fact missed weighs alike,
        // yet it walks the answers where the first level draws addends).
        if (level == 0) {
            EXPECT_GT(differentWithPractice, 100);
        }
    }
}

// The three facts each level's missing child gets wrong, with different answers.
struct MissedCase {
    MathLevel Level;
    const char* Name;
    std::vector<std::pair<int32_t, int32_t>> Facts;
};
const MissedCase kMissed[] = {
    {MathLevel::AdditionTo12, "AdditionTo12", {{6, 5}, {4, 3}, {2, 6}}},
    {MathLevel::SubtractionTo12, "SubtractionTo12", {{12, 7}, {11, 3}, {9, 6}}},
    {MathLevel::AdditionTo18, "AdditionTo18", {{8, 7}, {9, 4}, {6, 8}}},
    {MathLevel::SubtractionTo18, "SubtractionTo18", {{13, 5}, {15, 8}, {12, 3}}},
    {MathLevel::MultiplicationTo5, "MultiplicationTo5", {{4, 7}, {3, 8}, {5, 9}}},
    {MathLevel::DivisionTo5, "DivisionTo5", {{35, 5}, {24, 4}, {12, 3}}},
    {MathLevel::MultiplicationTo9, "MultiplicationTo9", {{7, 8}, {6, 9}, {8, 4}}},
    {MathLevel::DivisionTo9, "DivisionTo9", {{72, 8}, {56, 7}, {42, 7}}},
};

void PrintTo(const MissedCase& c, std::ostream* os) { *os << c.Name; }

struct PracticeRun {
    std::map<std::pair<int32_t, int32_t>, int> Dealt;  // games each fact was dealt in
    int MissedDealt = 0;                                // the three facts, summed over the first counted games
};

// One child plays its games in order on one table, with the record given.
PracticeRun PlayWithRecord(const MissedCase& c, bool misses, unsigned firstSeed, int games,
                           FactStandingTable& record, int counted = 1 << 30) {
    SimulationOptions options;
    options.Level = c.Level;
    options.Headless = true;
    options.Record = &record;
    if (misses) options.MissedFacts = c.Facts;
    PracticeRun run;
    CardTable table(options);
    for (int game = 0; game < games; ++game) {
        GameOutcome outcome;
        const std::string failure = PlayCardGame(table, Bot::Correct, firstSeed + static_cast<unsigned>(game), options, outcome);
        EXPECT_EQ(failure, "");
        const Deck& deck = table.G.W().Cards.CardDeck;
        for (int k = 1; k <= 7; ++k) {
            const std::pair<int32_t, int32_t> fact{deck.Problems[k].OperandA, deck.Problems[k].OperandB};
            ++run.Dealt[fact];
            if (game < counted) run.MissedDealt += std::count(c.Facts.begin(), c.Facts.end(), fact) > 0;
        }
    }
    return run;
}

class PracticeSimulation : public ::testing::TestWithParam<MissedCase> {};

// A child who always misses three facts meets them at least three times as
// often over 20 games as a child who answers everything right, and every fact
// of the level is still dealt in those games: for three children each, first
// with a new record, then with a record of 30 games played right before.
// Addition (0 - 18) cannot deal all its facts in 20 games: at least four
// answers above 10 leave three places a game for the 64 facts of answers up
// to 10, which takes 22 games; there every fact is dealt within 30.
TEST_P(PracticeSimulation, ThreeMissedFactsComeBackAtLeastThreeTimesAsOftenAndEveryFactIsDealt) {
    const MissedCase& c = GetParam();
    constexpr int kGames = 20;
    const int coverGames = c.Level == MathLevel::AdditionTo18 ? 30 : kGames;
    const size_t facts = LevelProblems(c.Level).size();
    for (bool history : {false, true}) {
        int missing = 0, right = 0;
        size_t fewestCovered = facts;
        for (unsigned child = 0; child < 3; ++child) {
            const unsigned seed = 700000u + 1000u * static_cast<unsigned>(c.Level) + 100u * child;
            FactStandingTable missRecord, rightRecord;
            if (history) {
                PlayWithRecord(c, false, seed + 50, 30, missRecord);
                rightRecord = missRecord;
            }
            const PracticeRun miss = PlayWithRecord(c, true, seed, coverGames, missRecord, kGames);
            const PracticeRun all = PlayWithRecord(c, false, seed, kGames, rightRecord);
            missing += miss.MissedDealt;
            right += all.MissedDealt;
            EXPECT_EQ(miss.Dealt.size(), facts) << c.Name << " child " << child << (history ? " with history" : "");
            fewestCovered = std::min(fewestCovered, miss.Dealt.size());
        }
        std::printf("%-18s %-12s the three facts dealt in 3 x 20 games: missing child %3d, right child %3d (%.1fx); "
                    "facts of the level dealt to every missing child in %d games: %zu of %zu\n",
                    c.Name, history ? "30 games on" : "new record", missing, right,
                    right ? static_cast<double>(missing) / right : 0.0, coverGames, fewestCovered, facts);
        EXPECT_GE(missing, 3 * right) << c.Name << (history ? " with history" : "");
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, PracticeSimulation, ::testing::ValuesIn(kMissed),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace pondlet
