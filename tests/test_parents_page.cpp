// The parents' page: the grid of every level (labels and cells), its marks
// and colours, the switches and "Forget" with its question, the keys, the
// page's place over the board, and the way from the game window and back.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "parents/parents_look.h"
#include "parents/parents_page.h"
#include "pictures/contrast.h"
#include "support/fake_platform.h"
#include "support/game_driver.h"
#include "support/parents_fake_data.h"

namespace pondlet {
namespace {

using namespace parents_look;

// Seconds since 1970, here 10:40 UTC on that day. The fake views get this fixed time instead of
// the clock's.
constexpr int64_t kNow = 1798800000;  // Friday, 1 January 2027

// The default level is the one whose caption, "Addition (0 - 12)", is looked for in the test of
// the empty figures.
ChildSettings Lena(MathLevel level = MathLevel::AdditionTo12) { return {"Lena", SkillLevel::Easy, level}; }

// Makes a key press, which is a different event from the typed character (EventType::Char). The
// page must act on the first and ignore the second.
Event KeyPress(Key key, bool shift = false) {
    Event e{EventType::KeyDown};
    e.Pressed = key;
    e.Shift = shift;
    return e;
}

// ===== The grid of each level ================================================

TEST(ParentsGrid, EachLevelLaysItsProblemsOutByItsOwnTwoNumbers) {
    // The counts follow from the labels. Subtraction to 12 has 13 rows but no negative results, so
    // 13 * 14 / 2 = 91 cells are filled. Multiplication to 5 has 81 cells less the 16 whose
    // factors are both over 5, which leaves 65. In division the row is the divisor and the column
    // the quotient, so row 4, column 7 holds 28 ÷ 4.
    struct Case {
        MathLevel Level;
        const char* Sign;
        std::vector<std::string> Rows, Columns;  // first and last label of each side
        int Problems;
        const char* Row;  // a cell by its labels and the fact it holds ("" when it holds none)
        const char* Column;
        const char* Fact;
    } cases[] = {
        {MathLevel::AdditionTo12, "+", {"0", "6"}, {"0", "6"}, 49, "3", "4", "3 + 4 = 7"},
        {MathLevel::SubtractionTo12, "\u2212", {"0", "12"}, {"0", "12"}, 91, "7", "3", "7 \u2212 3 = 4"},
        {MathLevel::SubtractionTo12, "\u2212", {"0", "12"}, {"0", "12"}, 91, "3", "7", ""},
        {MathLevel::AdditionTo18, "+", {"0", "9"}, {"0", "9"}, 100, "8", "7", "8 + 7 = 15"},
        {MathLevel::SubtractionTo18, "\u2212", {"10", "18"}, {"1", "9"}, 81, "13", "5", "13 \u2212 5 = 8"},
        {MathLevel::MultiplicationTo5, "\u00D7", {"1", "9"}, {"1", "9"}, 65, "7", "3", "7 \u00D7 3 = 21"},
        {MathLevel::MultiplicationTo5, "\u00D7", {"1", "9"}, {"1", "9"}, 65, "7", "8", ""},
        {MathLevel::MultiplicationTo9, "\u00D7", {"1", "9"}, {"1", "9"}, 81, "7", "8", "7 \u00D7 8 = 56"},
        {MathLevel::DivisionTo5, "\u00F7", {"1", "5"}, {"1", "9"}, 45, "4", "7", "28 \u00F7 4 = 7"},
        {MathLevel::DivisionTo9, "\u00F7", {"2", "9"}, {"1", "9"}, 72, "8", "9", "72 \u00F7 8 = 9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(LevelName(c.Level) + " " + c.Row + "," + c.Column);
        // Without a function that gives states the grid still has its full shape, and cells
        // outside the level are still marked NotInLevel.
        const FactGrid g = BuildFactGrid(c.Level, nullptr);
        EXPECT_EQ(g.Sign, c.Sign);
        EXPECT_EQ((std::vector<std::string>{g.RowLabels.front(), g.RowLabels.back()}), c.Rows);
        EXPECT_EQ((std::vector<std::string>{g.ColumnLabels.front(), g.ColumnLabels.back()}), c.Columns);
        // Every problem of the level has exactly one cell, and every other cell is empty.
        const std::vector<LevelProblem> all = LevelProblems(c.Level);
        ASSERT_EQ(static_cast<int>(all.size()), c.Problems);
        std::set<std::string> seen;
        for (const FactGrid::Cell& cell : g.Cells) {
            if (cell.State != FactState::NotInLevel) {
                // insert reports false for a text already in the set, so a problem that stood in
                // two cells would fail here. Comparing the set's size with the count afterwards
                // finds a problem that has no cell.
                EXPECT_TRUE(seen.insert(FactText(cell.Problem)).second);
            }
        }
        EXPECT_EQ(static_cast<int>(seen.size()), c.Problems);
        for (const LevelProblem& p : all) {
            int r = -1, col = -1;
            // Find goes from a problem to its cell and At from the cell back to the problem, and
            // the two must agree. The ASSERT stops the test before an unset -1 is used as an
            // index.
            ASSERT_TRUE(g.Find(p, r, col)) << FactText(p);
            EXPECT_EQ(FactText(g.At(r, col).Problem), FactText(p));
        }
        // Labels are turned into indexes by their place in the list: in division to 5, row "4" is
        // index 3 and column "7" is index 6. A label that is not there gives the list's size,
        // which the ASSERT_LT checks below stop before At is called.
        const auto row = std::find(g.RowLabels.begin(), g.RowLabels.end(), c.Row) - g.RowLabels.begin();
        const auto column = std::find(g.ColumnLabels.begin(), g.ColumnLabels.end(), c.Column) - g.ColumnLabels.begin();
        ASSERT_LT(row, g.Rows());
        ASSERT_LT(column, g.Columns());
        const FactGrid::Cell& cell = g.At(static_cast<int>(row), static_cast<int>(column));
        if (*c.Fact) {
            EXPECT_EQ(FactText(cell.Problem), c.Fact);
        } else {
            EXPECT_EQ(cell.State, FactState::NotInLevel);
        }
    }
}

// The function given to BuildFactGrid is asked about problems of the level, and its answer becomes
// the state of the cell. The one exception is NotInLevel, which is turned into NotMetYet so that a
// real problem never looks like a gap in the grid.
TEST(ParentsGrid, EachCellTakesTheStateTheRecordGivesIt) {
    const FactGrid g = BuildFactGrid(MathLevel::MultiplicationTo9, [](const LevelProblem& p) {
        if (p.A == 7 && p.B == 8) return FactState::Known;
        if (p.A == 6) return FactState::Practising;
        // A record that knows nothing of a problem of the level still shows it, not met.
        if (p.A == 1) return FactState::NotInLevel;
        return FactState::NotMetYet;
    });
    // Multiplication labels start at 1, so each index is one less than its number: At(6, 7) is 7 ×
    // 8, row 5 holds the sixes and row 0 the ones.
    EXPECT_EQ(g.At(6, 7).State, FactState::Known);
    for (int c = 0; c < 9; ++c) EXPECT_EQ(g.At(5, c).State, FactState::Practising);
    for (int c = 0; c < 9; ++c) EXPECT_EQ(g.At(0, c).State, FactState::NotMetYet);
    EXPECT_EQ(g.At(8, 8).State, FactState::NotMetYet);
}

// ===== Drawing ================================================================

struct DrawnPage {
    FakePlatform P;
    ParentsView View;
    // Board is the picture that lies under the page, and Shot is the surface the page is drawn on.
    Surface Board{kBoardWidth, kBoardHeight, Rgb(10, 200, 10)};
    Surface Shot{kBoardWidth, kBoardHeight, kBlack};
    explicit DrawnPage(ParentsView v) : View(std::move(v)) {}
    // Each call builds a new page and destroys the one before, so a reference from an earlier call
    // must not be used after a later one.
    ParentsPage& Draw() {
        Page = std::make_unique<ParentsPage>(P, View);
        Page->Draw(Shot, 0, 0, Board);
        return *Page;
    }
    // Declared last and so destroyed first, while the platform and the view it was built from
    // still exist.
    std::unique_ptr<ParentsPage> Page;
};

TEST(ParentsPageDrawing, EveryRowAndColumnLabelStandsBesideItsCells) {
    // Goes through the levels by number, so it relies on the enum running from 0 without gaps up
    // to kMathLevelCount.
    for (int l = 0; l < kMathLevelCount; ++l) {
        const auto level = static_cast<MathLevel>(l);
        SCOPED_TRACE(LevelName(level));
        DrawnPage d(FakeNewChild(Lena(level), kNow));
        const ParentsPage& page = d.Draw();
        const FactGrid& g = d.View.Grid;
        // A label's text is drawn centred on its row or column, outside the cells.
        auto drawnAt = [&](const std::string& text, auto&& where) {
            // The text alone would not be enough, since the same number can be both a row and a
            // column label. The logged position is taken as the top left corner, so half the
            // measured size is added to get the centre, and the caller says where that centre may
            // lie.
            return std::any_of(d.P.Texts.begin(), d.P.Texts.end(), [&](const TextLogEntry& t) {
                const int w = d.P.MeasureText(t.Font, t.Text).Width, h = d.P.MeasureText(t.Font, t.Text).Height;
                return t.Text == text && where(t.X + w / 2, t.Y + h / 2);
            });
        };
        // The centre of a column label must lie within the width of its column and at most one
        // cell above the first row. The row labels below are held to the same rule, turned to the
        // left side.
        for (int c = 0; c < g.Columns(); ++c) {
            const BoardRect cell = page.CellRect(0, c);
            EXPECT_TRUE(drawnAt(g.ColumnLabels[c], [&](int x, int y) {
                return x >= cell.Left && x <= cell.Right && y < cell.Top && y >= cell.Top - page.CellSize();
            })) << "column " << g.ColumnLabels[c];
        }
        for (int r = 0; r < g.Rows(); ++r) {
            const BoardRect cell = page.CellRect(r, 0);
            EXPECT_TRUE(drawnAt(g.RowLabels[r], [&](int x, int y) {
                return y >= cell.Top && y <= cell.Bottom && x < cell.Left && x >= cell.Left - page.CellSize();
            })) << "row " << g.RowLabels[r];
        }
        // The grid fits its half of the page, cells of a readable size.
        EXPECT_GE(page.CellSize(), 18);
        // The bounds come from the Close button's place, not from fixed coordinates. The last cell
        // must end before half of that button's right edge plus 40 pixels, and more than 16 pixels
        // above its top.
        EXPECT_LT(page.CellRect(g.Rows() - 1, g.Columns() - 1).Right, page.ButtonRect(ParentsButton::Close).Right / 2 + 40);
        EXPECT_LT(page.CellRect(g.Rows() - 1, g.Columns() - 1).Bottom, page.ButtonRect(ParentsButton::Close).Top - 16);
    }
}

// How a drawn cell shows its state: its fill beside the middle, and how
// many pixels of the mark's colour it holds.
struct CellLook {
    Color Fill;
    int MarkPixels;
};
// The fill is read three pixels in from the left edge, where a mark in the middle of the cell does
// not reach. The count leaves out two pixels along each side so that the cell's edge is not taken
// for the mark. Only pixels of exactly the mark's colour count, so blended ones do not.
CellLook LookOf(const Surface& s, const BoardRect& cell, Color mark) {
    CellLook look{s.At(cell.Left + 3, (cell.Top + cell.Bottom) / 2), 0};
    for (int y = cell.Top + 2; y < cell.Bottom - 1; ++y)
        for (int x = cell.Left + 2; x < cell.Right - 1; ++x)
            look.MarkPixels += s.At(x, y) == mark;
    return look;
}

TEST(ParentsPageDrawing, EachStateHasItsColourAndItsOwnMark) {
    ParentsView v = FakeNewChild(Lena(MathLevel::AdditionTo12), kNow);
    // Gives each of the rows 1, 2 and 3 one state. The labels of this level start at 0, so the row
    // index is the first number of the sum itself, and the cells read below are 1 + 3, 2 + 3 and 3
    // + 3.
    v.Grid = BuildFactGrid(MathLevel::AdditionTo12, [](const LevelProblem& p) {
        return p.A == 1 ? FactState::Known : p.A == 2 ? FactState::Practising : FactState::NotMetYet;
    });
    DrawnPage d(v);
    const ParentsPage& page = d.Draw();
    const CellLook known = LookOf(d.Shot, page.CellRect(1, 3), kKnownMark);
    const CellLook practising = LookOf(d.Shot, page.CellRect(2, 3), kPractisingMark);
    const CellLook notMet = LookOf(d.Shot, page.CellRect(3, 3), kPractisingMark);
    EXPECT_EQ(known.Fill, kKnownFill);
    EXPECT_EQ(practising.Fill, kPractisingFill);
    EXPECT_EQ(notMet.Fill, kNotMetFill);
    // The tick and the dot are marks of their own, not a colour alone.
    EXPECT_GT(known.MarkPixels, page.CellSize());
    EXPECT_GT(practising.MarkPixels, 4);
    EXPECT_EQ(notMet.MarkPixels, 0);
    EXPECT_EQ(LookOf(d.Shot, page.CellRect(3, 3), kKnownMark).MarkPixels - 0,
              LookOf(d.Shot, page.CellRect(3, 3), kNotMetFill).MarkPixels) << "a cell not met is plain white";
    // The legend names the three states.
    for (const char* words : {"not met yet", "practising", "known"})
        EXPECT_TRUE(std::any_of(d.P.Texts.begin(), d.P.Texts.end(), [&](const TextLogEntry& t) { return t.Text == words; }))
            << words;
}

TEST(ParentsPageDrawing, ColoursReadClearly) {
    // Text: 4.5:1 on its ground; the marks and the cells' edges: 3:1.
    struct Pair {
        const char* What;
        Color A, B;
        // Two pairs ask for less than 3:1. A known and a practised cell are also told apart by
        // their tick and dot, which the test above checks.
        double Least;
    } pairs[] = {
        {"ink on the panel", kInk, kPanelFill, 4.5},
        {"captions on the panel", kSoftInk, kPanelFill, 4.5},
        {"the warning on the panel", kWarningInk, kPanelFill, 4.5},
        {"ink on a button", kInk, kButtonFill, 4.5},
        {"ink on a card", kInk, kCardFace, 4.5},
        {"dice scores on the baize", kChalk, kBaize, 4.5},
        {"won counts in the bar", kWhite, kWonFill, 4.5},
        {"the tick on a known fact", kKnownMark, kKnownFill, 3.0},
        {"the dot on a fact practised", kPractisingMark, kPractisingFill, 3.0},
        {"a known fact beside one not met", kKnownFill, kNotMetFill, 3.0},
        {"a known fact beside one practised", kKnownFill, kPractisingFill, 2.0},
        {"the edge of a fact not met on the panel", kNotMetEdge, kPanelFill, 1.5},
    };
    for (const Pair& p : pairs) EXPECT_GE(ContrastRatio(p.A, p.B), p.Least) << p.What;
}

TEST(ParentsPageDrawing, EmptyFiguresSaySoAndTheStatusLineTellsTheRecordsState) {
    struct Case {
        RecordStatus Status;
        const char* Says;
    } cases[] = {
        {RecordStatus::Kept, "Purla keeps a record"},
        {RecordStatus::Off, "No record is kept"},
        {RecordStatus::CannotWrite, "cannot remember: the folder cannot be written"},
        {RecordStatus::KeptAside, "kept aside as lena.broken"},
    };
    for (const Case& c : cases) {
        ParentsView v = FakeNewChild(Lena(), kNow);
        v.Status = c.Status;
        // Set in every case, though just the KeptAside sentence is expected to name the file.
        v.KeptAsideAs = "lena.broken";
        EXPECT_NE(StatusLine(v).find(c.Says), std::string::npos) << StatusLine(v);
        DrawnPage d(v);
        d.Draw();
        // Wrapping splits the status line into several logged texts. Joining them with spaces puts
        // a sentence broken between words together again, so it can be found as a whole.
        std::string all;
        for (const TextLogEntry& t : d.P.Texts) all += t.Text + " ";
        EXPECT_NE(all.find(c.Says), std::string::npos) << "the status line is drawn, wrapped or not";
        // The keeper's own words, when it has some, are said instead.
        v.StatusNote = "Purla could not save: No space left on device.";
        EXPECT_EQ(StatusLine(v), v.StatusNote);
        // The empty figures do not depend on the status, so one case is enough. The texts were
        // collected before StatusNote was set, so they come from the page as it was drawn.
        if (c.Status == RecordStatus::Kept) {
            for (const char* empty : {"No games of cards yet", "No dice games yet", "How is Lena doing?", "Addition (0 - 12)"})
                EXPECT_NE(all.find(empty), std::string::npos) << empty;
        }
    }
}

TEST(ParentsPageDrawing, TheFiguresOfFiftyGamesAreDrawn) {
    const ParentsView v = FakeAfterGames(Lena(MathLevel::MultiplicationTo9), kNow);
    // The sizes are asserted first because the checks below call back() on the scores, which is
    // undefined for an empty list, and a loop over no problems would pass without checking
    // anything.
    ASSERT_EQ(v.PractiseNext.size(), 3u);
    ASSERT_EQ(v.DiceScores.size(), 10u);
    DrawnPage d(v);
    d.Draw();
    // Compares whole texts, so a count of 3 is not found inside a 13.
    auto drawn = [&](const std::string& text) {
        return std::count_if(d.P.Texts.begin(), d.P.Texts.end(), [&](const TextLogEntry& t) { return t.Text == text; });
    };
    for (const LevelProblem& p : v.PractiseNext) EXPECT_GE(drawn(FactCardText(p)), 1) << FactCardText(p);
    for (const WeekGames& w : v.Weeks) {
        // A week without games need not show a number, so it is passed over.
        if (w.Played > 0) {
            EXPECT_GE(drawn(std::to_string(w.Played)), 1);
        }
    }
    EXPECT_GE(drawn(std::to_string(v.DiceScores.back())), 1);
    EXPECT_EQ(drawn("No games of cards yet"), 0);
}

TEST(ParentsPageDrawing, NothingIsDrawnOutsideTheBoard) {
    FakePlatform p;
    p.CreateMainWindow("t", 0, 0, 900, 700, Surface());
    p.SetClientSize(900, 700);
    const ParentsView v = FakeAfterGames(Lena(MathLevel::SubtractionTo12), kNow);
    Surface& screen = p.Screen();
    // This colour marks pixels that were never painted. Any pixel that still has it after the
    // drawing counts as untouched.
    screen.Fill(Rgb(1, 2, 3));
    // Emptied after the fill, so that the rectangles checked below are the page's own.
    screen.Damage.clear();
    // The place of a board of 632 x 428 centred in 900 x 700: (900 - 632) / 2 = 134 and (700 -
    // 428) / 2 = 136.
    const int ox = 134, oy = 136;
    Surface under(kBoardWidth, kBoardHeight, Rgb(200, 100, 50));
    ParentsPage page(p, v);
    page.Draw(screen, ox, oy, under);
    int outside = 0, inside = 0;
    for (int y = 0; y < screen.Height; ++y)
        for (int x = 0; x < screen.Width; ++x) {
            const bool in = x >= ox && x < ox + kBoardWidth && y >= oy && y < oy + kBoardHeight;
            if (screen.At(x, y) == Rgb(1, 2, 3)) continue;
            (in ? inside : outside) += 1;
        }
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(inside, kBoardWidth * kBoardHeight) << "the page covers the whole board";
    // The reported rectangles are checked apart from the pixels: a drawing can be clipped
    // correctly and still report too large an area as changed.
    for (const DirtyRect& r : screen.Damage) {
        EXPECT_GE(r.X, ox);
        EXPECT_GE(r.Y, oy);
        EXPECT_LE(r.X + r.W, ox + kBoardWidth);
        EXPECT_LE(r.Y + r.H, oy + kBoardHeight);
    }
    // The board around the panel shows, dimmed.
    EXPECT_NE(screen.At(ox + 2, oy + 2), Rgb(200, 100, 50));
    // Not being the old colour is not enough, as a brighter one would pass too. The luminance
    // shows that the board was darkened.
    EXPECT_LT(RelativeLuminance(screen.At(ox + 2, oy + 2)), RelativeLuminance(Rgb(200, 100, 50)));
}

TEST(ParentsPageDrawing, TheLongestNameFitsTheTitleAndTheButtons) {
    // The name stands both in the title and on the Forget button, so its width moves the level's
    // caption and the buttons. Eight W are about the widest name of eight letters.
    for (const char* name : {"Me", "WWWWWWWW", "Maximili"}) {
        FakePlatform p;
        ParentsView v = FakeNewChild({name, SkillLevel::Easy, MathLevel::MultiplicationTo9}, kNow);
        ParentsPage page(p, v);
        // The title and the level, side by side, apart.
        Surface shot(kBoardWidth, kBoardHeight);
        page.Draw(shot, 0, 0, Surface(kBoardWidth, kBoardHeight));
        const std::string title = std::string("How is ") + name + " doing?";
        auto find = [&](const std::string& t) {
            return std::find_if(p.Texts.begin(), p.Texts.end(), [&](const TextLogEntry& e) { return e.Text == t; });
        };
        const auto titleAt = find(title), levelAt = find("Multiplication (to 9 times table)");
        // Both searches must have found their text before the iterators are used, since the end of
        // the list must not be read.
        ASSERT_NE(titleAt, p.Texts.end());
        ASSERT_NE(levelAt, p.Texts.end());
        EXPECT_LT(titleAt->X + p.MeasureText(titleAt->Font, title).Width + 8, levelAt->X) << name;
        EXPECT_LE(levelAt->X + p.MeasureText(levelAt->Font, levelAt->Text).Width, ParentsPage::kPanel.Right - 4);
        // The buttons stand from left to right in the order of the enum, so each is compared with
        // the one before it and must leave a gap of more than two pixels.
        for (int i = 0; i < kParentsButtonCount; ++i) {
            const BoardRect r = page.ButtonRect(static_cast<ParentsButton>(i));
            EXPECT_GE(r.Left, ParentsPage::kPanel.Left + 4) << name;
            EXPECT_LE(r.Right, ParentsPage::kPanel.Right - 4) << name;
            if (i > 0) {
                EXPECT_GT(r.Left, page.ButtonRect(static_cast<ParentsButton>(i - 1)).Right + 2) << name;
            }
        }
        EXPECT_EQ(page.ButtonText(ParentsButton::Forget), std::string("Forget ") + name);
    }
}

// ===== The page's loop: clicks, keys, the question ============================

struct PageRun : ::testing::Test {
    // A test queues its events here first and then calls Run, which works through them until the
    // page closes. A sequence that never closes the page would leave it waiting on an empty queue,
    // so each case ends with something that does.
    FakePlatform P;
    ParentsView View = FakeAfterOneGame(Lena(), kNow);
    Point Origin{0, 0};
    ParentsPageHost Host;
    PageRun() {
        P.CreateMainWindow("t", 0, 0, 632, 428, Surface());
        // Reads Origin at the moment the page asks, so a test may change it after the host has
        // been set up.
        Host.BoardOrigin = [this] { return Origin; };
    }
    // The middle of a button, in client pixels.
    Point At(ParentsButton b) {
        // Measured on a platform of its own, so that working out the place leaves nothing in the
        // logs of P. The view must be the one the page will show, because the child's name is part
        // of a button's text.
        FakePlatform measure;
        ParentsPage page(measure, View);
        const BoardRect r = page.ButtonRect(b);
        // ButtonRect is in board coordinates. Events carry client pixels, hence the added origin.
        return {Origin.X + (r.Left + r.Right) / 2, Origin.Y + (r.Top + r.Bottom) / 2};
    }
    void Click(ParentsButton b) {
        const Point p = At(b);
        P.PushClick(p.X, p.Y);
    }
    void Press(Key key, bool shift = false) { P.Push(KeyPress(key, shift)); }
    // Takes the button under the finger when it lands and the one where it lifts, so a tap names
    // the same button twice.
    void Touch(ParentsButton down, ParentsButton up) {
        const Point a = At(down), b = At(up);
        P.Push(Event{EventType::TouchDown, a.X, a.Y});
        P.Push(Event{EventType::TouchUp, b.X, b.Y});
    }
    // The parent's choices come back in the result and not in the view, so every run in a test
    // starts from the same switches.
    ParentsPageResult Run() { return RunParentsPage(P, View, Host); }
};

// Describes a result for a page that starts with both switches on. That is why a switch counts as
// changed exactly when it ends off, and why switching it off and on again gives no change.
ParentsPageResult Result(bool keep, bool practice, bool forget = false, bool close = false) {
    ParentsPageResult r;
    r.KeepRecord = keep;
    r.Practice = practice;
    r.KeepRecordChanged = !keep;
    r.PracticeChanged = !practice;
    r.Forget = forget;
    r.CloseRequested = close;
    return r;
}

TEST_F(PageRun, ClicksAndKeysGiveTheParentsChoicesBack) {
    struct Case {
        const char* What;
        std::function<void(PageRun&)> Do;
        ParentsPageResult Expected;
    } cases[] = {
        {"Esc", [](PageRun& t) { t.Press(Key::Escape); }, Result(true, true)},
        {"Return", [](PageRun& t) { t.Press(Key::Return); }, Result(true, true)},
        {"Close", [](PageRun& t) { t.Click(ParentsButton::Close); }, Result(true, true)},
        {"record off", [](PageRun& t) { t.Click(ParentsButton::KeepRecord); t.Press(Key::Escape); }, Result(false, true)},
        {"record off and on", [](PageRun& t) { t.Click(ParentsButton::KeepRecord); t.Click(ParentsButton::KeepRecord); t.Press(Key::Escape); },
         Result(true, true)},
        {"practice off", [](PageRun& t) { t.Click(ParentsButton::Practice); t.Press(Key::Return); }, Result(true, false)},
        // Without a record there is nothing to practise from: the switch does not move.
        {"practice while no record", [](PageRun& t) { t.Click(ParentsButton::KeepRecord); t.Click(ParentsButton::Practice); t.Press(Key::Escape); },
         Result(false, true)},
        // Tab goes from Close (the focus at the start) to Keep a record; Space presses it.
        {"Tab, Space", [](PageRun& t) { t.Press(Key::Tab); t.Press(Key::Space); t.Press(Key::Escape); }, Result(false, true)},
        {"Tab twice, Space", [](PageRun& t) { t.Press(Key::Tab); t.Press(Key::Tab); t.Press(Key::Space); t.Press(Key::Escape); }, Result(true, false)},
        // With the record off, Tab passes over the switch that cannot be pressed.
        {"Tab skips", [](PageRun& t) {
             // Tab reaches Keep a record and Space switches it off. The next three Tabs go to
             // Forget, Close and back to Keep a record, where Space switches it on again. If Tab
             // stopped at Practice, the last Space would press Close and the record would stay
             // off.
             for (Key k : {Key::Tab, Key::Space, Key::Tab, Key::Tab, Key::Tab, Key::Space, Key::Escape}) t.Press(k);
         }, Result(true, true)},
        // Shift+Tab and the arrows go back: from Close to Forget, then to Practice.
        {"Shift+Tab, Left, Space", [](PageRun& t) {
             t.Press(Key::Tab, true);
             t.Press(Key::Left);
             t.Press(Key::Space);
             t.Press(Key::Escape);
         }, Result(true, false)},
        {"Right wraps round", [](PageRun& t) { t.Press(Key::Right); t.Press(Key::Space); t.Press(Key::Escape); },
         Result(false, true)},
        // The keys come as key presses; the characters they type close nothing.
        {"typed characters", [](PageRun& t) {
             // These are the characters of Escape, Return, Tab and Space. A key can bring both a
             // press and a character, so a page that acted on both would do everything twice.
             for (unsigned c : {27u, 13u, 9u, unsigned(' ')}) t.P.Push(Event{EventType::Char, 0, 0, 0, c});
             t.Press(Key::Escape);
         }, Result(true, true)},
        // A tap presses a button; a finger that slides off it before it lifts does not.
        {"a tap", [](PageRun& t) { t.Touch(ParentsButton::KeepRecord, ParentsButton::KeepRecord); t.Press(Key::Escape); },
         Result(false, true)},
        {"a finger sliding off", [](PageRun& t) { t.Touch(ParentsButton::KeepRecord, ParentsButton::Forget); t.Press(Key::Escape); },
         Result(true, true)},
        {"a tap on Close", [](PageRun& t) { t.Touch(ParentsButton::Close, ParentsButton::Close); }, Result(true, true)},
        {"the window's close", [](PageRun& t) { t.P.Push(Event{EventType::Close}); }, Result(true, true, false, true)},
        // A click beside every button, a right click, a timer tick, a paint: the page stays.
        {"beside the buttons", [](PageRun& t) {
             t.P.PushClick(300, 200);
             t.P.PushRightClick(600, 400);
             t.P.Push(Event{EventType::Timer, 0, 0, 1});
             t.P.Push(Event{EventType::Paint});
             t.Press(Key::Escape);
         }, Result(true, true)},
    };
    // The cases share one platform, so an event left over from one would be read by the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        c.Do(*this);
        EXPECT_EQ(Run(), c.Expected);
        Event left;
        // WaitEvent returns false once the queue is empty, which shows that the page stopped at
        // its closing event and not before it.
        EXPECT_FALSE(P.WaitEvent(left)) << "every event was the page's";
        // None of these cases may raise the question, not even the finger that lands on another
        // button and lifts over Forget.
        EXPECT_TRUE(P.Boxes.empty());
    }
}

TEST_F(PageRun, ForgetAsksFirstAndOnlyYesForgets) {
    // The answers are used up in order: the first question gets No and the second Yes.
    P.BoxAnswers = {kIdNo, kIdYes};
    Click(ParentsButton::Forget);  // No: the page stays
    Click(ParentsButton::Practice);
    Click(ParentsButton::Forget);  // Yes: the page closes at once
    P.Push(Event{EventType::Char, 0, 0, 0, 'x'});  // not the page's any more (and typed, so not dropped)
    // The practice switch pressed between the two questions is still reported, together with
    // Forget.
    ParentsPageResult expected = Result(true, false, true);
    EXPECT_EQ(Run(), expected);
    ASSERT_EQ(P.Boxes.size(), 2u);
    EXPECT_EQ(P.Boxes[0].Caption, "Forget Lena");
    // No has the focus in this box, so pressing Enter without reading does not forget the child.
    EXPECT_EQ(P.Boxes[0].Buttons, MessageBoxButtons::YesNoDefaultNo);
    EXPECT_NE(P.Boxes[0].Text.find("Lena"), std::string::npos);
    Event left;
    // The page stops reading events as soon as Yes is answered, so the character queued behind it
    // is still there for the window.
    ASSERT_TRUE(P.WaitEvent(left));
    EXPECT_EQ(left.Type, EventType::Char);
}

// A platform that keeps the screen as it is when a box is asked.
struct BoxSnapPlatform : FakePlatform {
    Surface AtBox;
    // The question is asked while the page is still on the screen, and RunParentsPage returns only
    // after the page is gone, so this is where its picture can be taken. The base class then logs
    // the box and answers it as usual.
    int MessageBox(std::string_view text, std::string_view caption, MessageBoxButtons buttons) override {
        AtBox = Screen();
        return FakePlatform::MessageBox(text, caption, buttons);
    }
};

TEST(ParentsPageLoop, ThePageLiesOverTheBoardOnlyAndTheBoardComesBackAfter) {
    BoxSnapPlatform p;
    p.CreateMainWindow("t", 0, 0, 632, 428, Surface());
    p.SetClientSize(900, 700);
    Event ignored;
    // Takes out the events that creating and resizing the window may have queued, so the page
    // meets just the ones pushed below.
    while (p.WaitEvent(ignored)) {
    }
    Surface& screen = p.Screen();
    // The colour changes from pixel to pixel, so a board put back a few pixels off would be
    // noticed, which a plain fill would hide.
    for (int y = 0; y < screen.Height; ++y)
        for (int x = 0; x < screen.Width; ++x) screen.At(x, y) = Rgb(x & 0xFF, y & 0xFF, 7);
    const Surface before = screen;
    const ParentsView view = FakeAfterGames(Lena(), kNow);
    ParentsPageHost host;
    host.BoardOrigin = [] { return Point{134, 136}; };
    {
        FakePlatform measure;
        ParentsPage page(measure, view);
        const BoardRect r = page.ButtonRect(ParentsButton::Forget);
        // The click on Forget is there to raise the question, which is when AtBox is filled.
        p.PushClick(134 + r.Left + 5, 136 + r.Top + 5);
    }
    p.Push(KeyPress(Key::Escape));
    RunParentsPage(p, view, host);
    // Without a question AtBox would still be an empty surface. This stops the test before its
    // pixels are read.
    ASSERT_EQ(p.AtBox.Width, 900);
    int changedOutside = 0, changedInside = 0;
    for (int y = 0; y < 700; ++y)
        for (int x = 0; x < 900; ++x) {
            const bool in = x >= 134 && x < 134 + kBoardWidth && y >= 136 && y < 136 + kBoardHeight;
            if (p.AtBox.At(x, y) != before.At(x, y)) (in ? changedInside : changedOutside) += 1;
        }
    EXPECT_EQ(changedOutside, 0);
    // Asks for more than half and not for all, since a pixel of the page may happen to have the
    // colour that was there before.
    EXPECT_GT(changedInside, kBoardWidth * kBoardHeight / 2);
    EXPECT_TRUE(screen.Pixels == before.Pixels) << "the board as it was is back";
}

TEST(ParentsPageLoop, ASizeChangeMovesThePageWithTheBoard) {
    FakePlatform p;
    p.CreateMainWindow("t", 0, 0, 632, 428, Surface());
    Event ignored;
    while (p.WaitEvent(ignored)) {
    }
    // Shared by the two functions below: Resized moves it and BoardOrigin hands the new value to
    // the page.
    Point origin{0, 0};
    int resized = 0, drawnAround = 0;
    ParentsPageHost host;
    host.BoardOrigin = [&] { return origin; };
    host.Resized = [&](int w, int h) {
        ++resized;
        // For the new size of 832 x 528 this gives (832 - 632) / 2 = 100 and (528 - 428) / 2 = 50,
        // the offsets used for the click.
        origin = {(w - kBoardWidth) / 2, (h - kBoardHeight) / 2};
    };
    host.DrawAround = [&] { ++drawnAround; };
    // The size change is queued ahead of the click, so the page has to handle it first and then
    // judge the click by the new origin.
    p.SetClientSize(832, 528);
    // After the move a click on Close at the board's new place closes the page.
    FakePlatform measure;
    ParentsPage page(measure, FakeNewChild(Lena(), kNow));
    const BoardRect close = page.ButtonRect(ParentsButton::Close);
    p.PushClick(100 + close.Left + 3, 50 + close.Top + 3);
    const ParentsPageResult r = RunParentsPage(p, FakeNewChild(Lena(), kNow), host);
    // Shows that the page was left by its own Close button and not by a request to close the
    // window.
    EXPECT_FALSE(r.CloseRequested);
    EXPECT_EQ(resized, 1);
    EXPECT_GE(drawnAround, 1);
    Event left;
    EXPECT_TRUE(p.WaitEvent(left));
    EXPECT_EQ(left.Type, EventType::Paint) << "the window paints itself anew at its new size";
    EXPECT_FALSE(p.WaitEvent(left)) << "the click was the page's";
}

TEST(ParentsPageLoop, ThePointerOnAFactWritesItOut) {
    FakePlatform p;
    p.CreateMainWindow("t", 0, 0, 632, 428, Surface());
    Event ignored;
    while (p.WaitEvent(ignored)) {
    }
    ParentsView v = FakeNewChild(Lena(MathLevel::DivisionTo9), kNow);
    FakePlatform measure;
    ParentsPage page(measure, v);
    // The rows of this level start at 2 and its columns at 1, so row index 6 is the divisor 8 and
    // column index 8 the quotient 9.
    const BoardRect cell = page.CellRect(6, 8);  // 8 into 72
    p.Push(Event{EventType::MouseMove, cell.Left + 2, cell.Top + 2});
    p.Push(KeyPress(Key::Escape));
    // No function is set in this host. The page then lies at the window's corner, so the cell's
    // board coordinates serve as client pixels.
    ParentsPageHost host;
    RunParentsPage(p, v, host);
    EXPECT_TRUE(std::any_of(p.Texts.begin(), p.Texts.end(),
                            [](const TextLogEntry& t) { return t.Text == "72 \u00F7 8 = 9: not met yet"; }));
}

// ===== From the game window and back =========================================

TEST(ParentsPageRoute, TheWindowShowsItsChildAndPaintsTheBoardAfter) {
    GameDriver g;
    g.Start();
    // Starting the game may have asked for repaints of its own. Clearing them leaves just the ones
    // made from here on.
    g.P.InvalidateErase.clear();
    // A tick of the game's timer that arrives while the page is open must neither close it nor
    // disturb it.
    g.P.Push(Event{EventType::Timer, 0, 0, kBlinkTimer});
    g.P.Push(KeyPress(Key::Escape));
    const ParentsPageResult r = g.W().OpenParentsPage();
    EXPECT_FALSE(r.Forget);
    EXPECT_TRUE(std::any_of(g.P.Texts.begin(), g.P.Texts.end(),
                            [](const TextLogEntry& t) { return t.Text == "How is Me doing?"; }));
    // Exactly one repaint is asked for, and without erasing the background first.
    EXPECT_EQ(g.P.InvalidateErase, std::vector<bool>{false});
}

TEST(ParentsPageRoute, PracticeSwitchedOffThereDealsWithoutPracticeFromTheNextGame) {
    GameDriver g;
    g.Start();
    // The click below turns the switch over, so the test shows something only if practice is on to
    // begin with.
    ASSERT_TRUE(g.W().Cards.Practice.On);
    // The page is opened with this same view, so the button measured here is where the page will
    // draw it.
    ParentsView view = FakeAfterOneGame(g.W().Child, kNow);
    FakePlatform measure;
    const BoardRect practice = ParentsPage(measure, view).ButtonRect(ParentsButton::Practice);
    g.P.PushClick(g.W().BoardOriginX + practice.Left + 4, g.W().BoardOriginY + practice.Top + 4);
    g.P.Push(KeyPress(Key::Escape));
    const ParentsPageResult r = g.W().OpenParentsPage(view);
    EXPECT_TRUE(r.PracticeChanged);
    // The choice reaches the card game through this flag. No new game is dealt here.
    EXPECT_FALSE(g.W().Cards.Practice.On);
}

TEST(ParentsPageRoute, TheWindowsCloseAskedOverThePageIsAskedAgainAfter) {
    GameDriver g;
    g.Start();
    g.P.ClearLogs();
    g.P.Push(Event{EventType::Close});
    // Answers the question about quitting, which comes once the page has closed and handed on the
    // request.
    g.P.BoxAnswers = {kIdNo};
    const ParentsPageResult r = g.W().OpenParentsPage();
    EXPECT_TRUE(r.CloseRequested);
    // A single box means that the page asked nothing itself when it was closed this way. With No
    // as the answer the window stays.
    ASSERT_EQ(g.P.Boxes.size(), 1u);
    EXPECT_EQ(g.P.Boxes[0].Text, "Do you want to quit?");
    EXPECT_TRUE(g.P.WindowExists());
}

}  // namespace
}  // namespace pondlet
