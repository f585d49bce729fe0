// The card screen: a game of Go Fish against Purla. It owns the rule state
// (the deck, the two hands, the turn, Purla's memory, the deal's answer
// table), the table that shows it, Purla's face and voice and her speech
// bubble, and the flow: the reaction to the child's clicks and Purla's
// turns, in the order of every step, sound and pause. The window owns one,
// routes the card table's clicks, timers and paints to it, and lends it what
// it shares: the platform, the pictures, the sounds, the board origin, the
// text font, the set-up record and the mode flag.
#pragma once

#include <cstdint>
#include <functional>

#include "cards/answer_value.h"
#include "cards/card_table_view.h"
#include "cards/card_turn.h"
#include "cards/deck.h"
#include "cards/fact_events.h"
#include "cards/hand.h"
#include "cards/practice.h"
#include "cards/purla_choice.h"
#include "cards/purla_face.h"
#include "cards/speech_bubble.h"
#include "cards/child_settings.h"
#include "pictures/picture_set.h"
#include "platform/platform.h"
#include "sound/sound_bank.h"

namespace pondlet {

// The blink timer runs while a game of cards is played.
constexpr int kBlinkTimer = 1;
constexpr uint32_t kBlinkPeriodMs = 10000;

class CardScreen {
public:
    // diceMode: the window's mode flag; the end of a game of cards sets it,
    // a deal clears it. repaint: the whole window painted afresh.
    // leaveToDice: the dice game begins.
    CardScreen(Platform& p, const PictureSet& pictures, const SoundBank& sounds, const int32_t& originX,
               const int32_t& originY, const FontHandle& textFont, const ChildSettings& child, bool& diceMode,
               std::function<void()> repaint, std::function<void()> leaveToDice);
    CardScreen(const CardScreen&) = delete;
    CardScreen& operator=(const CardScreen&) = delete;

    // ===== The deal (cards/deal.cpp) =========================================
    AnswerTable AnswerValues;
    int32_t TopAnswerIndex = 13;
    MathLevel DealtLevel = MathLevel::AdditionTo12;  // the level the current game was dealt from
    // The child's record as the deal reads it, and the parents' choice to
    // practise: set by whoever keeps the record; none by default.
    DealPractice Practice;
    void InitAnswerValues();
    void DealNewGame();

    // ===== Deck, hands and books (cards/hands.cpp, cards/deck.cpp, cards/hand.cpp)
    // The deal's problems with their dealt copies, and the cards drawn
    // (CardDeck.Problems, CardDeck.CardsDrawn, CardDeck.MarkCopyDealt).
    Deck CardDeck;
    // Marks a dealt copy of the problem; a fifth copy is refused with a box.
    void MarkCopyDealt(int32_t problem);
    // The two hands with their books; PlayerHand.SlotsUsed, .LastCard, .Books
    // and .PileShown are the child's slot count, last card, books and pile flag.
    Hand PlayerHand, PurlaHand;
    Hand& HandOf(Side side) { return side == Side::Player ? PlayerHand : PurlaHand; }
    void PlayerDraw(bool animate);  // also noted in Purla's memory: the child drew an unseen card
    void PurlaDraw(bool animate);
    void DrawFromDeck(Side side, bool animate);
    // GiveToPlayer and GiveToPurla: the giver hands all count cards of the
    // problem over; one card flies, the giver's slot is removed, both hands are
    // redrawn and the receiver's LastCard is the receiving slot.
    void Give(Side to, int32_t problem, int32_t count);
    void MoveTo(Side to, int32_t problem);  // the flight of a give and the giver's removal
    // RemovePlayerSlot and RemovePurlaSlot: empties a slot, closes the gap and
    // redraws the hand; nothing to remove is reported in a message box.
    void RemoveSlot(Side side, int32_t slot);
    // A hand that a hand-over or a book emptied draws one card, while the deck
    // has cards; true when it drew.
    bool RefillEmptyHand(Side side);
    // Draws a hand again; the child's first drawing after a deal lays down
    // the deal's books and starts the blink timer.
    void ShowHand(Side side);

    // ===== Player's turn and game flow (cards/game_flow.cpp) ================
    // Whose turn, the open requests of both sides, the game being played and
    // the deal's books to come (Turn.PlayerTurn, Turn.PurlaAskedSlot, ...).
    CardTurn Turn;
    void HandCardClicked(int32_t slot);
    void PondClicked();
    void SayCardAnswer(int32_t slot);
    void CheckBooks(Side side);
    void CheckGameOver();
    void NewCardGame();
    void PassTurnToPurla();
    // The table over the freshly painted board: deck, label, piles, names,
    // both hands and the bubble.
    void DrawCardTable();

    // ===== Cat opponent (cards/purla_play.cpp) ==============================
    PurlaMemory Memory;  // what she has seen of the child's play this game (cards/purla_choice.cpp)
    void PurlaAsks();
    bool PurlaAnswers(int32_t problem);
    void PlayerAnswers(int32_t slot);
    void PlayerSaysGoFish();
    void GiveTurnToPlayer();  // the turn line, with the turn flags set for the child

    // ===== The presentation (cards/card_table_view.*, cards/speech_bubble.*,
    //       cards/purla_face.*) ================================================
    CardTableView Table;
    SpeechBubble Bubble;
    PurlaFace Face;

    // ===== The child's record (cards/fact_events.h) ========================
    // Told each moment a problem is met at the table; null when no record is
    // kept, and then nothing at all is called.
    CardFactEvents* Facts = nullptr;

private:
    Platform& P;
    const SoundBank& Sounds;
    const ChildSettings& Child;
    bool& DiceMode;
    std::function<void()> Repaint;
    std::function<void()> LeaveToDice;

    int Rand() { return P.Rand(); }
    void DelayMs(int32_t ms);
    void DelayMedia(int32_t ms);
    void PlayLoadedSound(const char* name) { P.PlaySound(Sounds.HandleOf(name), false); }
};

}  // namespace pondlet
