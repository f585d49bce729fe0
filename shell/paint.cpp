// Painting the whole window from the game state; on the card screen the very
// first paint also runs the start-up introduction.
#include "cards/math_levels.h"
#include "shell/early_loading.h"
#include "shell/pondlet_window.h"

#include <algorithm>

namespace pondlet {

namespace {
constexpr Color kFrameColor = Rgb(41, 68, 85);
}

// Tiles the columns [a, b) of one screen row with one row of the tile, as if
// whole tiles were laid from the row's left edge: at most one copy per tile
// width, and no copy at all beyond the tile's own width.
static void TileSpan(uint32_t* row, const Surface& tile, int tileRow, int tileW, int a, int b) {
    const uint32_t* t = tile.Row(tileRow);
    for (int x = a; x < b;) {
        const int offset = x % tileW;
        const int n = std::min(tileW - offset, b - x);
        const int shown = std::min(n, tile.Width - offset);
        if (shown > 0) std::copy_n(t + offset, shown, row + x);
        x += n;
    }
}

bool TPondletWindow::DrawSurround(bool withBoard) {
    if (!(ClientWidth > kBoardWidth || ClientHeight > kBoardHeight)) return false;
    Surface& screen = ScreenDC();
    // Both screens draw a whole board picture over the board's place right
    // after the surround: the tiles there would only be overwritten.
    const Surface& cover = DiceMode ? Bitmaps[pictures::DiceTable] : Cards.Table.BoardBitmap;
    const bool covered = cover.Width >= kBoardWidth && cover.Height >= kBoardHeight;
    constexpr int kTileW = pictures::SurroundTile.Width, kTileH = pictures::SurroundTile.Height;
    // The card screen's board may go into the hole in the same pass: each
    // row is then written from left to right in one go.
    const bool board = withBoard && covered && !DiceMode;
    // Row by row rather than tile by tile: a row of the surround is one or
    // two runs, so it takes a few long copies instead of one per tile.
    const int width = std::min(ClientWidth, screen.Width), height = std::min(ClientHeight, screen.Height);
    const int holeLeft = std::clamp(BoardOriginX, 0, width), holeRight = std::clamp(BoardOriginX + kBoardWidth, 0, width);
    const bool tiles = TileBitmap.Width > 0;
    for (int y = 0; y < height; ++y) {
        const int tileRow = y % kTileH;
        const bool tileRowShown = tiles && tileRow < TileBitmap.Height;
        uint32_t* row = screen.Row(y);
        const bool besideHole = covered && y >= BoardOriginY && y < BoardOriginY + kBoardHeight;
        if (besideHole) {
            if (tileRowShown) TileSpan(row, TileBitmap, tileRow, kTileW, 0, holeLeft);
            if (board && holeRight > holeLeft)
                std::copy_n(cover.Row(y - BoardOriginY) + (holeLeft - BoardOriginX), holeRight - holeLeft, row + holeLeft);
            if (tileRowShown) TileSpan(row, TileBitmap, tileRow, kTileW, holeRight, width);
        } else if (tileRowShown) {
            TileSpan(row, TileBitmap, tileRow, kTileW, 0, width);
        }
    }
    screen.MarkDirty(0, 0, width, height);
    const int x0 = BoardOriginX, y0 = BoardOriginY;
    DrawLine(screen, x0 - 1, y0 - 1, x0 + 633, y0 - 1, kFrameColor, 2);
    DrawLine(screen, x0 + 633, y0 - 1, x0 + 633, y0 + 429, kFrameColor, 2);
    DrawLine(screen, x0 + 633, y0 + 429, x0 - 1, y0 + 429, kFrameColor, 2);
    DrawLine(screen, x0 - 1, y0 + 429, x0 - 1, y0 - 1, kFrameColor, 2);
    return board;
}

void TPondletWindow::Paint() {
    if (DiceMode) {
        Dice.DrawDiceScreen();
        return;
    }
    // A paint that arrives while the first paint's dialog or introduction runs
    // must not run them again.
    if (InFirstPaint) return;
    const bool first = FirstPaintPending;
    if (first) {
        InFirstPaint = true;
        PeekRecord();
        RunPlayerSetup();
        if (ProgramLoadsPending) {
            ProgramLoadsPending = false;
            LoadSoundBank(TakeProgramSounds());
            LoadBitmaps(TakeProgramPictures());
        }
        // The first game was dealt before the child chose a level and none
        // of it is shown yet: a level other than that one deals it again, and
        // so does a record with facts of his level to practise.
        const bool practise = ChildChosenAtStart();
        if (Child.Level != Cards.DealtLevel || practise) Cards.DealNewGame();
        else NoteDealOnTable();
        ComputeOriginIfLarger();
    }
    if (!DrawSurround(true)) Cards.Table.DrawBoard();
    if (first) {
        FirstPaintPending = false;
        Cards.Table.SaveUnders();
        P.Present();
        // The introduction is played from the disk, not from the bank.
        Cards.Face.SayIntro();
        DelayMs(250);
        TypedPos = 0;
        IntroDone = true;
        InFirstPaint = false;
    }
    if (IntroDone) {
        Cards.DrawCardTable();
    }
}

}  // namespace pondlet
