// Card movement: a card spins on the spot and then flies in twelve steps from
// one table position to another, restoring the screen under itself as it
// goes; the deal's flight from the deck and a book's flight to its pile.
// Where the cards are afterwards is the flow's to settle.
#include <cstdlib>

#include "cards/card_table_view.h"
#include "board/board_places.h"
#include "board/delays.h"

namespace pondlet {

namespace {
constexpr int kDeckStartX = board::kDeckFlightStart.X, kDeckStartY = board::kDeckFlightStart.Y;
constexpr int kBand = board::kCardBand;
constexpr int kSpinW = 70, kSpinH = 100;
constexpr int kFrameMs = 25;
// Flight ends beside the table positions 1..14: the book piles, and the deck
// as a starting point (any place outside 1..14 starts from it).
constexpr int32_t kPlayerPile = 15, kPurlaPile = 16, kFromDeck = 15;

const char* const kWhizzSounds[6] = {"whizz.wav",  "whizz2.wav", "whizz3.wav",
                                     "whizz4.wav", "whizz5.wav", "whizz6.wav"};

// The card turning on the spot, six frames and their masks.
constexpr PictureId kSpinFrames[6] = {pictures::SpinFrame1, pictures::SpinFrame2, pictures::SpinFrame3,
                                      pictures::SpinFrame4, pictures::SpinFrame5, pictures::SpinFrame6};
constexpr PictureId kSpinMasks[6] = {pictures::SpinFrame1Mask, pictures::SpinFrame2Mask, pictures::SpinFrame3Mask,
                                     pictures::SpinFrame4Mask, pictures::SpinFrame5Mask, pictures::SpinFrame6Mask};

int StepTowards(int from, int to, int step) { return to > from ? step : (to < from ? -step : 0); }
}  // namespace

void CardTableView::MoveCard(int32_t from, int32_t to) {
    if (to < 1 || to > 16) return;
    const bool fromSlot = from >= 1 && from <= 14;
    const Point start = fromSlot ? Point{TablePositions[from].X, TablePositions[from].Y - kBand}
                                 : Point{kDeckStartX, kDeckStartY};
    Point target;
    if (to <= 14) target = {TablePositions[to].X, TablePositions[to].Y - kBand};
    else if (to == 15) target = board::kPlayerPile;
    else target = board::kPurlaPile;

    int stepX, stepY;
    if (fromSlot) {
        stepX = std::abs(start.X - target.X) / 12;
        stepY = std::abs(start.Y - target.Y) / 12;
    } else {
        // From the deck the steps are measured from the target's own table
        // position, not from its stacking band.
        const Point place = to <= 14 ? TablePositions[to] : target;
        stepX = std::abs(kDeckStartX - place.X) / 12;
        stepY = std::abs(board::kDeck.Y + kBand - place.Y) / 12;
    }
    stepX = StepTowards(start.X, target.X, stepX);
    stepY = StepTowards(start.Y, target.Y, stepY);

    Surface& screen = ScreenDC();
    const int ox = BoardOriginX, oy = BoardOriginY;
    Surface scratch = OffScreen(100, 100);
    BitBlt(scratch, 0, 0, kSpinW, kSpinH, screen, start.X + ox, start.Y + oy);

    PlayLoadedSound("rotate.wav");
    for (int turn = 0; turn < 3; ++turn) {
        for (int n = 1; n <= 6; ++n) {
            BitBlt(screen, start.X + ox, start.Y + oy, kSpinW, kSpinH, scratch, 0, 0);
            const Surface& frame = Bitmaps[kSpinFrames[n - 1]];
            const Surface& mask = Bitmaps[kSpinMasks[n - 1]];
            MaskedToBoard(mask, frame, start.X + (kSpinW - frame.Width) / 2,
                          start.Y + (kSpinH - frame.Height) / 2, frame.Width, frame.Height);
            DelayMs(P, kFrameMs);
        }
    }
    BitBlt(screen, start.X + ox, start.Y + oy, kSpinW, kSpinH, scratch, 0, 0);
    P.StopSound();
    PlayLoadedSound(kWhizzSounds[P.Rand() % 6]);

    // The flying picture: Purla's card back, the player's blank face, or the stack.
    PictureId flying = pictures::DeckStack;
    const Surface* mask = nullptr;
    if (to <= 7) {
        flying = pictures::PurlaCard;
        mask = &Bitmaps[pictures::PurlaCardMask];
    } else if (to <= 14) {
        flying = pictures::PlayerCard;
        mask = &Bitmaps[pictures::PlayerCardMask];
    }
    const Surface* picture = &Bitmaps[flying];
    const int w = flying.Width, h = flying.Height;
    Point at = start;
    for (int step = 1; step <= 12; ++step) {
        at.X += stepX;
        at.Y += stepY;
        BitBlt(scratch, 0, 0, w, h, screen, at.X + ox, at.Y + oy);
        if (mask) MaskedToBoard(*mask, *picture, at.X, at.Y, w, h);
        else BlitToBoard(*picture, at.X, at.Y, w, h);
        DelayMs(P, kFrameMs);
        BitBlt(screen, at.X + ox, at.Y + oy, w, h, scratch, 0, 0);
    }
    P.StopSound();
}

void CardTableView::AnimateDeal(Side side, int32_t slot) {
    if (slot < 1 || slot > 7) return;
    MoveCard(kFromDeck, TablePosition(side, slot));
}

void CardTableView::CollectBook(Side side, int32_t slot) {
    if (slot < 1 || slot > 7) return;
    EraseCard(side, slot);
    DelayMs(P, 100);
    MoveCard(TablePosition(side, slot), side == Side::Player ? kPlayerPile : kPurlaPile);
}

}  // namespace pondlet
