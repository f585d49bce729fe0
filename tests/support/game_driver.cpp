/*
 * Puts input on the fake platform's queue, then pumps the app until it reports nothing handled, so
 * a click or move returns with the game's reaction finished. DumpState only reads the window, to
 * print its state as text.
 */
#include "support/game_driver.h"

#include <sstream>

namespace pondlet {

void GameDriver::Start(bool firstPaint) {
    App.InitMainWindow();
    // Without this pump, whatever start-up left pending waits for the next RunUntilIdle.
    if (firstPaint) RunUntilIdle();
}

void GameDriver::RunUntilIdle() {
    while (App.ProcessEvent()) {
    }
}

void GameDriver::Click(int x, int y) {
    // Events carry client coordinates, so the board's origin is added; W() dereferences the main
    // window, so Start must come first.
    P.PushClick(x + W().BoardOriginX, y + W().BoardOriginY);
    RunUntilIdle();
}

void GameDriver::RightClick(int x, int y) {
    P.PushRightClick(x + W().BoardOriginX, y + W().BoardOriginY);
    RunUntilIdle();
}

void GameDriver::Move(int x, int y) {
    P.Push({EventType::MouseMove, x + W().BoardOriginX, y + W().BoardOriginY});
    RunUntilIdle();
}

std::string DumpState(const TPondletWindow& w) {
    std::ostringstream o;
    auto hand = [&](const char* who, const Hand& h, int used) {
        o << who << " (" << used << " slots):";
        for (int s = 1; s <= 7; ++s) {
            if (h[s].Count == 0) o << " _";
            else {
                const Problem& p = w.Cards.CardDeck.Problems[h[s].Problem];
                // The mask keeps the index within the four signs: operands 3 and 4 with Op 1, held
                // twice, print "3-4x2".
                o << " " << p.OperandA << "+-*/"[p.Op & 3] << p.OperandB << "x" << h[s].Count;
            }
        }
        o << "\n";
    };
    hand("Purla", w.Cards.PurlaHand, w.Cards.PurlaHand.SlotsUsed);
    hand("Player", w.Cards.PlayerHand, w.Cards.PlayerHand.SlotsUsed);
    o << "Deck: " << kDeckSize - w.Cards.CardDeck.CardsDrawn << " left; books Player " << w.Cards.PlayerHand.Books << " Purla "
      << w.Cards.PurlaHand.Books << "\n";
    o << "Turn: PlayerTurn " << w.Cards.Turn.PlayerTurn << " AskPending " << w.Cards.Turn.PlayerAskPending << " MustFish "
      << w.Cards.Turn.PlayerMustFish << " PurlaAsked " << w.Cards.Turn.PurlaAsked << " slot " << w.Cards.Turn.PurlaAskedSlot
      << " DiceMode " << int(w.DiceMode) << " CardGameActive " << w.Cards.Turn.CardGameActive << "\n";
    o << "Boxes:";
    // An open box 3 prints "3"; without the char cast it would print 51.
    for (int i = 1; i <= 9; ++i) o << " " << (w.Dice.Game.BoxClosed[i] ? (w.Dice.Game.BoxPending[i] ? 'p' : 'x') : char('0' + i));
    o << " thrown " << int(w.Dice.Game.DiceThrown) << " dice " << w.Dice.Game.Die1 << "+" << w.Dice.Game.Die2 << "\n";
    return o.str();
}

}  // namespace pondlet
