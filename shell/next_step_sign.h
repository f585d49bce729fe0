// The sign of what to do next: a bright arrow in the game's style that points
// at the place the child must click when nothing else on the table says so,
// the deck when he must fish, his cards when he may ask, the cup before a
// throw and the boxes while a throw is open. It comes after a pause without a
// click, so a child who knows the game never sees it, bobs gently while it
// is up, never covers a card's face, and goes at the next click. It draws no
// random number, plays no sound and waits for nothing; its timer is its own.
#pragma once

#include <cstdint>

#include "cards/card_turn.h"
#include "cards/deck.h"
#include "cards/hand.h"
#include "dice/dice_game.h"
#include "board/board_rect.h"
#include "pictures/surface.h"

namespace pondlet {

// PlayerCards points down at his cards, PlayerCardsLeft down and to the left
// when they all lie left of the sign.
enum class SignPlace { None, Deck, PlayerCards, PlayerCardsLeft, Cup, Boxes };

// The sign's timer: the pause before it comes, then the steps of its bobbing
// (timers 1 to 3 are the blink, the idle call and the long press).
constexpr int kSignTimer = 5;
constexpr uint32_t kSignPauseMs = 3000;
constexpr uint32_t kSignBobMs = 450;

// The sign a card table asks for: the deck while the child must draw, his
// cards while he may ask; none while Purla waits for his answer (her request
// stands in the bubble) or outside a game.
SignPlace CardSign(const CardTurn& turn, const Hand& playerHand, const Deck& deck);
// The sign a dice table asks for: the cup before a throw, the boxes while one is open.
SignPlace DiceSign(const DiceGame& game);

// The board area a sign covers in either step of its bobbing.
BoardRect SignArea(SignPlace place);

// The piece of board the sign covers (SignArea's size), with the sign drawn
// over the given board picture in bobbing step 0 or 1.
Surface SignPiece(const Surface& board, SignPlace place, int step);

}  // namespace pondlet
