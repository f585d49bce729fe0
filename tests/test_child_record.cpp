// The child's record as data: days and weeks, the tallies' bounds, what makes
// a fact known, the facts to practise, games per week and old games summed.
#include <gtest/gtest.h>

#include "record/child_record.h"

namespace pondlet::record {
namespace {

Day D(const char* text) {
    Day d = -1;
    EXPECT_TRUE(ParseDayText(text, d)) << text;
    return d;
}

TEST(ChildRecordDays, TextRoundTripsAndRefusesWhatIsNoDay) {
    EXPECT_EQ(D("1970-01-01"), 0);
    EXPECT_EQ(DayText(D("2027-01-02")), "2027-01-02");
    EXPECT_EQ(D("2024-03-01") - D("2024-02-28"), 2);  // a leap year
    for (const char* bad : {"2027-02-29", "2027-13-01", "2027-00-10", "2027-1-02", "1969-12-31", "2027-01-02 ",
                            "abcd-ef-gh", ""}) {
        Day d = 7;
        EXPECT_FALSE(ParseDayText(bad, d)) << bad;
        EXPECT_EQ(d, 7);
    }
    // 2027-01-04 is a Monday; the week of 2027-01-02 (a Saturday) began on 2026-12-28.
    EXPECT_EQ(WeekOf(D("2027-01-04")), D("2027-01-04"));
    EXPECT_EQ(WeekOf(D("2027-01-10")), D("2027-01-04"));
    EXPECT_EQ(WeekOf(D("2027-01-02")), D("2026-12-28"));
}

TEST(ChildRecordTally, CountsStopAtTheCapAndHistoryKeepsTheLastEight) {
    uint32_t c = kCountCap - 2;
    AddCount(c, 1);
    EXPECT_EQ(c, kCountCap - 1);
    AddCount(c, 5);
    EXPECT_EQ(c, kCountCap);
    AddCount(c, 0xFFFFFFFFu);
    EXPECT_EQ(c, kCountCap);

    FactTally t;
    PushOutcome(t, false);
    EXPECT_EQ(t.OutcomeCount, 1);
    EXPECT_EQ(t.Outcomes, 0);
    for (int i = 0; i < 10; ++i) PushOutcome(t, true);
    EXPECT_EQ(t.OutcomeCount, kOutcomesKept);
    EXPECT_EQ(t.Outcomes, 0xFF);  // the early wrong one has fallen out
}

TEST(ChildRecordTally, WrongCardsKeepTheMostGivenAndAreBounded) {
    FactTally t;
    for (int16_t b = 0; b < 6; ++b) AddWrongCard(t, FactKey{1, b}, static_cast<uint32_t>(b + 1));
    ASSERT_EQ(t.WrongCards.size(), kWrongCardsKept);
    EXPECT_EQ(t.WrongCards[0], (WrongCard{{1, 5}, 6}));
    EXPECT_EQ(t.WrongCards[3], (WrongCard{{1, 2}, 3}));
    AddWrongCard(t, FactKey{1, 2}, 10);  // now the most given
    EXPECT_EQ(t.WrongCards[0], (WrongCard{{1, 2}, 13}));
    for (size_t i = 1; i < t.WrongCards.size(); ++i) EXPECT_GE(t.WrongCards[i - 1].Count, t.WrongCards[i].Count);
}

TEST(ChildRecordStanding, KnownIsTheLastThreeAnswersRight) {
    struct Case {
        const char* Answers;  // oldest first
        uint32_t Dealt;
        Standing Expected;
    };
    const Case cases[] = {
        {"", 0, Standing::NotMet},
        {"", 1, Standing::Practising},
        {"11", 2, Standing::Practising},
        {"111", 2, Standing::Known},
        {"0111", 3, Standing::Known},
        {"1110", 3, Standing::Practising},
        {"11011", 3, Standing::Practising},
        {"1", 0, Standing::Practising},  // answered without a deal noted (merged from another copy)
    };
    for (const Case& c : cases) {
        FactTally t;
        t.Dealt = c.Dealt;
        for (const char* a = c.Answers; *a; ++a) PushOutcome(t, *a == '1');
        EXPECT_EQ(StandingOf(t), c.Expected) << c.Answers;
    }
}

TEST(ChildRecordStanding, StreakAndMissesSinceKnown) {
    struct Case {
        const char* Answers;  // oldest first
        int Streak, Misses;
    };
    const Case cases[] = {
        {"", 0, 0}, {"1", 1, 0}, {"0", 0, 1}, {"0011", 2, 2}, {"1110", 0, 1},
        {"111001", 1, 2},  // known, then missed twice
        {"0101", 1, 2},    // never known: every wrong one kept
        {"11100111", 3, 0},  // known again
    };
    for (const Case& c : cases) {
        FactTally t;
        for (const char* a = c.Answers; *a; ++a) PushOutcome(t, *a == '1');
        EXPECT_EQ(RightStreak(t), c.Streak) << c.Answers;
        EXPECT_EQ(MissesSinceKnown(t), c.Misses) << c.Answers;
    }
}

TEST(ChildRecordStanding, GridCoversTheLevelAndPractiseListsTheMostMissed) {
    ChildRecord child;
    auto& facts = child.FactsOf(MathLevel::AdditionTo12);
    auto met = [&](FactKey k, const char* answers, uint32_t wrong) {
        FactTally& t = facts[k];
        t.Dealt = 1;
        t.Wrong = wrong;
        for (const char* a = answers; *a; ++a) PushOutcome(t, *a == '1');
    };
    met({3, 4}, "111", 0);   // known
    met({2, 5}, "100", 2);   // two wrong among the last
    met({1, 1}, "0", 5);     // one wrong among the last, many in all
    met({6, 6}, "", 0);      // dealt, never answered
    met({0, 0}, "10", 1);    // one wrong, fewer in all

    const std::vector<FactStandingView> grid = FactStandings(child, MathLevel::AdditionTo12);
    EXPECT_EQ(grid.size(), 49u);  // 0..6 + 0..6
    int known = 0, practising = 0;
    for (const FactStandingView& v : grid) {
        EXPECT_EQ(v.Answer, v.Key.A + v.Key.B);
        known += v.State == Standing::Known;
        practising += v.State == Standing::Practising;
    }
    EXPECT_EQ(known, 1);
    EXPECT_EQ(practising, 4);

    const std::vector<FactStandingView> next = FactsToPractise(child, MathLevel::AdditionTo12);
    ASSERT_EQ(next.size(), 3u);
    EXPECT_EQ(next[0].Key, (FactKey{2, 5}));
    EXPECT_EQ(next[1].Key, (FactKey{1, 1}));
    EXPECT_EQ(next[2].Key, (FactKey{0, 0}));
    EXPECT_TRUE(FactsToPractise(child, MathLevel::DivisionTo9).empty());
    EXPECT_EQ(FactStandings(child, MathLevel::MultiplicationTo9).size(), 81u);
}

TEST(ChildRecordGames, OldGamesAreSummedPerWeekAndStillCounted) {
    ChildRecord child;
    const Day start = D("2026-01-05");  // a Monday
    // 200 days, two games a day: a win with dice 10 and a loss without a dice game.
    for (Day d = start; d < start + 200; ++d) {
        child.Games.push_back(GameEntry{d, MathLevel::AdditionTo12, SkillLevel::Easy, 4, 3, 10});
        child.Games.push_back(GameEntry{d, MathLevel::AdditionTo12, SkillLevel::Easy, 2, 5, -1});
    }
    const Day today = start + 200;
    SummariseOldGames(child, today);
    for (const GameEntry& g : child.Games) EXPECT_GE(g.Date, today - kGamesKeptDays);
    EXPECT_LE(child.Games.size(), kGamesKept);
    EXPECT_FALSE(child.Weeks.empty());
    EXPECT_EQ(GamesPlayed(child), 400u);
    EXPECT_EQ(GamesWon(child), 200u);
    EXPECT_EQ(BestDiceScore(child), 10);
    EXPECT_DOUBLE_EQ(AverageDiceScore(child), 10.0);

    const std::vector<WeekPlay> weeks = WeeksPlayed(child, today, 30);
    ASSERT_EQ(weeks.size(), 30u);
    EXPECT_EQ(weeks.back().Week, WeekOf(today));
    for (size_t i = 0; i + 1 < weeks.size(); ++i) {
        EXPECT_EQ(weeks[i + 1].Week - weeks[i].Week, 7);
        if (weeks[i].Week >= start && weeks[i].Week + 7 <= today) {
            EXPECT_EQ(weeks[i].Played, 14u) << DayText(weeks[i].Week);
            EXPECT_EQ(weeks[i].Won, 7u);
        }
    }
    EXPECT_EQ(weeks.back().Played, 8u);  // today is a Friday: Monday to Thursday played
    EXPECT_EQ(RecentDiceScores(child, 5).size(), 5u);
}

}  // namespace
}  // namespace pondlet::record
