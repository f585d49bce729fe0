// The record's text form: versioned, one fact, game or week a line, readable
// and mendable by a person. An example:
//
//   purlas-pondlet-record 1
//   # Purla's Pondlet: what the game remembers of each child. ...
//   last "Mia"
//   child "Mia" skill=easy level=addition-0-12 record=on practice=on
//     games addition-0-12=40 subtraction-0-12=0 addition-0-18=0 ... division-9=0
//     fact addition-0-12 3+4 dealt=12 right=5 wrong=2 fished=1 shown=0 asked=3 in=38 last=10111 gave=2+3*2,1+1*1
//     game 2027-01-02 addition-0-12 medium books=4-3 dice=12
//     week 2026-11-30 played=10 won=6 dice=8 dicesum=80 best=3
//   end
//
// A name is written in double quotes; a quote, a backslash, and any byte
// below 0x20 or 0x7f are escaped (\" \\ \xHH). The last line is "end", so a
// file cut short anywhere is never taken for a whole one.
//
// The reader takes every byte as untrusted: it accepts exactly what the
// writer can write (known keywords in their order, numbers in range, problems
// that the level can deal, names that are valid UTF-8 of 1 to 8 letters) and
// refuses anything else as a whole, never half a record.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "record/child_record.h"

namespace pondlet::record {

inline constexpr const char* kRecordMagic = "purlas-pondlet-record";
inline constexpr int kRecordVersion = 1;

// A name the record can keep: valid UTF-8, 1 to 8 letters, no control
// character, no leading or trailing space.
bool ValidChildName(std::string_view name);

// The text of the family's record.
std::string WriteRecordText(const FamilyRecord& family);

enum class ParseProblem {
    None,          // read whole
    NotARecord,    // the first line is not a record's
    NewerVersion,  // a record of a later version of the game
    Damaged,       // a line that the writer cannot have written, or cut short
};

struct ParseResult {
    ParseProblem Problem = ParseProblem::None;
    size_t Line = 0;   // the first line found wrong (1-based), 0 none
    std::string Why;   // a short English reason, for logs
    bool Ok() const { return Problem == ParseProblem::None; }
};

// Reads the text into `family` (replaced whole on success, cleared on failure).
ParseResult ParseRecordText(std::string_view text, FamilyRecord& family);

// The children's choices, read quickly before the whole record, for the
// set-up dialog: the last who played first, then the others in the file's
// order. Only the header, the "last" line, the child lines and the end are
// read, each as strictly as the whole reader reads them; the lines of facts,
// games and weeks are skipped unread, so a file this accepts may still be
// refused whole later. False (and nothing) when the text cannot say.
bool PeekChildren(std::string_view text, std::vector<ChildSettings>& out);

// The level's and the skill's words in the file ("addition-0-12", "easy").
const char* LevelWord(MathLevel level);
const char* SkillWord(SkillLevel skill);

}  // namespace pondlet::record
