// The next-step sign on the window: its timer, which screen's state asks for
// it, and its showing and taking away over that screen's clean board.
#include "shell/pondlet_window.h"

namespace pondlet {

SignPlace TPondletWindow::SignWanted() const {
    if (!IntroDone || !P.WindowExists()) return SignPlace::None;
    if (DiceMode) return DiceSign(Dice.Game);
    return CardSign(Cards.Turn, Cards.PlayerHand, Cards.CardDeck);
}

void TPondletWindow::RestartSignTimer() {
    if (!P.WindowExists()) return;
    if (SignTimerRunning) P.KillTimer(kSignTimer);
    P.SetTimer(kSignTimer, kSignPauseMs);
    SignTimerRunning = true;
    SignStep = 0;
}

void TPondletWindow::SignTick() {
    if (P.IsMinimised()) return;
    const SignPlace wanted = SignWanted();
    if (wanted == SignPlace::None) {
        // Nothing to show until the next input starts the pause again.
        HideSign();
        P.KillTimer(kSignTimer);
        SignTimerRunning = false;
        return;
    }
    if (SignShown == SignPlace::None) {
        // The pause is over: the sign comes, and from now on bobs.
        SignStep = 0;
        P.KillTimer(kSignTimer);
        P.SetTimer(kSignTimer, kSignBobMs);
    } else {
        SignStep = 1 - SignStep;
    }
    if (SignShown != wanted) HideSign();
    SignShown = wanted;
    DrawSign();
}

namespace {
bool OnDiceTable(SignPlace place) { return place == SignPlace::Cup || place == SignPlace::Boxes; }
}  // namespace

void TPondletWindow::DrawSign() {
    if (SignShown == SignPlace::None || !P.Draws()) return;
    // A sign of the other screen (the board changed under it) is not drawn.
    if (OnDiceTable(SignShown) != DiceMode) {
        SignShown = SignPlace::None;
        return;
    }
    const Surface& board = DiceMode ? Bitmaps[pictures::DiceTable] : Cards.Table.CleanBoardBitmap;
    const BoardRect a = SignArea(SignShown);
    const Surface piece = SignPiece(board, SignShown, SignStep);
    BitBlt(P.Screen(), a.Left + BoardOriginX, a.Top + BoardOriginY, piece);
}

void TPondletWindow::EndBoxFlash() {
    if (Dice.Table.FlashedBox == 0) return;
    Dice.Table.EndFlash();
    P.KillTimer(kBoxFlashTimer);
}

void TPondletWindow::HideSign() {
    const SignPlace shown = SignShown;
    SignShown = SignPlace::None;
    if (shown == SignPlace::None || !P.Draws() || OnDiceTable(shown) != DiceMode) return;
    const Surface& board = DiceMode ? Bitmaps[pictures::DiceTable] : Cards.Table.CleanBoardBitmap;
    const BoardRect a = SignArea(shown);
    BitBlt(P.Screen(), a.Left + BoardOriginX, a.Top + BoardOriginY, a.Right - a.Left + 1, a.Bottom - a.Top + 1, board,
           a.Left, a.Top);
}

}  // namespace pondlet
