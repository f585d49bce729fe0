// One side's cards, the same for the child and for Purla: seven slots, one
// per problem held, each with its number of cards, occupied in the fill order
// 4, 3, 5, 2, 6, 1, 7 so that the hand stays centred on slot 4; and the books
// the side has laid down. Plain state: drawing and flights are the table's.
#pragma once

#include <array>
#include <cstdint>

namespace pondlet {

enum class Side : int32_t { Purla = 0, Player = 1 };
constexpr Side Other(Side s) { return s == Side::Player ? Side::Purla : Side::Player; }
// The table position of a hand's slot: 1..7 Purla's, 8..14 the child's.
constexpr int32_t TablePosition(Side side, int32_t slot) { return side == Side::Player ? slot + 7 : slot; }

// Four copies of each of the seven problems of a game.
constexpr int32_t kDeckSize = 28;

struct HandSlot {
    int32_t Problem = 0;  // 0: empty, else 1..7
    int32_t Count = 0;    // 0..4
};

constexpr int kFillOrder[7] = {4, 3, 5, 2, 6, 1, 7};

struct Hand {
    std::array<HandSlot, 8> Slots{};  // 1..7; entry 0 unused
    int32_t SlotsUsed = 0;            // occupied slots: the first SlotsUsed of the fill order
    int32_t LastCard = 0;             // the problem last drawn, or the slot that last received cards
    int32_t Books = 0;                // books laid down
    bool PileShown = false;           // the book pile is drawn (from the first book on)

    HandSlot& operator[](int32_t slot) { return Slots[slot]; }
    const HandSlot& operator[](int32_t slot) const { return Slots[slot]; }
    bool Empty() const { return SlotsUsed == 0; }

    // The first (last) slot 1..7 holding the problem; 0 when none does.
    int32_t FirstSlotHolding(int32_t problem) const;
    int32_t LastSlotHolding(int32_t problem) const;
    // A slot holds cards of the problem.
    bool Holds(int32_t problem) const;

    // Puts one card of the problem into the hand: it joins its slot or opens
    // the next slot of the fill order. Returns the slot the card flies to.
    int32_t AddCard(int32_t problem);
    // Receives count cards of the problem: the slot already holding it, or
    // (should the hand not hold it) the next slot of the fill order, so that no
    // card is lost. Returns the receiving slot, 0 when the hand is full.
    int32_t Receive(int32_t problem, int32_t count);

    // How the hand closes the gap of a removed slot: the child's face-up cards
    // keep their order; Purla's face-down cards let the slot occupied last fill it.
    enum class Gap { KeepOrder, LastFills };
    // Empties a slot that holds cards and closes the gap, so that the occupied
    // slots stay the fill order's first ones. False when there is nothing to
    // remove: an empty hand (its slot 4 is then cleared) or a slot without cards
    // (nothing changes, so no card is lost).
    bool RemoveSlot(int32_t slot, Gap gap);
};

}  // namespace pondlet
