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

// The part of a tile's rectangle that lies outside the hole, as at most four
// copies: above, below, left and right of it.
static void BlitAround(Surface& dst, int x, int y, int w, int h, const Surface& tile, int hx, int hy,
                       int hw, int hh) {
    const int top = std::clamp(hy, y, y + h), bottom = std::clamp(hy + hh, y, y + h);
    const int left = std::clamp(hx, x, x + w), right = std::clamp(hx + hw, x, x + w);
    if (top >= bottom || left >= right) {
        BitBlt(dst, x, y, w, h, tile, 0, 0);
        return;
    }
    BitBlt(dst, x, y, w, top - y, tile, 0, 0);
    BitBlt(dst, x, bottom, w, y + h - bottom, tile, 0, bottom - y);
    BitBlt(dst, x, top, left - x, bottom - top, tile, 0, top - y);
    BitBlt(dst, right, top, x + w - right, bottom - top, tile, right - x, top - y);
}

void TPondletWindow::DrawSurround() {
    if (!(ClientWidth > kBoardWidth || ClientHeight > kBoardHeight)) return;
    Surface& screen = ScreenDC();
    // Both screens draw a whole board picture over the board's place right
    // after the surround: the tiles there would only be overwritten.
    const Surface& cover = DiceMode ? Bitmaps[pictures::DiceTable] : Cards.Table.BoardBitmap;
    const bool covered = cover.Width >= kBoardWidth && cover.Height >= kBoardHeight;
    const int hw = covered ? kBoardWidth : 0, hh = covered ? kBoardHeight : 0;
    constexpr int kTileW = pictures::SurroundTile.Width, kTileH = pictures::SurroundTile.Height;
    const int cols = ClientWidth / kTileW, rows = ClientHeight / kTileH;
    for (int c = 1; c <= cols + 1; ++c) {
        const int w = c == cols + 1 ? ClientWidth - cols * kTileW : kTileW;
        for (int r = 1; r <= rows + 1; ++r) {
            const int h = r == rows + 1 ? ClientHeight - rows * kTileH : kTileH;
            BlitAround(screen, (c - 1) * kTileW, (r - 1) * kTileH, w, h, TileBitmap, BoardOriginX, BoardOriginY,
                       hw, hh);
        }
    }
    const int x0 = BoardOriginX, y0 = BoardOriginY;
    DrawLine(screen, x0 - 1, y0 - 1, x0 + 633, y0 - 1, kFrameColor, 2);
    DrawLine(screen, x0 + 633, y0 - 1, x0 + 633, y0 + 429, kFrameColor, 2);
    DrawLine(screen, x0 + 633, y0 + 429, x0 - 1, y0 + 429, kFrameColor, 2);
    DrawLine(screen, x0 - 1, y0 + 429, x0 - 1, y0 - 1, kFrameColor, 2);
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
        RunPlayerSetup();
        if (ProgramLoadsPending) {
            ProgramLoadsPending = false;
            LoadSoundBank(TakeProgramSounds());
            LoadBitmaps(TakeProgramPictures());
        }
        // The first game was dealt before the child chose a level and none
        // of it is shown yet: a level other than that one deals it again.
        if (LevelFromChecks(PlayerSetup) != Cards.DealtLevel) Cards.DealNewGame();
        ComputeOriginIfLarger();
    }
    DrawSurround();
    Cards.Table.DrawBoard();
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
