// The deck of a game of cards: the seven problems of the deal, four copies of
// each, and which copies have left the deck. There is no card order: a draw
// picks its problem at random when it happens. Plain state: the deal's
// problem making is the math levels', the deck's picture the table's.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "cards/hand.h"

namespace pondlet {

// The operation of a problem; a division's OperandA is the dividend.
enum Operation : int32_t { OpPlus = 0, OpMinus, OpTimes, OpDivide };

struct Problem {
    int32_t OperandA = 0;
    int32_t OperandB = 0;
    int32_t AnswerIndex = 0;
    bool CopyDealt[4] = {false, false, false, false};  // the copies taken from the deck, a prefix
    int32_t Op = OpPlus;
};

struct Deck {
    std::array<Problem, 8> Problems;  // 1..7; entry 0 unused
    int32_t CardsDrawn = 0;           // cards taken since the deal began

    // The cards left in the deck.
    int32_t Size() const { return kDeckSize - CardsDrawn; }
    bool Empty() const { return CardsDrawn >= kDeckSize; }

    // Every problem dealt afresh: no answer, addition, no copy dealt; no card drawn.
    void Clear();

    int32_t CopiesDealt(int32_t problem) const;
    bool AllCopiesDealt(int32_t problem) const { return CopiesDealt(problem) == 4; }
    // Some problem still has a copy in the deck.
    bool AnyCopyLeft() const;
    // Marks the first n copies of the problem dealt and the others not.
    void SetCopiesDealt(int32_t problem, int32_t n);
    // The copies dealt of all seven problems; equal to CardsDrawn between draws.
    int32_t TotalCopiesDealt() const;
    // Every problem's dealt flags are a prefix: copies leave in the order 0, 1, 2, 3.
    bool DealtInOrder() const;

    // Marks the problem's next copy dealt. False when all four were dealt
    // already (nothing changes); a problem outside 1..7 is ignored.
    bool MarkCopyDealt(int32_t problem);

    // Takes one card: a problem with a copy left, each such problem equally
    // likely however many copies it has left (rand() % 7 + 1, again while the
    // problem has none left). Returns the problem, or 0 with nothing changed
    // and no random call when the deck is empty or no copy is left.
    int32_t Draw(const std::function<int()>& rand);
    // The problem Draw takes, with the same random calls, before anything
    // is marked or counted.
    int32_t PickUndealt(const std::function<int()>& rand) const;
};

// A hand that a hand-over or a book emptied draws one card while the deck has cards.
inline bool MustRefill(const Hand& hand, const Deck& deck) { return hand.Empty() && !deck.Empty(); }

// The game of cards is over when both hands are empty and the deck is too:
// all seven books lie on the piles.
inline bool CardGameOver(const Hand& player, const Hand& purla, const Deck& deck) {
    return player.Empty() && purla.Empty() && deck.CardsDrawn == kDeckSize;
}

}  // namespace pondlet
