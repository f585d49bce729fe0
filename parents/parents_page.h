// The parents' page: "How is NAME doing?", drawn by the game over the board
// as a modal screen with its own small event loop, in the game's look (a
// cream panel with the board's warm outline, Purla's face, the card font and
// the dice table's script). It shows a ParentsView and gives back what the
// parent chose as plain values; it keeps nothing and writes nothing.
//
// Mouse: a click on a button; the pointer on a square writes its card out.
// Keys: Esc and Return close, Tab (Shift+Tab) and the arrows move to the next
// (the previous) button, Space presses the one that has the focus. Touch: a
// tap on a button presses it, a finger on a square writes its card out.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "parents/parents_view.h"
#include "board/board_places.h"
#include "board/board_rect.h"
#include "platform/platform.h"

namespace pondlet {

// What the parent chose. The switches hold their state when the page closed.
struct ParentsPageResult {
    bool KeepRecord = true;
    bool Practice = true;
    bool KeepRecordChanged = false;
    bool PracticeChanged = false;
    bool Forget = false;          // "Forget NAME" was confirmed with Yes; the page then closed
    bool CloseRequested = false;  // the window was asked to close while the page was open
    bool operator==(const ParentsPageResult&) const = default;
};

// What the page needs of the window it is shown in.
struct ParentsPageHost {
    // The board's top left in the window (client pixels), read at every drawing.
    std::function<Point()> BoardOrigin;
    // Draws the window around the board (the surround), after a size change or
    // a paint request; may be empty.
    std::function<void()> DrawAround;
    // The client area has a new size: the window places its board anew.
    std::function<void(int width, int height)> Resized;
    // Purla's face for the title, a 32-bit picture whose 0xFF00FF is
    // transparent; may be empty.
    const Surface* Face = nullptr;
};

// The page's buttons, in the order Tab visits them.
enum class ParentsButton { KeepRecord, Practice, Forget, Close };
constexpr int kParentsButtonCount = 4;

// The page's layout and drawing, in board pixels; the event loop is RunParentsPage.
class ParentsPage {
public:
    ParentsPage(Platform& platform, const ParentsView& view, const Surface* face = nullptr);
    ParentsPage(const ParentsPage&) = delete;
    ParentsPage& operator=(const ParentsPage&) = delete;
    ~ParentsPage();

    // The whole page lies in the board's rectangle.
    static constexpr BoardRect kArea{0, 0, kBoardWidth - 1, kBoardHeight - 1};
    // The cream panel inside it; the board shows dimmed around it.
    static constexpr BoardRect kPanel{8, 8, kBoardWidth - 9, kBoardHeight - 9};

    // The page over a picture of the board as it was (w x h of the board).
    // Draws nothing outside kArea of the target's origin (x0, y0).
    void Draw(Surface& target, int x0, int y0, const Surface& boardUnder);

    // Where things are (board pixels), for clicks and tests.
    BoardRect ButtonRect(ParentsButton b) const { return Buttons_[static_cast<int>(b)]; }
    bool ButtonEnabled(ParentsButton b) const;
    // The grid cell under a point: false when there is none of the level there.
    bool CellAt(int x, int y, int& row, int& column) const;
    BoardRect CellRect(int row, int column) const;
    int CellSize() const { return Cell_; }

    // The state the parent is changing.
    bool KeepRecord = true;
    bool Practice = true;
    ParentsButton Focus = ParentsButton::Close;
    // The grid cell the pointer is over (its fact is written out); -1 none.
    int HoverRow = -1, HoverColumn = -1;

    const ParentsView& View() const { return View_; }
    // The line under the grid: what the rows and columns are, or the fact the
    // pointer is over and its state.
    std::string GridCaption() const;
    // The buttons' texts as drawn.
    std::string ButtonText(ParentsButton b) const;

private:
    void MakeFonts();
    void LayOut();
    Platform& P;
    const ParentsView& View_;
    const Surface* FaceImage_ = nullptr;
    FontHandle TitleFont_ = -1, SmallTitleFont_ = -1, HeadingFont_ = -1, BodyFont_ = -1, SmallFont_ = -1, ScoreFont_ = -1;
    BoardRect Buttons_[kParentsButtonCount];
    int GridLeft_ = 0, GridTop_ = 0, Cell_ = 0;
};

// Shows the page over the board until the parent closes it (Close, Esc,
// Return), confirms "Forget NAME" in the game's message box, or the window
// is asked to close. Timer ticks that fall due meanwhile are dropped (Purla
// does not blink or call over the page); a paint or a size change draws it
// again. When it returns, the board as it was is back on the screen.
ParentsPageResult RunParentsPage(Platform& platform, const ParentsView& view, const ParentsPageHost& host);

// The confirmation asked before forgetting a child.
std::string ForgetQuestion(const std::string& childName);

}  // namespace pondlet
