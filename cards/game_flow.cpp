// The child's turn and the course of a game of cards: requests, fishing,
// books, the end of the game and the way back from the dice game.
#include "cards/math_levels.h"
#include "cards/spoken_numbers.h"
#include "shell/pondlet_window.h"

namespace pondlet {

void TPondletWindow::HandCardClicked(int32_t slot) {
    if (PlayerHand[slot].Problem != 0) {
        if (PlayerTurn == 1 && PlayerAskPending == 0) {
            // The child asks for the problem of this card; Purla reads it aloud.
            const int32_t p = PlayerHand[slot].Problem;
            PlayerAsked = p;
            PlayerAskPending = 1;
            NoteChildAsked(Memory, p);
            BubbleShowReading(p);
            SpeakNumber(AnswerIndexOfValue(AnswerValues, Problems[p].OperandA));
            DelayMs(150);
            Say(OperationLine(Problems[p].Op));
            DelayMs(150);
            SpeakNumber(AnswerIndexOfValue(AnswerValues, Problems[p].OperandB));
            DelayMs(500);
            LastSpokenAnswer = Problems[p].AnswerIndex;
            if (PurlaAnswers(p)) {
                PlayerAskPending = 0;
                CheckBooks(1);
                // Nothing is said, but a head click now says "Great, go again!".
                if (PlayerSlotsUsed > 0) LastSpeech = Line("yougo.wav");
                if (PurlaSlotsUsed == 0 && CardsDrawn < 28) {
                    PurlaDraw(1);
                    DrawPurlaHand(1);
                }
                if (PlayerSlotsUsed == 0 && CardsDrawn < 28) {
                    PlayerDraw(1);
                    DrawPlayerHand();
                    PassTurnToPurla();
                }
            } else {
                PlayerMustFish = 1;
            }
        } else if (PlayerTurn == 0) {
            PlayerAnswers(slot);
        }
        // Otherwise the child must draw first: the card does nothing.
    }
    if (DiceMode == 0 && PlayerTurn == 1) DrawDeck();
    CheckGameOver();
}

void TPondletWindow::PondClicked() {
    if (CardsDrawn < 28) {
        if (PlayerTurn == 1) {
            if (PlayerMustFish == 1 || PlayerSlotsUsed == 0) {
                PlayerDraw(1);
                DrawPlayerHand();
                CheckBooks(1);
                PlayerMustFish = 0;
                if (PlayerLastCard == PlayerAsked) {
                    PlayerAskPending = 0;
                    PlayerTurn = 1;
                    if (PlayerSlotsUsed > 0) Say("yougo.wav");
                } else {
                    PassTurnToPurla();
                }
                // The drawn card completed a book and emptied the hand.
                if (PlayerSlotsUsed == 0 && CardsDrawn < 28) {
                    PlayerDraw(1);
                    DrawPlayerHand();
                    PassTurnToPurla();
                }
            }
        } else {
            PlayerSaysGoFish();
        }
    }
    if (DiceMode == 0 && PlayerTurn == 1) DrawDeck();
    CheckGameOver();
}

void TPondletWindow::PassTurnToPurla() {
    PlayerTurn = 0;
    PlayerAskPending = 0;
    if (CardsDrawn < 28) DrawGoFishLabel();
    PurlaAsks();
}

void TPondletWindow::CheckBooks(int32_t side) {
    std::array<HandSlot, 8>& hand = side == 1 ? PlayerHand : PurlaHand;
    for (int32_t slot = 1; slot <= 7; ++slot) {
        if (hand[slot].Count != 4) continue;
        const int32_t answer = Problems[hand[slot].Problem].AnswerIndex;
        const bool first = Rand() % 2 == 0;
        if (side == 1) Say(first ? Line("ubookof.wav") : Line("ufour.wav"), answer);
        else Say(first ? Line("bookof.wav") : Line("ifour.wav"), answer);
        CollectBook(side, slot);
        if (side == 1) {
            RemovePlayerSlot(slot);
            ++PlayerBooks;
            PlayerPileShown = 1;
        } else {
            ++PurlaBooks;
            PurlaPileShown = 1;
        }
        DrawBookPiles();
    }
}

void TPondletWindow::CheckGameOver() {
    if (!(PurlaSlotsUsed == 0 && PlayerSlotsUsed == 0 && CardsDrawn == 28)) return;
    CardGameActive = 0;
    P.KillTimer(kBlinkTimer);
    Say(PlayerBooks > 3 ? Line("youwon.wav") : Line("iwon.wav"));
    DelayMedia(1000);
    Say("havefun.wav");
    DiceMode = 1;
    BubbleForget();
    StartDiceGame();
}

void TPondletWindow::NewCardGame() {
    DiceMode = 0;
    DealNewGame();
    PlayerTurn = 1;
    CardGameActive = 1;
    DealBooksPending = 1;
    BubbleForget();
    Paint();
}

void TPondletWindow::SayCardAnswer(int32_t slot) {
    const int32_t p = PlayerHand[slot].Problem;
    if (p == 0) return;
    Say("thats.wav", Problems[p].AnswerIndex);
}

}  // namespace pondlet
