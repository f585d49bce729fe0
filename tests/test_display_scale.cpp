// Whole-number scaling of the board on big client areas.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "shell/display_scale.h"

namespace pondlet {
namespace {

struct ScaleCase {
    int RealW, RealH;
    int Scale;
    int LogicalW, LogicalH;
    friend void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.RealW << "x" << c.RealH; }
};

class DisplayScaleTable : public testing::TestWithParam<ScaleCase> {};

TEST_P(DisplayScaleTable, ScaleAndLogicalClient) {
    const ScaleCase& c = GetParam();
    EXPECT_EQ(DisplayScaleFor(c.RealW, c.RealH), c.Scale);
    const Size logical = LogicalClient(c.RealW, c.RealH);
    EXPECT_EQ(logical.Width, c.LogicalW);
    EXPECT_EQ(logical.Height, c.LogicalH);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, DisplayScaleTable,
    testing::Values(ScaleCase{632, 428, 1, 632, 428},     // the board itself
                    ScaleCase{1264, 856, 2, 632, 428},    // exactly twice
                    ScaleCase{1263, 856, 1, 1263, 856},   // one pixel short across
                    ScaleCase{1264, 855, 1, 1264, 855},   // one pixel short down
                    ScaleCase{1920, 1080, 2, 960, 540},   // full HD: 3x across, 2x down
                    ScaleCase{3840, 2160, 5, 768, 432},   // 6x across, 5x down
                    ScaleCase{1897, 1285, 3, 632, 428},   // 3x with leftover pixels
                    ScaleCase{300, 200, 1, 300, 200},     // smaller than the board
                    ScaleCase{0, 0, 1, 0, 0}),            // minimised
    [](const testing::TestParamInfo<ScaleCase>& info) {
        return std::to_string(info.param.RealW) + "x" + std::to_string(info.param.RealH);
    });

TEST(DisplayScale, TheClientIsCappedByTheDesktopAndAtMost16384ASide) {
    struct {
        int W, H;
        Size Desktop;
        int CappedW, CappedH;
    } cases[] = {
        {640, 455, {1920, 1080}, 640, 455},        // the first window: as asked
        {32767, 32767, {1280, 800}, 1280, 800},    // the desktop's bounds
        {32767, 32767, {40000, 40000}, 16384, 16384},  // a huge desktop: the cap
        {32767, 32767, {0, 0}, 16384, 16384},      // bounds unknown: the cap
        {3000, 500, {2560, 1440}, 2560, 500},      // one side only
        {0, 0, {1920, 1080}, 0, 0},                // minimised: left alone
    };
    for (const auto& c : cases) {
        const Size got = CappedClient(c.W, c.H, c.Desktop);
        EXPECT_EQ(got.Width, c.CappedW) << c.W << "x" << c.H;
        EXPECT_EQ(got.Height, c.CappedH) << c.W << "x" << c.H;
        // A 32-bit frame buffer's byte count fits in a signed 32-bit size.
        EXPECT_LE(int64_t{got.Width} * got.Height * 4, int64_t{INT32_MAX});
    }
}

TEST(DisplayScale, PointsMapToTheLogicalPixelUnderThem) {
    struct {
        ClientPoint Real;
        int Scale;
        ClientPoint Logical;
    } cases[] = {
        {{700, 900}, 2, {350, 450}},
        {{701, 901}, 2, {350, 450}},  // the second real pixel of a logical one
        {{5, 8}, 3, {1, 2}},
        {{-1, -1}, 2, {-1, -1}},      // just outside the client area stays outside
        {{123, 45}, 1, {123, 45}},
    };
    for (const auto& c : cases) {
        const ClientPoint got = RealToLogical(c.Real, c.Scale);
        EXPECT_EQ(got.X, c.Logical.X) << c.Real.X << "," << c.Real.Y << " at " << c.Scale;
        EXPECT_EQ(got.Y, c.Logical.Y) << c.Real.X << "," << c.Real.Y << " at " << c.Scale;
    }
    const ClientPoint back = LogicalToReal({350, 450}, 2);
    EXPECT_EQ(back.X, 700);
    EXPECT_EQ(back.Y, 900);
}

}  // namespace
}  // namespace pondlet

namespace pondlet {
namespace {

// The first window on four screens: the largest whole scale whose board and
// frame fit the work area, centred there; at 1x where the game placed it.
TEST(FirstWindow, TheLargestWholeScaleThatFitsTheWorkAreaCentred) {
    struct Case {
        ScreenArea Work;
        int Scale, X, Y;
    };
    const Case cases[] = {
        {{0, 0, 1280, 800}, 1, 320, 160},         // 2x would be 856 high, and the frame
        {{0, 0, 1920, 1080}, 2, 320, 88},         // 1264x856 plus the frame
        {{0, 0, 2560, 1440}, 3, 324, 54},         // 1896x1284
        {{0, 0, 1024, 768}, 1, 320, 160},         // a small screen
        {{0, 0, 800, 600}, 1, 320, 160},
        {{0, 28, 1920, 1052}, 2, 320, 28 + 74},   // a panel at the top: centred below it
        {{1920, 0, 2560, 1440}, 3, 1920 + 324, 54},  // a second screen to the right
        {{0, 0, 1280, 904}, 2, 0, 0},             // exactly room for 2x with its frame
        {{0, 0, 1279, 904}, 1, 320, 160},         // one pixel short
        {{0, 0, 0, 0}, 1, 320, 160},              // no work area known
    };
    for (const Case& c : cases) {
        const FirstWindow f = FirstWindowFor(c.Work, kFrameRoomW, kFrameRoomH, 320, 160);
        EXPECT_EQ(f.Scale, c.Scale) << c.Work.Width << "x" << c.Work.Height;
        EXPECT_EQ(f.FrameX, c.X) << c.Work.Width << "x" << c.Work.Height;
        EXPECT_EQ(f.FrameY, c.Y) << c.Work.Width << "x" << c.Work.Height;
    }
}

}  // namespace
}  // namespace pondlet
