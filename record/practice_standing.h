// The practice deal's view of a child's record (cards/practice.h): each
// fact's standing as the deal weighs it, read from the record's tallies.
#pragma once

#include "cards/practice.h"
#include "record/child_record.h"

namespace pondlet::record {

// The standing of the level's fact with operands a, b (a division: the
// dividend and the divisor):
//   Met:             dealt at least once;
//   Misses:          the wrong answers kept since it was last known
//                    (MissesSinceKnown: at most the last kOutcomesKept answers);
//   RightStreak:     right answers in a row, the newest back, up to kRightsToKnow;
//   GamesSinceDealt: games of its level since it was last dealt.
// A fact the record does not hold is not met.
FactStanding StandingForDeal(const ChildRecord& child, MathLevel level, int32_t a, int32_t b);

}  // namespace pondlet::record
