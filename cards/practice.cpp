// The practice weights and the standings' moments.
#include "cards/practice.h"

#include <algorithm>
#include <cmath>

namespace pondlet {

bool Practising(const FactStanding& s) { return s.Misses > 0 && s.RightStreak < kRightsToKnow; }

int32_t PracticeScore(const FactStanding& s) {
    const int32_t away = std::clamp(s.GamesSinceDealt, 0, kLongestAbsence);
    // Tested before Met, which a miss does not set. A practised fact three games away scores 12 +
    // 4 * 3 = 24, above the 20 where known and unmet facts stop.
    if (Practising(s)) return kPractiseRest + kPractiseBonus * away;
    if (!s.Met) return kNotMetScore;
    return away;
}

// Scores run from 0 to 12 + 4 * 20 = 92, so the weight is at least 1 and exact in a double.
double PracticeWeight(const FactStanding& s) { return std::ldexp(1.0, PracticeScore(s)); }

void NoteFactDealt(FactStanding& s) {
    s.Met = true;
    s.GamesSinceDealt = 0;
}

void NoteFactNotDealt(FactStanding& s) {
    if (s.Met && s.GamesSinceDealt < kLongestAbsence) ++s.GamesSinceDealt;
}

void NoteFactMissed(FactStanding& s) {
    // A miss after the fact was known again starts its count afresh.
    if (!Practising(s)) s.Misses = 0;
    ++s.Misses;
    s.RightStreak = 0;
}

void NoteFactRight(FactStanding& s) {
    if (s.RightStreak < kRightsToKnow) ++s.RightStreak;
    if (s.RightStreak >= kRightsToKnow) s.Misses = 0;
}

FactStanding FactStandingTable::Standing(MathLevel level, int32_t a, int32_t b) const {
    // Looking up with find, unlike the indexing in At, adds no entry for a fact the table lacks.
    const auto it = Facts.find({static_cast<int32_t>(level), a, b});
    return it == Facts.end() ? FactStanding{} : it->second;
}

FactStanding& FactStandingTable::At(MathLevel level, int32_t a, int32_t b) {
    return Facts[{static_cast<int32_t>(level), a, b}];
}

void FactStandingTable::NoteDeal(MathLevel level, const int32_t (&a)[7], const int32_t (&b)[7]) {
    // Every held fact of the level ages first, then the seven dealt go back to 0; the other order
    // would leave them at 1.
    for (auto& [key, standing] : Facts)
        if (std::get<0>(key) == static_cast<int32_t>(level)) NoteFactNotDealt(standing);
    for (int k = 0; k < 7; ++k) NoteFactDealt(At(level, a[k], b[k]));
}

FactLookup FactStandingTable::Lookup() const {
    return [this](MathLevel level, int32_t a, int32_t b) { return Standing(level, a, b); };
}

}  // namespace pondlet
