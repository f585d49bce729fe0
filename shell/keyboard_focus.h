// The keyboard's focus: which target of the board the keys act on, the order
// the keys walk the targets in, and the ring that shows it.
//
// The card table's targets, in order: the child's cards from left to right,
// the deck, Purla's head, the Help fish and the Bye fish. The dice table's:
// the cup, boxes 1 to 9, the Go Fish fish and the Help fish. A key that acts
// on a target does what a click at the target's click point does.
//
// The ring is drawn straight onto the window's framebuffer between two
// handlers only: the window takes it off (puts back the pixels it covered)
// before any event is handled and puts it on again after, so that no
// picture the game saves from the screen (a flight's save-unders, Purla's
// head, the dice table's patches) ever holds it. Nobody sees it until a key
// is pressed; a mouse move or a touch hides it again.
#pragma once

#include <cstdint>
#include <vector>

#include "cards/hand.h"
#include "board/board_places.h"
#include "platform/platform.h"
#include "pictures/surface.h"

namespace pondlet {

enum class FocusKind { Card, Deck, PurlaHead, HelpFish, ByeFish, Cup, Box, GoFishFish, DiceHelpFish };

struct FocusStop {
    FocusKind Kind = FocusKind::Card;
    int32_t Index = 0;  // the hand's slot 1..7 of a card, the number 1..9 of a box
    bool operator==(const FocusStop&) const = default;
};

// The ring around a target: its box on the board and the roundness of its corners.
struct RingShape {
    int X = 0, Y = 0, W = 0, H = 0;
    int Radius = 0;
};

// The ring's colours: a bright band between two dark lines, so that one of
// them stands out at least 3:1 against any colour under the ring.
constexpr Color kRingBright = Rgb(255, 226, 64);
constexpr Color kRingDark = Rgb(58, 30, 14);
// Across the ring, from outside in: a dark line, the bright band, a dark line.
constexpr int kRingDarkWidth = 2, kRingBrightWidth = 3;
constexpr int kRingThickness = 2 * kRingDarkWidth + kRingBrightWidth;

class KeyboardFocus {
public:
    KeyboardFocus(Platform& p, const int32_t& originX, const int32_t& originY);

    // The targets of each screen, in the keys' order. The card table's cards
    // are the slots of the child's hand that hold cards, left to right.
    static std::vector<FocusStop> CardTableStops(const Hand& childHand);
    static std::vector<FocusStop> DiceTableStops();
    // Where a click on the target lands (board coordinates).
    static Point ClickPoint(FocusStop stop);
    static RingShape RingOf(FocusStop stop);
    // Draws the ring on a surface whose board origin is (originX, originY).
    static void DrawRing(Surface& dst, int originX, int originY, const RingShape& ring);

    FocusStop Stop;         // where the focus stands
    bool Shown = false;     // keys are in use: the ring is wanted between handlers
    bool DiceScreen = false;  // the screen the stop belongs to

    // Moves the stop by steps through the stops (wrapping). A stop that is no
    // longer among them first goes to the nearest one (see Settle).
    void Step(int by, const std::vector<FocusStop>& stops);
    // Notes the card the focus stands on before an action, so that Settle
    // can follow it when the hand is laid out anew.
    void Remember(const Hand& childHand);
    // Makes the stop one of the screen's: the first stop when the screen
    // changed; on the card table a card that has left the hand gives way to
    // the nearest card, or to the deck when the hand is empty.
    void Settle(bool diceScreen, const Hand& childHand);

    // The ring on the screen: put on at the stop, and taken off by putting
    // back the pixels it covered. Both do nothing when there is nothing to do.
    void PutOn();
    void TakeOff();
    bool OnScreen() const { return OnScreen_; }

private:
    Platform& P;
    const int32_t& BoardOriginX;
    const int32_t& BoardOriginY;
    bool OnScreen_ = false;
    FocusStop RememberedStop_;
    int32_t RememberedProblem_ = 0;
    Surface Under_;   // the framebuffer's pixels under the ring
    int UnderX_ = 0, UnderY_ = 0;
    Size ScreenAt_;   // the framebuffer's size when they were taken
};

}  // namespace pondlet
