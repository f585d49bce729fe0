// The parents' page: its layout, its drawing and its event loop.
#include "parents/parents_page.h"

#include <algorithm>
#include <cmath>

#include "pictures/text_layout.h"

#include "parents/page_painting.h"
#include "parents/parents_look.h"

namespace pondlet {

namespace {

using namespace parents_look;

// Where the parts lie, in board pixels.
constexpr int kLeft = 20, kRight = 611;            // the panel's content
constexpr int kGridColumnRight = 334;              // the grid's half
constexpr int kRightColumn = 352;                  // the figures' half
constexpr int kHeadingY = 58, kCaptionY = 78, kGridTop = 98, kGridBottom = 358;
constexpr int kLegendY = 364;
constexpr int kButtonTop = 388, kButtonBottom = 412;
constexpr int kChartTop = 104, kChartBottom = 168, kWeekLabelY = 171;
constexpr int kDiceHeadingY = 198, kDiceTop = 220, kDiceBottom = 243;
constexpr int kPractiseHeadingY = 252, kCardTop = 274, kCardBottom = 306;
constexpr int kStatusY = 318;

// Keeps a small level from getting huge squares: five rows alone would allow 260 / 6 = 43 pixels.
constexpr int kMaxCell = 30;

// The points are fractions of a square of the given size at (x, y). Both strokes use the point
// (0.42, 0.76), so their round ends close the corner of the tick without a gap.
void Tick(Surface& s, double x, double y, double size, double width, Color ink) {
    // A tick whose short stroke starts at the left and whose long one rises to the top right.
    StrokeLine(s, x + size * 0.18, y + size * 0.52, x + size * 0.42, y + size * 0.76, width, ink);
    StrokeLine(s, x + size * 0.42, y + size * 0.76, x + size * 0.82, y + size * 0.26, width, ink);
}

// A stroke whose two ends coincide comes out as a disc, here 0.36 of the square wide: 7.2 pixels
// for a size of 20.
void Dot(Surface& s, double x, double y, double size, Color ink) {
    StrokeLine(s, x + size / 2, y + size / 2, x + size / 2, y + size / 2, size * 0.36, ink);
}

// The cell of one fact, with its mark: nothing, a dot, a tick.
void DrawFactCell(Surface& s, int x, int y, int size, FactState state) {
    // The inset leaves a bare strip of at least one pixel inside the cell's edge. Neighbouring
    // cells stay apart by it, and Draw puts its rings partly into it.
    const double inset = size >= 20 ? 1.5 : 1.0;
    const double l = x + inset, t = y + inset, r = x + size - inset, b = y + size - inset;
    const double corner = std::max(2.0, size / 6.0);
    switch (state) {
        case FactState::NotInLevel: return;
        case FactState::NotMetYet: FillRoundedBox(s, l, t, r, b, corner, kNotMetFill, kNotMetEdge, 1.0); return;
        case FactState::Practising:
            FillRoundedBox(s, l, t, r, b, corner, kPractisingFill, kOutline, 1.0);
            Dot(s, l, t, r - l, kPractisingMark);
            return;
        case FactState::Known:
            FillRoundedBox(s, l, t, r, b, corner, kKnownFill, kOutline, 1.0);
            // The tick is placed in the inset square, but its pen follows the full cell size: 30 /
            // 9 = 3.3 pixels in the largest cell, and not below 1.6 in a tiny one.
            Tick(s, l, t, r - l, std::max(1.6, size / 9.0), kKnownMark);
            return;
    }
}

const char* StateWords(FactState state) {
    switch (state) {
        case FactState::NotMetYet: return "not met yet";
        case FactState::Practising: return "practising";
        case FactState::Known: return "known";
        default: return "";
    }
}

}  // namespace

std::string ForgetQuestion(const std::string& childName) {
    return "Forget everything Purla has learned about " + childName +
           "? The record of the games and of every card goes, and cannot be brought back.";
}

ParentsPage::ParentsPage(Platform& platform, const ParentsView& view, const Surface* face)
    : P(platform), View_(view), FaceImage_(face) {
    // The page works on its own copies of the two switches. The values in the view stay as they
    // were, so Draw can tell whether the record switch has been changed since the page opened.
    KeepRecord = view.KeepRecord;
    Practice = view.Practice;
    // The fonts come first, because LayOut measures the button texts with BodyFont_.
    MakeFonts();
    LayOut();
}

ParentsPage::~ParentsPage() {
    // A negative handle counts as no font and is skipped. The platform is needed here, so it must
    // outlive the page.
    for (FontHandle f : {TitleFont_, SmallTitleFont_, HeadingFont_, BodyFont_, SmallFont_, ScoreFont_})
        if (f >= 0) P.DestroyFont(f);
}

void ParentsPage::MakeFonts() {
    TitleFont_ = P.CreateFont({"Script", 34, 900, FontFamily::Script});
    SmallTitleFont_ = P.CreateFont({"Script", 26, 900, FontFamily::Script});
    ScoreFont_ = P.CreateFont({"Script", 20, 900, FontFamily::Script});
    HeadingFont_ = P.CreateFont({"Times New Roman", 18, 700, FontFamily::Roman});
    BodyFont_ = P.CreateFont({"Times New Roman", 15, 700, FontFamily::Roman});
    SmallFont_ = P.CreateFont({"Times New Roman", 13, 700, FontFamily::Roman});
}

// LayOut measures these texts and Draw writes them, so both must get the same words. They do not
// depend on the switches, which lets a toggle redraw the page without laying it out again.
std::string ParentsPage::ButtonText(ParentsButton b) const {
    switch (b) {
        case ParentsButton::KeepRecord: return "Keep a record";
        case ParentsButton::Practice: return "Practice the hard ones";
        case ParentsButton::Forget: return "Forget " + View_.ChildName;
        case ParentsButton::Close: return "Close";
    }
    return "";
}

void ParentsPage::LayOut() {
    // The grid: square cells as large as the half of the page allows, a
    // row and a column of labels.
    const FactGrid& g = View_.Grid;
    // At least one row and one column are assumed, so an empty grid still gets a usable cell size.
    const int rows = std::max(1, g.Rows()), columns = std::max(1, g.Columns());
    // The extra one in each division is the label row or column. For 10 x 10 facts the height
    // allows 260 / 11 = 23 and the width 314 / 11 = 28, so the cell is 23 pixels.
    Cell_ = std::min({(kGridBottom - kGridTop) / (rows + 1), (kGridColumnRight - kLeft) / (columns + 1), kMaxCell});
    const int gridW = (columns + 1) * Cell_;
    // Centres the grid in its half: with 11 columns of 23 pixels, 253 of the 314 are used and the
    // left edge moves to 20 + 30 = 50.
    GridLeft_ = kLeft + (kGridColumnRight - kLeft - gridW) / 2;
    GridTop_ = kGridTop;

    // The buttons: the switches with room for their box, then Forget, and
    // Close at the right. Widths follow the texts; a long name narrows the gaps.
    constexpr int kPad = 10, kBox = 14;
    int widths[kParentsButtonCount];
    int total = 0;
    for (int i = 0; i < kParentsButtonCount; ++i) {
        const auto b = static_cast<ParentsButton>(i);
        const int textW = P.MeasureText(BodyFont_, ButtonText(b)).Width;
        const bool toggle = b == ParentsButton::KeepRecord || b == ParentsButton::Practice;
        widths[i] = std::max(textW + 2 * kPad + (toggle ? kBox + 6 : 0), b == ParentsButton::Close ? 80 : 0);
        total += widths[i];
    }
    const int room = kRight - kLeft;
    if (total > room) {
        // Too wide for the row (a very wide name): every button gives in proportion.
        for (int& w : widths) w = w * room / total;
        // Each width was rounded down, so the sum can end a few pixels short of the room and is
        // counted afresh for the gap. A button of 200 in a total of 700 became 200 * 591 / 700 =
        // 168.
        total = 0;
        for (int w : widths) total += w;
    }
    // What the widths leave over, less 24 pixels kept free before Close, is shared by the two gaps
    // between the first three buttons: a total of 547 gives (591 - 547 - 24) / 2 = 10.
    const int gap = std::clamp((room - total - 24) / 2, 4, 16);
    int x = kLeft;
    for (int i = 0; i < 3; ++i) {
        // Rectangles include their right and bottom pixel, hence the -1. The index is the value of
        // the ParentsButton, so the order of that enum is also the order along the row.
        Buttons_[i] = {x, kButtonTop, x + widths[i] - 1, kButtonBottom};
        x += widths[i] + gap;
    }
    Buttons_[3] = {kRight - widths[3] + 1, kButtonTop, kRight, kButtonBottom};
}

bool ParentsPage::ButtonEnabled(ParentsButton b) const {
    // Practice works from the record: with none kept there is nothing to practise from.
    return b != ParentsButton::Practice || KeepRecord;
}

// Row and column 0 are the first facts, not the labels, so one cell is skipped each way. With 23
// pixel cells and the grid at 50, column 0 covers x = 73 to 95.
BoardRect ParentsPage::CellRect(int row, int column) const {
    const int x = GridLeft_ + (column + 1) * Cell_, y = GridTop_ + (row + 1) * Cell_;
    return {x, y, x + Cell_ - 1, y + Cell_ - 1};
}

// The reverse of CellRect, for a point in board coordinates. The labels come out as -1 and are
// refused, as are squares outside the level; row and column are written only when a fact is found.
// With the numbers above, x = 80 gives 30 / 23 - 1 = 0.
bool ParentsPage::CellAt(int x, int y, int& row, int& column) const {
    if (Cell_ <= 0) return false;
    const int c = (x - GridLeft_) / Cell_ - 1, r = (y - GridTop_) / Cell_ - 1;
    if (x < GridLeft_ || y < GridTop_ || r < 0 || c < 0 || r >= View_.Grid.Rows() || c >= View_.Grid.Columns())
        return false;
    if (View_.Grid.At(r, c).State == FactState::NotInLevel) return false;
    row = r;
    column = c;
    return true;
}

// One line serves two purposes: the fact under the pointer with its state, or, with none there,
// what the rows and columns stand for. The range is checked because the hover fields are public
// and start from values set elsewhere.
std::string ParentsPage::GridCaption() const {
    const FactGrid& g = View_.Grid;
    if (HoverRow >= 0 && HoverColumn >= 0 && HoverRow < g.Rows() && HoverColumn < g.Columns()) {
        const FactGrid::Cell& cell = g.At(HoverRow, HoverColumn);
        if (cell.State != FactState::NotInLevel)
            return FactText(cell.Problem) + ": " + StateWords(cell.State);
    }
    return "Down: " + g.RowsAre + "; across: " + g.ColumnsAre + ".";
}

// Paints the whole page afresh on each call, from the view, the two switches, the focus and the
// hovered square. Later parts cover earlier ones, so the order of the sections matters. Without a
// drawing platform it does nothing.
void ParentsPage::Draw(Surface& target, int x0, int y0, const Surface& boardUnder) {
    if (!P.Draws()) return;
    // The page is composed on a board-sized canvas and copied in one piece:
    // nothing of it reaches past the board.
    Surface s(kBoardWidth, kBoardHeight, kBlack);
    // Starting from the untouched board each time keeps the dimming constant; dimming the page's
    // last picture would make the board darker with every redraw.
    BitBlt(s, 0, 0, boardUnder);
    DimRect(s, 0, 0, kBoardWidth, kBoardHeight, kDim, 0.6);
    // The box takes pixel edges while the panel rectangle includes its last pixel, so right and
    // bottom need one more.
    FillRoundedBox(s, kPanel.Left, kPanel.Top, kPanel.Right + 1, kPanel.Bottom + 1, 16, kPanelFill, kOutline, 3.0);

    auto text = [&](FontHandle f, int x, int y, const std::string& t, Color c) { P.DrawText(s, f, x, y, t, c); };
    auto width = [&](FontHandle f, const std::string& t) { return P.MeasureText(f, t).Width; };

    // The title: Purla's face, "How is NAME doing?", the level at the right.
    int titleX = kLeft;
    if (FaceImage_ && !FaceImage_->Empty()) {
        DrawPictureScaled(s, *FaceImage_, kLeft, 12, 38);
        titleX += 46;
    }
    {
        // The title and the level share the line: a long name and a long
        // level take the smaller sizes, the level first.
        const std::string title = "How is " + View_.ChildName + " doing?";
        const std::string level = LevelName(View_.Level);
        struct Fit {
            FontHandle Title, Level;
            int TitleY, LevelY;
        } fits[] = {{TitleFont_, HeadingFont_, 11, 24},
                    {TitleFont_, BodyFont_, 11, 26},
                    {SmallTitleFont_, BodyFont_, 16, 26},
                    {SmallTitleFont_, SmallFont_, 16, 28}};
        // The smallest pair is the fallback when nothing fits, so a very long name is still
        // written, even if it then runs into the level.
        Fit chosen = fits[3];
        for (const Fit& f : fits) {
            // Tried from large to small, with 12 pixels kept between the two texts. The smaller
            // fonts start lower, so the lines end at about the same height: 11 + 34 = 45 and 16 +
            // 26 = 42.
            if (titleX + width(f.Title, title) + 12 <= kRight - width(f.Level, level)) {
                chosen = f;
                break;
            }
        }
        text(chosen.Title, titleX, chosen.TitleY, title, kInk);
        text(chosen.Level, kRight - width(chosen.Level, level), chosen.LevelY, level, kSoftInk);
    }
    // The .5 puts the line on the centre of pixel row 52. That row gets full ink, and with a width
    // of 1.2 the rows beside it get only a tenth.
    StrokeLine(s, kLeft, 52.5, kRight, 52.5, 1.2, kOutline);

    // ===== The grid of every card of the level ===============================
    text(HeadingFont_, kLeft, kHeadingY, "Every card of the level", kInk);
    text(SmallFont_, kLeft, kCaptionY, GridCaption(), kSoftInk);
    const FactGrid& g = View_.Grid;
    const FontHandle labelFont = Cell_ >= 22 ? BodyFont_ : SmallFont_;
    {
        // The corner holds the sign, the labels their numbers, centred.
        const int cw = width(HeadingFont_, g.Sign);
        text(HeadingFont_, GridLeft_ + (Cell_ - cw) / 2, GridTop_ + (Cell_ - 18) / 2, g.Sign, kOutline);
        const int labelH = Cell_ >= 22 ? 15 : 13;
        for (int c = 0; c < g.Columns(); ++c) {
            const int lw = width(labelFont, g.ColumnLabels[c]);
            text(labelFont, GridLeft_ + (c + 1) * Cell_ + (Cell_ - lw) / 2, GridTop_ + (Cell_ - labelH) / 2 + 1,
                 g.ColumnLabels[c], kInk);
        }
        for (int r = 0; r < g.Rows(); ++r) {
            const int lw = width(labelFont, g.RowLabels[r]);
            text(labelFont, GridLeft_ + (Cell_ - lw) / 2, GridTop_ + (r + 1) * Cell_ + (Cell_ - labelH) / 2,
                 g.RowLabels[r], kInk);
        }
        // The rules under the labels.
        const double right = GridLeft_ + (g.Columns() + 1) * Cell_, bottom = GridTop_ + (g.Rows() + 1) * Cell_;
        // Half a pixel before the first cell is the centre of the label column's last pixel, so a
        // width of 1.0 fills exactly that column and blurs into neither neighbour.
        StrokeLine(s, GridLeft_ + Cell_ - 0.5, GridTop_ + 2, GridLeft_ + Cell_ - 0.5, bottom - 1, 1.0, kNotMetEdge);
        StrokeLine(s, GridLeft_ + 2, GridTop_ + Cell_ - 0.5, right - 1, GridTop_ + Cell_ - 0.5, 1.0, kNotMetEdge);
    }
    for (int r = 0; r < g.Rows(); ++r)
        for (int c = 0; c < g.Columns(); ++c) {
            const BoardRect cell = CellRect(r, c);
            DrawFactCell(s, cell.Left, cell.Top, Cell_, g.At(r, c).State);
        }
    // The facts to practise next are ringed on the grid as well.
    for (const LevelProblem& p : View_.PractiseNext) {
        int r = 0, c = 0;
        // A fact with no square on this grid gets no ring; its card can still appear under
        // "Practise next".
        if (!g.Find(p, r, c)) continue;
        const BoardRect cell = CellRect(r, c);
        // The ring is a filled box reaching one pixel past the cell on every side. It wipes out
        // the cell, which must therefore be drawn again on top, and it has to wait until all cells
        // are done, since it takes a pixel of each neighbour.
        FillRoundedBox(s, cell.Left - 1, cell.Top - 1, cell.Right + 2, cell.Bottom + 2, std::max(3.0, Cell_ / 5.0),
                       kPanelFill, kInk, 2.0);
        DrawFactCell(s, cell.Left, cell.Top, Cell_, g.At(r, c).State);
    }
    // Drawn after the practise rings, so on a square that has both the pointer's ring is the one
    // seen. Only the lower bound is tested here: the fields must hold a square that CellAt has
    // accepted, or -1.
    if (HoverRow >= 0 && HoverColumn >= 0) {
        const BoardRect cell = CellRect(HoverRow, HoverColumn);
        FillRoundedBox(s, cell.Left - 1, cell.Top - 1, cell.Right + 2, cell.Bottom + 2, std::max(3.0, Cell_ / 5.0),
                       kPanelFill, kOutline, 2.0);
        DrawFactCell(s, cell.Left, cell.Top, Cell_, g.At(HoverRow, HoverColumn).State);
    }
    // The legend: each state with its colour and its mark.
    {
        int x = kLeft;
        constexpr int kSwatch = 16;
        // The legend follows a short grid upward but does not go below its fixed place: 6 rows of
        // cells at 30 pixels, labels included, end at 278 and put it at 286.
        const int legendY = std::min(kLegendY, GridTop_ + (g.Rows() + 1) * Cell_ + 8);
        for (FactState st : {FactState::NotMetYet, FactState::Practising, FactState::Known}) {
            DrawFactCell(s, x, legendY, kSwatch, st);
            text(SmallFont_, x + kSwatch + 4, legendY + 2, StateWords(st), kInk);
            x += kSwatch + 4 + width(SmallFont_, StateWords(st)) + 14;
        }
    }

    // ===== Games each week ===================================================
    const int chartW = kRight - kRightColumn;
    text(HeadingFont_, kRightColumn, kHeadingY, "Games each week", kInk);
    {
        int lx = kRightColumn;
        FillRoundedBox(s, lx, kCaptionY + 2, lx + 12, kCaptionY + 14, 2, kPlayedFill, kOutline, 1.0);
        text(SmallFont_, lx + 16, kCaptionY, "played", kSoftInk);
        lx += 16 + width(SmallFont_, "played") + 14;
        FillRoundedBox(s, lx, kCaptionY + 2, lx + 12, kCaptionY + 14, 2, kWonFill, kOutline, 1.0);
        text(SmallFont_, lx + 16, kCaptionY, "won", kSoftInk);
    }
    int most = 0;
    for (const WeekGames& w : View_.Weeks) most = std::max(most, w.Played);
    const int slot = chartW / kParentsWeeks, barW = slot - 10;
    // The chart is 64 pixels high, so bars get 50. The tallest one then has its count at 168 - 50
    // - 14 = 104, exactly the chart's top.
    const int barRoom = kChartBottom - kChartTop - 14;  // the count is written above the bar
    StrokeLine(s, kRightColumn, kChartBottom + 0.5, kRight, kChartBottom + 0.5, 1.2, kOutline);
    for (int i = 0; i < kParentsWeeks; ++i) {
        const WeekGames& w = View_.Weeks[i];
        const int bx = kRightColumn + i * slot + (slot - barW) / 2;
        // The week's first day under its bar, and the month under the first
        // week of each month shown.
        const size_t space = w.Label.find(' ');
        const std::string day = w.Label.substr(0, space);
        const std::string month = space == std::string::npos ? std::string() : w.Label.substr(space + 1);
        const std::string before = i == 0 ? std::string() : View_.Weeks[i - 1].Label;
        // Compares the month with the end of the label before it: "29 Apr" followed by "6 May"
        // starts a new month. The length test comes first, because the subtraction would wrap
        // round for a shorter label, such as the empty one used for the first week.
        const bool newMonth = before.size() < month.size() || before.substr(before.size() - month.size()) != month;
        text(SmallFont_, kRightColumn + i * slot + (slot - width(SmallFont_, day)) / 2, kWeekLabelY, day, kSoftInk);
        if (newMonth && !month.empty())
            text(SmallFont_, kRightColumn + i * slot + (slot - width(SmallFont_, month)) / 2, kWeekLabelY + 13, month,
                 kSoftInk);
        if (w.Played <= 0 || most <= 0) continue;
        // Bars are scaled to the busiest week, and at least 3 pixels high so that a single game
        // stays visible. With 8 as the most, 4 played and 1 won give heights of 25 and 6.
        const int h = std::max(3, barRoom * w.Played / most);
        // Wins are capped at the games played, so the green bar cannot rise above the one it is
        // painted over.
        const int wonH = w.Won <= 0 ? 0 : std::max(3, barRoom * std::min(w.Won, w.Played) / most);
        FillRoundedBox(s, bx, kChartBottom - h, bx + barW, kChartBottom + 1, 3, kPlayedFill, kOutline, 1.0);
        if (wonH > 0) FillRoundedBox(s, bx, kChartBottom - wonH, bx + barW, kChartBottom + 1, 3, kWonFill, kOutline, 1.0);
        const std::string played = std::to_string(w.Played);
        text(SmallFont_, bx + (barW - width(SmallFont_, played)) / 2, kChartBottom - h - 14, played, kInk);
        // A lower green bar has no room for a line of the 13 pixel font, so its number is left
        // out.
        if (wonH >= 15) {
            const std::string won = std::to_string(w.Won);
            text(SmallFont_, bx + (barW - width(SmallFont_, won)) / 2, kChartBottom - wonH + 1, won, kWhite);
        }
    }
    if (most <= 0) {
        const std::string none = "No games of cards yet";
        text(BodyFont_, kRightColumn + (chartW - width(BodyFont_, none)) / 2, (kChartTop + kChartBottom) / 2 - 8,
             none, kSoftInk);
    }

    // ===== Dice scores =======================================================
    text(HeadingFont_, kRightColumn, kDiceHeadingY, "Dice scores", kInk);
    text(SmallFont_, kRightColumn + width(HeadingFont_, "Dice scores") + 8, kDiceHeadingY + 4,
         "(lower is better)", kSoftInk);
    if (View_.DiceScores.empty()) {
        text(BodyFont_, kRightColumn, kDiceTop + 4, "No dice games yet", kSoftInk);
    } else {
        // Tiles have a fixed width whatever the number of scores, so a short list fills the row
        // from the left only.
        const size_t n = std::min<size_t>(View_.DiceScores.size(), kParentsDiceScores);
        const int step = chartW / kParentsDiceScores, tileW = step - 2;
        for (size_t i = 0; i < n; ++i) {
            // Takes the last n entries and keeps their order: with 8 scores and room for 5, the
            // indexes are 3 to 7. Subtracting n before adding i keeps the unsigned arithmetic from
            // going below zero.
            const int32_t score = View_.DiceScores[View_.DiceScores.size() - n + i];
            const int tx = kRightColumn + static_cast<int>(i) * step;
            FillRoundedBox(s, tx, kDiceTop, tx + tileW, kDiceBottom, 4, kBaize, kOutline, 1.0);
            const std::string t = std::to_string(score);
            text(ScoreFont_, tx + (tileW - width(ScoreFont_, t)) / 2, kDiceTop + 2, t, kChalk);
        }
    }

    // ===== Practise next =====================================================
    text(HeadingFont_, kRightColumn, kPractiseHeadingY, "Practise next", kInk);
    if (!View_.PractiseNext.empty())
        text(SmallFont_, kRightColumn + width(HeadingFont_, "Practise next") + 8, kPractiseHeadingY + 4,
             "(ringed on the grid)", kSoftInk);
    if (View_.PractiseNext.empty()) {
        // An empty list has two meanings. If any fact has been met, nothing needs special
        // practice; if none has, there is nothing to judge by yet.
        bool anyMet = false;
        for (const FactGrid::Cell& c : g.Cells)
            anyMet = anyMet || c.State == FactState::Practising || c.State == FactState::Known;
        const std::string t = anyMet ? "Nothing stands out: well done!" : "Purla will know after a game or two.";
        text(BodyFont_, kRightColumn, kCardTop + 8, t, kSoftInk);
    } else {
        const int cardW = (chartW - 2 * 10) / kParentsPractiseNext;
        for (size_t i = 0; i < View_.PractiseNext.size() && i < kParentsPractiseNext; ++i) {
            const int cx = kRightColumn + static_cast<int>(i) * (cardW + 10);
            FillRoundedBox(s, cx, kCardTop, cx + cardW, kCardBottom, 6, kCardFace, kCardEdge, 2.0);
            const std::string t = FactCardText(View_.PractiseNext[i]);
            text(HeadingFont_, cx + (cardW - width(HeadingFont_, t)) / 2, kCardTop + 8, t, kInk);
        }
    }

    // ===== The record's state ================================================
    {
        const bool fine = View_.Status == RecordStatus::Kept;
        // The status describes the record as it was when the page opened. A switch changed since
        // then does not alter this line but adds the smaller one below it.
        const std::string line = StatusLine(View_);
        int y = kStatusY;
        for (const std::string& l : WrapWords(P, BodyFont_, line, chartW)) {
            text(BodyFont_, kRightColumn, y, l, fine ? kInk : kWarningInk);
            y += 16;
        }
        if (View_.KeepRecord != KeepRecord) {
            const std::string after = KeepRecord ? "A record is kept from now on." : "From now on nothing is written.";
            text(SmallFont_, kRightColumn, y + 2, after, kSoftInk);
        }
    }

    // ===== The buttons =======================================================
    for (int i = 0; i < kParentsButtonCount; ++i) {
        const auto b = static_cast<ParentsButton>(i);
        const BoardRect r = Buttons_[i];
        const bool enabled = ButtonEnabled(b);
        const bool isDefault = b == ParentsButton::Close;
        FillRoundedBox(s, r.Left, r.Top, r.Right + 1, r.Bottom + 1, 8, enabled ? kButtonFill : kButtonDisabled,
                       enabled ? kOutline : kDisabledInk, isDefault ? 2.5 : 1.5);
        const bool toggle = b == ParentsButton::KeepRecord || b == ParentsButton::Practice;
        const std::string t = ButtonText(b);
        const int tw = width(BodyFont_, t);
        int tx = r.Left + (r.Right - r.Left + 1 - tw) / 2;
        if (toggle) {
            const bool on = b == ParentsButton::KeepRecord ? KeepRecord : Practice;
            const int bx = r.Left + 9, by = (r.Top + r.Bottom) / 2 - 7;
            FillRoundedBox(s, bx, by, bx + 14, by + 14, 3, kWhite, enabled ? kOutline : kDisabledInk, 1.5);
            if (on) Tick(s, bx, by, 14, 2.2, enabled ? kKnownFill : kDisabledInk);
            // The text is centred in what remains to the right of the box, not in the whole
            // button, so the two cannot overlap while the text fits.
            tx = bx + 14 + 6 + (r.Right - (bx + 14 + 6) - tw) / 2;
        }
        text(BodyFont_, tx, (r.Top + r.Bottom) / 2 - 8, t, enabled ? kInk : kDisabledInk);
        if (Focus == b) {
            // The keyboard's focus: a dotted ring inside the button.
            const int fl = r.Left + 4, ft = r.Top + 3, fr = r.Right - 4, fb = r.Bottom - 3;
            // Every second pixel is set, which makes the dots; the ring lies inside the outline
            // and the text is already drawn.
            for (int x = fl; x <= fr; x += 2) {
                SetPixel(s, x, ft, kInk);
                SetPixel(s, x, fb, kInk);
            }
            for (int y = ft; y <= fb; y += 2) {
                SetPixel(s, fl, y, kInk);
                SetPixel(s, fr, y, kInk);
            }
        }
    }

    BitBlt(target, x0, y0, s);
}

// Shows the page and handles its events until it closes, then puts the board back and reports the
// choices. Nothing is stored or erased here: the caller has to act on the result. All changes go
// through the page's fields followed by a redraw.
ParentsPageResult RunParentsPage(Platform& platform, const ParentsView& view, const ParentsPageHost& host) {
    ParentsPageResult result;
    result.KeepRecord = view.KeepRecord;
    result.Practice = view.Practice;
    ParentsPage page(platform, view, host.Face);
    // Asked again at every use instead of being remembered, because the board's place in the
    // window can differ after a size change.
    auto origin = [&] { return host.BoardOrigin ? host.BoardOrigin() : Point{0, 0}; };

    // The board as it is now: the page is drawn over it, and it is put back after.
    Surface& screen = platform.Screen();
    Surface under(kBoardWidth, kBoardHeight, kBlack);
    const Point at = origin();
    // Must happen before the first draw, or the saved board would contain the page itself. The
    // copy is the size of the board and not tied to a window position, so it stays usable after a
    // resize.
    if (platform.Draws()) BitBlt(under, 0, 0, kBoardWidth, kBoardHeight, screen, at.X, at.Y);
    bool resized = false;

    auto draw = [&] {
        const Point o = origin();
        page.Draw(platform.Screen(), o.X, o.Y, under);
        platform.Present();
    };
    // The square under a point of the window writes its card out; drawn again
    // only when that square changes.
    auto hoverAt = [&](int x, int y) {
        const Point o = origin();
        int r = -1, c = -1;
        // CellAt leaves its outputs alone when it finds nothing; both are set to -1 so that all
        // points outside the squares compare equal and cause no redraw.
        if (!page.CellAt(x - o.X, y - o.Y, r, c)) r = c = -1;
        if (r == page.HoverRow && c == page.HoverColumn) return;
        page.HoverRow = r;
        page.HoverColumn = c;
        draw();
    };
    auto press = [&](ParentsButton b) -> bool {  // true: the page closes
        // A disabled button neither acts nor takes the focus, and the page stays open. This covers
        // mouse, finger and keyboard alike, since all of them come through here.
        if (!page.ButtonEnabled(b)) return false;
        page.Focus = b;
        switch (b) {
            case ParentsButton::KeepRecord: page.KeepRecord = !page.KeepRecord; break;
            // Switching the record off disables this button but leaves its value, so the tick is
            // back as it was when the record is switched on again. The result can therefore have
            // Practice set while KeepRecord is not.
            case ParentsButton::Practice: page.Practice = !page.Practice; break;
            case ParentsButton::Forget:
                // Shows the focus on Forget before the message box opens, since that call waits
                // for the answer.
                draw();
                if (platform.MessageBox(ForgetQuestion(view.ChildName), "Forget " + view.ChildName,
                                        MessageBoxButtons::YesNoDefaultNo) == kIdYes) {
                    // Only a yes closes the page. The wish is passed on in the result; any other
                    // answer returns to the page with everything unchanged.
                    result.Forget = true;
                    return true;
                }
                break;
            case ParentsButton::Close: return true;
        }
        draw();
        return false;
    };

    // Tab and the arrows: the next (or the one before) of the buttons that can be pressed.
    auto step = [&](int by) {
        int f = static_cast<int>(page.Focus);
        for (int k = 0; k < kParentsButtonCount; ++k) {
            // Adding the count keeps the remainder from going negative: from button 0 one step
            // back, (0 - 1 + 4) % 4 = 3. The loop passes over a disabled Practice button and ends
            // after one full round at the latest.
            f = (f + by + kParentsButtonCount) % kParentsButtonCount;
            if (page.ButtonEnabled(static_cast<ParentsButton>(f))) break;
        }
        page.Focus = static_cast<ParentsButton>(f);
        draw();
    };

    platform.SetArrowCursor();
    draw();
    Event e;
    bool open = true;
    int touched = -1;  // the button a finger went down on
    while (open) {
        // Ending this way still runs the steps after the loop, so the switches changed so far are
        // reported like those of any other closing.
        if (!platform.WaitEvent(e)) break;  // the window is gone (or, on the fake platform, nothing is left)
        switch (e.Type) {
            case EventType::LeftDown: {
                const Point o = origin();
                const int x = e.X - o.X, y = e.Y - o.Y;
                for (int i = 0; i < kParentsButtonCount && open; ++i)
                    if (page.ButtonRect(static_cast<ParentsButton>(i)).Contains(x, y))
                        open = !press(static_cast<ParentsButton>(i));
                break;
            }
            case EventType::MouseMove: {
                hoverAt(e.X, e.Y);
                platform.SetArrowCursor();
                break;
            }
            case EventType::KeyDown:
                switch (e.Pressed) {
                    case Key::Escape:
                    // Return closes the page whichever button has the focus; only Space presses
                    // the focused one. Forget is thus not reached by Return.
                    case Key::Return: open = false; break;
                    case Key::Tab: step(e.Shift ? -1 : 1); break;
                    case Key::Right:
                    case Key::Down: step(1); break;
                    case Key::Left:
                    case Key::Up: step(-1); break;
                    case Key::Space: open = !press(page.Focus); break;
                    default: break;
                }
                break;
            case EventType::TouchDown: {
                // A finger on a square shows its card, as the pointer does;
                // on a button it is pressed when the finger leaves it there.
                const Point o = origin();
                // Forgets an earlier touch first, so a finger set down beside the buttons cannot
                // press one when it is lifted.
                touched = -1;
                for (int i = 0; i < kParentsButtonCount; ++i)
                    if (page.ButtonRect(static_cast<ParentsButton>(i)).Contains(e.X - o.X, e.Y - o.Y)) touched = i;
                hoverAt(e.X, e.Y);
                break;
            }
            case EventType::TouchUp: {
                const Point o = origin();
                // Both ends of the touch must be on the same button; sliding off it before lifting
                // the finger cancels the press.
                if (touched >= 0 && page.ButtonRect(static_cast<ParentsButton>(touched)).Contains(e.X - o.X, e.Y - o.Y))
                    open = !press(static_cast<ParentsButton>(touched));
                touched = -1;
                break;
            }
            case EventType::Size:
                // The host adjusts to the new size first, then draws the surroundings, and the
                // page comes last so that it lies on top. Both callbacks are optional.
                if (host.Resized) host.Resized(e.Width, e.Height);
                resized = true;
                if (host.DrawAround) host.DrawAround();
                draw();
                break;
            case EventType::Paint:
                if (host.DrawAround) host.DrawAround();
                draw();
                break;
            case EventType::Close:
                // Tells the caller that the window itself was asked to close, not just this page.
                result.CloseRequested = true;
                open = false;
                break;
            default: break;  // typed characters and timer ticks are not the page's: nothing moves under it
        }
    }

    // The release of the closing click, and clicks given meanwhile, are not the board's.
    platform.FlushInput();
    result.KeepRecord = page.KeepRecord;
    result.Practice = page.Practice;
    // Compared with the values at opening, so a switch pressed twice counts as unchanged.
    result.KeepRecordChanged = page.KeepRecord != view.KeepRecord;
    result.PracticeChanged = page.Practice != view.Practice;
    // The board as it was; after a size change the window paints it anew.
    if (platform.WindowExists() && platform.Draws()) {
        // The window may be gone by now, hence the test above; the place is asked for again
        // because a resize may have moved the board.
        const Point o = origin();
        BitBlt(platform.Screen(), o.X, o.Y, under);
        platform.Present();
    }
    if (resized) platform.Invalidate(false);
    return result;
}

}  // namespace pondlet
