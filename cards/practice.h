// Practice: how the deal leans towards the facts a child gets wrong.
//
// The child's record keeps one standing for every fact (a problem of a
// level, named by its two operands as the card shows them: for a division
// the dividend and the divisor). The deal reads the standings through a
// lookup and turns each into a weight: a deal of seven problems is then as
// likely as the product of its problems' weights, among the deals that keep
// the level's rules. Without a lookup (no record) or with practice switched
// off every weight is one, which is the plain deal of the level.
//
// The record feeds a standing with the Note functions below, at the moments
// the card game reports: a fact dealt, a fact missed (a wrong card given for
// it, a fish while holding it, a right click for its answer), a fact answered
// right (Purla's request answered with the right card at the first click).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <tuple>

#include "cards/child_settings.h"

namespace pondlet {

struct FactStanding {
    bool Met = false;         // dealt to the child in some game of its level
    int32_t Misses = 0;       // misses since the fact was last known (see below)
    int32_t RightStreak = 0;  // right answers in a row since the last miss
    int32_t GamesSinceDealt = 0;  // games of the level since it was last dealt (0: in the last one)
};

// Right answers in a row that make a missed fact known again.
inline constexpr int32_t kRightsToKnow = 3;

// A missed fact that has not yet been answered right kRightsToKnow times in a row.
bool Practising(const FactStanding& s);

// The deal's weight of a fact is 2 to the power of its score:
//   known:       the games it has not been dealt in, up to kLongestAbsence: each
//                game away doubles its weight, so the facts away longest come
//                round first and every fact of the level comes round;
//   not met yet: kNotMetScore, as high as a known fact can climb: before the
//                known ones;
//   practising:  kPractiseRest in the game after it was dealt, and then
//                kPractiseBonus more for every game it stays away: in the very
//                next game as heavy as a fact away twelve games, after two games
//                away as a fact not met, after three ahead of everything, until
//                it is known again.
inline constexpr int32_t kLongestAbsence = 20;
inline constexpr int32_t kNotMetScore = 20;
inline constexpr int32_t kPractiseRest = 12;
inline constexpr int32_t kPractiseBonus = 4;
int32_t PracticeScore(const FactStanding& s);
double PracticeWeight(const FactStanding& s);

// The record's moments.
void NoteFactDealt(FactStanding& s);    // in the game just dealt
void NoteFactNotDealt(FactStanding& s);  // a game of its level was dealt without it
void NoteFactMissed(FactStanding& s);
void NoteFactRight(FactStanding& s);

// The standing of a fact of a level, by its operands (a division: dividend, divisor).
using FactLookup = std::function<FactStanding(MathLevel level, int32_t a, int32_t b)>;

// What the deal takes from the child's record: the standings, and the
// parents' choice to practise (on unless they switch it off).
struct DealPractice {
    bool On = true;
    FactLookup Standing;  // empty: the child has no record
    bool Active() const { return On && static_cast<bool>(Standing); }
};

// The standings of every fact met, in memory: a record's working copy, and
// the record of the tests' child bots. A fact not in the table is not met.
class FactStandingTable {
public:
    FactStanding Standing(MathLevel level, int32_t a, int32_t b) const;
    FactStanding& At(MathLevel level, int32_t a, int32_t b);
    // The seven facts of a game just dealt at the level: they are dealt, every
    // other fact of the level the table holds was not.
    void NoteDeal(MathLevel level, const int32_t (&a)[7], const int32_t (&b)[7]);
    FactLookup Lookup() const;  // reads this table, which must outlive it
    void Clear() { Facts.clear(); }

private:
    std::map<std::tuple<int32_t, int32_t, int32_t>, FactStanding> Facts;
};

}  // namespace pondlet
