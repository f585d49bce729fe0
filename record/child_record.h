// A child's record: what the game remembers of each child between runs.
//
// Per child: his choices (name, skill, level), whether a record is kept and
// whether the deal practises his weak facts; per math level and per problem
// (a op b) the tallies of what happened to it at the table; his games of
// cards with the dice score that followed, the recent ones one by one and
// the older ones summed per week, so that years of daily play stay small.
//
// Plain data and pure functions: no file, no clock, no platform. The text
// form is record/record_format.h, the file and its safety record/record_store.h,
// the feeding from the card game record/record_keeper.h.
//
// What makes a fact known (the help pages say the same):
//   An answer to a fact is one of these moments, each right or wrong:
//   - Purla asks for its answer while the child holds a card of it: right when
//     his first click gives her that card; wrong when he first gives her
//     another card or goes fishing although he holds it;
//   - the child gives a card of it when Purla asked for another answer: wrong;
//   - the child right-clicks a card of it to hear its answer: wrong (he needed
//     the help).
//   A fact is *known* when its last three answers were right, *practising*
//   when it has been dealt but is not known, and *not met* when it has never
//   been dealt. The facts to practise next are those dealt and not known,
//   the most missed first.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "cards/child_settings.h"

namespace pondlet::record {

// A day as the number of days since 1970-01-01 (the civil calendar, local time).
using Day = int32_t;
// "2027-01-02"; and back (false for anything else, the day left unchanged).
std::string DayText(Day day);
bool ParseDayText(const std::string& text, Day& day);
// The Monday on or before the day: the day a week is filed under.
Day WeekOf(Day day);

// A problem of a level: the level's operation with these operands (for a
// division A is the dividend, B the divisor), as the deal makes them.
struct FactKey {
    int16_t A = 0;
    int16_t B = 0;
    auto operator<=>(const FactKey&) const = default;
};

// Counts stop here rather than wrap.
inline constexpr uint32_t kCountCap = 1000000000;
// How many different wrong cards are kept per fact (the most given).
inline constexpr size_t kWrongCardsKept = 4;
// How many of the last answers are kept.
inline constexpr int kOutcomesKept = 8;
// Known: this many last answers right.
inline constexpr int kKnownAfterRight = 3;

// A card the child gave in place of this fact's card, and how often.
struct WrongCard {
    FactKey Card;
    uint32_t Count = 0;
    bool operator==(const WrongCard&) const = default;
};

struct FactTally {
    uint32_t Dealt = 0;          // games in which the problem was dealt
    uint32_t RightFirst = 0;     // Purla asked for it, the child held it, his first click gave it
    uint32_t Wrong = 0;          // Purla asked for it and the child gave another card
    uint32_t FishedHolding = 0;  // Purla asked for it and the child went fishing although he held it
    uint32_t AnswerShown = 0;    // the child right-clicked a card of it for its answer
    uint32_t ChildAsked = 0;     // the child asked Purla for it
    std::vector<WrongCard> WrongCards;  // the cards given in its place, most given first, at most kWrongCardsKept
    // The last answers (see the rule above), bit 0 the newest, 1 right;
    // OutcomeCount of them are valid (0..kOutcomesKept).
    uint8_t Outcomes = 0;
    uint8_t OutcomeCount = 0;
    // The number of its level's game (ChildRecord::LevelGames) in which it was
    // last dealt; 0 never. Games since: LevelGames - LastDealtGame.
    uint32_t LastDealtGame = 0;
    bool operator==(const FactTally&) const = default;
};

// One game of cards and the dice game that followed it.
struct GameEntry {
    Day Date = 0;
    MathLevel Level = MathLevel::AdditionTo12;
    SkillLevel Skill = SkillLevel::Easy;
    int32_t ChildBooks = 0;  // 0..7; he won with four or more
    int32_t PurlaBooks = 0;
    int32_t DiceScore = -1;  // the sum of the boxes left open (0..45, lower is better); -1 none played
    bool Won() const { return ChildBooks > 3; }
    bool operator==(const GameEntry&) const = default;
};

// Older games, summed per week.
struct WeekSummary {
    Day Week = 0;  // its Monday
    uint32_t Played = 0;
    uint32_t Won = 0;
    uint32_t DiceGames = 0;
    uint32_t DiceSum = 0;
    int32_t DiceBest = -1;  // the lowest score of the week; -1 none
    bool operator==(const WeekSummary&) const = default;
};

// Games are kept one by one for this many days (and at most kGamesKept of
// them); older ones are summed into their weeks.
inline constexpr Day kGamesKeptDays = 56;
inline constexpr size_t kGamesKept = 500;
// Weeks older than this many are dropped (about ten years).
inline constexpr size_t kWeeksKept = 520;

struct ChildRecord {
    ChildSettings Settings;   // Settings.Name is the child's key
    bool KeepRecord = true;   // off: nothing about the child is written
    bool Practice = true;     // the deal favours the facts he is practising
    std::array<std::map<FactKey, FactTally>, kMathLevelCount> Facts;  // by MathLevel
    std::array<uint32_t, kMathLevelCount> LevelGames{};  // games of cards dealt at each level
    std::vector<GameEntry> Games;     // oldest first
    std::vector<WeekSummary> Weeks;   // oldest first, all before the first of Games
    bool operator==(const ChildRecord&) const = default;

