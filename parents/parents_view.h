// What the parents' page shows, as plain values: the child, the level with
// a grid of all its problems and what the record says of each, the games of
// the last weeks, the dice scores, the facts to practise next, and the
// record's state and switches. Whoever keeps the record fills it; the page
// only draws it (parents/parents_page.h).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "cards/child_settings.h"
#include "cards/math_levels.h"

namespace pondlet {

// What the record says of one problem.
enum class FactState : uint8_t {
    NotInLevel,  // a place of the grid that holds no problem of the level
    NotMetYet,   // never dealt, or dealt and never answered
    Practising,  // met, but not yet known
    Known,       // its last answers were right (the record decides how many)
};

// The level's problems laid out as a table: a row per first number, a
// column per second (for a division, a row per divisor and a column per
// answer), with the level's sign in the corner.
struct FactGrid {
    std::string Sign;                        // "+", "−", "×" or "÷"
    std::vector<std::string> RowLabels;      // top to bottom
    std::vector<std::string> ColumnLabels;   // left to right
    std::string RowsAre, ColumnsAre;         // what the labels count, in words
    struct Cell {
        FactState State = FactState::NotInLevel;
        LevelProblem Problem;  // meaningful unless NotInLevel
    };
    std::vector<Cell> Cells;  // row by row

    int Rows() const { return static_cast<int>(RowLabels.size()); }
    int Columns() const { return static_cast<int>(ColumnLabels.size()); }
    const Cell& At(int row, int column) const { return Cells[static_cast<size_t>(row) * Columns() + column]; }
    Cell& At(int row, int column) { return Cells[static_cast<size_t>(row) * Columns() + column]; }
    // The place of a problem of the level; false when the grid has none for it.
    bool Find(const LevelProblem& problem, int& row, int& column) const;
};

// The grid of a level, each problem in the state the function gives it.
FactGrid BuildFactGrid(MathLevel level, const std::function<FactState(const LevelProblem&)>& stateOf);

// The level as the set-up dialog names it: "Addition (0 - 12)".
std::string LevelName(MathLevel level);

// A problem written out with its answer: "7 + 5 = 12", "28 ÷ 4 = 7".
std::string FactText(const LevelProblem& problem);
// A problem as its card shows it: "7 + 5".
std::string FactCardText(const LevelProblem& problem);

// Games of cards in one week: how many were played and how many the child won.
struct WeekGames {
    std::string Label;  // the week's first day, short: "7 Dec"
    int32_t Played = 0;
    int32_t Won = 0;
};
constexpr int kParentsWeeks = 8;
constexpr int kParentsDiceScores = 10;
constexpr int kParentsPractiseNext = 3;

// The week label of a calendar time (seconds since 1970, local time): the
// Monday of its week, "7 Dec".
std::string WeekLabelOf(int64_t calendarSeconds);
// The labels of the last kParentsWeeks weeks ending with the week of now, oldest first.
std::array<std::string, kParentsWeeks> LastWeekLabels(int64_t nowSeconds);

// Whether the record can be kept, as the status line says it.
enum class RecordStatus {
    Kept,          // the record is read and written
    Off,           // a parent switched it off: nothing is written
    CannotWrite,   // the folder cannot be written: the game plays on and forgets
    KeptAside,     // an unreadable record was renamed aside (KeptAsideAs) and a new one begun
};

struct ParentsView {
    std::string ChildName = "Me";  // UTF-8
    MathLevel Level = MathLevel::AdditionTo12;
    FactGrid Grid;
    std::array<WeekGames, kParentsWeeks> Weeks;  // oldest first, the last is this week
    std::vector<int32_t> DiceScores;             // the latest last, at most kParentsDiceScores
    std::vector<LevelProblem> PractiseNext;      // at most kParentsPractiseNext
    RecordStatus Status = RecordStatus::Kept;
    std::string KeptAsideAs;  // the file name the unreadable record was given (KeptAside)
    // The record keeper's own words about its state, said in place of the
    // status line's usual sentence when not empty.
    std::string StatusNote;
    bool KeepRecord = true;   // the "Keep a record" switch
    bool Practice = true;     // the "Practice the hard ones" switch
};

// The status line under the page's figures.
std::string StatusLine(const ParentsView& view);

// A view of a child with nothing recorded: every problem of his level not
// met yet, no games, the switches as given.
ParentsView EmptyParentsView(const ChildSettings& child, int64_t nowSeconds);

}  // namespace pondlet
