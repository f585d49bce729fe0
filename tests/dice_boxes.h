// Box patterns for the dice tests: nine characters, box 1 first; a digit is
// an open box, 'x' a box shut in an earlier throw, 'p' a box shut in this throw.
#pragma once

#include <string>

#include "dice/dice_game.h"

namespace pondlet::dicetest {

inline void SetBoxes(DiceGame& game, const std::string& pattern) {
    for (int i = 1; i <= 9; ++i) {
        const char c = pattern[i - 1];
        game.BoxClosed[i] = c == 'x' || c == 'p';
        game.BoxPending[i] = c == 'p';
    }
}

// A game with these boxes and, when die1 is not 0, this throw lying on the table.
inline DiceGame GameWith(const std::string& pattern, int die1 = 0, int die2 = 0) {
    DiceGame game;
    SetBoxes(game, pattern);
    if (die1 != 0) {
        game.Die1 = die1;
        game.Die2 = die2;
        game.DiceThrown = true;
    }
    return game;
}

}  // namespace pondlet::dicetest
