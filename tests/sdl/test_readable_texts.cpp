// Every text of the game read as the child sees it: drawn with the real fonts
// over the real pictures, then measured from the pixels. Contrast of the ink
// against what lies around its glyphs, and the fit of each text in its place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "dice_fixture.h"
#include "pictures/contrast.h"
#include "support/real_text_platform.h"

namespace pondlet {
namespace {

using dicetest::DriverOn;
using dicetest::kResultColours;

struct Box {
    int Left = 1 << 20, Top = 1 << 20, Right = -1, Bottom = -1;
    void Add(int x, int y) {
        Left = std::min(Left, x);
        Top = std::min(Top, y);
        Right = std::max(Right, x);
        Bottom = std::max(Bottom, y);
    }
    bool Inside(int l, int t, int r, int b) const { return Left >= l && Top >= t && Right <= r && Bottom <= b; }
};
std::ostream& operator<<(std::ostream& o, const Box& b) {
    return o << "[" << b.Left << ".." << b.Right << " x " << b.Top << ".." << b.Bottom << "]";
}

struct Reading {
    double Contrast = 0;  // the lowest between the ink and a pixel right next to a glyph
    Box Inked;            // the glyphs, with their halo if they have one
    int Core = 0;         // pixels fully covered by a glyph
};

// Reads a text the game drew on `screen` at client place (x, y): the glyphs'
// coverage comes from drawing it again alone; the pixels fully covered must
// show the ink, and the pixels touching them that no glyph covers are what
// the child sees the ink against.
Reading Read(RealTextPlatform& p, const Surface& screen, FontHandle font, int x, int y,
             const std::string& text, Color ink, int halo = 0) {
    const Size s = p.Sdl.MeasureText(font, text);
    Surface mask(s.Width + 8, s.Height + 8, kBlack);
    p.Sdl.DrawText(mask, font, 4, 4, text, kWhite);
    Reading r;
    r.Contrast = 1e9;
    auto cover = [&](int mx, int my) {
        if (mx < 0 || my < 0 || mx >= mask.Width || my >= mask.Height) return 0;
        return RedOf(mask.At(mx, my));
    };
    for (int my = 0; my < mask.Height; ++my)
        for (int mx = 0; mx < mask.Width; ++mx) {
            const int c = cover(mx, my);
            if (c == 0) continue;
            r.Inked.Add(x + mx - 4 - halo, y + my - 4 - halo);
            r.Inked.Add(x + mx - 4 + halo, y + my - 4 + halo);
            if (c < 255) continue;
            ++r.Core;
            EXPECT_EQ(screen.At(x + mx - 4, y + my - 4), ink) << text;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    if (cover(mx + dx, my + dy) != 0) continue;
                    const Color around = screen.At(x + mx - 4 + dx, y + my - 4 + dy);
                    if (around == ink) continue;  // another text in the same ink
                    r.Contrast = std::min(r.Contrast, ContrastRatio(ink, around));
                }
        }
    return r;
}

// The dice screen with the real pictures and fonts.
struct RealDice : ::testing::Test {
    DriverOn<RealTextPlatform> g;
    void SetUp() override {
        g.Start();
        TPondletWindow& w = g.W();
        w.DiceMode = 1;
        w.Dice.StartDiceGame();
    }
    TPondletWindow& w() { return g.W(); }
    const Surface& Table() { return w().Bitmaps[pictures::DiceTable]; }
};

// The writing area of the chalkboard, and the margin every text keeps inside it.
constexpr int kSlateLeft = 37, kSlateTop = 191, kSlateRight = 284, kSlateBottom = 322;
constexpr int kMargin = 4;

void SetBoxes(TPondletWindow& w, const char* boxes) {
    for (int i = 1; i <= 9; ++i) {
        w.Dice.Game.BoxClosed[i] = boxes[i - 1] == 'x';
        w.Dice.Game.BoxPending[i] = 0;
    }
}

TEST_F(RealDice, EveryResultMessageReadsInEveryColourInsideTheChalkboard) {
    struct Case {
        const char* Boxes;
        int Die1, Die2;
        bool NoMove;
    };
    // Scores 0, 10, 24 and 45, with and without "No boxes make".
    const Case cases[] = {{"xxxxxxxxx", 3, 3, false}, {"1xxxxxxx9", 6, 6, true}, {"1xxxxxxx9", 1, 1, false},
                          {"12345678x", 5, 6, false}, {"123xx6789", 2, 2, false}, {"123456789", 6, 6, true},
                          {"x2345x789", 1, 1, false}};
    for (const Case& c : cases) {
        SetBoxes(w(), c.Boxes);
        w().Dice.Game.Die1 = c.Die1;
        w().Dice.Game.Die2 = c.Die2;
        w().Dice.Game.NoMoveLeft = c.NoMove;
        w().Dice.Table.DrawScorePanel(0);
        if (c.NoMove) w().Dice.Table.DrawNoMoveLine();
        const std::vector<DiceTableView::PanelLine> lines = w().Dice.Table.PanelLinesBelowScore();
        g.P.MediaFrames.clear();
        g.P.Snap = true;
        w().Dice.Table.ShowDiceResult();
        g.P.Snap = false;
        ASSERT_GE(g.P.MediaFrames.size(), 30u);
        const std::string message = DiceGame::ResultMessage(w().Dice.Game.DiceScore());
        std::string written;
        for (const auto& l : lines) {
            if (!l.Note) written += (written.empty() ? "" : " ") + l.Text;
        }
        EXPECT_EQ(written, message);
        for (int flash = 0; flash < 30; ++flash) {
            for (const auto& l : lines) {
                const bool note = l.Note;
                const Color ink = note ? Rgb(254, 247, 106) : kResultColours[flash % 6];
                const Reading r = Read(g.P, g.P.MediaFrames[flash], l.Font, l.X + w().BoardOriginX,
                                       l.Y + w().BoardOriginY, l.Text, ink, 2);
                EXPECT_GT(r.Core, 50) << l.Text;
                EXPECT_GE(r.Contrast, 4.5) << l.Text << " flash " << flash;
                EXPECT_TRUE(r.Inked.Inside(kSlateLeft + kMargin, kSlateTop + kMargin, kSlateRight - kMargin,
                                           kSlateBottom - kMargin))
                    << l.Text << " " << r.Inked;
            }
        }
        if (c.NoMove) {
            ASSERT_TRUE(lines.front().Note);
            EXPECT_EQ(lines.front().Text, "No boxes make " + std::to_string(c.Die1 + c.Die2));
        }
    }
}

TEST_F(RealDice, ScoreDigitsAndTheCalculationRead) {
    SetBoxes(w(), "123456789");
    w().Dice.Table.ShownScore = 45;
    w().Dice.Game.BoxClosed[7] = 1;
    g.P.Texts.clear();
    w().Dice.Table.DrawScorePanel(1);  // 45 - 7 = 38, all written
    const Surface& screen = g.P.Screen();
    int read = 0;
    for (const TextLogEntry& t : g.P.Texts) {
        const Reading r = Read(g.P, screen, t.Font, t.X, t.Y, t.Text, t.Ink);
        if (t.Text == "____" || t.Text == "-") {
            EXPECT_GE(r.Contrast, 4.5) << t.Text;  // thin strokes: no full-cover test of size
        } else {
            EXPECT_GT(r.Core, 20) << t.Text;
            EXPECT_GE(r.Contrast, 4.5) << t.Text;
        }
        EXPECT_TRUE(r.Inked.Inside(kSlateLeft + kMargin, kSlateTop, kSlateRight - kMargin, kSlateBottom - kMargin))
            << t.Text << " " << r.Inked;
        ++read;
    }
    EXPECT_EQ(read, 8);  // 45, -, 7, the line, 38 and its label "Left open"
}

TEST_F(RealDice, TheThrowTotalReadsBesideTheLandedDice) {
    for (auto [d1, d2] : {std::pair{1, 1}, {6, 6}, {4, 5}}) {
        w().Dice.Game.Die1 = d1;
        w().Dice.Game.Die2 = d2;
        w().Dice.Game.DiceThrown = 1;
        w().Paint();
        const std::string total = std::to_string(d1 + d2);
        const TextLogEntry* ink = nullptr;
        for (const TextLogEntry& t : g.P.Texts)
            if (t.Text == total && t.Ink == Rgb(254, 247, 106)) ink = &t;
        ASSERT_NE(ink, nullptr) << total;
        const Reading r = Read(g.P, g.P.Screen(), ink->Font, ink->X, ink->Y, total, ink->Ink, 2);
        EXPECT_GE(r.Contrast, 4.5) << total;
        EXPECT_GT(r.Core, 30) << total;
        // On the baize, right of the landed dice, left of the rail.
        const int ox = w().BoardOriginX, oy = w().BoardOriginY;
        EXPECT_TRUE(r.Inked.Inside(541 + ox, 190 + oy, 606 + ox, 400 + oy)) << total << " " << r.Inked;
        // Gone with the dice.
        w().Dice.Table.EraseLandedDice();
        for (int y = r.Inked.Top; y <= r.Inked.Bottom; ++y)
            for (int x = r.Inked.Left; x <= r.Inked.Right; ++x)
                ASSERT_EQ(g.P.Screen().At(x, y), Table().At(x - ox, y - oy)) << total;
        g.P.Texts.clear();
    }
    // A box of the throw shut: what is left, with "left" under it, reads too.
    w().Dice.Game.Die1 = 4;
    w().Dice.Game.Die2 = 5;
    w().Dice.Game.BoxClosed[1] = w().Dice.Game.BoxPending[1] = true;
    g.P.Texts.clear();
    w().Dice.Table.DrawThrowTotal();
    int read = 0;
    for (const TextLogEntry& t : g.P.Texts) {
        if (t.Ink != Rgb(254, 247, 106)) continue;
        EXPECT_TRUE(t.Text == "8" || t.Text == "left") << t.Text;
        const Reading r = Read(g.P, g.P.Screen(), t.Font, t.X, t.Y, t.Text, t.Ink, 2);
        EXPECT_GE(r.Contrast, 4.5) << t.Text;
        const int ox = w().BoardOriginX, oy = w().BoardOriginY;
        EXPECT_TRUE(r.Inked.Inside(541 + ox, 190 + oy, 606 + ox, 400 + oy)) << t.Text << " " << r.Inked;
        ++read;
    }
    EXPECT_EQ(read, 2);
}

// The card table's name plates, with a name as wide as a name can be.
TEST(RealCards, ANameFitsItsPlate) {
    DriverOn<RealTextPlatform> g;
    g.Start();
    TPondletWindow& w = g.W();
    const Surface& board = w.Cards.Table.CleanBoardBitmap;
    // The plate: the light area around the name's start, found on the board picture.
    auto light = [&](int x, int y) { return RelativeLuminance(board.At(x, y)) > 0.6; };
    int left = 130, right = 130;
    while (light(left - 1, 307)) --left;
    while (light(right + 1, 307)) ++right;
    ASSERT_GT(right - left, 120);
    for (const char* name : {"WWWWWWWW", "Me", "Maximili", "mmmmmmmm"}) {
        w.Child.Name = name;
        g.P.Texts.clear();
        w.Paint();
        const TextLogEntry* drawn = nullptr;
        for (const TextLogEntry& t : g.P.Texts)
            if (t.Text == name) drawn = &t;
        ASSERT_NE(drawn, nullptr) << name;
        const Reading r = Read(g.P, g.P.Screen(), drawn->Font, drawn->X, drawn->Y, name, drawn->Ink);
        EXPECT_GE(r.Contrast, 4.5) << name;
        EXPECT_GT(r.Core, 40) << name;
        const int ox = w.BoardOriginX, oy = w.BoardOriginY;
        EXPECT_TRUE(r.Inked.Inside(left + 4 + ox, 290 + oy, right - 4 + ox, 325 + oy)) << name << " " << r.Inked;
        if (std::strcmp(name, "Me") == 0) {
            EXPECT_EQ(drawn->Font, w.TextFont) << "a short name keeps the size";
        }
    }
}

// Every line in the bubble with the real font: inside the bubble's area, the
// words on white, the number the largest text.
TEST(RealCards, EveryLineFitsTheBubble) {
    DriverOn<RealTextPlatform> g;
    g.Start();
    TPondletWindow& w = g.W();
    w.Cards.Turn.PlayerTurn = 1;
    const char* sounds[] = {"gimme.wav", "cardwith.wav", "cani.wav",    "gofish.wav",  "pickcard.wav",
                            "ohno.wav",  "comeon.wav",   "thats.wav",   "oops.wav",    "ipick.wav",
                            "yourturn.wav", "turnnow.wav", "yougo.wav", "ubookof.wav", "ufour.wav",
                            "bookof.wav", "ifour.wav",   "youwon.wav",  "iwon.wav",    "havefun.wav",
                            "wakeup.wav", "comeback.wav", "intro.wav"};
    for (const char* sound : sounds) {
        g.P.Texts.clear();
        w.Cards.Bubble.BubbleSay(sound);
        if (w.Cards.Bubble.AwaitsNumber) w.Cards.Bubble.BubbleSayNumber(40);  // 81, the widest number
        ASSERT_GT(w.Cards.Bubble.DrawnW, 0) << sound;
        EXPECT_TRUE(kBubbleArea.Contains(w.Cards.Bubble.DrawnX, w.Cards.Bubble.DrawnY)) << sound;
        EXPECT_TRUE(kBubbleArea.Contains(w.Cards.Bubble.DrawnX + w.Cards.Bubble.DrawnW - 1, w.Cards.Bubble.DrawnY + w.Cards.Bubble.DrawnH - 1))
            << sound;
        // The last drawing of the bubble: each text inside the piece, on white.
        const int pieceW = w.Cards.Bubble.DrawnW;
        for (const TextLogEntry& t : g.P.Texts) {
            const Size s = g.P.Sdl.MeasureText(t.Font, t.Text);
            EXPECT_GE(t.X, 10) << sound << ": " << t.Text;
            EXPECT_LE(t.X + s.Width, pieceW - 8) << sound << ": " << t.Text;
        }
        w.Cards.Bubble.BubbleClearLine();
    }
    // The child's widest request and a reading of another level fit too.
    for (const Problem& p : {Problem{12, 12, 25, {1, 0, 0, 0}, OpPlus}, Problem{24, 6, 5, {1, 0, 0, 0}, OpDivide},
                             Problem{81, 9, 10, {1, 0, 0, 0}, OpDivide}}) {
        w.Cards.CardDeck.Problems[1] = p;
        w.Cards.Bubble.BubbleShowReading(1);
        EXPECT_LE(w.Cards.Bubble.DrawnX + w.Cards.Bubble.DrawnW - 1, kBubbleArea.Right);
        const TextLogEntry& number = g.P.Texts.back();
        EXPECT_LE(number.X + g.P.Sdl.MeasureText(number.Font, number.Text).Width, w.Cards.Bubble.DrawnW - 8) << number.Text;
    }
    // The words are dark on white.
    const Surface& screen = g.P.Screen();
    const TextLogEntry& t = g.P.Texts.back();
    Surface piece(w.Cards.Bubble.DrawnW, w.Cards.Bubble.DrawnH);
    BitBlt(piece, 0, 0, piece.Width, piece.Height, screen, w.Cards.Bubble.DrawnX + w.BoardOriginX,
           w.Cards.Bubble.DrawnY + w.BoardOriginY);
    const Reading r = Read(g.P, piece, t.Font, t.X, t.Y, t.Text, t.Ink);
    EXPECT_GE(r.Contrast, 7.0);
    EXPECT_GT(r.Core, 100);
}

}  // namespace
}  // namespace pondlet
