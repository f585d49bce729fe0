// Where everything lies on the two boards, in board pixels (0, 0 is the board
// picture's top left; the window shows the board at the board origin). The
// sizes of pictures come from the pictures themselves (resources/pictures.h).
#pragma once

#include "resources/pictures.h"
#include "board/board_rect.h"

namespace pondlet {

struct Point {
    int32_t X = 0;
    int32_t Y = 0;
};

constexpr int kBoardWidth = 632;
constexpr int kBoardHeight = 428;
static_assert(pictures::CardTable.Width == kBoardWidth && pictures::CardTable.Height == kBoardHeight);
static_assert(pictures::DiceTable.Width == kBoardWidth && pictures::DiceTable.Height == kBoardHeight);

namespace board {

// ===== The card table ========================================================

// The deck: its picture, its save-under and the area a click on it draws from.
constexpr Point kDeck{277, 282};
constexpr BoardRect kDeckArea{kDeck.X, kDeck.Y, 369, 324};
// The Go Fish label on the deck: on the stack, and lower on the last card.
constexpr Point kGoFishLabel{282, 285};
constexpr Point kGoFishLabelOnLastCard{277, 292};

// The card slots, 1 to 7 Purla's row and 8 to 14 the child's (entry 0 unused):
// the top left of the card. A stacked card's edges and the card's flight
// start in the band above it.
constexpr Point kTablePositions[15] = {{0, 0},     {35, 196},  {116, 196}, {197, 196}, {278, 196},
                                       {359, 196}, {440, 196}, {521, 196}, {1, 354},   {91, 354},
                                       {181, 354}, {271, 354}, {361, 354}, {451, 354}, {541, 354}};
constexpr int kCardBand = 21;
// A stack shows one card edge above the card for each further card (up to
// three): each edge the card's top rows, every next one this much higher.
constexpr int kStackEdgeStep = 7;
constexpr int kStackEdgeRows = 6;
static_assert(3 * kStackEdgeStep <= kCardBand, "a four-card stack's edges fit in the band");
// A slot's area with its band: the card's width, the band and the card's height.
constexpr int kPurlaSlotW = pictures::PurlaCard.Width, kPurlaSlotH = kCardBand + pictures::PurlaCard.Height;
constexpr int kPlayerSlotW = pictures::PlayerCard.Width, kPlayerSlotH = kCardBand + pictures::PlayerCard.Height;
// A card taken from the deck starts its flight from the deck's band.
constexpr Point kDeckFlightStart{kDeck.X, kDeck.Y - kCardBand};

// The book piles (a deck stack picture) and the labels that count the books on them.
constexpr Point kPlayerPile{10, 290}, kPurlaPile{540, 290};
constexpr Point kPlayerBooksLabel{15, 291}, kPurlaBooksLabel{545, 291};
// The centres of the digit badges that count the books, over the labels' outer dots.
constexpr Point kPlayerBooksBadge{22, 307}, kPurlaBooksBadge{622, 307};
// The board patches above the piles that are restored with them.
constexpr Point kPlayerPilePatch{31, 257}, kPurlaPilePatch{556, 257};
constexpr int kPilePatchW = 28, kPilePatchH = 29;

// The child's name plate: where the name starts and how wide it may be.
constexpr Point kName{117, 295};
constexpr int kNameRoom = 147;
// Purla's name plate: her name is centred in it.
constexpr Point kPurlaName{450, 295};
constexpr int kPurlaNameW = 88;

// Purla: the rectangles her face is animated in, her head, the leap.
constexpr Point kTalkFace{193, 102};
constexpr Point kTalkEyes{265, 75};
constexpr Point kMouth{287, 132};
constexpr Point kHead{194, 25};
constexpr Point kLeftEye{265, 83}, kRightEye{324, 83};
constexpr int kLeapX = 196, kLeapY = 1, kLeapW = 242, kLeapH = 274;
// The leap frames' places: frames 1 to 3, and frame 4 (leaning further left,
// and one row higher on the way up).
constexpr Point kLeapFrame{200, 1};
constexpr Point kLeapFrame4Up{196, 0}, kLeapFrame4Down{196, 1};

// The areas that react to the pointer and to clicks.
constexpr BoardRect kByeFish{76, 13, 137, 57};
constexpr BoardRect kHelpFish{16, 64, 77, 107};
constexpr BoardRect kPurlaHead{238, 39, 388, 145};
constexpr BoardRect kPlayerRow{1, 354, 637, 428};
// The child's slot bands: 91 pixels apart from x = 1, each 91 wide (the last
// reaches past the board), over the child's row.
constexpr int kSlotBandLeft = 1, kSlotBandStep = 91;

// ===== The dice table ========================================================

// The nine boxes: their left edges (entry 0 unused), the box area (the
// closed-box picture and one row below it) and the rolled-up shutter's strip.
constexpr int kBoxLeft[10] = {0, 51, 110, 170, 229, 288, 347, 407, 466, 525};
constexpr int kBoxTop = 33;
constexpr int kBoxWidth = pictures::BoxShutter.Width, kBoxHeight = pictures::BoxShutter.Height + 1;
constexpr int kBoxBottom = kBoxTop + kBoxHeight;  // the row below the area, inclusive for clicks
constexpr int kStripTop = 143;

// The dice pictures and their patches.
constexpr Point kCup{329, 247};
constexpr Point kFlight{399, 226};
constexpr Point kBounce{474, 184};
constexpr Point kLanded{477, 241};
// The landed dice lie a few pixels about their picture's place on the flat
// baize, throw by throw within a game of dice.
constexpr Point kLandedShifts[6] = {{0, 0}, {-5, 4}, {4, -4}, {-3, -5}, {5, 5}, {2, -2}};
// The firework and its black ground.
constexpr Point kFirework{432, 186};

// The score panel (the chalkboard's writing area) and the throw's total beside the landed dice.
constexpr int kPanelX = 37, kPanelY = 191, kPanelW = 248, kPanelH = 132;
constexpr int kTotalX = 552, kTotalY = 270, kTotalW = 54, kTotalH = 62;

// The areas that react to clicks; the cup's ring is a region of its own.
constexpr BoardRect kCupArea{300, 242, 408, 348};
constexpr BoardRect kDiceHelpFish{154, 347, 212, 392};
constexpr BoardRect kDiceGoFishFish{65, 347, 124, 391};
constexpr Point kCupRing[] = {{351, 242}, {359, 242}, {367, 243}, {369, 244}, {376, 246}, {385, 251}, {394, 258},
                              {399, 264}, {404, 271}, {407, 280}, {409, 290}, {410, 300}, {409, 311}, {404, 322},
                              {399, 331}, {391, 341}, {380, 348}, {367, 353}, {355, 355}, {341, 353}, {329, 348},
                              {321, 343}, {312, 335}, {306, 327}, {299, 313}, {297, 297}, {299, 286}, {303, 273},
                              {309, 263}, {319, 253}, {329, 247}, {339, 244}, {351, 242}};

// The top left corners of the 6 x 6 pips of each face, by place (0 the cup,
// where the dice stand upright; 1 the table, where they lie turned and the
// patterns tilt), die (0, 1) and face (0 for one pip to 5 for six): face f
// uses its first f + 1 corners.
constexpr Point kPips[2][2][6][6] = {
    {{{{352, 265}},
      {{343, 258}, {360, 273}},
      {{344, 259}, {352, 267}, {361, 275}},
      {{345, 260}, {345, 273}, {362, 260}, {362, 273}},
      {{345, 260}, {345, 273}, {353, 267}, {362, 260}, {362, 273}},
      {{342, 259}, {342, 267}, {342, 275}, {363, 259}, {363, 267}, {363, 275}}},
     {{{358, 319}},
      {{350, 312}, {368, 325}},
      {{349, 311}, {358, 319}, {366, 327}},
      {{350, 312}, {350, 325}, {367, 312}, {367, 325}},
      {{350, 312}, {350, 325}, {358, 319}, {367, 312}, {367, 325}},
      {{347, 311}, {347, 319}, {347, 327}, {368, 311}, {368, 319}, {368, 327}}}},
    {{{{512, 257}},
      {{505, 249}, {520, 267}},
      {{506, 247}, {512, 257}, {519, 269}},
      {{505, 249}, {523, 251}, {502, 264}, {520, 268}},
      {{505, 249}, {523, 251}, {512, 257}, {502, 264}, {520, 268}},
      {{505, 247}, {505, 256}, {501, 263}, {524, 251}, {522, 261}, {518, 269}}},
     {{{493, 323}},
      {{482, 316}, {503, 326}},
      {{483, 316}, {493, 323}, {502, 327}},
      {{483, 316}, {497, 311}, {487, 330}, {503, 328}},
      {{482, 317}, {498, 312}, {493, 323}, {487, 333}, {504, 329}},
      {{482, 317}, {498, 311}, {484, 325}, {500, 318}, {486, 334}, {503, 330}}}},
};
// Pip k (1 to face) of a face (1 to 6) of die 1 or 2 at place 1 (the cup) or
// 2 (the table).
constexpr Point PipPlace(int place, int die, int face, int k) { return kPips[place - 1][die - 1][face - 1][k - 1]; }

}  // namespace board

}  // namespace pondlet
