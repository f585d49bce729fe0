// Drawing the card table: the deck and its Go Fish label, the book piles with
// their count labels, both hands and the two names. Everything is drawn at
// board coordinates shifted by the board origin, straight onto the window.
#include <cstring>
#include <string>

#include "cards/problem_text.h"
#include "shell/pondlet_window.h"

namespace pondlet {

namespace {
constexpr Color kTextColor = Rgb(34, 53, 72);
constexpr int kDeckX = board::kDeck.X, kDeckY = board::kDeck.Y, kDeckW = pictures::DeckStack.Width,
              kDeckH = pictures::DeckStack.Height;
constexpr int kBand = board::kCardBand;  // the stacking band above a card
constexpr int kEdgeRows = 6;  // one card edge of a stack
// The count labels of a book pile: one book to seven.
constexpr PictureId kBookCounts[7] = {pictures::Books1, pictures::Books2, pictures::Books3, pictures::Books4,
                                      pictures::Books5, pictures::Books6, pictures::Books7};
// The child's name plate: where the name starts and how wide it may be.
constexpr int kNameX = board::kName.X, kNameY = board::kName.Y, kNameRoom = board::kNameRoom;
constexpr int kNameCell = 25, kSmallestNameCell = 13;
}  // namespace

void TPondletWindow::RestoreBoard(int x, int y, int w, int h) {
    BitBlt(ScreenDC(), x + BoardOriginX, y + BoardOriginY, w, h, CleanBoardBitmap, x, y);
}

void TPondletWindow::BlitToBoard(const Surface& src, int x, int y, int w, int h, int sx, int sy) {
    if (w < 0) w = src.Width;
    if (h < 0) h = src.Height;
    BitBlt(ScreenDC(), x + BoardOriginX, y + BoardOriginY, w, h, src, sx, sy);
}

void TPondletWindow::MaskedToBoard(const Surface& mask, const Surface& picture, int x, int y, int w,
                                   int h) {
    if (w < 0) w = picture.Width;
    if (h < 0) h = picture.Height;
    DrawMasked(ScreenDC(), x + BoardOriginX, y + BoardOriginY, w, h, mask, picture);
}

void TPondletWindow::DrawDeck() {
    if (CardsDrawn < 27) BlitToBoard(Bitmaps[pictures::DeckStack], kDeckX, kDeckY, kDeckW, kDeckH);
    else if (CardsDrawn == 27) BlitToBoard(Bitmaps[pictures::DeckLastCard], kDeckX, kDeckY, kDeckW, kDeckH);
    else BlitToBoard(DeckSaveBitmap, kDeckX, kDeckY, kDeckW, kDeckH);
}

void TPondletWindow::DrawGoFishLabel() {
    if (CardsDrawn < 27) BlitToBoard(Bitmaps[pictures::GoFishLabel], board::kGoFishLabel.X, board::kGoFishLabel.Y);
    else if (CardsDrawn == 27)
        BlitToBoard(Bitmaps[pictures::GoFishLabel], board::kGoFishLabelOnLastCard.X, board::kGoFishLabelOnLastCard.Y);
}

void TPondletWindow::DrawBookPiles() {
    using namespace board;
    if (PlayerPileShown) BlitToBoard(Bitmaps[pictures::DeckStack], kPlayerPile.X, kPlayerPile.Y);
    if (PurlaPileShown) BlitToBoard(Bitmaps[pictures::DeckStack], kPurlaPile.X, kPurlaPile.Y);
    RestoreBoard(kPlayerPilePatch.X, kPlayerPilePatch.Y, kPilePatchW, kPilePatchH);
    RestoreBoard(kPurlaPilePatch.X, kPurlaPilePatch.Y, kPilePatchW, kPilePatchH);
    if (PlayerBooks >= 1 && PlayerBooks <= 7)
        BlitToBoard(Bitmaps[kBookCounts[PlayerBooks - 1]], kPlayerBooksLabel.X, kPlayerBooksLabel.Y);
    if (PurlaBooks >= 1 && PurlaBooks <= 7)
        BlitToBoard(Bitmaps[kBookCounts[PurlaBooks - 1]], kPurlaBooksLabel.X, kPurlaBooksLabel.Y);
}

void TPondletWindow::DrawPurlaHand(int32_t restoreBackground) {
    const Surface& back = Bitmaps[pictures::PurlaCard];
    const Surface& mask = Bitmaps[pictures::PurlaCardMask];
    constexpr int kCardW = pictures::PurlaCard.Width, kCardH = pictures::PurlaCard.Height;
    for (int s = 1; s <= 7; ++s) {
        const Point& at = TablePositions[s];
        const int count = PurlaHand[s].Count;
        if (count <= 0) {
            if (restoreBackground) RestoreBoard(at.X, at.Y - kBand, kCardW, kBand + kCardH);
            continue;
        }
        if (restoreBackground) RestoreBoard(at.X, at.Y - kBand, kCardW, kBand);
        MaskedToBoard(mask, back, at.X, at.Y, kCardW, kCardH);
        // One card edge per extra card, each 7 pixels higher.
        for (int extra = 1; extra < count && extra <= 3; ++extra)
            MaskedToBoard(mask, back, at.X, at.Y - 7 * extra, kCardW, kEdgeRows);
    }
}

void TPondletWindow::DrawPlayerHand() {
    const Surface& face = Bitmaps[pictures::PlayerCard];
    const Surface& mask = Bitmaps[pictures::PlayerCardMask];
    constexpr int kCardW = pictures::PlayerCard.Width, kCardH = pictures::PlayerCard.Height;
    for (int s = 1; s <= 7; ++s) {
        const Point& at = TablePositions[s + 7];
        const HandSlot& slot = PlayerHand[s];
        if (slot.Count <= 0) {
            RestoreBoard(at.X, at.Y - kBand, kCardW, kBand + kCardH);
            continue;
        }
        RestoreBoard(at.X, at.Y - kBand, kCardW, kBand);
        MaskedToBoard(mask, face, at.X, at.Y, kCardW, kCardH);
        for (int extra = 1; extra < slot.Count && extra <= 3; ++extra)
            MaskedToBoard(mask, face, at.X, at.Y - 7 * extra, kCardW, kEdgeRows);
        if (slot.Problem >= 1 && slot.Problem <= 7) {
            const std::string text = CardFaceText(
                Problems[slot.Problem], [this](const std::string& t) { return P.MeasureText(TextFont, t).Width; });
            const int width = P.MeasureText(TextFont, text).Width;
            P.DrawText(ScreenDC(), TextFont, at.X + (kCardW - width) / 2 + BoardOriginX,
                       at.Y + 25 + BoardOriginY, text, kTextColor);
        }
    }
    if (DealBooksPending) {
        // Cleared first: laying a book down redraws this hand, and that
        // drawing must not run the checks a second time.
        DealBooksPending = 0;
        CheckBooks(1);
        CheckBooks(0);
        P.SetTimer(kBlinkTimer, kBlinkPeriodMs);
    }
}

FontHandle TPondletWindow::NameFont(int cellHeight) {
    if (cellHeight >= kNameCell) return TextFont;
    for (const auto& [cell, font] : NameFonts)
        if (cell == cellHeight) return font;
    const FontHandle font = P.CreateFont({"Times New Roman", cellHeight, 700, FontFamily::Roman});
    NameFonts.emplace_back(cellHeight, font);
    return font;
}

void TPondletWindow::DrawNames() {
    const size_t len = strnlen(PlayerSetup.PlayerName, sizeof PlayerSetup.PlayerName);
    const std::string name = Cp1252ToUtf8(std::string_view(PlayerSetup.PlayerName, len));
    // A name wider than its plate is written smaller, in the same font, until it fits.
    int cell = kNameCell;
    FontHandle font = TextFont;
    while (cell > kSmallestNameCell && font >= 0 && P.MeasureText(font, name).Width > kNameRoom)
        font = NameFont(--cell);
    P.DrawText(ScreenDC(), font, kNameX + BoardOriginX, kNameY + (kNameCell - cell) / 2 + BoardOriginY, name,
               kTextColor);
    const int width = P.MeasureText(TextFont, "Purla").Width;
    P.DrawText(ScreenDC(), TextFont, board::kPurlaName.X + (board::kPurlaNameW - width) / 2 + BoardOriginX,
               board::kPurlaName.Y + BoardOriginY, "Purla", kTextColor);
}

}  // namespace pondlet
