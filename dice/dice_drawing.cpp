// Drawing of the dice screen. Everything is drawn straight
// onto the window's framebuffer at board place + origin; moving pictures are
// wiped with patches of the bare table taken when the screen is first drawn.
#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>
#include <string>

#include "dice/dice_table_view.h"
#include "board/board_places.h"
#include "pictures/contrast.h"
#include "board/delays.h"

namespace pondlet {

namespace {

constexpr Color kPipColor = Rgb(255, 255, 0);
constexpr Color kReadableDark = Rgb(20, 10, 4);
constexpr Color kPanelTextColor = Rgb(254, 247, 106);
constexpr Color kResultColors[6] = {Rgb(255, 255, 0), Rgb(0, 255, 0),   Rgb(255, 0, 0),
                                    Rgb(0, 0, 255),   Rgb(255, 0, 255), Rgb(0, 25, 255)};

using board::kBoxHeight;
using board::kBoxTop;
using board::kBoxWidth;
using board::kStripTop;

// Where the dice pictures and their patches lie on the board.
constexpr int kCupX = board::kCup.X, kCupY = board::kCup.Y;
constexpr int kFlightX = board::kFlight.X, kFlightY = board::kFlight.Y;
constexpr int kBounceX = board::kBounce.X, kBounceY = board::kBounce.Y;
constexpr int kLandedX = board::kLanded.X, kLandedY = board::kLanded.Y;

// The score panel: the writing area of the chalkboard.
using board::kPanelH;
using board::kPanelW;
using board::kPanelX;
using board::kPanelY;
// The lines written under the score: what ended the game and the result,
// centred, kept this far inside the panel's edges.
constexpr int kPanelMargin = 8;
constexpr int kLinesTop = 234;
constexpr int kResultY = 250;  // a result that is the only line below the score
constexpr int kSmallScriptCell = 28, kTinyScriptCell = 22;

// The throw's total, beside the landed dice.
using board::kTotalH;
using board::kTotalW;
using board::kTotalX;
using board::kTotalY;
constexpr int kTotalLeftY = 34;  // "left" under the number

// The score's label, beside it on the chalkboard: what is left open while
// the game goes on, the score once it has ended.
constexpr int kScoreLabelX = 172, kScoreLabelDy = 6;

// Where the dice land, turn by turn (board::kLandedShifts), chosen by the
// number of throws so far (no random numbers).
Point LandedShift(int32_t throws) { return board::kLandedShifts[(throws % 6 + 6) % 6]; }

// Pips get a dark ring, so they stand out from the red faces.
constexpr Color kPipRing = Rgb(74, 42, 24);

// The firework and its black ground.
constexpr int kFireX = board::kFirework.X, kFireY = board::kFirework.Y, kFireW = pictures::Firework.Width,
              kFireH = pictures::Firework.Height;

}  // namespace

DiceTableView::DiceTableView(Platform& p, const PictureSet& pictures, const SoundBank& sounds, const DiceGame& game,
                             const int32_t& originX, const int32_t& originY, const FontHandle& scriptFont)
    : P(p), Bitmaps(pictures), Sounds(sounds), Game(game), BoardOriginX(originX), BoardOriginY(originY),
      ScriptFont(scriptFont) {}

void DiceTableView::MakePatches() {
    // A box area is one row taller than the closed-box picture.
    ScratchBox = Surface(kBoxWidth, kBoxHeight);
    for (int i = 1; i <= 9; ++i) BoxPatch[i] = Surface(kBoxWidth, kBoxHeight);
    CupPatch = Bitmaps[pictures::DiceInCup];
    FlightPatch = Bitmaps[pictures::DiceFlying];
    BouncePatch = Bitmaps[pictures::DiceAtWall];
    LandedPatch = Bitmaps[pictures::DiceLanded];
}

void DiceTableView::ReleasePatches() {
    CupPatch = FlightPatch = BouncePatch = LandedPatch = ScratchBox = Surface();
    for (Surface& s : BoxPatch) s = Surface();
}

// Copies w x h pixels of src from (sx, sy) to the board place (x, y).
void DiceTableView::ToBoard(const Surface& src, int x, int y, int width, int height, int sx, int sy) {
    if (width < 0) width = src.Width;
    if (height < 0) height = src.Height;
    BitBlt(P.Screen(), x + BoardOriginX, y + BoardOriginY, width, height, src, sx, sy);
}

// Draws the closed shutter over box b. The shutter picture is one row shorter
// than the box area; its last row is repeated in the box's lowest row, so a
// shut box looks the same after the closing animation and after a repaint.
void DiceTableView::DrawClosedShutter(int b) {
    const Surface& shutter = Bitmaps[pictures::BoxShutter];
    ToBoard(shutter, Game.BoxLeft[b], kBoxTop, kBoxWidth, kBoxHeight);
    if (shutter.Height > 0 && shutter.Height < kBoxHeight)
        ToBoard(shutter, Game.BoxLeft[b], kBoxTop + kBoxHeight - 1, kBoxWidth, 1, 0, shutter.Height - 1);
}

// Writes text at a board place with a halo two pixels wide behind it, dark
// behind light ink and white behind dark ink, so that it reads on any part
// of the board: the result show's six colours all reach 4.5:1.
void DiceTableView::WriteReadable(FontHandle font, int x, int y, const std::string& text, Color ink) {
    const Color halo = ContrastRatio(ink, kReadableDark) >= ContrastRatio(ink, kWhite) ? kReadableDark : kWhite;
    Surface& screen = P.Screen();
    const int sx = x + BoardOriginX, sy = y + BoardOriginY;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            if ((dx == 0 && dy == 0) || (std::abs(dx) == 2 && std::abs(dy) == 2)) continue;
            P.DrawText(screen, font, sx + dx, sy + dy, text, halo);
        }
    P.DrawText(screen, font, sx, sy, text, ink);
}

