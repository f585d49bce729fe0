/*
 * Reduces a fact's stored tallies to the few numbers the practice deal weighs, holding the streak
 * to kRightsToKnow and the game gap within 0 to kCountCap; an absent fact returns a default
 * FactStanding.
 */
#include "record/practice_standing.h"

#include <algorithm>

namespace pondlet::record {

FactStanding StandingForDeal(const ChildRecord& child, MathLevel level, int32_t a, int32_t b) {
    FactStanding s;
    const auto& facts = child.FactsOf(level);
    const auto it = facts.find(FactKey{static_cast<int16_t>(a), static_cast<int16_t>(b)});
    if (it == facts.end()) return s;
    const FactTally& t = it->second;
    s.Met = t.Dealt > 0;
    s.Misses = MissesSinceKnown(t);
    s.RightStreak = std::min<int32_t>(RightStreak(t), kRightsToKnow);
    s.GamesSinceDealt = static_cast<int32_t>(std::clamp<int64_t>(GamesSinceDealt(child, level, t), 0, kCountCap));
    return s;
}

}  // namespace pondlet::record
