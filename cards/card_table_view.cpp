// Drawing the card table: the board, the deck and its Go Fish label, the book
// piles with their count labels, both hands and the two names. Everything is
// drawn at board coordinates shifted by the board origin, straight onto the window.
#include "cards/card_table_view.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "cards/problem_text.h"
#include "board/board_places.h"
#include "platform/text_encoding.h"

namespace pondlet {

namespace {
constexpr Color kTextColor = Rgb(34, 53, 72);
constexpr int kDeckX = board::kDeck.X, kDeckY = board::kDeck.Y, kDeckW = pictures::DeckStack.Width,
              kDeckH = pictures::DeckStack.Height;
constexpr int kBand = board::kCardBand;  // the stacking band above a card
// The count labels of a book pile: one book to seven.
constexpr PictureId kBookCounts[7] = {pictures::Books1, pictures::Books2, pictures::Books3, pictures::Books4,
                                      pictures::Books5, pictures::Books6, pictures::Books7};

// A side's cards: the child's blank faces, Purla's backs.
struct CardLook {
    PictureId Picture, Mask;
};
constexpr CardLook kPlayerCard{pictures::PlayerCard, pictures::PlayerCardMask};
constexpr CardLook kPurlaCard{pictures::PurlaCard, pictures::PurlaCardMask};
constexpr const CardLook& LookOf(Side side) { return side == Side::Player ? kPlayerCard : kPurlaCard; }
// The child's name plate: where the name starts and how wide it may be.
constexpr int kNameX = board::kName.X, kNameY = board::kName.Y, kNameRoom = board::kNameRoom;
// The largest and smallest cell heights tried for the child's name. From 25 up NameFont hands out
// TextFont itself, so only 13 to 24 create fonts of their own.
constexpr int kNameCell = 25, kSmallestNameCell = 13;
}  // namespace

// Apart from the board positions copied below, the constructor only binds references, so the deck,
// the hands, the origin, the font and the child's record must all outlive the view.
CardTableView::CardTableView(Platform& p, const PictureSet& pictures, const SoundBank& sounds, const Deck& deck,
                             const Hand& playerHand, const Hand& purlaHand, const int32_t& originX,
                             const int32_t& originY, const FontHandle& textFont, const ChildSettings& child)
    : P(p),
      Bitmaps(pictures),
      Sounds(sounds),
      CardDeck(deck),
      PlayerHand(playerHand),
      PurlaHand(purlaHand),
      BoardOriginX(originX),
      BoardOriginY(originY),
      TextFont(textFont),
      Child(child) {
    // Fills entries 0 to 14 only. MoveCard also accepts 15 and 16 as places, but takes those pile
    // positions from the board constants and does not look them up here.
    for (int i = 0; i < 15; ++i) TablePositions[i] = board::kTablePositions[i];
}

void CardTableView::DrawBoard() {
    BitBlt(ScreenDC(), BoardOriginX, BoardOriginY, kBoardWidth, kBoardHeight, BoardBitmap, 0, 0);
}

// Must run while the slots and the deck's place are bare, because EraseCard and DrawDeck later put
// these pixels back as the empty table. Each slot's copy starts kCardBand above the card, so that
// the edges of a stack can be erased along with it.
void CardTableView::SaveUnders() {
    Surface& screen = ScreenDC();
    for (int i = 1; i <= 14; ++i) {
        const int w = i <= 7 ? board::kPurlaSlotW : board::kPlayerSlotW;
        const int h = i <= 7 ? board::kPurlaSlotH : board::kPlayerSlotH;
        BitBlt(SlotSaveBitmap[i], 0, 0, w, h, screen, TablePositions[i].X + BoardOriginX,
               TablePositions[i].Y - board::kCardBand + BoardOriginY);
    }
    BitBlt(DeckSaveBitmap, 0, 0, pictures::DeckStack.Width, pictures::DeckStack.Height, screen,
           board::kDeck.X + BoardOriginX, board::kDeck.Y + BoardOriginY);
}

Surface CardTableView::BoardSnapshot() {
    Surface snapshot = OffScreen(kBoardWidth, kBoardHeight);
    BitBlt(snapshot, 0, 0, kBoardWidth, kBoardHeight, ScreenDC(), BoardOriginX, BoardOriginY);
    return snapshot;
}

void CardTableView::RestoreBoard(int x, int y, int w, int h) {
    // Only the destination is shifted by the origin; the clean bitmap is itself laid out in board
    // coordinates.
    BitBlt(ScreenDC(), x + BoardOriginX, y + BoardOriginY, w, h, CleanBoardBitmap, x, y);
}

// A negative w or h takes the full size of the source. The default does not subtract sx or sy, so
// a copy that starts inside the source needs its own w and h.
void CardTableView::BlitToBoard(const Surface& src, int x, int y, int w, int h, int sx, int sy) {
    if (w < 0) w = src.Width;
    if (h < 0) h = src.Height;
    BitBlt(ScreenDC(), x + BoardOriginX, y + BoardOriginY, w, h, src, sx, sy);
}

void CardTableView::MaskedToBoard(const Surface& mask, const Surface& picture, int x, int y, int w,
                                   int h) {
    if (w < 0) w = picture.Width;
    if (h < 0) h = picture.Height;
    DrawMasked(ScreenDC(), x + BoardOriginX, y + BoardOriginY, w, h, mask, picture);
}

// All three states write the same kDeckW by kDeckH rectangle, so each replaces the one before: the
// stack while two or more cards remain, the single card when one is left, and the saved background
// when the deck is empty.
void CardTableView::DrawDeck() {
    if (CardDeck.CardsDrawn < kDeckSize - 1) BlitToBoard(Bitmaps[pictures::DeckStack], kDeckX, kDeckY, kDeckW, kDeckH);
    else if (CardDeck.CardsDrawn == kDeckSize - 1) BlitToBoard(Bitmaps[pictures::DeckLastCard], kDeckX, kDeckY, kDeckW, kDeckH);
    else BlitToBoard(DeckSaveBitmap, kDeckX, kDeckY, kDeckW, kDeckH);
}

// Has its own place for the last card and draws nothing once the deck is empty. It does not remove
// an earlier label.
void CardTableView::DrawGoFishLabel() {
    if (CardDeck.CardsDrawn < kDeckSize - 1) BlitToBoard(Bitmaps[pictures::GoFishLabel], board::kGoFishLabel.X, board::kGoFishLabel.Y);
    else if (CardDeck.CardsDrawn == kDeckSize - 1)
        BlitToBoard(Bitmaps[pictures::GoFishLabel], board::kGoFishLabelOnLastCard.X, board::kGoFishLabelOnLastCard.Y);
}

void CardTableView::DrawBookPiles() {
    using namespace board;
    if (PlayerHand.PileShown) BlitToBoard(Bitmaps[pictures::DeckStack], kPlayerPile.X, kPlayerPile.Y);
    if (PurlaHand.PileShown) BlitToBoard(Bitmaps[pictures::DeckStack], kPurlaPile.X, kPurlaPile.Y);
    // The patches are wiped even when a side has no books, so an old count disappears. This has to
    // come before the labels and badges, which are drawn afresh on top.
    RestoreBoard(kPlayerPilePatch.X, kPlayerPilePatch.Y, kPilePatchW, kPilePatchH);
    RestoreBoard(kPurlaPilePatch.X, kPurlaPilePatch.Y, kPilePatchW, kPilePatchH);
    // The range check keeps the index inside the seven pictures: 3 books use entry 2, the picture
    // Books3. A count of 0 or above 7 gets neither label nor badge.
    if (PlayerHand.Books >= 1 && PlayerHand.Books <= 7) {
        BlitToBoard(Bitmaps[kBookCounts[PlayerHand.Books - 1]], kPlayerBooksLabel.X, kPlayerBooksLabel.Y);
        DrawCountBadge(kPlayerBooksBadge.X, kPlayerBooksBadge.Y, PlayerHand.Books);
    }
    if (PurlaHand.Books >= 1 && PurlaHand.Books <= 7) {
        BlitToBoard(Bitmaps[kBookCounts[PurlaHand.Books - 1]], kPurlaBooksLabel.X, kPurlaBooksLabel.Y);
        DrawCountBadge(kPurlaBooksBadge.X, kPurlaBooksBadge.Y, PurlaHand.Books);
    }
}

namespace {
constexpr int kBadgeCell = 17;
}  // namespace

void CardTableView::DrawCountBadge(int cx, int cy, int32_t count) {
    // A small cream disc in the plates' brown outline with the count as a
    // digit in the names' ink, over the label's outer end: the word in
    // script is not yet read by every child, the digit is.
    constexpr Color kDisc = Rgb(255, 248, 230), kRing = Rgb(92, 52, 28), kInk = Rgb(34, 53, 72);
    constexpr double kRadius = 8.5, kRingWidth = 2;
    Surface& screen = ScreenDC();
    const int ox = BoardOriginX, oy = BoardOriginY;
    for (int y = cy - 10; y <= cy + 10; ++y)
        for (int x = cx - 10; x <= cx + 10; ++x) {
            // Passes over pixels outside the surface before At is called on them. Across, the
            // badge is also held to the board's width.
            if (!screen.Contains(x + ox, y + oy) || x < 0 || x >= kBoardWidth) continue;
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            const double d = std::sqrt(dx * dx + dy * dy) - kRadius;  // negative inside
            if (d >= 0.5) continue;
            // The pixel is read as the background and then overwritten, so the soft rim blends
            // with what is already there. A second badge on the same spot would thicken the rim
            // unless the label is redrawn first, as DrawBookPiles does.
            uint32_t& out = screen.At(x + ox, y + oy);
            auto mix = [](Color a, Color b, double t) {
                t = std::clamp(t, 0.0, 1.0);
                auto ch = [t](int p, int q) { return static_cast<int>(std::lround(p + (q - p) * t)); };
                return Rgb(ch(RedOf(a), RedOf(b)), ch(GreenOf(a), GreenOf(b)), ch(BlueOf(a), BlueOf(b)));
            };
            // Two blends, each one pixel wide, shape the badge. Measured from the centre, the disc
            // is solid to 6, turns into the ring by 7, the ring is solid to 8 and fades into the
            // background by 9.
            Color c = mix(kRing, out, d + 0.5);
            c = mix(kDisc, c, d + kRingWidth + 0.5);
            out = c;
        }
    // The pixels were written directly through At, so the changed square is reported here: 10 + 1
    // + 10 = 21 each way.
    screen.MarkDirty(cx - 10 + ox, cy - 10 + oy, 21, 21);
    const FontHandle font = NameFont(kBadgeCell);
    const std::string digit = std::to_string(count);
    const Size size = P.MeasureText(font, digit);
    P.DrawText(screen, font, cx - size.Width / 2 + ox, cy - size.Height / 2 + oy, digit, kInk);
}

// Draws the full card even for a count of 0, so callers skip empty slots first. A count of 3 adds
// two edges, one and two steps up; from 4 cards on there are three edges and the stack grows no
// higher.
void CardTableView::DrawCardStack(Surface& dst, int originX, int originY, Side side, int32_t slot) {
    const CardLook& look = LookOf(side);
    const int count = HandOf(side)[slot].Count;
    const Point& at = TablePositions[TablePosition(side, slot)];
    const Surface& picture = Bitmaps[look.Picture];
    const Surface& mask = Bitmaps[look.Mask];
    DrawMasked(dst, at.X + originX, at.Y + originY, look.Picture.Width, look.Picture.Height, mask, picture);
    // One card edge per extra card, each a step higher.
    for (int extra = 1; extra < count && extra <= 3; ++extra)
        DrawMasked(dst, at.X + originX, at.Y - board::kStackEdgeStep * extra + originY, look.Picture.Width,
                   board::kStackEdgeRows, mask, picture);
}

// Changes only the screen, not the hand. CollectBook calls it before MoveCard, which copies the
// screen at the starting place and puts it back after the spin; a card still showing there would
// reappear.
void CardTableView::EraseCard(Side side, int32_t slot) {
    const int32_t position = TablePosition(side, slot);
    const Point& at = TablePositions[position];
    const CardLook& look = LookOf(side);
    BlitToBoard(SlotSaveBitmap[position], at.X, at.Y - kBand, look.Picture.Width, look.Picture.Height + kBand);
}

void CardTableView::DrawHand(Side side) {
    if (side == Side::Player) DrawPlayerHand();
    else DrawPurlaHand(true);
}

// Without restoreBackground, empty slots are left untouched and old stack edges stay, which suits
// only a table already bare at those places.
void CardTableView::DrawPurlaHand(bool restoreBackground) {
    for (int s = 1; s <= 7; ++s) {
        const Point& at = TablePositions[s];
        if (PurlaHand[s].Count <= 0) {
            if (restoreBackground) RestoreBoard(at.X, at.Y - kBand, kPurlaCard.Picture.Width, kPurlaCard.Picture.Height + kBand);
            continue;
        }
        // Clears just the band, since the card is drawn again below it. Otherwise a stack going
        // from 3 cards to 2 would keep its top edge.
        if (restoreBackground) RestoreBoard(at.X, at.Y - kBand, kPurlaCard.Picture.Width, kBand);
        DrawCardStack(ScreenDC(), BoardOriginX, BoardOriginY, Side::Purla, s);
    }
}

void CardTableView::DrawPlayerHand() {
    for (int s = 1; s <= 7; ++s) {
        // The child's slots follow Purla's seven in the table positions: slot 3 is position 10.
        const Point& at = TablePositions[s + 7];
        const HandSlot& slot = PlayerHand[s];
        if (slot.Count <= 0) {
            RestoreBoard(at.X, at.Y - kBand, kPlayerCard.Picture.Width, kPlayerCard.Picture.Height + kBand);
            continue;
        }
        RestoreBoard(at.X, at.Y - kBand, kPlayerCard.Picture.Width, kBand);
        DrawCardStack(ScreenDC(), BoardOriginX, BoardOriginY, Side::Player, s);
        // A slot whose problem number is outside 1 to 7 keeps a blank face, and Problems is not
        // indexed with it. The text goes on after the stack, which would otherwise cover it.
        if (slot.Problem >= 1 && slot.Problem <= 7) {
            const std::string text = CardFaceText(
                CardDeck.Problems[slot.Problem], [this](const std::string& t) { return P.MeasureText(TextFont, t).Width; });
            const int width = P.MeasureText(TextFont, text).Width;
            P.DrawText(ScreenDC(), TextFont, at.X + (kPlayerCard.Picture.Width - width) / 2 + BoardOriginX,
                       at.Y + 25 + BoardOriginY, text, kTextColor);
        }
    }
}

// Creates each smaller size once and keeps its handle, whatever CreateFont returned, so repeated
// paints do not create fonts again. The count badges share this list with the child's name.
FontHandle CardTableView::NameFont(int cellHeight) {
    if (cellHeight >= kNameCell) return TextFont;
    for (const auto& [cell, font] : NameFonts)
        if (cell == cellHeight) return font;
    const FontHandle font = P.CreateFont({"Times New Roman", cellHeight, 700, FontFamily::Roman});
    NameFonts.emplace_back(cellHeight, font);
    return font;
}

void CardTableView::DrawNames() {
    const std::string& name = Child.Name;
    // A name wider than its plate is written smaller, in the same font, until it fits.
    int cell = kNameCell;
    FontHandle font = TextFont;
    // Shrinks one step at a time until the name fits, stopping at 13 whether it fits or not, or at
    // a negative handle, which is never measured.
    while (cell > kSmallestNameCell && font >= 0 && P.MeasureText(font, name).Width > kNameRoom)
        font = NameFont(--cell);
    // Half the lost height is added to y to keep a smaller name centred in its line: at cell 19 it
    // moves down (25 - 19) / 2 = 3.
    P.DrawText(ScreenDC(), font, kNameX + BoardOriginX, kNameY + (kNameCell - cell) / 2 + BoardOriginY, name,
               kTextColor);
    const int width = P.MeasureText(TextFont, "Purla").Width;
    P.DrawText(ScreenDC(), TextFont, board::kPurlaName.X + (board::kPurlaNameW - width) / 2 + BoardOriginX,
               board::kPurlaName.Y + BoardOriginY, "Purla", kTextColor);
}

}  // namespace pondlet