    std::map<FactKey, FactTally>& FactsOf(MathLevel level) { return Facts[static_cast<size_t>(level)]; }
    const std::map<FactKey, FactTally>& FactsOf(MathLevel level) const { return Facts[static_cast<size_t>(level)]; }
};

// Every child of the family, and who played last.
struct FamilyRecord {
    std::vector<ChildRecord> Children;  // the one who played last first, then by when they last played
    std::string LastChild;              // a name of Children, or empty
    bool operator==(const FamilyRecord&) const = default;

    ChildRecord* Find(const std::string& name);
    const ChildRecord* Find(const std::string& name) const;
    // The child's record, made at the defaults (with that name) when new.
    ChildRecord& FindOrAdd(const std::string& name);
    // Removes the child's record; true when there was one.
    bool Forget(const std::string& name);
    // Puts the child first among Children (when there).
    void MoveFirst(const std::string& name);
};

// ===== Changing a tally =====================================================
// Adds to a count, stopping at kCountCap.
void AddCount(uint32_t& count, uint32_t n = 1);
// Notes an answer: right or wrong.
void PushOutcome(FactTally& t, bool right);
// Notes a wrong card given in this fact's place (n times); the list keeps the
// kWrongCardsKept most given, ties to the one given last.
void AddWrongCard(FactTally& t, FactKey card, uint32_t n = 1);
// Notes a game of cards dealt at the level with these seven problems: the
// level's game count, each problem's deal count and the game it was last dealt in.
void NoteDeal(ChildRecord& child, MathLevel level, const std::array<FactKey, 7>& problems);
// Games of its level since the fact was last dealt (0: in the last one); -1 never dealt.
int64_t GamesSinceDealt(const ChildRecord& child, MathLevel level, const FactTally& t);
// Sums the older games into weeks: games before today - kGamesKeptDays, and
// any beyond the last kGamesKept, go into their week; weeks beyond kWeeksKept
// are dropped.
void SummariseOldGames(ChildRecord& child, Day today);

// ===== Reading a record (for the parents' page and the practice deal) =====
enum class Standing { NotMet, Practising, Known };
// The rule at the top of this file, for one tally.
Standing StandingOf(const FactTally& t);
// Right answers in a row, from the newest back (at most kOutcomesKept).
int RightStreak(const FactTally& t);
// Wrong answers among those kept since the fact was last known (the newest
// run of kKnownAfterRight right answers); all the kept wrong ones when it
// never was.
int MissesSinceKnown(const FactTally& t);
// A short English word: "not met yet", "practising", "known".
const char* StandingName(Standing s);

struct FactStandingView {
    FactKey Key;
    int32_t Answer = 0;
    Standing State = Standing::NotMet;
    FactTally Tally;  // a copy (all zero when never met)
};
// Every problem the level can deal (cards/math_levels.h's LevelProblems, in
// its order), with what the record says of it.
std::vector<FactStandingView> FactStandings(const ChildRecord& child, MathLevel level);

// Up to `count` facts to practise next at the level: dealt and not known,
// the one with the most wrong answers among its last ones first, then the
// most wrong in all, then the fewest right; ties in the level's order.
std::vector<FactStandingView> FactsToPractise(const ChildRecord& child, MathLevel level, size_t count = 3);

struct WeekPlay {
    Day Week = 0;  // its Monday
    uint32_t Played = 0;
    uint32_t Won = 0;
};
// The games of cards played and won in each of the last `weeks` weeks up to
// the week of `today`, oldest first (weeks with no game are there, at zero).
std::vector<WeekPlay> WeeksPlayed(const ChildRecord& child, Day today, int weeks);

struct DiceScore {
    Day Date = 0;
    int32_t Score = 0;
};
// The dice scores of the games kept one by one, oldest first (at most the
// last `count`).
std::vector<DiceScore> RecentDiceScores(const ChildRecord& child, size_t count);
// The best (lowest) dice score ever and the average over all dice games; -1 /
// -1.0 when none was played.
int32_t BestDiceScore(const ChildRecord& child);
double AverageDiceScore(const ChildRecord& child);

// Games of cards played and won in all.
uint32_t GamesPlayed(const ChildRecord& child);
uint32_t GamesWon(const ChildRecord& child);

}  // namespace pondlet::record
