// The table of Purla's recorded lines, generated from tools/sounds/lines.tsv:
// each line's file, the time her mouth moves for it, its wording, whether a
// number follows it, and what a click on her head says again after it.
#pragma once

#include <cstdint>
#include <iterator>
#include <ostream>
#include <string_view>

namespace pondlet {

struct PurlaLine {
    std::string_view File;     // "gofish.wav"
    int32_t Ms;                // speaking time; 0 for a sound without one ("hmm.wav")
    std::string_view Wording;  // what she says
    int32_t NumberPauseMs;     // the pause before the number said after it; -1: none follows
    std::string_view ClickSays;  // the line a head click says after this one; empty: what it said before
    int32_t ClickPauseMs;        // the pause before the number on that repeat; -1: no number

    bool NumberFollows() const { return NumberPauseMs >= 0; }
};

inline constexpr PurlaLine kPurlaLines[] = {
#include "purla_lines.inc"
};
inline constexpr int kPurlaLineCount = static_cast<int>(std::size(kPurlaLines));

// The table index of a file's line, -1 for a sound that is none of hers.
constexpr int PurlaLineIndex(std::string_view file) {
    for (int i = 0; i < kPurlaLineCount; ++i)
        if (kPurlaLines[i].File == file) return i;
    return -1;
}

// The line of a file, or null for a sound that is none of hers.
constexpr const PurlaLine* FindPurlaLine(std::string_view file) {
    const int i = PurlaLineIndex(file);
    return i >= 0 ? &kPurlaLines[i] : nullptr;
}

// One of Purla's lines, named by its file. A name written in the code must be
// in the table: Line("gofsh.wav") does not compile.
class Line {
public:
    consteval Line(const char* file) : Index(Checked(PurlaLineIndex(file))) {}
    // No line: what a head click says before Purla has said anything.
    static constexpr Line None() { return Line(-1); }
    // A line named at run time; None when the file is none of hers.
    static constexpr Line Named(std::string_view file) { return Line(PurlaLineIndex(file)); }

    constexpr bool IsNone() const { return Index < 0; }
    constexpr const PurlaLine& operator*() const { return kPurlaLines[Index]; }
    constexpr const PurlaLine* operator->() const { return &kPurlaLines[Index]; }
    constexpr bool operator==(const Line&) const = default;

private:
    constexpr explicit Line(int index) : Index(index) {}
    static consteval int Checked(int index) {
        if (index < 0) throw "not one of Purla's lines";
        return index;
    }
    int Index;
};

// The line a head click says after this one; None when it says what it said before.
constexpr Line ClickLineAfter(Line said) {
    return said.IsNone() ? Line::None() : Line::Named(said->ClickSays);
}

inline std::ostream& operator<<(std::ostream& out, Line line) {
    return out << (line.IsNone() ? std::string_view("no line") : line->File);
}

}  // namespace pondlet
