// The child's turn and the course of a game of cards: requests, fishing,
// books, the end of the game and the way back from the dice game.
#include "cards/card_screen.h"

#include "cards/math_levels.h"
#include "cards/spoken_numbers.h"

namespace pondlet {

void CardScreen::HandCardClicked(int32_t slot) {
    if (PlayerHand[slot].Problem != 0) {
        if (Turn.PlayerMayAsk()) {
            // The child asks for the problem of this card; Purla reads it aloud.
            const int32_t p = PlayerHand[slot].Problem;
            Turn.PlayerAsks(p);
            NoteChildAsked(Memory, p);
            if (Facts) Facts->ChildAsked(CardDeck.Problems[p]);
            Bubble.BubbleShowReading(p);
            Face.SpeakNumber(AnswerIndexOfValue(AnswerValues, CardDeck.Problems[p].OperandA));
            DelayMs(150);
            Face.Say(OperationLine(CardDeck.Problems[p].Op));
            DelayMs(150);
            Face.SpeakNumber(AnswerIndexOfValue(AnswerValues, CardDeck.Problems[p].OperandB));
            DelayMs(500);
            Face.LastSpokenAnswer = CardDeck.Problems[p].AnswerIndex;
            if (PurlaAnswers(p)) {
                Turn.PlayerAskPending = false;
                CheckBooks(Side::Player);
                // Nothing is said, but a head click now says "Great, go again!".
                if (!PlayerHand.Empty()) Face.LastSpeech = Line("yougo.wav");
                RefillEmptyHand(Side::Purla);
                if (RefillEmptyHand(Side::Player)) PassTurnToPurla();
            } else {
                Turn.PlayerMustFish = true;
            }
        } else if (!Turn.PlayerTurn) {
            PlayerAnswers(slot);
        }
        // Otherwise the child must draw first: the card does nothing.
    }
    if (!DiceMode && Turn.PlayerTurn) Table.DrawDeck();
    CheckGameOver();
}

void CardScreen::PondClicked() {
    if (!CardDeck.Empty()) {
        if (Turn.PlayerTurn) {
            if (Turn.PlayerMayFish(PlayerHand)) {
                PlayerDraw(true);
                ShowHand(Side::Player);
                CheckBooks(Side::Player);
                Turn.PlayerMustFish = false;
                if (PlayerHand.LastCard == Turn.PlayerAsked) {
                    Turn.GiveToPlayer();  // he drew what he asked for: he goes again
                    if (!PlayerHand.Empty()) Face.Say("yougo.wav");
                } else {
                    PassTurnToPurla();
                }
                // The drawn card completed a book and emptied the hand.
                if (RefillEmptyHand(Side::Player)) PassTurnToPurla();
            }
        } else {
            PlayerSaysGoFish();
        }
    }
    if (!DiceMode && Turn.PlayerTurn) Table.DrawDeck();
    CheckGameOver();
}

void CardScreen::PassTurnToPurla() {
    Turn.PassToPurla();
    if (!CardDeck.Empty()) Table.DrawGoFishLabel();
    PurlaAsks();
}

void CardScreen::CheckBooks(Side side) {
    Hand& hand = HandOf(side);
    for (int32_t slot = 1; slot <= 7; ++slot) {
        if (hand[slot].Count != 4) continue;
        const int32_t answer = CardDeck.Problems[hand[slot].Problem].AnswerIndex;
        const bool first = Rand() % 2 == 0;
        if (side == Side::Player) Face.Say(first ? Line("ubookof.wav") : Line("ufour.wav"), answer);
        else Face.Say(first ? Line("bookof.wav") : Line("ifour.wav"), answer);
        Table.CollectBook(side, slot);
        RemoveSlot(side, slot);
        ++hand.Books;
        hand.PileShown = true;
        Table.DrawBookPiles();
    }
}

void CardScreen::CheckGameOver() {
    if (!CardGameOver(PlayerHand, PurlaHand, CardDeck)) return;
    Turn.CardGameActive = false;
    if (Facts) Facts->CardGameOver(PlayerHand.Books, PurlaHand.Books);
    P.KillTimer(kBlinkTimer);
    Face.Say(PlayerHand.Books > 3 ? Line("youwon.wav") : Line("iwon.wav"));
    DelayMedia(1000);
    Face.Say("havefun.wav");
    DiceMode = true;
    Bubble.BubbleForget();
    LeaveToDice();
}

void CardScreen::NewCardGame() {
    DiceMode = false;
    DealNewGame();
    Turn.StartGame();
    Bubble.BubbleForget();
    Repaint();
}

void CardScreen::SayCardAnswer(int32_t slot) {
    const int32_t p = PlayerHand[slot].Problem;
    if (p == 0) return;
    if (Facts) Facts->AnswerShown(CardDeck.Problems[p]);
    Face.Say("thats.wav", CardDeck.Problems[p].AnswerIndex);
}

}  // namespace pondlet