// A message split at the space nearest its middle.
static std::pair<std::string, std::string> SplitInTwo(const std::string& text) {
    size_t best = std::string::npos;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != ' ') continue;
        const auto off = [&](size_t at) { return std::abs(static_cast<int>(at) - static_cast<int>(text.size() / 2)); };
        if (best == std::string::npos || off(i) < off(best)) best = i;
    }
    if (best == std::string::npos) return {text, ""};
    return {text.substr(0, best), text.substr(best + 1)};
}

void DiceTableView::DrawTable() {
    const Surface& table = Bitmaps[pictures::DiceTable];
    ToBoard(table, 0, 0);
    if (SaveBackgrounds) {
        SaveBackgrounds = false;
        // The patches hold the bare table. They are cut from the table picture
        // itself, which is what the window shows there right now, so a window
        // smaller than the board still gets whole patches.
        BitBlt(CupPatch, 0, 0, CupPatch.Width, CupPatch.Height, table, kCupX, kCupY);
        BitBlt(FlightPatch, 0, 0, FlightPatch.Width, FlightPatch.Height, table, kFlightX, kFlightY);
        BitBlt(BouncePatch, 0, 0, BouncePatch.Width, BouncePatch.Height, table, kBounceX, kBounceY);
        BitBlt(LandedPatch, 0, 0, LandedPatch.Width, LandedPatch.Height, table, kLandedX, kLandedY);
        for (int i = 1; i <= 9; ++i)
            BitBlt(BoxPatch[i], 0, 0, kBoxWidth, kBoxHeight, table, Game.BoxLeft[i], kBoxTop);
    }
    DrawScorePanel(false);
    for (int i = 1; i <= 9; ++i) ToBoard(Bitmaps[pictures::ShutterRolledUp], Game.BoxLeft[i], kStripTop);
    for (int i = 1; i <= 9; ++i)
        if (Game.BoxClosed[i]) DrawClosedShutter(i);
}

void DiceTableView::DrawDice() {
    if (Game.DiceThrown) {
        const Point shift = LandedShift(Game.LandedThrows);
        ToBoard(Bitmaps[pictures::DiceLanded], kLandedX + shift.X, kLandedY + shift.Y);
        DrawPips(2, 1);
        DrawPips(2, 2);
        DrawThrowTotal();
    } else {
        DrawCupDice();
    }
}

void DiceTableView::DrawPips(int32_t place, int32_t die) {
    const int32_t face = die == 1 ? Game.Die1 : Game.Die2;
    if (place < 1 || place > 2 || die < 1 || die > 2 || face < 1 || face > 6) return;
    Surface& screen = P.Screen();
    const Point shift = place == 2 ? LandedShift(Game.LandedThrows) : Point{};
    for (int k = 1; k <= face; ++k) {
        const Point p = board::PipPlace(place, die, face, k);
        const int x = p.X + shift.X + BoardOriginX, y = p.Y + shift.Y + BoardOriginY;
        DrawEllipse(screen, x - 1, y - 1, x + 7, y + 7, kPipRing, kPipRing);
        DrawEllipse(screen, x, y, x + 6, y + 6, kPipColor, kPipColor);
    }
}

