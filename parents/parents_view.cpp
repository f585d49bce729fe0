// The parents' page's view: the level's grid, the labels and texts it shows.
#include "parents/parents_view.h"

#include <ctime>

#include "cards/problem_text.h"

namespace pondlet {

namespace {

// The numbers along a side of the grid, first to last.
std::vector<std::string> Numbers(int first, int last) {
    std::vector<std::string> out;
    // Both ends are included, so Numbers(0, 6) gives seven labels and the number n stands at index
    // n - first.
    for (int n = first; n <= last; ++n) out.push_back(std::to_string(n));
    return out;
}

// Where a problem of a level lies: its row and column numbers (not indexes).
struct GridSides {
    int FirstRow, LastRow, FirstColumn, LastColumn;
};

// These ranges must take in each row and column number that LevelProblems gives for the level:
// BuildFactGrid subtracts the first number and indexes the cells without a bounds check.
GridSides SidesOf(MathLevel level) {
    switch (level) {
        case MathLevel::AdditionTo12: return {0, 6, 0, 6};
        case MathLevel::SubtractionTo12: return {0, 12, 0, 12};
        case MathLevel::AdditionTo18: return {0, 9, 0, 9};
        case MathLevel::SubtractionTo18: return {10, 18, 1, 9};
        case MathLevel::MultiplicationTo5:
        case MathLevel::MultiplicationTo9: return {1, 9, 1, 9};
        // The rows of a division are divisors and the columns answers, so the dividend needs no
        // side of its own.
        case MathLevel::DivisionTo5: return {1, 5, 1, 9};
        case MathLevel::DivisionTo9: return {2, 9, 1, 9};
    }
    // Reached only by a value outside the enumerators; as the ends are included, it still makes a
    // grid of one cell.
    return {0, 0, 0, 0};
}

// The row and column numbers of a problem: the two operands, and for a
// division the divisor and the answer.
void RowAndColumnOf(const LevelProblem& p, int& row, int& column) {
    // 28 ÷ 4 = 7 goes to row 4, column 7. SidesOf and the words in BuildFactGrid follow the same
    // choice and must change together with it.
    if (p.Op == OpDivide) {
        row = p.B;
        column = p.Answer;
    } else {
        row = p.A;
        column = p.B;
    }
}

// The additions fall to the default. BuildFactGrid takes both the corner sign and the wording of
// the sides from this result.
int32_t OpOf(MathLevel level) {
    switch (level) {
        case MathLevel::SubtractionTo12:
        case MathLevel::SubtractionTo18: return OpMinus;
        case MathLevel::MultiplicationTo5:
        case MathLevel::MultiplicationTo9: return OpTimes;
        case MathLevel::DivisionTo5:
        case MathLevel::DivisionTo9: return OpDivide;
        default: return OpPlus;
    }
}

// The answer is left out, so that a card can show the problem alone and FactText can add the
// answer behind it.
std::string Written(const LevelProblem& p) {
    std::string text = std::to_string(p.A);
    text += " ";
    text += OperationSign(p.Op);
    text += " ";
    text += std::to_string(p.B);
    return text;
}

}  // namespace

// Works from the labels alone, since the grid does not store its level or first numbers: the
// problem's two numbers are compared as text with the labels. The operation is not compared, so
// the problem has to come from the grid's own level. The row and column are written only on
// success.
bool FactGrid::Find(const LevelProblem& problem, int& row, int& column) const {
    int r = 0, c = 0;
    RowAndColumnOf(problem, r, c);
    const std::string rs = std::to_string(r), cs = std::to_string(c);
    for (int i = 0; i < Rows(); ++i) {
        if (RowLabels[i] != rs) continue;
        for (int j = 0; j < Columns(); ++j) {
            if (ColumnLabels[j] != cs) continue;
            const Cell& cell = At(i, j);
            // The labels span a full rectangle, and a place in it may hold no problem; that counts
            // as not found.
            if (cell.State == FactState::NotInLevel) return false;
            row = i;
            column = j;
            return true;
        }
    }
    return false;
}

FactGrid BuildFactGrid(MathLevel level, const std::function<FactState(const LevelProblem&)>& stateOf) {
    FactGrid grid;
    const GridSides s = SidesOf(level);
    const int32_t op = OpOf(level);
    grid.Sign = std::string(OperationSign(op));
    grid.RowLabels = Numbers(s.FirstRow, s.LastRow);
    grid.ColumnLabels = Numbers(s.FirstColumn, s.LastColumn);
    switch (op) {
        case OpPlus:
            grid.RowsAre = "the first number";
            grid.ColumnsAre = "the number added";
            break;
        case OpMinus:
            grid.RowsAre = "the number taken from";
            grid.ColumnsAre = "the number taken away";
            break;
        case OpTimes:
            grid.RowsAre = "the first factor";
            grid.ColumnsAre = "the second factor";
            break;
        default:
            grid.RowsAre = "the number divided by";
            grid.ColumnsAre = "the answer";
            break;
    }
    // The size comes from the labels, so they have to be filled first. Each cell starts as
    // NotInLevel, and the loop below changes only the places that hold a problem. Addition to 12
    // has sides 0 to 6, hence 7 x 7 = 49 cells.
    grid.Cells.resize(static_cast<size_t>(grid.Rows()) * grid.Columns());
    for (const LevelProblem& p : LevelProblems(level)) {
        int r = 0, c = 0;
        RowAndColumnOf(p, r, c);
        // Turns numbers into indexes: 13 - 5 in subtraction to 18, whose sides start at 10 and 1,
        // lands at row index 3, column index 4.
        FactGrid::Cell& cell = grid.At(r - s.FirstRow, c - s.FirstColumn);
        cell.Problem = p;
        // An empty function is allowed and leaves the whole level not met yet.
        cell.State = stateOf ? stateOf(p) : FactState::NotMetYet;
        // A problem of the level is always on the grid, whatever the record says.
        if (cell.State == FactState::NotInLevel) cell.State = FactState::NotMetYet;
    }
    return grid;
}

std::string LevelName(MathLevel level) {
    switch (level) {
        case MathLevel::AdditionTo12: return "Addition (0 - 12)";
        case MathLevel::SubtractionTo12: return "Subtraction (0 - 12)";
        case MathLevel::AdditionTo18: return "Addition (0 - 18)";
        case MathLevel::SubtractionTo18: return "Subtraction (0 - 18)";
        case MathLevel::MultiplicationTo5: return "Multiplication (to 5 times table)";
        case MathLevel::DivisionTo5: return "Division (to 5 times table)";
        case MathLevel::MultiplicationTo9: return "Multiplication (to 9 times table)";
        case MathLevel::DivisionTo9: return "Division (to 9 times table)";
    }
    return "";
}

std::string FactCardText(const LevelProblem& problem) { return Written(problem); }

std::string FactText(const LevelProblem& problem) {
    return Written(problem) + " = " + std::to_string(problem.Answer);
}

// Steps back to Monday in local calendar fields, not by subtracting seconds, and lets mktime put
// the date right. A time that cannot be converted gives an empty label.
std::string WeekLabelOf(int64_t calendarSeconds) {
    static const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::time_t t = static_cast<std::time_t>(calendarSeconds);
    std::tm day{};
    if (!localtime_r(&t, &day)) return "";
    // Back to the Monday of the week, at noon so that a change of clocks
    // cannot move the day.
    const int sinceMonday = (day.tm_wday + 6) % 7;
    // This may fall to zero or below, which mktime carries into the month before: Wednesday the
    // 2nd becomes day 0, the last day of the previous month.
    day.tm_mday -= sinceMonday;
    day.tm_hour = 12;
    day.tm_min = day.tm_sec = 0;
    // Monday may lie on the other side of a clock change from the day we started with, so mktime
    // has to work out summer time itself.
    day.tm_isdst = -1;
    const std::time_t monday = std::mktime(&day);
    std::tm m{};
    if (monday == static_cast<std::time_t>(-1) || !localtime_r(&monday, &m)) return "";
    return std::to_string(m.tm_mday) + " " + kMonths[m.tm_mon % 12];
}

std::array<std::string, kParentsWeeks> LastWeekLabels(int64_t nowSeconds) {
    std::array<std::string, kParentsWeeks> out;
    constexpr int64_t kWeek = 7 * 24 * 3600;
    // With eight weeks, index 0 goes back seven weeks and index 7 none, which puts the current
    // week last, as ParentsView::Weeks expects.
    for (int i = 0; i < kParentsWeeks; ++i)
        out[i] = WeekLabelOf(nowSeconds - static_cast<int64_t>(kParentsWeeks - 1 - i) * kWeek);
    return out;
}

std::string StatusLine(const ParentsView& view) {
    // A note from the record keeper wins over each of the sentences below, whatever the status is.
    if (!view.StatusNote.empty()) return view.StatusNote;
    switch (view.Status) {
        case RecordStatus::Kept:
            return "Purla keeps a record of " + view.ChildName + "'s games on this computer.";
        case RecordStatus::Off:
            return "No record is kept: nothing about " + view.ChildName +
                   " is written, and every start begins afresh.";
        case RecordStatus::CannotWrite:
            return "Purla cannot remember: the folder cannot be written. The game plays on.";
        case RecordStatus::KeptAside:
            return "An unreadable record was kept aside as " + view.KeptAsideAs + "; a new one was begun.";
    }
    return "";
}

ParentsView EmptyParentsView(const ChildSettings& child, int64_t nowSeconds) {
    ParentsView v;
    v.ChildName = child.Name;
    v.Level = child.Level;
    v.Grid = BuildFactGrid(child.Level, [](const LevelProblem&) { return FactState::NotMetYet; });
    const auto labels = LastWeekLabels(nowSeconds);
    // Only the labels are set; the counts keep their zeros, so the chart has its weeks but no
    // games.
    for (int i = 0; i < kParentsWeeks; ++i) v.Weeks[i].Label = labels[i];
    return v;
}

}  // namespace pondlet
