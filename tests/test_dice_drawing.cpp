// The pictures of the dice screen: the repaint, the pips, the throw and the
// shutters frame by frame, the score panel and the result show.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "dice_fixture.h"

namespace pondlet {
namespace {

using namespace dicetest;

// A platform that keeps a copy of the screen at every wait on the media
// clock, so an animation can be looked at frame by frame.
struct SnapPlatform : FakePlatform {
    struct Frame {
        uint32_t Time;
        Surface Screen;
    };
    bool Recording = false;
    std::vector<Frame> Frames;
    void WaitUntilMedia(uint32_t deadline) override {
        if (Recording) Frames.push_back({Now, Screen()});
        FakePlatform::WaitUntilMedia(deadline);
    }
};

using SnapDriver = DriverOn<SnapPlatform>;

// Pictures that tell where every pixel came from: the table carries its own
// coordinates, each shutter row its row number, the other pictures one colour each.
Color TablePixel(int x, int y) { return Rgb(x % 256, y % 256, 64 + x / 256); }
Color ShutterRow(int r) { return Rgb(200, r, 1); }
constexpr Color kStrip = Rgb(201, 0, 2), kCupDice = Rgb(202, 0, 3), kFlying = Rgb(203, 0, 4),
                kAtWall = Rgb(204, 0, 5), kLanded = Rgb(205, 0, 6), kFirework = Rgb(206, 0, 7);
constexpr Color kYellow = Rgb(255, 255, 0);

void PaintPictures(TPondletWindow& w) {
    Surface& table = w.Bitmaps[pictures::DiceTable];
    for (int y = 0; y < table.Height; ++y)
        for (int x = 0; x < table.Width; ++x) table.At(x, y) = TablePixel(x, y);
    Surface& shutter = w.Bitmaps[pictures::BoxShutter];
    for (int y = 0; y < shutter.Height; ++y)
        for (int x = 0; x < shutter.Width; ++x) shutter.At(x, y) = ShutterRow(y);
    w.Bitmaps[pictures::ShutterRolledUp].Fill(kStrip);
    w.Bitmaps[pictures::DiceInCup].Fill(kCupDice);
    w.Bitmaps[pictures::DiceFlying].Fill(kFlying);
    w.Bitmaps[pictures::DiceAtWall].Fill(kAtWall);
    w.Bitmaps[pictures::DiceLanded].Fill(kLanded);
    w.Bitmaps[pictures::Firework].Fill(kFirework);
}

template <typename Driver>
void StartWithPictures(Driver& g, Size client = {632, 428}) {
    g.P.Client = client;
    g.Start();
    PaintPictures(g.W());
    EnterDiceGame(g);
}

// The pixel of a screen at a board place.
Color At(const TPondletWindow& w, const Surface& screen, int x, int y) {
    return screen.At(x + w.BoardOriginX, y + w.BoardOriginY);
}

// Checks box b on the screen: shut (the shutter rows, its last row repeated at
// the bottom) or open (the table and the rolled-up shutter strip).
void ExpectBox(const TPondletWindow& w, const Surface& screen, int b, bool shut) {
    const int x = w.Dice.Game.BoxLeft[b] + 10;
    for (int y = 33; y <= 157; ++y) {
        const Color want = shut ? ShutterRow(std::min(y - 33, 123)) : y >= 143 ? kStrip : TablePixel(x, y);
        ASSERT_EQ(At(w, screen, x, y), want) << "box " << b << " y " << y;
    }
}

void ExpectPips(const TPondletWindow& w, const Surface& screen, int place, int die, int face) {
    for (int k = 1; k <= face; ++k) {
        const Point p = board::PipPlace(place, die, face, k);
        EXPECT_EQ(At(w, screen, p.X + 2, p.Y + 2), kYellow) << place << die << face << k;
    }
}

TEST(DiceScreen, RepaintShowsTheBoxesAndTheDiceWhereTheyAre) {
    struct Case {
        const char* Boxes;
        int Thrown;
        int Die1, Die2;  // lying on the table; in the cup the repaint rolls new faces
    };
    const Case cases[] = {{"12x456x89", 0, 0, 0}, {"12p4p6x89", 1, 4, 5}, {"123456789", 0, 0, 0}};
    GameDriver g;
    StartWithPictures(g);
    TPondletWindow& w = g.W();
    for (const Case& c : cases) {
        SetBoxes(w, c.Boxes);
        w.Dice.Game.DiceThrown = static_cast<uint8_t>(c.Thrown);
        if (c.Thrown) {
            w.Dice.Game.Die1 = c.Die1;
            w.Dice.Game.Die2 = c.Die2;
        }
        g.P.ClearLogs();
        w.Paint();
        const Surface& screen = g.P.Screen();
        EXPECT_EQ(g.P.RandCalls, c.Thrown ? 0 : 2) << c.Boxes;
        if (c.Thrown) {
            EXPECT_EQ(w.Dice.Game.Die1, c.Die1);
            EXPECT_EQ(w.Dice.Game.Die2, c.Die2);
        }
        for (int b = 1; b <= 9; ++b) ExpectBox(w, screen, b, c.Boxes[b - 1] == 'x' || c.Boxes[b - 1] == 'p');
        const int place = c.Thrown ? 2 : 1;
        ExpectPips(w, screen, place, 1, w.Dice.Game.Die1);
        ExpectPips(w, screen, place, 2, w.Dice.Game.Die2);
        // The other place shows the bare table.
        EXPECT_EQ(At(w, screen, 480, 245), c.Thrown ? kLanded : TablePixel(480, 245)) << c.Boxes;
        EXPECT_EQ(At(w, screen, 331, 249), c.Thrown ? TablePixel(331, 249) : kCupDice) << c.Boxes;
    }
}

TEST(DiceScreen, CentresTheBoardAndFramesItInALargerWindow) {
    struct Case {
        Size Client;
        int OriginX, OriginY;
        bool Frame;
    };
    const Case cases[] = {{{700, 500}, 34, 36, true}, {{632, 500}, 0, 36, true}, {{600, 400}, 0, 0, false},
                          {{632, 428}, 0, 0, false}};
    for (const Case& c : cases) {
        GameDriver g;
        StartWithPictures(g);
        TPondletWindow& w = g.W();
        g.P.SetClientSize(c.Client.Width, c.Client.Height);
        g.RunUntilIdle();  // the size change, then the repaint
        EXPECT_EQ(w.BoardOriginX, c.OriginX) << c.Client.Width;
        EXPECT_EQ(w.BoardOriginY, c.OriginY) << c.Client.Height;
        const Surface& screen = g.P.Screen();
        EXPECT_EQ(At(w, screen, 0, 0), TablePixel(0, 0));
        const int right = std::min(631, c.Client.Width - 1), bottom = std::min(427, c.Client.Height - 1);
        EXPECT_EQ(At(w, screen, right, bottom), TablePixel(right, bottom)) << c.Client.Width;
        if (c.Frame) {
            EXPECT_EQ(screen.At(c.OriginX + 300, c.OriginY + 429), Rgb(41, 68, 85));
            if (c.OriginX + 633 < c.Client.Width) {
                EXPECT_EQ(screen.At(c.OriginX + 633, c.OriginY + 300), Rgb(41, 68, 85));
            }
        }
    }
}

TEST(DiceScreen, RepaintWritesTheScoreWithAWhizzAndAPausePerDigit) {
    struct Case {
        const char* Boxes;
        std::vector<std::pair<int, std::string>> Digits;  // x and text
    };
    const Case cases[] = {
        {"123456789", {{120, "4"}, {140, "5"}}},
        {"12345678x", {{120, "3"}, {140, "6"}}},
        {"xxxxxxxx9", {{140, "9"}}},
        {"1xxxxxxxx", {{140, "1"}}},
    };
    GameDriver g;
    StartWithPictures(g, {700, 500});
    TPondletWindow& w = g.W();
    for (const Case& c : cases) {
        SetBoxes(w, c.Boxes);
        g.P.ClearLogs();
        const uint32_t start = g.P.Now;
        w.Paint();
        EXPECT_EQ(g.P.Now - start, 140 * c.Digits.size()) << c.Boxes;
        EXPECT_EQ(g.P.SoundNames(), std::vector<std::string>(c.Digits.size(), "whizz4.wav")) << c.Boxes;
        // The digits, then the label beside them: what is left open.
        std::vector<TextLogEntry> digits, labels;
        for (const TextLogEntry& t : g.P.Texts) (t.Font == w.ScriptFont ? digits : labels).push_back(t);
        ASSERT_EQ(labels.size(), 1u) << c.Boxes;
        EXPECT_EQ(labels[0].Text, "Left open");
        EXPECT_EQ(labels[0].X - w.BoardOriginX, 172);
        EXPECT_EQ(labels[0].Y - w.BoardOriginY, 206);
        ASSERT_EQ(digits.size(), c.Digits.size()) << c.Boxes;
        for (size_t i = 0; i < c.Digits.size(); ++i) {
            const TextLogEntry& t = digits[i];
            EXPECT_EQ(t.X - w.BoardOriginX, c.Digits[i].first) << c.Boxes;
            EXPECT_EQ(t.Y - w.BoardOriginY, 200) << c.Boxes;
            EXPECT_EQ(t.Text, c.Digits[i].second) << c.Boxes;
            EXPECT_EQ(t.Ink, Rgb(254, 247, 106));
            EXPECT_EQ(t.Font, w.ScriptFont);
            EXPECT_EQ(g.P.Sounds[i].Time, t.Time) << c.Boxes;
        }
        EXPECT_EQ(w.Dice.Table.ShownScore, w.Dice.Game.DiceScore());
    }
}

TEST(ScorePanel, WritesTheSumWhenABoxShutsAndWhenItOpens) {
    struct Text {
        int X, Y;
        const char* Text;
        uint32_t At;  // ms after the start
    };
    struct Case {
        const char* Name;
        int ClosedAfter;  // box 7 shut after the change
        int Before;
        std::vector<Text> Texts;
    };
    const Case cases[] = {
        {"closing 7", 1, 45,
         {{120, 200, "4", 0}, {140, 200, "5", 0}, {100, 230, "-", 0}, {140, 230, "7", 140},
          {100, 240, "____", 280}, {120, 270, "3", 420}, {140, 270, "8", 560}}},
        {"reopening 7", 0, 38,
         {{120, 200, "3", 0}, {140, 200, "8", 0}, {100, 230, "+", 0}, {140, 230, "7", 140},
          {100, 240, "____", 280}, {120, 270, "4", 420}, {140, 270, "5", 560}}},
    };
    const std::vector<std::pair<std::string, uint32_t>> sounds = {
        {"whizz5.wav", 0}, {"whizz4.wav", 140}, {"whizz.wav", 280}, {"whizz4.wav", 420}, {"whizz4.wav", 560}};
    GameDriver g;
    StartWithPictures(g, {700, 500});
    TPondletWindow& w = g.W();
    for (const Case& c : cases) {
        w.Dice.Table.ShownScore = c.Before;
        w.Dice.Game.BoxClosed[7] = static_cast<uint8_t>(c.ClosedAfter);
        // Something left on the panel is wiped first.
        Surface& screen = g.P.Screen();
        screen.At(80 + w.BoardOriginX, 196 + w.BoardOriginY) = kBlack;
        g.P.ClearLogs();
        const uint32_t start = g.P.Now;
        w.Dice.Table.DrawScorePanel(1);
        EXPECT_EQ(At(w, screen, 80, 196), TablePixel(80, 196)) << c.Name;
        // The sum, then the label beside the new score.
        std::vector<TextLogEntry> texts, labels;
        for (const TextLogEntry& t : g.P.Texts) (t.Font == w.ScriptFont ? texts : labels).push_back(t);
        ASSERT_EQ(labels.size(), 1u) << c.Name;
        EXPECT_EQ(labels[0].Text, "Left open");
        EXPECT_EQ(labels[0].Y - w.BoardOriginY, 276);
        EXPECT_EQ(labels[0].Time - start, 560u);
        ASSERT_EQ(texts.size(), c.Texts.size()) << c.Name;
        for (size_t i = 0; i < c.Texts.size(); ++i) {
            const TextLogEntry& t = texts[i];
            EXPECT_EQ(t.Text, c.Texts[i].Text) << c.Name << i;
            EXPECT_EQ(t.X - w.BoardOriginX, c.Texts[i].X) << c.Name << i;
            EXPECT_EQ(t.Y - w.BoardOriginY, c.Texts[i].Y) << c.Name << i;
            EXPECT_EQ(t.Time - start, c.Texts[i].At) << c.Name << i;
        }
        ASSERT_EQ(g.P.Sounds.size(), sounds.size()) << c.Name;
        for (size_t i = 0; i < sounds.size(); ++i) {
            EXPECT_EQ(g.P.Sounds[i].Name, sounds[i].first) << c.Name << i;
            EXPECT_EQ(g.P.Sounds[i].Time - start, sounds[i].second) << c.Name << i;
        }
        EXPECT_EQ(g.P.Now - start, 700u) << c.Name;
        EXPECT_EQ(w.Dice.Table.ShownScore, c.ClosedAfter ? 38 : 45);
    }
}

TEST(DicePips, EveryFaceShowsItsPipsInYellow) {
    GameDriver g;
    StartWithPictures(g);
    TPondletWindow& w = g.W();
    Surface& screen = g.P.Screen();
    auto yellowCount = [&] {
        int n = 0;
        for (uint32_t p : screen.Pixels) n += p == kYellow;
        return n;
    };
    int onePip = 0;
    for (int place = 1; place <= 2; ++place)
        for (int die = 1; die <= 2; ++die)
            for (int face = 1; face <= 6; ++face) {
                screen.Fill(kBlack);
                (die == 1 ? w.Dice.Game.Die1 : w.Dice.Game.Die2) = face;
                w.Dice.Table.DrawPips(place, die);
                if (onePip == 0) onePip = yellowCount();
                EXPECT_EQ(yellowCount(), face * onePip) << place << die << face;
                ExpectPips(w, screen, place, die, face);
            }
    EXPECT_GT(onePip, 20);
}

TEST(DiceAnimation, ThrowFliesBouncesAndLands) {
    SnapDriver g;
    StartWithPictures(g);
    TPondletWindow& w = g.W();
    g.P.Recording = true;
    const uint32_t start = g.P.Now;
    w.Dice.Table.AnimateThrow();
    ASSERT_EQ(g.P.Frames.size(), 2u);
    const Surface& flying = g.P.Frames[0].Screen;
    const Surface& atWall = g.P.Frames[1].Screen;
    const Surface& landed = g.P.Screen();
    EXPECT_EQ(At(w, flying, 331, 249), TablePixel(331, 249));  // the cup is empty
    EXPECT_EQ(At(w, flying, 420, 300), kFlying);
    EXPECT_EQ(At(w, atWall, 420, 300), TablePixel(420, 300));
    EXPECT_EQ(At(w, atWall, 600, 190), kAtWall);
    EXPECT_EQ(At(w, landed, 600, 190), TablePixel(600, 190));
    EXPECT_EQ(At(w, landed, 480, 250), kLanded);
    const std::vector<std::pair<std::string, uint32_t>> sounds = {
        {"Dice1.wav", 0}, {"Dice3.wav", 140}, {"Dice4.wav", 280}};
    ASSERT_EQ(g.P.Sounds.size(), sounds.size());
    for (size_t i = 0; i < sounds.size(); ++i) {
        EXPECT_EQ(g.P.Sounds[i].Name, sounds[i].first);
        EXPECT_EQ(g.P.Sounds[i].Time - start, sounds[i].second);
    }
    // The landed dice go and the dice come back into the cup.
    w.Dice.Game.Die1 = 2;
    w.Dice.Game.Die2 = 6;
    w.Dice.Table.EraseLandedDice();
    w.Dice.Table.DrawCupDice();
    EXPECT_EQ(At(w, landed, 480, 250), TablePixel(480, 250));
    EXPECT_EQ(At(w, landed, 331, 249), kCupDice);
    ExpectPips(w, landed, 1, 1, 2);
    ExpectPips(w, landed, 1, 2, 6);
}

TEST(DiceAnimation, ShutterRisesAndSinksStepByStep) {
    struct Step {
        int Rows, Y;  // the top rows of the shutter shown, and where
    };
    const std::vector<Step> rising = {{22, 136}, {48, 111}, {74, 85}, {100, 59}};
    const std::vector<Step> sinking = {{100, 58}, {74, 84}, {48, 110}};
    SnapDriver g;
    StartWithPictures(g);
    TPondletWindow& w = g.W();
    const int b = 6, x = w.Dice.Game.BoxLeft[b] + 20;
    const Surface before = g.P.Screen();
    g.P.Recording = true;
    uint32_t start = g.P.Now;
    w.Dice.Table.AnimateBoxClose(b);
    EXPECT_EQ(g.P.Now - start, 4 * 140u);
    ASSERT_EQ(g.P.Frames.size(), rising.size());
    for (size_t k = 0; k < rising.size(); ++k) {
        const Surface& f = g.P.Frames[k].Screen;
        for (int r = 0; r < rising[k].Rows; ++r)
            ASSERT_EQ(At(w, f, x, rising[k].Y + r), ShutterRow(r)) << k << " " << r;
        EXPECT_EQ(At(w, f, x, rising[k].Y - 1), At(w, before, x, rising[k].Y - 1)) << k;
    }
    ExpectBox(w, g.P.Screen(), b, true);

    g.P.Frames.clear();
    start = g.P.Now;
    w.Dice.Table.AnimateBoxOpen(b);
    EXPECT_EQ(g.P.Now - start, 3 * 145u);
    ASSERT_EQ(g.P.Frames.size(), sinking.size());
    for (size_t k = 0; k < sinking.size(); ++k) {
        const Surface& f = g.P.Frames[k].Screen;
        for (int y = 33; y <= 157; ++y) {
            const int r = y - sinking[k].Y;
            const Color want = r >= 0 && r < sinking[k].Rows ? ShutterRow(r) : TablePixel(x, y);
            ASSERT_EQ(At(w, f, x, y), want) << k << " " << y;
        }
    }
    ExpectBox(w, g.P.Screen(), b, false);
}

TEST(DiceResult, MessageInSixColoursThenWhistleFireworkAndAnExactFade) {
    SnapDriver g;
    StartWithPictures(g, {700, 500});
    TPondletWindow& w = g.W();
    SetBoxes(w, "1xxxxxxx9");  // score 10
    w.Bitmaps[pictures::Firework].At(0, 0) = kBlack;
    // The fade's random pixels are what this checks, so they are scripted:
    // the show draws nothing else at random, x first, then y.
    std::mt19937 gen(7);
    std::set<std::pair<int, int>> hit;
    for (int i = 0; i < 100000; ++i) {
        const int rx = static_cast<int>(gen() >> 1), ry = static_cast<int>(gen() >> 1);
        g.P.RandValues.push_back(rx);
        g.P.RandValues.push_back(ry);
        hit.insert({432 + rx % 163, 186 + ry % 211});
    }
    const Surface before = g.P.Screen();
    g.P.ClearLogs();
    g.P.Recording = true;
    const uint32_t start = g.P.Now;
    w.Dice.Table.ShowDiceResult();
    EXPECT_TRUE(g.P.RandValues.empty());

    const std::vector<ResultFlash> flashes = ResultFlashes(g.P);
    ASSERT_EQ(flashes.size(), 30u);
    for (size_t i = 0; i < 30; ++i) {
        EXPECT_EQ(flashes[i].Text, "FANTASTIC!");
        EXPECT_EQ(flashes[i].Ink, kResultColours[i % 6]) << i;
        EXPECT_EQ(flashes[i].Time - start, 100 * i);
    }
    // Written on one line, centred on the chalkboard, at its usual height.
    for (const TextLogEntry& t : g.P.Texts) {
        EXPECT_EQ(t.Text, "FANTASTIC!");
        EXPECT_NEAR(t.X - w.BoardOriginX + 10 * 17 / 2, 37 + 248 / 2, 3);
        EXPECT_NEAR(t.Y - w.BoardOriginY, 250, 2);
    }
    const uint32_t whistle = TimeOfSound(g.P, "whistle.wav");
    EXPECT_EQ(whistle - start, 3000u);
    EXPECT_EQ(TimeOfSound(g.P, "firework.wav"), whistle + kWhistleMs + 1000);
    EXPECT_EQ(g.P.Now - start, 3000 + kWhistleMs + 1000 + kFireworkMs + 500);

    // During the pause after the whistle the table shows as it was (no black
    // ground); during the one after the bang the firework shows over it, and
    // the fade turns each pixel it hits back into the table.
    ASSERT_EQ(g.P.Frames.size(), 32u);
    const Surface& ground = g.P.Frames[30].Screen;
    const Surface& burst = g.P.Frames[31].Screen;
    const Surface& faded = g.P.Screen();
    int survivors = 0;
    for (int y = 185; y <= 397; ++y)
        for (int x = 431; x <= 595; ++x) {
            const bool inside = x >= 432 && x < 595 && y >= 186 && y < 397;
            if (!inside) {
                ASSERT_EQ(At(w, faded, x, y), At(w, before, x, y)) << x << "," << y;
                continue;
            }
            ASSERT_EQ(At(w, ground, x, y), At(w, before, x, y)) << x << "," << y;
            // The picture's own black ground (its top left pixel here) leaves the table.
            const Color firework = x == 432 && y == 186 ? At(w, before, x, y) : kFirework;
            ASSERT_EQ(At(w, burst, x, y), firework) << x << "," << y;
            const bool faded_ = hit.count({x, y}) > 0;
            ASSERT_EQ(At(w, faded, x, y), faded_ ? At(w, before, x, y) : firework) << x << "," << y;
            survivors += !faded_;
        }
    // About e^-2.9 of the 34393 pixels are never hit.
    EXPECT_GT(survivors, 1200);
    EXPECT_LT(survivors, 2800);
}

// The landed dice lie a little elsewhere from throw to throw, chosen by the
// number of throws (no random number); the pips follow them, the total lies
// beside them, and wiping them leaves the bare table.
TEST(DiceAnimation, LandedDiceMoveAboutFromThrowToThrow) {
    GameDriver g;
    StartWithPictures(g);
    TPondletWindow& w = g.W();
    Surface& screen = g.P.Screen();
    std::set<std::pair<int, int>> places;
    for (int throws = 0; throws < 6; ++throws) {
        w.Dice.Game.LandedThrows = throws;
        w.Dice.Game.Die1 = 5;
        w.Dice.Game.Die2 = 6;
        const int randBefore = g.P.RandCalls;
        w.Dice.Table.AnimateThrow();
        w.Dice.Table.DrawPips(2, 1);
        w.Dice.Table.DrawPips(2, 2);
        EXPECT_EQ(g.P.RandCalls, randBefore);
        // The picture's top left corner: the first landed pixel of the area.
        int cx = -1, cy = -1;
        for (int y = 230; y < 360 && cx < 0; ++y)
            for (int x = 465; x < 552; ++x)
                if (At(w, screen, x, y) == kLanded) {
                    cx = x;
                    cy = y;
                    break;
                }
        ASSERT_GE(cx, 0);
        places.insert({cx, cy});
        EXPECT_LE(std::abs(cx - 477), 6);
        EXPECT_LE(std::abs(cy - 241), 6);
        // Every pip on the landed picture at its shifted place.
        for (int k = 1; k <= 5; ++k) {
            const Point p = board::PipPlace(2, 1, 5, k);
            EXPECT_EQ(At(w, screen, p.X + 2 + cx - 477, p.Y + 2 + cy - 241), kYellow) << throws << k;
        }
        w.Dice.Table.EraseLandedDice();
        for (int y = 230; y < 360; ++y)
            for (int x = 465; x < 552; ++x) ASSERT_EQ(At(w, screen, x, y), TablePixel(x, y)) << throws;
    }
    EXPECT_EQ(places.size(), 6u);
    // A new game of dice starts at the picture's own place.
    w.Dice.Game.LandedThrows = 4;
    w.Dice.StartDiceGame();
    EXPECT_EQ(w.Dice.Game.LandedThrows, 0);
}

// On the real table the landed dice's picture joins the baize without a seam
// at every place it may lie.
TEST(DiceAnimation, LandedDicePictureJoinsTheBaizeWherever) {
    GameDriver g;
    g.Start();
    TPondletWindow& w = g.W();
    const Surface& table = w.Bitmaps[pictures::DiceTable];
    const Surface& landed = w.Bitmaps[pictures::DiceLanded];
    for (const Point shift : {Point{0, 0}, Point{-5, 4}, Point{4, -4}, Point{-3, -5}, Point{5, 5}, Point{2, -2}}) {
        int seams = 0;
        // The picture's table part (where it shows the bare table at its own
        // place) must show the same table where it is drawn.
        for (int y = 0; y < landed.Height; ++y)
            for (int x = 0; x < landed.Width; ++x) {
                if (landed.At(x, y) != table.At(477 + x, 241 + y)) continue;
                seams += landed.At(x, y) != table.At(477 + x + shift.X, 241 + y + shift.Y);
            }
        EXPECT_EQ(seams, 0) << shift.X << "," << shift.Y;
    }
}

}  // namespace
}  // namespace pondlet

