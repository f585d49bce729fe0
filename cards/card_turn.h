// Whose turn it is in a game of cards and what the turn waits for: the
// child's request and his fishing, Purla's request, whether a game is being
// played and whether the deal's books are still to be laid down. Plain state
// with the rules of how a turn passes; what is said and drawn is the card
// screen's.
#pragma once

#include <cstdint>

#include "cards/hand.h"

namespace pondlet {

struct CardTurn {
    bool PlayerTurn = true;         // false while Purla waits for the child's answer
    bool PlayerAskPending = false;  // the child's request is not settled yet
    bool PlayerMustFish = false;    // Purla sent the child to the deck; he has not drawn yet
    int32_t PlayerAsked = 0;        // the problem of the child's last request
    int32_t PurlaAsked = 0;         // the problem of Purla's request; 0 when she holds nothing
    int32_t PurlaAskedSlot = 0;     // the slot of her hand holding it; 0 when she holds nothing
    bool CardGameActive = false;    // a game of cards is being played
    bool DealBooksPending = false;  // the next drawing of the child's hand lays down the deal's books

    // The deal begins: no request of the child is open.
    void ClearRequests() {
        PlayerAskPending = false;
        PlayerMustFish = false;
    }
    // The deal is made: the child asks first and the deal's books are still to come.
    void StartGame() {
        PlayerTurn = true;
        CardGameActive = true;
        DealBooksPending = true;
    }
    // The child may ask for a card: his turn, with no request open.
    bool PlayerMayAsk() const { return PlayerTurn && !PlayerAskPending; }
    // The child may draw: he was sent to the deck, or his hand is empty.
    bool PlayerMayFish(const Hand& playerHand) const { return PlayerMustFish || playerHand.Empty(); }
    void PlayerAsks(int32_t problem) {
        PlayerAsked = problem;
        PlayerAskPending = true;
    }
    // Purla asks for what her slot holds (slot 0: she holds nothing).
    void PurlaAsks(const Hand& purlaHand, int32_t slot) {
        PurlaAskedSlot = slot;
        PurlaAsked = slot > 0 ? purlaHand[slot].Problem : 0;
    }
    // PassTurnToPurla's and GiveTurnToPlayer's change of the turn.
    void PassToPurla() {
        PlayerTurn = false;
        PlayerAskPending = false;
    }
    void GiveToPlayer() {
        PlayerTurn = true;
        PlayerAskPending = false;
    }
};

}  // namespace pondlet