void DiceTableView::AnimateThrow() {
    PlayLoadedSound("Dice1.wav");
    ToBoard(CupPatch, kCupX, kCupY);
    ToBoard(Bitmaps[pictures::DiceFlying], kFlightX, kFlightY);
    DelayMedia(P, 140);
    ToBoard(FlightPatch, kFlightX, kFlightY);
    PlayLoadedSound("Dice3.wav");
    ToBoard(Bitmaps[pictures::DiceAtWall], kBounceX, kBounceY);
    DelayMedia(P, 140);
    ToBoard(BouncePatch, kBounceX, kBounceY);
    PlayLoadedSound("Dice4.wav");
    const Point shift = LandedShift(Game.LandedThrows);
    ToBoard(Bitmaps[pictures::DiceLanded], kLandedX + shift.X, kLandedY + shift.Y);
}

void DiceTableView::AnimateBoxClose(int32_t b) {
    if (b < 1 || b > 9) return;
    // The shutter rises from the bottom edge: ever more of its top rows, ever higher.
    struct Step {
        int Rows, Y;
    };
    constexpr Step kSteps[4] = {{22, 136}, {48, 111}, {74, 85}, {100, 59}};
    for (const Step& s : kSteps) {
        ToBoard(Bitmaps[pictures::BoxShutter], Game.BoxLeft[b], s.Y, kBoxWidth, s.Rows);
        DelayMedia(P, 140);
    }
    DrawClosedShutter(b);
    // The total counts down to what is left of the throw; a throw used up
    // (nothing pending any more) goes back to the cup instead.
    if (Game.DiceThrown && Game.PendingSum() > 0) DrawThrowTotal();
}

void DiceTableView::AnimateBoxOpen(int32_t b) {
    if (b < 1 || b > 9) return;
    // The shutter sinks: the open box with ever fewer of the shutter's top rows, ever lower.
    struct Step {
        int Rows, Y;
    };
    constexpr Step kSteps[3] = {{100, 25}, {74, 51}, {48, 77}};
    for (const Step& s : kSteps) {
        BitBlt(ScratchBox, 0, 0, kBoxWidth, kBoxHeight, BoxPatch[b], 0, 0);
        BitBlt(ScratchBox, 0, s.Y, kBoxWidth, s.Rows, Bitmaps[pictures::BoxShutter], 0, 0);
        ToBoard(ScratchBox, Game.BoxLeft[b], kBoxTop, kBoxWidth, kBoxHeight);
        DelayMedia(P, 145);
    }
    BitBlt(ScratchBox, 0, 0, kBoxWidth, kBoxHeight, BoxPatch[b], 0, 0);
    ToBoard(ScratchBox, Game.BoxLeft[b], kBoxTop, kBoxWidth, kBoxHeight);
    ToBoard(Bitmaps[pictures::ShutterRolledUp], Game.BoxLeft[b], kStripTop);
    if (Game.DiceThrown) DrawThrowTotal();
}

void DiceTableView::FlashTooBig(int32_t b) {
    EndFlash();
    if (b < 1 || b > 9 || !P.Draws()) return;
    // The box's area as shown, kept to be put back, then tinted warm red.
    Surface& screen = P.Screen();
    const int x = Game.BoxLeft[b] + BoardOriginX, y = kBoxTop + BoardOriginY;
    FlashUnder = Surface(kBoxWidth, kBoxHeight);
    BitBlt(FlashUnder, 0, 0, kBoxWidth, kBoxHeight, screen, x, y);
    Surface tinted = FlashUnder;
    for (uint32_t& c : tinted.Pixels)
        c = Rgb((RedOf(c) * 5 + 255 * 4) / 9, (GreenOf(c) * 5 + 70 * 4) / 9, (BlueOf(c) * 5 + 50 * 4) / 9);
    BitBlt(screen, x, y, tinted);
    FlashedBox = b;
}

void DiceTableView::EndFlash() {
    if (FlashedBox == 0) return;
    const int b = FlashedBox;
    FlashedBox = 0;
    BitBlt(P.Screen(), Game.BoxLeft[b] + BoardOriginX, kBoxTop + BoardOriginY, FlashUnder);
}

void DiceTableView::EraseLandedDice() {
    const Point shift = LandedShift(Game.LandedThrows);
    const int x = kLandedX + shift.X, y = kLandedY + shift.Y;
    ToBoard(Bitmaps[pictures::DiceTable], x, y, LandedPatch.Width, LandedPatch.Height, x, y);
    ToBoard(Bitmaps[pictures::DiceTable], kTotalX, kTotalY, kTotalW, kTotalH, kTotalX, kTotalY);
}

