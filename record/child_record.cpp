/*
 * Calendar arithmetic and the rules for changing and reading a child's record, all worked on the
 * structs passed in. A deal raises the level's game number and stamps it on the facts dealt;
 * answers are pushed into a small bit history per fact, and the standings, streaks and practice
 * list are computed from that history when asked for. Finished games start in Games and are later
 * folded into Weeks by SummariseOldGames, so the totals and dice figures read both lists. Games
 * must be oldest first for that folding to be right.
 */
#include "record/child_record.h"

#include <algorithm>
#include <cstdio>

#include "cards/math_levels.h"

namespace pondlet::record {

namespace {

// Days from 1970-01-01 and back, in the proleptic Gregorian calendar
// (H. Hinnant's civil-date algorithms).
Day DaysFromCivil(int32_t y, uint32_t m, uint32_t d) {
    // Counts years from March, so the leap day falls at the year's end and the month lengths
    // follow one formula. For 1970-01-01 the year becomes 1969, era 4, yoe 369, doy 306 and doe
    // 135080; 4 * 146097 + 135080 - 719468 gives day 0.
    y -= m <= 2;
    const int32_t era = (y >= 0 ? y : y - 399) / 400;
    const uint32_t yoe = static_cast<uint32_t>(y - era * 400);
    const uint32_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const uint32_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int32_t>(doe) - 719468;
}

void CivilFromDays(Day z, int32_t& y, uint32_t& m, uint32_t& d) {
    z += 719468;
    // Division truncates toward zero, so negative values are shifted first to round down; doe then
    // stays within 0..146096 for dates before the era's start too.
    const int32_t era = (z >= 0 ? z : z - 146096) / 146097;
    const uint32_t doe = static_cast<uint32_t>(z - era * 146097);
    // Takes the leap days out of doe before dividing by 365; without that the last days of a year
    // could land in the next one.
    const uint32_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<int32_t>(yoe) + era * 400;
    const uint32_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const uint32_t mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y += m <= 2;
}

// Index 0 is the newest answer and higher indexes go back in time; callers keep i below
// OutcomeCount.
int OutcomeBit(const FactTally& t, int i) { return (t.Outcomes >> i) & 1; }

// Wrong answers among the kept last ones.
int RecentWrong(const FactTally& t) {
    int n = 0;
    for (int i = 0; i < t.OutcomeCount; ++i) n += OutcomeBit(t, i) == 0;
    return n;
}

}  // namespace

std::string DayText(Day day) {
    int32_t y = 0;
    uint32_t m = 0, d = 0;
    CivilFromDays(day, y, m, d);
    char buf[24];
    // Years 0 to 9999 come out as exactly ten characters, the one length ParseDayText accepts.
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", static_cast<int>(y), m, d);
    return buf;
}

bool ParseDayText(const std::string& text, Day& day) {
    // The length is tested first, so the fixed positions read here and below exist. The digit
    // check that follows keeps std::stoi from throwing.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (text[i] < '0' || text[i] > '9') return false;
    const int32_t y = std::stoi(text.substr(0, 4));
    const uint32_t m = static_cast<uint32_t>(std::stoi(text.substr(5, 2)));
    const uint32_t d = static_cast<uint32_t>(std::stoi(text.substr(8, 2)));
    if (y < 1970 || m < 1 || m > 12 || d < 1 || d > 31) return false;
    // 2027-02-31 passes the range checks but converts to the day of 2027-03-03, so its text
    // differs and it is refused.
    const Day z = DaysFromCivil(y, m, d);
    // 31 February and the like do not come back as themselves.
    if (DayText(z) != text) return false;
    day = z;
    return true;
}

Day WeekOf(Day day) {
    // 1970-01-01 was a Thursday: day 0 is weekday 3 counted from Monday.
    const int32_t weekday = ((day % 7) + 7 + 3) % 7;
    // Day 0 gives 0 - 3 = -3, Monday 1969-12-29. The + 7 above keeps the remainder from going
    // negative: Sunday, day -4, has weekday 6 and goes to -10, its own Monday.
    return day - weekday;
}

ChildRecord* FamilyRecord::Find(const std::string& name) {
    for (ChildRecord& c : Children)
        if (c.Settings.Name == name) return &c;
    return nullptr;
}

const ChildRecord* FamilyRecord::Find(const std::string& name) const {
    for (const ChildRecord& c : Children)
        if (c.Settings.Name == name) return &c;
    return nullptr;
}

// A new child goes to the end; MoveFirst is a separate step. The returned reference points into
// Children, so adding, forgetting or moving a child can invalidate it or leave it on another
// child's record.
ChildRecord& FamilyRecord::FindOrAdd(const std::string& name) {
    if (ChildRecord* c = Find(name)) return *c;
    ChildRecord fresh;
    fresh.Settings.Name = name;
    Children.push_back(std::move(fresh));
    return Children.back();
}

bool FamilyRecord::Forget(const std::string& name) {
    const auto it = std::find_if(Children.begin(), Children.end(),
                                 [&](const ChildRecord& c) { return c.Settings.Name == name; });
    if (it == Children.end()) return false;
    Children.erase(it);
    // Keeps LastChild either empty or the name of a child still in the list.
    if (LastChild == name) LastChild.clear();
    return true;
}

void FamilyRecord::MoveFirst(const std::string& name) {
    const auto it = std::find_if(Children.begin(), Children.end(),
                                 [&](const ChildRecord& c) { return c.Settings.Name == name; });
    // Rotating just the part up to the child keeps the others in order: A B C D with C moved gives
    // C A B D.
    if (it != Children.end()) std::rotate(Children.begin(), it, it + 1);
}

// Compares before adding, so the sum cannot wrap: 999999995 plus 10 is tested against 999999990
// and becomes the cap. Limiting n to the cap keeps the subtraction from going below zero.
void AddCount(uint32_t& count, uint32_t n) { count = count >= kCountCap - std::min(n, kCountCap) ? kCountCap : count + n; }

void PushOutcome(FactTally& t, bool right) {
    // The newest answer enters at bit 0 and the cast drops the one pushed past bit 7. Right,
    // right, wrong gives binary 1, 11, 110.
    t.Outcomes = static_cast<uint8_t>((t.Outcomes << 1) | (right ? 1 : 0));
    if (t.OutcomeCount < kOutcomesKept) ++t.OutcomeCount;
    // Bits beyond the valid ones stay zero, so equal histories compare equal.
    if (t.OutcomeCount < 8) t.Outcomes &= static_cast<uint8_t>((1u << t.OutcomeCount) - 1);
}

void AddWrongCard(FactTally& t, FactKey card, uint32_t n) {
    auto it = std::find_if(t.WrongCards.begin(), t.WrongCards.end(), [&](const WrongCard& w) { return w.Card == card; });
    WrongCard entry{card, 0};
    if (it != t.WrongCards.end()) {
        // Copied before the erase, which invalidates the iterator. Taking the entry out and
        // putting it back at its new place keeps the list sorted without a full sort.
        entry = *it;
        t.WrongCards.erase(it);
    }
    AddCount(entry.Count, n);
    // Placed before every entry it is not below: the last given wins a tie.
    auto at = std::find_if(t.WrongCards.begin(), t.WrongCards.end(),
                           [&](const WrongCard& w) { return w.Count <= entry.Count; });
    t.WrongCards.insert(at, entry);
    // With four cards at count 2 already kept, a new one at count 1 lands fifth and is cut off at
    // once; it starts from zero again the next time it is given.
    if (t.WrongCards.size() > kWrongCardsKept) t.WrongCards.resize(kWrongCardsKept);
}

void NoteDeal(ChildRecord& child, MathLevel level, const std::array<FactKey, 7>& problems) {
    uint32_t& games = child.LevelGames[static_cast<size_t>(level)];
    // Raised before the facts are stamped, so the first game is number 1 and a LastDealtGame of 0
    // can mean never dealt.
    AddCount(games);
    for (const FactKey& k : problems) {
        FactTally& t = child.FactsOf(level)[k];
        AddCount(t.Dealt);
        t.LastDealtGame = games;
    }
}

int64_t GamesSinceDealt(const ChildRecord& child, MathLevel level, const FactTally& t) {
    if (t.LastDealtGame == 0) return -1;
    // With 12 games at the level and the fact last dealt in game 9, the result is 3. The tally
    // must belong to the same level, since each level numbers its own games.
    return static_cast<int64_t>(child.LevelGames[static_cast<size_t>(level)]) - t.LastDealtGame;
}

void SummariseOldGames(ChildRecord& child, Day today) {
    const Day cutoff = today - kGamesKeptDays;
    size_t keepFrom = 0;
    // Finds the length of the oldest run to fold away, stopping at the first game that is both
    // recent enough and within the last kGamesKept. With 503 recent games it stops at 3, leaving
    // 500. A game dated exactly on the cutoff is kept.
    while (keepFrom < child.Games.size() &&
           (child.Games[keepFrom].Date < cutoff || child.Games.size() - keepFrom > kGamesKept))
        ++keepFrom;
    for (size_t i = 0; i < keepFrom; ++i) {
        const GameEntry& g = child.Games[i];
        const Day week = WeekOf(g.Date);
        auto it = std::find_if(child.Weeks.begin(), child.Weeks.end(), [&](const WeekSummary& w) { return w.Week == week; });
        if (it == child.Weeks.end()) {
            // Inserts before the first later week, so Weeks stays oldest first, which the trimming
            // at the end depends on.
            it = std::upper_bound(child.Weeks.begin(), child.Weeks.end(), week,
                                  [](Day d, const WeekSummary& w) { return d < w.Week; });
            WeekSummary fresh;
            fresh.Week = week;
            it = child.Weeks.insert(it, fresh);
        }
        AddCount(it->Played);
        if (g.Won()) AddCount(it->Won);
        if (g.DiceScore >= 0) {
            AddCount(it->DiceGames);
            AddCount(it->DiceSum, static_cast<uint32_t>(g.DiceScore));
            // A negative DiceBest means no score yet, so it is tested first; otherwise -1 would
            // beat every real score.
            if (it->DiceBest < 0 || g.DiceScore < it->DiceBest) it->DiceBest = g.DiceScore;
        }
    }
    // Done after the summing, so a game is counted either in its week or in Games and not in both.
    // One week can have games in both places while the cutoff falls inside it.
    child.Games.erase(child.Games.begin(), child.Games.begin() + static_cast<std::ptrdiff_t>(keepFrom));
    // The oldest weeks go first, and their games leave the totals, the best score and the average
    // with them.
    if (child.Weeks.size() > kWeeksKept)
        child.Weeks.erase(child.Weeks.begin(), child.Weeks.end() - static_cast<std::ptrdiff_t>(kWeeksKept));
}

Standing StandingOf(const FactTally& t) {
    if (t.Dealt == 0 && t.OutcomeCount == 0) return Standing::NotMet;
    if (t.OutcomeCount >= kKnownAfterRight) {
        // The mask is binary 111: a history of 0111 is known, while 1110, with a miss as the
        // newest answer, is practising.
        const uint8_t mask = static_cast<uint8_t>((1u << kKnownAfterRight) - 1);
        if ((t.Outcomes & mask) == mask) return Standing::Known;
    }
    return Standing::Practising;
}

int RightStreak(const FactTally& t) {
    int n = 0;
    while (n < t.OutcomeCount && OutcomeBit(t, n) == 1) ++n;
    return n;
}

int MissesSinceKnown(const FactTally& t) {
    int misses = 0, rights = 0;
    // Walks from the newest answer back and stops at the first run of three right ones. Binary
    // 01110100 gives 3: misses at bits 0, 1 and 3, then the run at bits 4 to 6 ends the walk
    // before the miss at bit 7. A fact that is known now gives 0.
    for (int i = 0; i < t.OutcomeCount; ++i) {
        if (OutcomeBit(t, i) == 1) {
            if (++rights == kKnownAfterRight) break;
        } else {
            rights = 0;
            ++misses;
        }
    }
    return misses;
}

const char* StandingName(Standing s) {
    switch (s) {
        case Standing::NotMet: return "not met yet";
        case Standing::Practising: return "practising";
        case Standing::Known: return "known";
    }
    return "not met yet";
}

std::vector<FactStandingView> FactStandings(const ChildRecord& child, MathLevel level) {
    std::vector<FactStandingView> out;
    const auto& facts = child.FactsOf(level);
    for (const LevelProblem& p : LevelProblems(level)) {
        FactStandingView v;
        v.Key = FactKey{static_cast<int16_t>(p.A), static_cast<int16_t>(p.B)};
        v.Answer = p.Answer;
        // Uses find, which adds no entry to the record; a problem without a tally keeps the zero
        // one and comes out as NotMet.
        const auto it = facts.find(v.Key);
        if (it != facts.end()) v.Tally = it->second;
        v.State = StandingOf(v.Tally);
        out.push_back(std::move(v));
    }
    return out;
}

std::vector<FactStandingView> FactsToPractise(const ChildRecord& child, MathLevel level, size_t count) {
    std::vector<FactStandingView> all = FactStandings(child, level);
    std::vector<FactStandingView> out;
    for (FactStandingView& v : all)
        if (v.State == Standing::Practising) out.push_back(std::move(v));
    auto missed = [](const FactTally& t) { return uint64_t{t.Wrong} + t.FishedHolding + t.AnswerShown; };
    // Recent misses outweigh the total: two among the kept answers rank above one, even if that
    // other fact has 40 misses in all. The stable sort leaves full ties in the level's order.
    std::stable_sort(out.begin(), out.end(), [&](const FactStandingView& x, const FactStandingView& y) {
        const int rx = RecentWrong(x.Tally), ry = RecentWrong(y.Tally);
        if (rx != ry) return rx > ry;
        if (missed(x.Tally) != missed(y.Tally)) return missed(x.Tally) > missed(y.Tally);
        return x.Tally.RightFirst < y.Tally.RightFirst;
    });
    if (out.size() > count) out.resize(count);
    return out;
}

std::vector<WeekPlay> WeeksPlayed(const ChildRecord& child, Day today, int weeks) {
    std::vector<WeekPlay> out;
    if (weeks <= 0) return out;
    const Day last = WeekOf(today);
    // The current week is one of those counted, hence weeks - 1: for four weeks the first Monday
    // is 21 days before the last.
    const Day first = last - 7 * (weeks - 1);
    for (int i = 0; i < weeks; ++i) out.push_back(WeekPlay{first + 7 * i, 0, 0});
    auto slot = [&](Day week) -> WeekPlay* {
        if (week < first || week > last) return nullptr;
        // Both days are Mondays, so the difference divides evenly by 7, and the range check above
        // keeps the index inside out.
        return &out[static_cast<size_t>((week - first) / 7)];
    };
    for (const WeekSummary& w : child.Weeks)
        if (WeekPlay* s = slot(w.Week)) {
            AddCount(s->Played, w.Played);
            AddCount(s->Won, w.Won);
        }
    for (const GameEntry& g : child.Games)
        if (WeekPlay* s = slot(WeekOf(g.Date))) {
            AddCount(s->Played);
            if (g.Won()) AddCount(s->Won);
        }
    return out;
}

std::vector<DiceScore> RecentDiceScores(const ChildRecord& child, size_t count) {
    std::vector<DiceScore> out;
    for (const GameEntry& g : child.Games)
        if (g.DiceScore >= 0) out.push_back(DiceScore{g.Date, g.DiceScore});
    // Drops from the front, so the newest scores remain, still oldest first.
    if (out.size() > count) out.erase(out.begin(), out.end() - static_cast<std::ptrdiff_t>(count));
    return out;
}

int32_t BestDiceScore(const ChildRecord& child) {
    int32_t best = -1;
    // A best below zero means none found yet; 0 is a real score and the best possible.
    for (const WeekSummary& w : child.Weeks)
        if (w.DiceBest >= 0 && (best < 0 || w.DiceBest < best)) best = w.DiceBest;
    for (const GameEntry& g : child.Games)
        if (g.DiceScore >= 0 && (best < 0 || g.DiceScore < best)) best = g.DiceScore;
    return best;
}

double AverageDiceScore(const ChildRecord& child) {
    uint64_t sum = 0, n = 0;
    for (const WeekSummary& w : child.Weeks) {
        sum += w.DiceSum;
        n += w.DiceGames;
    }
    for (const GameEntry& g : child.Games)
        if (g.DiceScore >= 0) {
            sum += static_cast<uint64_t>(g.DiceScore);
            ++n;
        }
    // Divides the whole sum by the number of dice games, so a week weighs as much as it was
    // played: a week of 2 games summing to 30 and one kept game of 12 give 42 / 3 = 14.
    return n == 0 ? -1.0 : static_cast<double>(sum) / static_cast<double>(n);
}

uint32_t GamesPlayed(const ChildRecord& child) {
    uint32_t n = 0;
    for (const WeekSummary& w : child.Weeks) AddCount(n, w.Played);
    // Games still kept one by one are not yet in any week, so adding their number counts nothing
    // twice.
    AddCount(n, static_cast<uint32_t>(child.Games.size()));
    return n;
}

uint32_t GamesWon(const ChildRecord& child) {
    uint32_t n = 0;
    for (const WeekSummary& w : child.Weeks) AddCount(n, w.Won);
    for (const GameEntry& g : child.Games)
        if (g.Won()) AddCount(n);
    return n;
}

}  // namespace pondlet::record