namespace pondlet {
namespace {

// The texts written on screen since the logs were cleared, in the total's
// area beside the landed dice.
std::vector<std::string> TotalTexts(GameDriver& g) {
    const TPondletWindow& w = g.W();
    std::vector<std::string> out;
    for (const TextLogEntry& t : g.P.Texts) {
        const int x = t.X - w.BoardOriginX, y = t.Y - w.BoardOriginY;
        if (x >= 540 && x <= 610 && y >= 260 && y <= 335 && t.Ink == Rgb(254, 247, 106) &&
            (out.empty() || out.back() != t.Text))
            out.push_back(t.Text);
    }
    return out;
}

TEST(DiceThrow, TheTotalCountsDownAsItsBoxesClose) {
    GameDriver g;
    StartWithPictures(g);
    TPondletWindow& w = g.W();
    w.Dice.Game.Die1 = 4;
    w.Dice.Game.Die2 = 5;
    w.Dice.Game.DiceThrown = true;
    w.Dice.Table.DrawDice();
    struct Step {
        int Box;
        std::vector<std::string> Shown;  // what the total then shows
    };
    const Step steps[] = {
        {3, {"6", "left"}},  // 9 - 3
        {2, {"4", "left"}},  // and 2 more
        {2, {"6", "left"}},  // 2 opened again
        {3, {"9"}},          // 3 opened again: the whole throw, nothing used
        {9, {}},             // the throw used up at once: the dice go back to the cup
    };
    for (const Step& s : steps) {
        g.P.ClearLogs();
        g.Click(w.Dice.Game.BoxLeft[s.Box] + 28, 95);
        EXPECT_EQ(TotalTexts(g), s.Shown) << "box " << s.Box;
    }
    EXPECT_FALSE(w.Dice.Game.DiceThrown);
}

TEST(DiceBoxes, ABoxTooBigForWhatIsLeftFlashesOnce) {
    GameDriver g;
    StartWithPictures(g);
    TPondletWindow& w = g.W();
    w.Dice.Game.Die1 = 1;
    w.Dice.Game.Die2 = 2;
    w.Dice.Game.DiceThrown = true;
    w.Dice.Table.DrawDice();
    const Surface before = g.P.Screen();
    g.P.ClearLogs();
    g.Click(w.Dice.Game.BoxLeft[7] + 28, 95);  // 7 is more than 3
    // Box 7 alone turns warm red, with no sound, no wait and no random number.
    EXPECT_TRUE(g.P.SoundNames().empty());
    EXPECT_TRUE(g.P.Waits.empty());
    EXPECT_EQ(g.P.RandCalls, 0);
    const Color shown = At(w, g.P.Screen(), w.Dice.Game.BoxLeft[7] + 10, 60);
    EXPECT_GT(RedOf(shown), RedOf(TablePixel(w.Dice.Game.BoxLeft[7] + 10, 60)));
    EXPECT_EQ(At(w, g.P.Screen(), w.Dice.Game.BoxLeft[6] + 10, 60), At(w, before, w.Dice.Game.BoxLeft[6] + 10, 60));
    // 300 ms later it is as it was: one flash.
    g.P.Advance(kBoxFlashMs - 1);
    g.RunUntilIdle();
    EXPECT_NE(g.P.Screen().Pixels, before.Pixels);
    g.P.Advance(1);
    g.RunUntilIdle();
    EXPECT_EQ(g.P.Screen().Pixels, before.Pixels);
    // A box that fits does not flash; nor does one already shut.
    g.Click(w.Dice.Game.BoxLeft[2] + 28, 95);
    EXPECT_EQ(w.Dice.Table.FlashedBox, 0);
    // A click during the flash ends it at once.
    g.Click(w.Dice.Game.BoxLeft[8] + 28, 95);
    EXPECT_EQ(w.Dice.Table.FlashedBox, 8);
    g.Click(600, 400);
    EXPECT_EQ(w.Dice.Table.FlashedBox, 0);
}

}  // namespace
}  // namespace pondlet

namespace pondlet {
namespace {

TEST(ScorePanel, ItsNumberIsLabelledLeftOpenWhilePlayedAndScoreAtTheEnd) {
    GameDriver g;
    StartWithPictures(g);
    TPondletWindow& w = g.W();
    auto label = [&] {
        std::string out;
        for (const TextLogEntry& t : g.P.Texts)
            if (t.Font != w.ScriptFont) out = t.Text;
        return out;
    };
    SetBoxes(w, "1234x6789");
    g.P.ClearLogs();
    w.Dice.Table.DrawScorePanel(false);
    EXPECT_EQ(label(), "Left open");
    w.Dice.Game.NoMoveLeft = true;  // no boxes make the throw: the game ends
    g.P.ClearLogs();
    w.Dice.Table.DrawScorePanel(false);
    EXPECT_EQ(label(), "Score");
    w.Dice.Game.NoMoveLeft = false;
    SetBoxes(w, "xxxxxxxxx");  // all shut
    g.P.ClearLogs();
    w.Dice.Table.DrawScorePanel(false);
    EXPECT_EQ(label(), "Score");
}

}  // namespace
}  // namespace pondlet
