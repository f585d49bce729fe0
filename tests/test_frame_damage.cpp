// The damage the drawing calls record, which is all the SDL platform sends to
// the screen, and the whole-number scaling of the frame on big screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "dice_fixture.h"
#include "pictures/scaled_copy.h"
#include "pictures/surface.h"

namespace pondlet {
namespace {

bool Covered(const Surface& s, int x, int y) {
    for (const DirtyRect& r : s.Damage)
        if (x >= r.X && y >= r.Y && x < r.X + r.W && y < r.Y + r.H) return true;
    return false;
}

// A fake platform whose every present (and every wait, which presents)
// checks that each pixel changed since the previous present lies in the
// framebuffer's damage, as the SDL platform relies on.
struct DamageCheckingPlatform : FakePlatform {
    std::vector<uint32_t> Shown;
    int ShownWidth = 0, ShownHeight = 0;
    int Checked = 0, Missed = 0;
    std::string FirstMiss;

    DamageCheckingPlatform() { Screen().TrackDamage = true; }

    void Check() {
        Surface& f = Screen();
        if (f.Width == ShownWidth && f.Height == ShownHeight) {
            ++Checked;
            for (int y = 0; y < f.Height; ++y)
                for (int x = 0; x < f.Width; ++x)
                    if (f.At(x, y) != Shown[static_cast<size_t>(y) * f.Width + x] && !Covered(f, x, y)) {
                        if (Missed++ == 0)
                            FirstMiss = "(" + std::to_string(x) + "," + std::to_string(y) + ") at " +
                                        std::to_string(Now) + " ms";
                    }
        }
        Shown = f.Pixels;
        ShownWidth = f.Width;
        ShownHeight = f.Height;
        f.Damage.clear();
    }
    void Present() override {
        FakePlatform::Present();
        Check();
    }
    void WaitUntilTick(uint32_t deadline) override {
        FakePlatform::WaitUntilTick(deadline);
        Check();
    }
    void WaitUntilMedia(uint32_t deadline) override {
        FakePlatform::WaitUntilMedia(deadline);
        Check();
    }
};

using Driver = dicetest::DriverOn<DamageCheckingPlatform>;

TEST(FrameDamage, EveryPixelTheCardGameChangesIsInTheDamage) {
    Driver g;
    g.P.Client = {700, 500};  // the surround shows too
    g.P.Screen().Resize(700, 500);
    g.Start();
    std::mt19937 rng(7);
    TPondletWindow& w = g.W();
    for (int i = 0; i < 120 && !w.DiceMode; ++i) {
        // Mostly the child's cards and the deck, sometimes anywhere.
        std::uniform_int_distribution<int> pick(0, 9), x(0, 631), y(0, 427), slot(0, 6);
        Point at{x(rng), y(rng)};
        if (pick(rng) < 6) at = {140 + slot(rng) * 50, 400};
        else if (pick(rng) < 8) at = {320, 300};
        g.P.PushClick(at.X + w.BoardOriginX, at.Y + w.BoardOriginY);
        g.RunUntilIdle();
    }
    EXPECT_GT(g.P.Checked, 100);
    EXPECT_EQ(g.P.Missed, 0) << "first change outside the damage: " << g.P.FirstMiss;
}

TEST(FrameDamage, EveryPixelTheDiceGameChangesIsInTheDamage) {
    for (unsigned seed : {3u, 11u}) {
        Driver g;
        g.P.Client = {700, 500};
        g.P.Screen().Resize(700, 500);
        dicetest::StartOnDiceScreen(g);
        g.P.Srand(seed);
        TPondletWindow& w = g.W();
        // A good player's throws and boxes, until the game ends with its firework:
        // each click closes the biggest box of a set of open boxes that makes
        // the rest of the throw.
        for (int clicks = 0; w.DiceMode && clicks < 400; ++clicks) {
            Point at = dicetest::kCupCentre;
            if (w.Dice.Game.DiceThrown) {
                int rest = w.Dice.Game.Die1 + w.Dice.Game.Die2;
                for (int b = 1; b <= 9; ++b)
                    if (w.Dice.Game.BoxPending[b]) rest -= b;
                int best = 0;
                for (int m = 1; m < 512; ++m) {
                    int sum = 0, top = 0, count = 0;
                    bool open = true;
                    for (int b = 1; b <= 9; ++b)
                        if (m & (1 << (b - 1))) {
                            open = open && !w.Dice.Game.BoxClosed[b];
                            sum += b;
                            top = b;
                            ++count;
                        }
                    if (open && sum == rest && count <= 4) best = std::max(best, top);
                }
                if (best > 0) at = dicetest::BoxCentre(w, best);
            }
            w.EvLButtonDown(at.X + w.BoardOriginX, at.Y + w.BoardOriginY);
            g.RunUntilIdle();
        }
        EXPECT_EQ(w.DiceMode, 0) << "seed " << seed << ": the game did not end";
        EXPECT_GT(g.P.Checked, 50);
        EXPECT_EQ(g.P.Missed, 0) << "seed " << seed << ": first change outside the damage: " << g.P.FirstMiss;
    }
}

TEST(FrameDamage, DrawingCallsRecordTheirClippedArea) {
    Surface s(100, 80);
    s.TrackDamage = true;
    s.Damage.clear();
    const Surface sprite(30, 20, kWhite);
    BitBlt(s, 90, -5, sprite);
    ASSERT_EQ(s.Damage.size(), 1u);
    EXPECT_EQ(s.Damage[0].X, 90);
    EXPECT_EQ(s.Damage[0].Y, 0);
    EXPECT_EQ(s.Damage[0].W, 10);
    EXPECT_EQ(s.Damage[0].H, 15);
    // Far apart areas stay apart; one inside another adds nothing.
    SetPixel(s, 2, 70, kWhite);
    SetPixel(s, 95, 5, kWhite);
    EXPECT_EQ(s.Damage.size(), 2u);
    // Off the surface: nothing.
    DrawRectangle(s, 200, 200, 220, 220, kWhite, kWhite);
    EXPECT_EQ(s.Damage.size(), 2u);
    // An untracked surface keeps no list.
    Surface plain(10, 10);
    BitBlt(plain, 0, 0, sprite);
    EXPECT_TRUE(plain.Damage.empty());
}

TEST(FrameDamage, ManyScatteredAreasAreJoinedIntoFewRectanglesThatCoverThemAll) {
    Surface s(640, 480);
    s.TrackDamage = true;
    s.Damage.clear();
    std::mt19937 rng(1);
    std::vector<std::pair<int, int>> points;
    for (int i = 0; i < 500; ++i) {
        const int x = static_cast<int>(rng() % 640), y = static_cast<int>(rng() % 480);
        SetPixel(s, x, y, kWhite);
        points.push_back({x, y});
    }
    EXPECT_LE(s.Damage.size(), 16u);
    for (auto [x, y] : points) ASSERT_TRUE(Covered(s, x, y)) << x << "," << y;
}

// Level and upright lines take a fast path; they must match the pen walked
// point by point: every point from the start, the end point only for wide pens.
TEST(FrameDamage, LevelAndUprightLinesMatchThePenWalkedPointByPoint) {
    const std::pair<Point, Point> lines[] = {{{5, 9}, {20, 9}}, {{20, 9}, {5, 9}}, {{9, 3}, {9, 17}},
                                             {{9, 17}, {9, 3}}, {{-4, 0}, {40, 0}}, {{29, 29}, {29, 40}}};
    for (int pen : {1, 2, 3}) {
        for (const auto& [a, b] : lines) {
            Surface got(30, 30), want(30, 30);
            got.TrackDamage = true;
            got.Damage.clear();
            DrawLine(got, a.X, a.Y, b.X, b.Y, kWhite, pen);
            const int dx = b.X > a.X ? 1 : b.X < a.X ? -1 : 0, dy = b.Y > a.Y ? 1 : b.Y < a.Y ? -1 : 0;
            const int lo = pen > 1 ? -(pen / 2) : 0, size = std::max(pen, 1);
            auto plot = [&](int x, int y) {
                for (int oy = lo; oy < lo + size; ++oy)
                    for (int ox = lo; ox < lo + size; ++ox)
                        if (want.Contains(x + ox, y + oy)) want.At(x + ox, y + oy) = kWhite;
            };
            Point p = a;
            for (; !(p.X == b.X && p.Y == b.Y); p.X += dx, p.Y += dy) plot(p.X, p.Y);
            if (pen > 1) plot(b.X, b.Y);
            for (int y = 0; y < 30; ++y)
                for (int x = 0; x < 30; ++x) {
                    ASSERT_EQ(got.At(x, y), want.At(x, y)) << "pen " << pen << " line (" << a.X << "," << a.Y
                                                           << ")-(" << b.X << "," << b.Y << ") at " << x << "," << y;
                    if (got.At(x, y) != kBlack) {
                        ASSERT_TRUE(Covered(got, x, y));
                    }
                }
        }
    }
}

// The masked sprite in one pass is bit for bit the AND of the mask followed
// by the OR of the picture, also where it is clipped at any edge.
TEST(FrameDamage, MaskedSpritesMatchTheirTwoStepsAndMarkTheirArea) {
    std::mt19937 rng(5);
    Surface mask(23, 17), picture(23, 17);
    for (size_t i = 0; i < mask.Pixels.size(); ++i) {
        mask.Pixels[i] = rng() & 0xFFFFFF;
        picture.Pixels[i] = rng() & 0xFFFFFF;
    }
    const struct { int Dx, Dy, W, H, Sx, Sy; } cases[] = {
        {5, 6, 23, 17, 0, 0}, {-4, -3, 23, 17, 0, 0}, {30, 25, 23, 17, 0, 0}, {2, 3, 10, 8, 6, 4},
        {0, 0, 40, 40, -3, -2}, {38, 1, 23, 17, 0, 0}, {100, 100, 5, 5, 0, 0}};
    for (const auto& c : cases) {
        Surface fused(40, 30), stepwise(40, 30);
        for (size_t i = 0; i < fused.Pixels.size(); ++i) fused.Pixels[i] = stepwise.Pixels[i] = rng() & 0xFFFFFF;
        fused.TrackDamage = true;
        fused.Damage.clear();
        DrawMasked(fused, c.Dx, c.Dy, c.W, c.H, mask, picture, c.Sx, c.Sy);
        BitBlt(stepwise, c.Dx, c.Dy, c.W, c.H, mask, c.Sx, c.Sy, RasterOp::And);
        BitBlt(stepwise, c.Dx, c.Dy, c.W, c.H, picture, c.Sx, c.Sy, RasterOp::Or);
        ASSERT_EQ(fused.Pixels, stepwise.Pixels) << "sprite at " << c.Dx << "," << c.Dy;
        // The area the sprite covers is marked.
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) {
                const int mx = x - c.Dx + c.Sx, my = y - c.Dy + c.Sy;
                const bool covered = mx >= 0 && mx < 23 && my >= 0 && my < 17 && x >= c.Dx && y >= c.Dy &&
                                     x < c.Dx + c.W && y < c.Dy + c.H;
                if (covered) {
                    ASSERT_TRUE(Covered(fused, x, y)) << x << "," << y;
                }
            }
    }
}

TEST(ScaledCopy, EveryPixelBecomesABlockAtEachScale) {
    Surface src(7, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) src.At(x, y) = static_cast<uint32_t>(y * 16 + x + 1);
    for (int scale : {1, 2, 3, 4}) {
        // A destination a little wider than the scaled frame, with a pitch wider still.
        const int w = 7 * scale + 3, h = 5 * scale + 2, pitch = w + 5;
        std::vector<uint32_t> dst(static_cast<size_t>(pitch) * h, 0xABCDEF);
        // A rectangle partly outside the source: only its inside is copied.
        const DirtyRect out = CopyScaled(src, DirtyRect{2, 1, 9, 3}, scale, dst.data(), pitch, w, h);
        EXPECT_EQ(out.X, 2 * scale);
        EXPECT_EQ(out.Y, scale);
        EXPECT_EQ(out.W, 5 * scale);
        EXPECT_EQ(out.H, 3 * scale);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < pitch; ++x) {
                const bool inside = x >= 2 * scale && x < 7 * scale && y >= scale && y < 4 * scale;
                const uint32_t want = inside ? src.At(x / scale, y / scale) : 0xABCDEF;
                ASSERT_EQ(dst[static_cast<size_t>(y) * pitch + x], want)
                    << "scale " << scale << " at " << x << "," << y;
            }
    }
}

TEST(ScaledCopy, ClipsToASmallerDestination) {
    Surface src(10, 10, 0x112233);
    std::vector<uint32_t> dst(25 * 13, 0);
    // A 3x frame of 30x30 into a 25x13 window: the part that fits.
    const DirtyRect out = CopyScaled(src, DirtyRect{0, 0, 10, 10}, 3, dst.data(), 25, 25, 13);
    EXPECT_EQ(out.W, 25);
    EXPECT_EQ(out.H, 13);
    for (uint32_t p : dst) ASSERT_EQ(p, 0x112233u);
    EXPECT_EQ(CopyScaled(src, DirtyRect{9, 9, 5, 5}, 3, dst.data(), 25, 25, 13).W, 0);
}

}  // namespace
}  // namespace pondlet
