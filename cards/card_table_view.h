// The card table's presentation: the deck and its Go Fish label, the book
// piles, both hands and the two names, drawn from the rule state (the deck
// and the hands, read through const references), and the cards' flights.
// It owns the board pictures it draws from and restores with (the board, its
// clean copy, the save-unders of the slots and the deck), the table positions
// and the smaller name fonts. It never changes the rule state: what a drawing
// leads to in the game (a book laid down, a slot removed) is the flow's.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "cards/deck.h"
#include "cards/hand.h"
#include "cards/child_settings.h"
#include "board/board_places.h"
#include "pictures/picture_set.h"
#include "platform/platform.h"
#include "sound/sound_bank.h"
#include "pictures/surface.h"

namespace pondlet {

class CardTableView {
public:
    // What the table draws with, lent by its owner: the board origin and the
    // text font are read at each drawing, as the window sets them later; the
    // child's name is read from the set-up record.
    CardTableView(Platform& p, const PictureSet& pictures, const SoundBank& sounds, const Deck& deck,
                  const Hand& playerHand, const Hand& purlaHand, const int32_t& originX, const int32_t& originY,
                  const FontHandle& textFont, const ChildSettings& child);
    CardTableView(const CardTableView&) = delete;
    CardTableView& operator=(const CardTableView&) = delete;

    Surface BoardBitmap, CleanBoardBitmap;   // pictures::CardTable, two copies
    std::array<Surface, 15> SlotSaveBitmap;  // 1..14, pictures::SlotSave storage 90x95
    Surface DeckSaveBitmap;                  // pictures::DeckStack storage
    std::array<Point, 17> TablePositions;
    // The name font at each smaller size tried when a name is wider than its plate.
    std::vector<std::pair<int, FontHandle>> NameFonts;

    // The whole board picture at the board's place.
    void DrawBoard();
    // The board under the card slots and the deck, as just drawn bare, kept
    // for the flights and erasures to restore from.
    void SaveUnders();
    // The board as the screen shows it now (empty with drawing off).
    Surface BoardSnapshot();

    void MoveCard(int32_t from, int32_t to);
    void AnimateDeal(Side side, int32_t slot);
    void CollectBook(Side side, int32_t slot);  // the flight of a book to its pile
    void EraseCard(Side side, int32_t slot);    // the table's background over a slot's cards
    void DrawDeck();
    void DrawGoFishLabel();
    void DrawBookPiles();
    void DrawPurlaHand(bool restoreBackground);
    void DrawPlayerHand();
    void DrawHand(Side side);  // the child's hand, or Purla's with background restore
    // The cards of a hand's slot at its table position on a surface whose
    // board origin is (originX, originY): one card and an edge for each further card.
    void DrawCardStack(Surface& dst, int originX, int originY, Side side, int32_t slot);
    void DrawNames();
    FontHandle NameFont(int cellHeight);
    // The count of a book pile as a digit in a small disc centred at the board point.
    void DrawCountBadge(int cx, int cy, int32_t count);
    // Copies a rectangle of the clean board to the screen at the same board place.
    void RestoreBoard(int x, int y, int w, int h);
    // Copies a whole bitmap (or a part) to the screen at a board place.
    void BlitToBoard(const Surface& src, int x, int y, int w = -1, int h = -1, int sx = 0, int sy = 0);
    void MaskedToBoard(const Surface& mask, const Surface& picture, int x, int y, int w = -1, int h = -1);

private:
    Platform& P;
    const PictureSet& Bitmaps;
    const SoundBank& Sounds;
    const Deck& CardDeck;
    const Hand& PlayerHand;
    const Hand& PurlaHand;
    const int32_t& BoardOriginX;
    const int32_t& BoardOriginY;
    const FontHandle& TextFont;
    const ChildSettings& Child;

    const Hand& HandOf(Side side) const { return side == Side::Player ? PlayerHand : PurlaHand; }
    Surface& ScreenDC() { return P.Screen(); }
    // A w x h surface to compose on off screen; empty with drawing off.
    Surface OffScreen(int w, int h) const { return P.Draws() ? Surface(w, h) : Surface(); }
    void PlayLoadedSound(const char* name) { P.PlaySound(Sounds.HandleOf(name), false); }
};

}  // namespace pondlet
