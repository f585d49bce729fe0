// The box-closing dice game's rule state: the nine boxes, the dice and the
// throw in play, with the rules over them. Nothing here draws, plays a sound
// or draws a random number; the dice screen (dice/dice_screen.h) does that
// and asks these rules what may happen.
#pragma once

#include <array>
#include <cstdint>

#include "board/board_places.h"

namespace pondlet {

// True when one, two, three or four distinct numbers of the increasing list
// `boxes` add up to `target`. Five distinct boxes add up to at least 15, more
// than any throw, so four is enough.
bool SomeSetMakes(const int* boxes, int n, int target);

struct DiceGame {
    // Boxes are numbered 1 to 9; entry 0 is unused.
    std::array<int32_t, 10> BoxLeft = std::to_array(board::kBoxLeft);  // left edge of each box on the board
    std::array<bool, 10> BoxClosed = {};
    std::array<bool, 10> BoxPending = {};  // shut during the throw in play: may still be opened again
    bool DiceThrown = false;               // the dice lie on the table, their throw not used up
    bool NoMoveLeft = false;               // the last no-move test found no move
    int32_t Die1 = 1, Die2 = 1;
    int32_t LandedThrows = 0;  // throws of this game whose dice went back: picks where the next lands

    // A fresh game: every box open, the dice in the cup.
    void Reset();
    // New faces from two random numbers, the first for Die1.
    void Roll(int random1, int random2);

    int32_t DiceScore() const;  // sum of the open boxes
    int32_t ThrowSum() const { return Die1 + Die2; }
    int32_t PendingSum() const;  // sum of the boxes shut during this throw
    bool AllClosed() const;
    // The box whose area holds the board point, or 0.
    int32_t BoxAt(int32_t x, int32_t y) const;

    // Whether a click on box b opens it again (it was shut during this throw).
    bool MayReopen(int32_t b) const;
    // Whether box b may be shut now: it is open, fits in what is left of the
    // throw, and the rest of the throw can still be made from the other open boxes.
    bool MayClose(int32_t b) const;
    // Shuts box b as pending; true when this used the throw up, and then no box is pending.
    bool CloseBox(int32_t b);
    void ReopenBox(int32_t b);
    // The dice went back into the cup: the next throw lands elsewhere, and
    // with every box shut no further throw may start.
    void DiceReturned();
    // Sets NoMoveLeft: no box is pending and no set of open boxes makes the throw.
    bool CheckNoMove();

    // The message for the score at the end of a game.
    static const char* ResultMessage(int32_t score);
};

}  // namespace pondlet
