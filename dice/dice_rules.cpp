// The box-closing dice game: its state, its rules and the reaction to clicks
// on the dice screen. Every pause is a wait on the media clock (DelayMedia);
// the pictures are drawn by dice/dice_drawing.cpp.
#include "shell/board_rect.h"
#include "shell/pondlet_window.h"

namespace pondlet {

namespace {

constexpr BoardRect kCup = board::kCupArea;
constexpr BoardRect kHelpFish = board::kDiceHelpFish;
constexpr BoardRect kGoFishFish = board::kDiceGoFishFish;
using board::kBoxBottom;
using board::kBoxTop;
using board::kBoxWidth;

// True when one, two, three or four distinct boxes of the increasing list
// `boxes` add up to `target`: single boxes first, then pairs, triples and
// quadruples, each in increasing order. Five distinct boxes add up to at least
// 15, more than any throw, so four is enough.
bool SomeSetMakes(const int* boxes, int n, int target) {
    for (int i = 0; i < n; ++i)
        if (boxes[i] == target) return true;
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (boxes[i] + boxes[j] == target) return true;
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            for (int k = j + 1; k < n; ++k)
                if (boxes[i] + boxes[j] + boxes[k] == target) return true;
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            for (int k = j + 1; k < n; ++k)
                for (int l = k + 1; l < n; ++l)
                    if (boxes[i] + boxes[j] + boxes[k] + boxes[l] == target) return true;
    return false;
}

}  // namespace

int32_t TPondletWindow::DiceScore() const {
    int32_t score = 0;
    for (int i = 1; i <= 9; ++i)
        if (!BoxClosed[i]) score += i;
    return score;
}

const char* TPondletWindow::ResultMessage(int32_t score) {
    if (score <= 0) return "YOU CLOSED THEM ALL!";
    if (score <= 15) return "FANTASTIC!";
    if (score <= 30) return "WAY TO GO!";
    return "Better luck next time!";
}

void TPondletWindow::StartDiceGame() {
    DiceThrown = false;
    NoMoveLeft = false;
    LandedThrows = 0;
    // The first drawing of this game takes the background patches afresh.
    SaveBackgrounds = true;
    for (int i = 1; i <= 9; ++i) {
        BoxClosed[i] = false;
        BoxPending[i] = false;
    }
    DrawDiceScreen();
}

void TPondletWindow::DiceScreenClick(int32_t x, int32_t y) {
    // The boxes do not overlap each other nor the areas below, so at most one
    // area reacts to a click.
    for (int i = 1; i <= 9; ++i) {
        const BoardRect box{BoxLeft[i], kBoxTop, BoxLeft[i] + kBoxWidth, kBoxBottom};
        if (box.Contains(x, y)) {
            ClickBox(i);
            P.SetArrowCursor();
        }
    }
    if (kCup.Contains(x, y)) {
        ThrowDice();
        P.SetArrowCursor();
    } else if (kHelpFish.Contains(x, y)) {
        P.ShowHelp(HelpCommand::Keyword, "Purla's Dice");
        P.SetArrowCursor();
    } else if (kGoFishFish.Contains(x, y)) {
        // Leaves the dice game at once, whatever its state.
        NewCardGame();
        P.SetArrowCursor();
    }
}

void TPondletWindow::ThrowDice() {
    if (!DiceThrown) {
        DrawScorePanel(false);
        AnimateThrow();
        Die1 = Rand() % 6 + 1;
        Die2 = Rand() % 6 + 1;
        DrawPips(2, 1);
        DrawPips(2, 2);
        DrawThrowTotal();
        DiceThrown = true;
        CheckNoMove();
    }
    // A throw in play always has a move left (a box of it is pending, or
    // nothing was closed since it was tested), so this ends only a fresh
    // throw that no set of open boxes can use.
    if (CheckNoMove()) EndDiceGame(100);
}

void TPondletWindow::ClickBox(int32_t b) {
    if (b < 1 || b > 9) return;
    const int32_t throwSum = Die1 + Die2;
    int32_t pendingSum = 0;
    for (int i = 1; i <= 9; ++i)
        if (BoxPending[i]) pendingSum += i;

    const bool reopen = BoxPending[b];
    bool mayClose = false;
    if (!reopen) {
        const int32_t left = throwSum - pendingSum;
        if (pendingSum == throwSum || left < b || BoxClosed[b]) {
            mayClose = false;
        } else if (b == left) {
            mayClose = true;
        } else {
            // The rest of the throw must still be makeable from the other open boxes.
            int open[9];
            int n = 0;
            for (int i = 1; i <= 9; ++i)
                if (!BoxClosed[i] && i != b) open[n++] = i;
            mayClose = SomeSetMakes(open, n, left - b);
        }
    }

    if (DiceThrown && (reopen || mayClose)) {
        PlayLoadedSound("closing2.wav");
        if (reopen) {
            BoxClosed[b] = false;
            BoxPending[b] = false;
            AnimateBoxOpen(b);
            DrawScorePanel(true);
        } else {
            BoxClosed[b] = true;
            BoxPending[b] = true;
            AnimateBoxClose(b);
            if (pendingSum + b == throwSum) {
                for (int i = 1; i <= 9; ++i) BoxPending[i] = false;
                ReturnDiceToCup();
            }
            DrawScorePanel(true);
        }
        StopSound();
    }

    CheckNoMove();
    bool allClosed = true;
    for (int i = 1; i <= 9; ++i) allClosed = allClosed && BoxClosed[i];
    if (allClosed) EndDiceGame(1000);
}

bool TPondletWindow::CheckNoMove() {
    bool pending = false;
    int open[9];
    int n = 0;
    for (int i = 1; i <= 9; ++i) {
        pending = pending || BoxPending[i];
        if (!BoxClosed[i]) open[n++] = i;
    }
    const bool movePossible = pending || SomeSetMakes(open, n, Die1 + Die2);
    NoMoveLeft = !movePossible;
    return NoMoveLeft;
}

void TPondletWindow::ReturnDiceToCup() {
    EraseLandedDice();
    ++LandedThrows;
    Die1 = Rand() % 6 + 1;
    Die2 = Rand() % 6 + 1;
    DrawCupDice();
    bool anyOpen = false;
    for (int i = 1; i <= 9; ++i) anyOpen = anyOpen || !BoxClosed[i];
    // With every box shut no further throw may start.
    DiceThrown = !anyOpen;
}

void TPondletWindow::EndDiceGame(int32_t pauseMs) {
    DrawScorePanel(false);
    // Why the game ends, when no boxes make the throw.
    DrawNoMoveLine();
    static const char* const kNotes[] = {"note1.wav", "note2.wav", "note3.wav", "note4.wav",
                                         "note5.wav", "note6.wav", "note7.wav", "note8.wav"};
    for (const char* note : kNotes) {
        PlayLoadedSound(note);
        DelayMedia(100);
    }
    ShowDiceResult();
    DelayMedia(pauseMs);
    PlayLoadedSoundAndWait("backgame.wav");
    NewCardGame();
}

}  // namespace pondlet