void DiceTableView::DrawThrowTotal() {
    // What is left of the throw: the whole throw at first, then less as its
    // boxes close, with "left" under it.
    const int32_t pending = Game.PendingSum();
    const std::string total = std::to_string(Game.ThrowSum() - pending);
    ToBoard(Bitmaps[pictures::DiceTable], kTotalX, kTotalY, kTotalW, kTotalH, kTotalX, kTotalY);
    const int width = P.MeasureText(ScriptFont, total).Width;
    WriteReadable(ScriptFont, kTotalX + (kTotalW - width) / 2, kTotalY + 2, total, kPanelTextColor);
    if (pending > 0) {
        const FontHandle small = SmallFonts().first;
        const int w = P.MeasureText(small, "left").Width;
        WriteReadable(small, kTotalX + (kTotalW - w) / 2, kTotalY + kTotalLeftY, "left", kPanelTextColor);
    }
}

std::pair<FontHandle, FontHandle> DiceTableView::SmallFonts() {
    if (SmallScriptFont < 0) {
        SmallScriptFont = P.CreateFont({"Script", kSmallScriptCell, 900, FontFamily::Script});
        TinyScriptFont = P.CreateFont({"Script", kTinyScriptCell, 900, FontFamily::Script});
    }
    return {SmallScriptFont, TinyScriptFont};
}

void DiceTableView::DrawCupDice() {
    ToBoard(Bitmaps[pictures::DiceInCup], kCupX, kCupY);
    DrawPips(1, 1);
    DrawPips(1, 2);
}

void DiceTableView::DrawScorePanel(bool showCalculation) {
    ToBoard(Bitmaps[pictures::DiceTable], kPanelX, kPanelY, kPanelW, kPanelH, kPanelX, kPanelY);
    const int32_t score = Game.DiceScore();
    const int32_t previous = ShownScore;
    ShownScore = score;
    int32_t change = previous - score;

    auto write = [this](int x, int y, const std::string& text) {
        P.DrawText(P.Screen(), ScriptFont, x + BoardOriginX, y + BoardOriginY, text, kPanelTextColor);
    };
    auto digit = [](int32_t n) { return std::string(1, static_cast<char>('0' + n % 10)); };
    auto label = [this](int y) {
        const bool over = Game.AllClosed() || Game.NoMoveLeft;
        P.DrawText(P.Screen(), SmallFonts().first, kScoreLabelX + BoardOriginX, y + kScoreLabelDy + BoardOriginY,
                   over ? "Score" : "Left open", kPanelTextColor);
    };

    if (showCalculation) {
        if (previous > 9) write(120, 200, digit(previous / 10));
        write(140, 200, digit(previous));
        PlayLoadedSound("whizz5.wav");
        if (change < 0) {
            write(100, 230, "+");
            change = -change;
        } else {
            write(100, 230, "-");
        }
        DelayMedia(P, 140);
        PlayLoadedSound("whizz4.wav");
        write(140, 230, std::to_string(change));
        DelayMedia(P, 140);
        PlayLoadedSound("whizz.wav");
        write(100, 240, "____");
        DelayMedia(P, 140);
        if (score > 9) {
            PlayLoadedSound("whizz4.wav");
            write(120, 270, digit(score / 10));
            DelayMedia(P, 140);
        }
        PlayLoadedSound("whizz4.wav");
        write(140, 270, digit(score));
        label(270);
    } else {
        if (score > 9) {
            PlayLoadedSound("whizz4.wav");
            write(120, 200, digit(score / 10));
            DelayMedia(P, 140);
        }
        PlayLoadedSound("whizz4.wav");
        write(140, 200, digit(score));
        label(200);
    }
    DelayMedia(P, 140);
}

std::vector<DiceTableView::PanelLine> DiceTableView::PanelLinesBelowScore() {
    SmallFonts();
    const int room = kPanelW - 2 * kPanelMargin;
    std::vector<PanelLine> lines;
    int y = kLinesTop;
    if (Game.NoMoveLeft && Game.DiceScore() > 0) {
        lines.push_back({SmallScriptFont, y, "No boxes make " + std::to_string(Game.Die1 + Game.Die2), 0, true});
        y += kSmallScriptCell;
    }
    const bool alone = lines.empty();
    const std::string message = DiceGame::ResultMessage(Game.DiceScore());
    const int height = kPanelY + kPanelH - kPanelMargin - y;
    auto fits = [&](FontHandle font, const std::string& text) { return P.MeasureText(font, text).Width <= room; };
    // One line if it fits, in the big script or else the smaller one; then two lines.
    bool placed = false;
    for (FontHandle font : {ScriptFont, SmallScriptFont}) {
        if (!placed && fits(font, message)) {
            lines.push_back({font, alone ? kResultY : y, message});
            placed = true;
        }
    }
    const auto [first, second] = SplitInTwo(message);
    for (FontHandle font : {ScriptFont, SmallScriptFont, TinyScriptFont}) {
        const int cell = P.MeasureText(font, first).Height;
        if (!placed && ((2 * cell <= height && fits(font, first) && fits(font, second)) || font == TinyScriptFont)) {
            lines.push_back({font, y, first});
            lines.push_back({font, y + cell, second});
            placed = true;
        }
    }
    for (PanelLine& l : lines) l.X = kPanelX + (kPanelW - P.MeasureText(l.Font, l.Text).Width) / 2;
    return lines;
}

