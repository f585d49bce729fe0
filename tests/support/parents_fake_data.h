// Made-up parents' page views for the tests and the screenshots: a new
// child, a child after one game, and a child after fifty games played by a
// seeded stand-in that finds some facts harder than others. A fact is known
// here when its last three answers were right.
#pragma once

#include <cstdint>

#include "parents/parents_view.h"

namespace pondlet {

// Nothing recorded yet; the record kept, practice on.
ParentsView FakeNewChild(const ChildSettings& child, int64_t nowSeconds);
// Seven facts met in one game, one of them answered wrong; one dice score.
ParentsView FakeAfterOneGame(const ChildSettings& child, int64_t nowSeconds);
// Fifty games over the last six weeks.
ParentsView FakeAfterGames(const ChildSettings& child, int64_t nowSeconds, int games = 50, uint32_t seed = 7);

}  // namespace pondlet
