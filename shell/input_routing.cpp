// The board origin, the mouse pointer over the board's areas, and the routing
// of clicks, keys, touches, timer ticks and typed characters.
#include <cstring>

#include "board/board_rect.h"
#include "shell/pondlet_window.h"

namespace pondlet {

namespace {
using board::kByeFish;
using board::kHelpFish;
using board::kPlayerRow;
using board::kPurlaHead;
constexpr BoardRect kDeck = board::kDeckArea;

// The child's slot band under a point, 1 to 7, or 0.
int SlotBandAt(int x, int y) {
    // The bounds are inclusive and each band ends one pixel before the next begins, so a point
    // lies in at most one. Only the geometry counts: an empty slot still gives its number, and a
    // caller that needs a card there must look at the hand.
    if (y < kPlayerRow.Top || y > kPlayerRow.Bottom) return 0;
    for (int n = 1; n <= 7; ++n) {
        const int left = board::kSlotBandLeft + (n - 1) * board::kSlotBandStep;
        if (x >= left && x <= left + board::kSlotBandStep - 1) return n;
    }
    return 0;
}

// The About code and message, stored with every byte 15 below its character.
constexpr char kAboutCode[] = "purrs";
constexpr char kAboutText[] = "Purla's Pondlet 1.0: Go Fish and dice with Purla the cat. Have fun!";
// The size counts the closing zero, so the message may have at most 70 characters.
static_assert(sizeof(kAboutText) <= 71);

// Bytes wrap modulo 256, so a shift by -15 followed by one of 15 restores the buffer exactly. A
// zero becomes 241 and then 0 again, which is why terminators can be shifted along with the text.
void Shift(uint8_t* bytes, size_t n, int by) {
    for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<uint8_t>(bytes[i] + by);
}
}  // namespace

void TPondletWindow::StoreAboutTexts() {
    // Cleared first, so that the bytes after each text are zero again once it is shifted back.
    std::memset(AboutCode, 0, sizeof AboutCode);
    std::memset(AboutText, 0, sizeof AboutText);
    std::memcpy(AboutCode, kAboutCode, sizeof kAboutCode);
    std::memcpy(AboutText, kAboutText, sizeof kAboutText);
    Shift(AboutCode, sizeof AboutCode, -15);
    Shift(AboutText, sizeof AboutText, -15);
}

void TPondletWindow::BuildRingRegion() {
    // Emptied first, so that building again does not append the ring a second time.
    RingRegion.Points.clear();
    for (const Point& p : board::kCupRing) RingRegion.Points.push_back({p.X, p.Y});
}

// Centres the board whatever the client's size. A client smaller than the board gives a negative
// origin, which cuts off opposite edges about equally.
void TPondletWindow::ComputeOriginAlways() {
    const Size c = P.ClientSize();
    ClientWidth = c.Width;
    ClientHeight = c.Height;
    BoardOriginX = (ClientWidth - kBoardWidth) / 2;
    BoardOriginY = (ClientHeight - kBoardHeight) / 2;
}

void TPondletWindow::ComputeOriginIfLarger() {
    const Size c = P.ClientSize();
    ClientWidth = c.Width;
    ClientHeight = c.Height;
    // One larger side is enough to centre both. Otherwise the board's corner is pinned at 0, 0, so
    // its top left stays in view.
    if (ClientWidth > kBoardWidth || ClientHeight > kBoardHeight) {
        BoardOriginX = (ClientWidth - kBoardWidth) / 2;
        BoardOriginY = (ClientHeight - kBoardHeight) / 2;
    } else {
        BoardOriginX = 0;
        BoardOriginY = 0;
    }
}

void TPondletWindow::EvSize(int, int) {
    ComputeOriginAlways();
    P.Invalidate(true);
}

void TPondletWindow::EvMouseMove(int cx, int cy) {
    const int x = cx - BoardOriginX, y = cy - BoardOriginY;
    if (!DiceMode) {
        if (kByeFish.Contains(x, y)) {
            P.SetCursor(StopCursor);
        } else if (kHelpFish.Contains(x, y) || kPurlaHead.Contains(x, y)) {
            P.SetCursor(QuestionCursor);
        } else if (kDeck.Contains(x, y)) {
            // An empty deck leaves the cursor as it was instead of setting the arrow; an empty
            // hand below does the same.
            if (!Cards.CardDeck.Empty()) P.SetCursor(CardCursor);
        } else if (kPlayerRow.Contains(x, y)) {
            bool holds = false;
            for (int s = 1; s <= 7; ++s) holds = holds || Cards.PlayerHand[s].Count > 0;
            if (holds) P.SetCursor(CardCursor);
        } else {
            P.SetArrowCursor();
        }
        return;
    }
    const DiceGame& dice = Dice.Game;
    // This needs thrown dice with a move left, and the cup test below needs the opposite, so one
    // point never gets both cursors.
    const bool boxMatched = dice.BoxAt(x, y) != 0 && dice.DiceThrown && !dice.NoMoveLeft;
    if (boxMatched) P.SetCursor(PointCursor);
    if (RingRegion.Contains(x, y) && (!dice.DiceThrown || dice.NoMoveLeft)) {
        P.SetCursor(DiceCursor);
        return;
    }
    if (!boxMatched) P.SetArrowCursor();
}

// Takes client coordinates. Key and touch clicks come through here as well, so they follow the
// same rules as the mouse. On the card table the first area that contains the point wins.
void TPondletWindow::EvLButtonDown(int cx, int cy) {
    const int x = cx - BoardOriginX, y = cy - BoardOriginY;
    if (!DiceMode) {
        bool flush = true;
        if (kPurlaHead.Contains(x, y)) {
            Cards.Bubble.BubbleClearLine();
            Cards.Face.RepeatLastSpeech();
        } else if (kHelpFish.Contains(x, y)) {
            RunHelpMenu();
        } else if (kDeck.Contains(x, y)) {
            Cards.Bubble.BubbleClearLine();
            Cards.PondClicked();
        } else if (const int band = SlotBandAt(x, y)) {
            Cards.Bubble.BubbleClearLine();
            Cards.HandCardClicked(band);
        } else {
            flush = false;
            if (kByeFish.Contains(x, y) && CanClose()) {
                // Nothing may follow this but the return: the code below would start the idle
                // timer for a window being destroyed.
                P.DestroyWindow();
                return;
            }
        }
        // Clicks made during Purla's speech and the card flights are dropped.
        if (flush) FlushMouseInput();
        Cards.Bubble.BubbleSettle();
    } else {
        Dice.DiceScreenClick(x, y);
    }
    // A left click that does not close the window starts the idle period afresh, on either screen
    // and even when it hits nothing.
    if (IdleTimerRunning) P.KillTimer(kIdleTimer);
    P.SetTimer(kIdleTimer, kIdlePeriodMs);
    IdleTimerRunning = true;
}

void TPondletWindow::EvRButtonDown(int cx, int cy) {
    const int x = cx - BoardOriginX, y = cy - BoardOriginY;
    if (const int band = SlotBandAt(x, y)) {
        Cards.SayCardAnswer(band);
        // Right clicks made while she reads the card are dropped too, as left
        // clicks on the card table are: ten quick clicks give one answer.
        if (!DiceMode) {
            FlushMouseInput();
            Cards.Bubble.BubbleSettle();
        }
    }
}

void TPondletWindow::EvTimer(int id) {
    // Ticks that come while the window is minimised are dropped, so no blink, idle call or long
    // press runs then.
    if (P.IsMinimised()) return;
    if (id == kBlinkTimer) Cards.Face.Blink();
    else if (id == kIdleTimer) Cards.Face.IdleCall();
    else if (id == kLongPressTimer) LongPress();
}

void TPondletWindow::EvKeyDown(Key key, bool shift) {
    const bool wasShown = Focus.Shown;
    Focus.Shown = true;
    // The hand or the screen may have changed since the last key, so the focus is settled on a
    // present target before its click point is used.
    Focus.Settle(DiceMode, Cards.PlayerHand);
    const auto click = [this](bool right) {
        const Point at = KeyboardFocus::ClickPoint(Focus.Stop);
        // The mouse handlers subtract the board origin, so it is added here to turn the board
        // point into a client point.
        if (right) EvRButtonDown(at.X + BoardOriginX, at.Y + BoardOriginY);
        else EvLButtonDown(at.X + BoardOriginX, at.Y + BoardOriginY);
    };
    // A digit names its box on the dice table, and clicks it at once.
    if (DiceMode) {
        // Tested before wasShown, so a digit acts even as the first key. Other keys go on to the
        // general handling below.
        const int digit = DigitOf(key);
        if (digit >= 1 && digit <= 9) {
            Focus.Stop = {FocusKind::Box, digit};
            click(false);
            return;
        }
    }
    // The first key only shows where the focus stands: nothing is done
    // where the child could not see it.
    if (!wasShown) return;
    const std::vector<FocusStop> stops =
        DiceMode ? KeyboardFocus::DiceTableStops() : KeyboardFocus::CardTableStops(Cards.PlayerHand);
    switch (key) {
        case Key::Right: Focus.Step(1, stops); break;
        case Key::Left: Focus.Step(-1, stops); break;
        case Key::Tab: Focus.Step(shift ? -1 : 1, stops); break;
        case Key::Return:
        case Key::Space: click(false); break;
        case Key::Question:
        case Key::A:
            // The right click makes Purla say the card's answer, so these keys do nothing unless
            // the focus is on a card.
            if (!DiceMode && Focus.Stop.Kind == FocusKind::Card) click(true);
            break;
        default: break;
    }
}

// A touch on a held card waits: lifting the finger makes it a left click, and the long-press timer
// makes it a right click. Anywhere else it clicks at once.
void TPondletWindow::EvTouchDown(int cx, int cy) {
    const int x = cx - BoardOriginX, y = cy - BoardOriginY;
    const int band = DiceMode ? 0 : SlotBandAt(x, y);
    if (band != 0 && Cards.PlayerHand[band].Count > 0) {
        PressPending = true;
        PressX = cx;
        PressY = cy;
        P.SetTimer(kLongPressTimer, kLongPressMs);
        return;
    }
    PressPending = false;
    EvLButtonDown(cx, cy);
}

void TPondletWindow::EvTouchUp(int, int) {
    // Once the long press has run, the flag is down and the lift does nothing, so one touch never
    // both asks for the answer and plays the card.
    if (!PressPending) return;
    PressPending = false;
    P.KillTimer(kLongPressTimer);
    // The click goes where the finger came down, so a finger that slides before lifting still
    // picks the same card.
    EvLButtonDown(PressX, PressY);
}

void TPondletWindow::LongPress() {
    P.KillTimer(kLongPressTimer);
    if (!PressPending) return;
    PressPending = false;
    // Looked up again, because the screen, origin or hand may have changed since the touch began.
    const int band = DiceMode ? 0 : SlotBandAt(PressX - BoardOriginX, PressY - BoardOriginY);
    if (band == 0 || Cards.PlayerHand[band].Count == 0) return;
    // The sign that the press was understood: the ring on the card, at once,
    // while Purla says its answer.
    KeyboardFocus sign(P, BoardOriginX, BoardOriginY);
    // A separate focus object holds this ring and the pixels under it, so the keyboard's own stop
    // is left alone.
    sign.Stop = {FocusKind::Card, band};
    sign.Shown = true;
    sign.PutOn();
    // Presented before the answer starts, since the ring is taken off as soon as EvRButtonDown
    // returns.
    P.Present();
    EvRButtonDown(PressX, PressY);
    sign.TakeOff();
}

void TPondletWindow::EvChar(unsigned ch) {
    TypedCode[TypedPos] = static_cast<char>(ch);
    ++TypedPos;
    if (TypedPos > 5) TypedPos = 4;
    TypedCode[TypedPos] = 0;
    // The code is readable only for the comparison. The shift back at the end runs whether or not
    // it matched; without it the next character would be compared with bytes shifted twice.
    Shift(AboutCode, sizeof AboutCode, 15);
    if (std::strcmp(TypedCode, reinterpret_cast<const char*>(AboutCode)) == 0) {
        Shift(AboutText, sizeof AboutText, 15);
        P.MessageBox(Cp1252ToUtf8(reinterpret_cast<const char*>(AboutText)), "", MessageBoxButtons::Ok);
        Shift(AboutText, sizeof AboutText, -15);
        std::memset(TypedCode, ' ', 6);
    }
    Shift(AboutCode, sizeof AboutCode, -15);
}

}  // namespace pondlet
