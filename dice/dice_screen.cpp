// The box-closing dice game's flow: the reaction to clicks on the dice screen
// and the order of every step, sound and pause. Every pause is a wait on the
// media clock; the rules are asked of dice/dice_game.h and the pictures drawn
// by the table (dice/dice_drawing.cpp).
#include "dice/dice_screen.h"

#include <utility>

#include "board/board_places.h"
#include "board/board_rect.h"
#include "board/delays.h"

namespace pondlet {

namespace {
constexpr BoardRect kCup = board::kCupArea;
constexpr BoardRect kHelpFish = board::kDiceHelpFish;
constexpr BoardRect kGoFishFish = board::kDiceGoFishFish;
}  // namespace

DiceScreen::DiceScreen(Platform& p, const PictureSet& pictures, const SoundBank& sounds, const int32_t& originX,
                       const int32_t& originY, const FontHandle& scriptFont, std::function<void()> placeBoard,
                       std::function<void()> leaveToCards)
    : Table(p, pictures, sounds, Game, originX, originY, scriptFont),
      P(p),
      Sounds(sounds),
      PlaceBoard(std::move(placeBoard)),
      LeaveToCards(std::move(leaveToCards)) {}

// Die1 is drawn first, then Die2.
void DiceScreen::RollDice() {
    const int first = P.Rand();
    const int second = P.Rand();
    Game.Roll(first, second);
}

void DiceScreen::StartDiceGame() {
    Game.Reset();
    // The first drawing of this game takes the background patches afresh.
    Table.SaveBackgrounds = true;
    DrawDiceScreen();
}

void DiceScreen::DrawDiceScreen() {
    PlaceBoard();
    Table.DrawTable();
    if (!Game.DiceThrown) RollDice();
    Table.DrawDice();
}

void DiceScreen::DiceScreenClick(int32_t x, int32_t y) {
    // The boxes do not overlap each other nor the areas below, so at most one
    // area reacts to a click.
    if (const int32_t box = Game.BoxAt(x, y)) {
        ClickBox(box);
        P.SetArrowCursor();
    }
    if (kCup.Contains(x, y)) {
        ThrowDice();
        P.SetArrowCursor();
    } else if (kHelpFish.Contains(x, y)) {
        P.ShowHelp(HelpCommand::Keyword, "Purla's Dice");
        P.SetArrowCursor();
    } else if (kGoFishFish.Contains(x, y)) {
        // Leaves the dice game at once, whatever its state.
        LeaveToCards();
        P.SetArrowCursor();
    }
}

void DiceScreen::ThrowDice() {
    if (!Game.DiceThrown) {
        Table.DrawScorePanel(false);
        Table.AnimateThrow();
        RollDice();
        Table.DrawPips(2, 1);
        Table.DrawPips(2, 2);
        Table.DrawThrowTotal();
        Game.DiceThrown = true;
        Game.CheckNoMove();
    }
    // A throw in play always has a move left (a box of it is pending, or
    // nothing was closed since it was tested), so this ends only a fresh
    // throw that no set of open boxes can use.
    if (Game.CheckNoMove()) EndDiceGame(100);
}

void DiceScreen::ClickBox(int32_t b) {
    if (b < 1 || b > 9) return;
    const bool reopen = Game.MayReopen(b);
    if (Game.DiceThrown && (reopen || Game.MayClose(b))) {
        PlayLoadedSound("closing2.wav");
        if (reopen) {
            Game.ReopenBox(b);
            Table.AnimateBoxOpen(b);
        } else {
            const bool usedUp = Game.CloseBox(b);
            Table.AnimateBoxClose(b);
            if (usedUp) ReturnDiceToCup();
        }
        Table.DrawScorePanel(true);
        P.StopSound();
    } else if (Game.DiceThrown && !Game.BoxClosed[b] && b > Game.ThrowSum() - Game.PendingSum()) {
        // Too big for what is left of the throw: the box flashes once.
        Table.FlashTooBig(b);
        P.SetTimer(kBoxFlashTimer, kBoxFlashMs);
    }
    Game.CheckNoMove();
    if (Game.AllClosed()) EndDiceGame(1000);
}

void DiceScreen::ReturnDiceToCup() {
    Table.EraseLandedDice();
    Game.DiceReturned();
    RollDice();
    Table.DrawCupDice();
}

void DiceScreen::EndDiceGame(int32_t pauseMs) {
    Table.DrawScorePanel(false);
    // Why the game ends, when no boxes make the throw.
    Table.DrawNoMoveLine();
    static const char* const kNotes[] = {"note1.wav", "note2.wav", "note3.wav", "note4.wav",
                                         "note5.wav", "note6.wav", "note7.wav", "note8.wav"};
    for (const char* note : kNotes) {
        PlayLoadedSound(note);
        DelayMedia(P, 100);
    }
    Table.ShowDiceResult();
    DelayMedia(P, pauseMs);
    PlayLoadedSoundAndWait("backgame.wav");
    if (Finished) Finished(Game.DiceScore());
    LeaveToCards();
}

}  // namespace pondlet
