// The parents' page's view of a child, filled from the family's record.
#pragma once

#include <string>

#include "parents/parents_view.h"
#include "record/record_store.h"

namespace pondlet {

// The child's grid at his level, his games of the last weeks, his dice
// scores, the facts to practise and the record's state. With no store (no
// home folder) the page says that nothing can be kept.
ParentsView ParentsViewFromRecord(const record::RecordStore* store, const ChildSettings& child, record::Day today);

// A record day as the week chart labels it: "7 Dec".
std::string DayLabel(record::Day day);

}  // namespace pondlet
