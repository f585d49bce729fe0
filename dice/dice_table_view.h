// The dice table's presentation: the table, the boxes and their shutters, the
// dice in the cup and on the table with their pips, the throw, the score
// panel and the result show with its firework. It draws from the rule state
// (dice/dice_game.h) and never changes it; it owns the patches of bare table
// that wipe moving pictures, and the score the panel shows.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "dice/dice_game.h"
#include "pictures/picture_set.h"
#include "platform/platform.h"
#include "sound/sound_bank.h"
#include "pictures/surface.h"

namespace pondlet {

// The flash of a box too big for what is left: its timer and its length.
constexpr int kBoxFlashTimer = 6;
constexpr uint32_t kBoxFlashMs = 300;

class DiceTableView {
public:
    // What the table draws with, lent by the window: the board origin and the
    // script font are read at each drawing, as the window sets them later.
    DiceTableView(Platform& p, const PictureSet& pictures, const SoundBank& sounds, const DiceGame& game,
                  const int32_t& originX, const int32_t& originY, const FontHandle& scriptFont);
    DiceTableView(const DiceTableView&) = delete;
    DiceTableView& operator=(const DiceTableView&) = delete;

    bool SaveBackgrounds = true;  // the next drawing of the screen takes the patches afresh
    int32_t ShownScore = 0;       // the score the panel shows
    Surface CupPatch, FlightPatch, BouncePatch, LandedPatch, ScratchBox;
    std::array<Surface, 10> BoxPatch;  // 1..9
    FontHandle SmallScriptFont = -1, TinyScriptFont = -1;
    // A box clicked that is too big for what is left of the throw flashes
    // once: its area as it was, put back when the flash ends.
    int32_t FlashedBox = 0;
    Surface FlashUnder;
    // The table under the firework, which its bursts are drawn over and fade back into.
    Surface FireworkUnder;

    // Storage for the patches, once the pictures are loaded; and its release.
    void MakePatches();
    void ReleasePatches();

    // The dice screen, in two halves around the cup's new faces: the table,
    // its patches, the score panel and the shutters; then the dice.
    void DrawTable();
    void DrawDice();
    void DrawPips(int32_t place, int32_t die);  // place 1: the cup, 2: the table
    void AnimateThrow();
    void AnimateBoxClose(int32_t box);
    void AnimateBoxOpen(int32_t box);
    void EraseLandedDice();
    void DrawCupDice();
    void DrawScorePanel(bool showCalculation);
    void ShowDiceResult();
    void FadeFirework();  // the result show's last step: 100000 random pixels turn back into the table
    void FlashTooBig(int32_t box);  // the flash begins; the dice screen's flash timer ends it
    void EndFlash();

    // What the chalkboard says below the score, and the throw's total.
    struct PanelLine {
        FontHandle Font = -1;
        int Y = 0;
        std::string Text;
        int X = 0;
        bool Note = false;  // what ended the game, not the result
    };
    std::vector<PanelLine> PanelLinesBelowScore();  // "No boxes make 2", the result message
    void DrawNoMoveLine();
    void DrawThrowTotal();  // what is left of the throw, beside the dice
    void DrawFireworkOverTable();
    std::pair<FontHandle, FontHandle> SmallFonts();  // the small and the tiny script, made when first used

private:
    Platform& P;
    const PictureSet& Bitmaps;
    const SoundBank& Sounds;
    const DiceGame& Game;
    const int32_t& BoardOriginX;
    const int32_t& BoardOriginY;
    const FontHandle& ScriptFont;

    void ToBoard(const Surface& src, int x, int y, int width = -1, int height = -1, int sx = 0, int sy = 0);
    void DrawClosedShutter(int b);
    void WriteReadable(FontHandle font, int x, int y, const std::string& text, Color ink);
    void PlayLoadedSound(const char* name) { P.PlaySound(Sounds.HandleOf(name), false); }
    void PlayLoadedSoundAndWait(const char* name) { P.PlaySound(Sounds.HandleOf(name), true); }
};

}  // namespace pondlet