void DiceTableView::DrawNoMoveLine() {
    for (const PanelLine& l : PanelLinesBelowScore())
        if (l.Note) WriteReadable(l.Font, l.X, l.Y, l.Text, kPanelTextColor);
}

void DiceTableView::ShowDiceResult() {
    const std::vector<PanelLine> lines = PanelLinesBelowScore();
    Surface& screen = P.Screen();
    const int ox = BoardOriginX, oy = BoardOriginY;
    for (int pass = 0; pass < 5; ++pass) {
        for (Color c : kResultColors) {
            for (const PanelLine& l : lines) {
                if (l.Note) continue;
                WriteReadable(l.Font, l.X, l.Y, l.Text, c);
            }
            DelayMedia(P, 100);
        }
    }
    // The firework goes up from the table as it is: its bursts are drawn over
    // what the screen shows there (the picture's black ground left out) and
    // fade back into it.
    (void)ox;
    (void)oy;
    FireworkUnder = Surface(kFireW, kFireH);
    BitBlt(FireworkUnder, 0, 0, kFireW, kFireH, screen, kFireX + BoardOriginX, kFireY + BoardOriginY);
    PlayLoadedSoundAndWait("whistle.wav");
    DelayMedia(P, 1000);
    DrawFireworkOverTable();
    PlayLoadedSoundAndWait("firework.wav");
    DelayMedia(P, 500);
    FadeFirework();
}

void DiceTableView::FadeFirework() {
    if (!P.Draws()) {
        // No pixel to turn black, but the same random numbers are drawn.
        P.DiscardRand(2 * 100000);
        return;
    }
    Surface& screen = P.Screen();
    const int ox = BoardOriginX, oy = BoardOriginY;
    // The fade: random pixels turn black, x drawn before y; some are hit
    // twice, so a sprinkling survives. Written straight into the framebuffer
    // (the same as SetPixel, clipped to the window) since it runs 100000 times.
    uint32_t* pixels = screen.Pixels.data();
    const int width = screen.Width, height = screen.Height;
    const bool under = FireworkUnder.Width == kFireW && FireworkUnder.Height == kFireH;
    screen.MarkDirty(kFireX + ox, kFireY + oy, kFireW, kFireH);
    for (int i = 0; i < 100000; ++i) {
        const int fx = P.Rand() % kFireW, fy = P.Rand() % kFireH;
        const int x = kFireX + fx + ox, y = kFireY + fy + oy;
        // Each pixel hit turns back into the table it went up from.
        if (x >= 0 && y >= 0 && x < width && y < height)
            pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                under ? FireworkUnder.At(fx, fy) : kBlack;
    }
}

void DiceTableView::DrawFireworkOverTable() {
    const Surface& fire = Bitmaps[pictures::Firework];
    if (fire.Width < kFireW || fire.Height < kFireH || FireworkUnder.Width != kFireW) {
        ToBoard(fire, kFireX, kFireY);
        return;
    }
    // The bursts' light over the table: the picture's black ground shows
    // the table, its dim glow mixes with it, its bright sparks cover it.
    Surface piece = FireworkUnder;
    for (int y = 0; y < kFireH; ++y)
        for (int x = 0; x < kFireW; ++x) {
            const Color f = fire.At(x, y), t = piece.At(x, y);
            const int light = std::max({RedOf(f), GreenOf(f), BlueOf(f)});
            if (light < 24) continue;
            const int a = std::min(255, (light - 24) * 2);
            auto ch = [a](int top, int bottom) { return (top * a + bottom * (255 - a)) / 255; };
            piece.At(x, y) = Rgb(ch(RedOf(f), RedOf(t)), ch(GreenOf(f), GreenOf(t)), ch(BlueOf(f), BlueOf(t)));
        }
    ToBoard(piece, kFireX, kFireY);
}

}  // namespace pondlet
