// The dice game's rules over its plain state.
#include "dice/dice_game.h"

#include "board/board_rect.h"

namespace pondlet {

// Single boxes first, then pairs, triples and quadruples, each in increasing order.
bool SomeSetMakes(const int* boxes, int n, int target) {
    for (int i = 0; i < n; ++i)
        if (boxes[i] == target) return true;
    // Starting j after i keeps a box from being paired with itself: box 1 alone does not make 2.
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (boxes[i] + boxes[j] == target) return true;
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            for (int k = j + 1; k < n; ++k)
                if (boxes[i] + boxes[j] + boxes[k] == target) return true;
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            for (int k = j + 1; k < n; ++k)
                for (int l = k + 1; l < n; ++l)
                    if (boxes[i] + boxes[j] + boxes[k] + boxes[l] == target) return true;
    return false;
}

// The faces are left alone: with DiceThrown false, the screen's next drawing rolls new ones for
// the cup.
void DiceGame::Reset() {
    DiceThrown = false;
    NoMoveLeft = false;
    LandedThrows = 0;
    BoxClosed.fill(false);
    BoxPending.fill(false);
}

// Both numbers must be non-negative: 17 gives 17 % 6 + 1 = 6, but -1 would give face 0.
void DiceGame::Roll(int random1, int random2) {
    Die1 = random1 % 6 + 1;
    Die2 = random2 % 6 + 1;
}

// Pending boxes are also marked closed, so the score drops as soon as a box is shut and rises
// again if it is reopened.
int32_t DiceGame::DiceScore() const {
    int32_t score = 0;
    for (int i = 1; i <= 9; ++i)
        if (!BoxClosed[i]) score += i;
    return score;
}

int32_t DiceGame::PendingSum() const {
    int32_t sum = 0;
    for (int i = 1; i <= 9; ++i)
        if (BoxPending[i]) sum += i;
    return sum;
}

bool DiceGame::AllClosed() const {
    for (int i = 1; i <= 9; ++i)
        if (!BoxClosed[i]) return false;
    return true;
}

int32_t DiceGame::BoxAt(int32_t x, int32_t y) const {
    // The boxes do not overlap, so at most one holds the point.
    for (int i = 1; i <= 9; ++i) {
        const BoardRect box{BoxLeft[i], board::kBoxTop, BoxLeft[i] + board::kBoxWidth, board::kBoxBottom};
        if (box.Contains(x, y)) return i;
    }
    return 0;
}

bool DiceGame::MayReopen(int32_t b) const { return b >= 1 && b <= 9 && BoxPending[b]; }

bool DiceGame::MayClose(int32_t b) const {
    if (b < 1 || b > 9 || BoxPending[b]) return false;
    const int32_t throwSum = ThrowSum(), pendingSum = PendingSum();
    const int32_t left = throwSum - pendingSum;
    // This test keeps left - b from going negative below. With a throw of 8 and box 5 pending, 3
    // is left, so box 4 is refused.
    if (pendingSum == throwSum || left < b || BoxClosed[b]) return false;
    if (b == left) return true;
    // The rest of the throw must still be makeable from the other open boxes.
    int open[9];
    int n = 0;
    // Box b is left out because it can be used only once: for a throw of 8, box 4 leaves 4, which
    // must come from 1 + 3.
    for (int i = 1; i <= 9; ++i)
        if (!BoxClosed[i] && i != b) open[n++] = i;
    return SomeSetMakes(open, n, left - b);
}

bool DiceGame::CloseBox(int32_t b) {
    // Taken before b is marked pending, or b would be counted twice.
    const bool usesUp = PendingSum() + b == ThrowSum();
    BoxClosed[b] = true;
    BoxPending[b] = true;
    // Clearing the pending marks makes these boxes' closing final, as MayReopen then refuses them.
    if (usesUp) BoxPending.fill(false);
    return usesUp;
}

// Does no check itself, so ask MayReopen first; otherwise a box closed by an earlier throw would
// open too.
void DiceGame::ReopenBox(int32_t b) {
    BoxClosed[b] = false;
    BoxPending[b] = false;
}

void DiceGame::DiceReturned() {
    ++LandedThrows;
    // Call this after CloseBox. Leaving DiceThrown true when all are shut stops ThrowDice from
    // starting another throw.
    DiceThrown = AllClosed();
}

bool DiceGame::CheckNoMove() {
    bool pending = false;
    int open[9];
    int n = 0;
    for (int i = 1; i <= 9; ++i) {
        pending = pending || BoxPending[i];
        if (!BoxClosed[i]) open[n++] = i;
    }
    // A pending box counts as a move because it can be reopened. With box 2 shut earlier and
    // nothing pending, a throw of 2 has no move.
    NoMoveLeft = !(pending || SomeSetMakes(open, n, ThrowSum()));
    return NoMoveLeft;
}

// The limits are inclusive and tested upwards: 15 is still "FANTASTIC!", 16 is "WAY TO GO!".
const char* DiceGame::ResultMessage(int32_t score) {
    if (score <= 0) return "YOU CLOSED THEM ALL!";
    if (score <= 15) return "FANTASTIC!";
    if (score <= 30) return "WAY TO GO!";
    return "Better luck next time!";
}

}  // namespace pondlet
