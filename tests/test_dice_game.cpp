// The dice game's rules on their own state, with no window: which boxes a
// throw may shut, when no move is left, the score, and what a throw's end
// does to the state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dice/dice_game.h"
#include "dice_boxes.h"

namespace pondlet {
namespace {

using namespace dicetest;

// Whether some set of one to four distinct open boxes of `open` (bit i-1 for
// box i) adds up to target, by trying every subset.
bool AnySetOfOpenBoxesMakes(int open, int target) {
    for (int set = 1; set < 512; ++set) {
        if ((set & ~open) != 0 || __builtin_popcount(set) > 4) continue;
        int sum = 0;
        for (int i = 1; i <= 9; ++i)
            if (set & (1 << (i - 1))) sum += i;
        if (sum == target) return true;
    }
    return false;
}

int OpenMask(const DiceGame& g) {
    int m = 0;
    for (int i = 1; i <= 9; ++i)
        if (!g.BoxClosed[i]) m |= 1 << (i - 1);
    return m;
}

TEST(DiceGameRules, MayCloseAndMayReopenFollowTheThrow) {
    struct Case {
        const char* Boxes;
        int Die1, Die2;
        int Box;
        bool Closes, Reopens;
    };
    const Case cases[] = {
        {"1xxx56x8x", 4, 4, 1, false, false},  // rest 7 cannot be made from 5, 6, 8
        {"1xxx56x8x", 4, 4, 5, false, false},  // rest 3
        {"1xxx56x8x", 4, 4, 6, false, false},  // rest 2
        {"1xxx56x8x", 4, 4, 8, true, false},   // the whole throw
        {"123456789", 3, 4, 8, false, false},  // bigger than the throw
        {"12x456789", 3, 4, 3, false, false},  // shut in an earlier throw
        {"123p56789", 4, 5, 6, false, false},  // bigger than what is left (5)
        {"123p56789", 4, 5, 5, true, false},
        {"123p56789", 4, 5, 2, true, false},   // rest 3 from box 3
        {"123p56789", 4, 5, 1, false, false},  // rest 4: box 4 is shut, 1 + 3 uses box 1 twice
        {"123p56789", 4, 5, 4, false, true},   // a pending box reopens
        {"123456789", 6, 6, 9, true, false},   // rest 3
        {"123456789", 6, 6, 1, true, false},   // rest 11 from 2 + 9
        {"xx3xxxxx9", 6, 6, 3, true, false},
        {"1234xxxxx", 5, 5, 1, true, false},   // the rest 9 only as 2 + 3 + 4
        {"123456789", 1, 1, 0, false, false},  // no such box
        {"123456789", 1, 1, 10, false, false},
    };
    for (const Case& c : cases) {
        const DiceGame g = GameWith(c.Boxes, c.Die1, c.Die2);
        const std::string label = std::string(c.Boxes) + " throw " + std::to_string(c.Die1 + c.Die2) + " box " +
                                  std::to_string(c.Box);
        EXPECT_EQ(g.MayClose(c.Box), c.Closes) << label;
        EXPECT_EQ(g.MayReopen(c.Box), c.Reopens) << label;
    }
}

// Every reachable pattern of shut and pending boxes, every throw and every box:
// a box may be shut exactly when it fits what is left of the throw and the rest
// can still be made from other open boxes.
TEST(DiceGameRules, MayCloseAgreesWithEverySetOfOpenBoxes) {
    for (int throwSum = 2; throwSum <= 12; ++throwSum) {
        for (int closed = 0; closed < 512; ++closed) {
            for (int pending = closed;; pending = (pending - 1) & closed) {
                DiceGame g;
                int pendingSum = 0;
                for (int i = 1; i <= 9; ++i) {
                    g.BoxClosed[i] = closed & (1 << (i - 1));
                    g.BoxPending[i] = pending & (1 << (i - 1));
                    if (g.BoxPending[i]) pendingSum += i;
                }
                g.Die1 = throwSum / 2;
                g.Die2 = throwSum - g.Die1;
                g.DiceThrown = true;
                if (pendingSum < throwSum) {
                    for (int b = 1; b <= 9; ++b) {
                        const int rest = throwSum - pendingSum - b;
                        const bool open = !g.BoxClosed[b];
                        const bool expected = open && (rest == 0 || (rest > 0 && AnySetOfOpenBoxesMakes(
                                                                                      OpenMask(g) & ~(1 << (b - 1)), rest)));
                        ASSERT_EQ(g.MayClose(b), expected)
                            << "closed " << closed << " pending " << pending << " throw " << throwSum << " box " << b;
                    }
                }
                if (pending == 0) break;
            }
        }
    }
}

TEST(DiceGameRules, NoMoveLeftWhenNoSetOfOneToFourOpenBoxesMakesTheThrow) {
    struct Case {
        const char* Boxes;
        int Die1, Die2;
        bool NoMove;
    };
    const Case cases[] = {
        {"1x3456789", 1, 1, true},  // 2 needs box 2 or box 1 twice
        {"123456789", 1, 1, false},
        {"123456789", 6, 6, false},
        {"1234xxxxx", 5, 5, false},  // only 1 + 2 + 3 + 4
        {"1234xxxxx", 5, 6, true},
        {"xxxxxxxx9", 4, 5, false},
        {"xxxxxxxx9", 4, 4, true},
        {"1x3xxxxxx", 1, 1, true},
        {"1p3xxxxxx", 1, 2, false},  // a pending box: the throw is in progress
        {"xxxxxxxxx", 3, 3, true},
    };
    for (const Case& c : cases) {
        DiceGame g = GameWith(c.Boxes, c.Die1, c.Die2);
        EXPECT_EQ(g.CheckNoMove(), c.NoMove) << c.Boxes << " " << c.Die1 + c.Die2;
        EXPECT_EQ(g.NoMoveLeft, c.NoMove) << c.Boxes;
    }
    // Against every set of open boxes and every throw.
    for (int open = 0; open < 512; ++open) {
        for (int throwSum = 2; throwSum <= 12; ++throwSum) {
            DiceGame g;
            for (int i = 1; i <= 9; ++i) g.BoxClosed[i] = !(open & (1 << (i - 1)));
            g.Die1 = throwSum / 2;
            g.Die2 = throwSum - g.Die1;
            ASSERT_EQ(g.CheckNoMove(), !AnySetOfOpenBoxesMakes(open, throwSum)) << open << " " << throwSum;
        }
    }
}

TEST(DiceGameRules, ClosingUsesTheThrowUpAndReopeningUndoes) {
    DiceGame g = GameWith("123456789", 4, 5);
    EXPECT_EQ(g.DiceScore(), 45);
    EXPECT_FALSE(g.CloseBox(4));  // 5 left
    EXPECT_EQ(g.PendingSum(), 4);
    EXPECT_TRUE(g.BoxClosed[4] && g.BoxPending[4]);
    EXPECT_EQ(g.DiceScore(), 41);
    g.ReopenBox(4);
    EXPECT_FALSE(g.BoxClosed[4] || g.BoxPending[4]);
    EXPECT_EQ(g.DiceScore(), 45);
    EXPECT_FALSE(g.CloseBox(3));
    EXPECT_FALSE(g.CloseBox(2));
    EXPECT_TRUE(g.CloseBox(4));  // 3 + 2 + 4 = 9: no box stays pending
    for (int i = 1; i <= 9; ++i) EXPECT_FALSE(g.BoxPending[i]) << i;
    EXPECT_TRUE(g.BoxClosed[2] && g.BoxClosed[3] && g.BoxClosed[4]);
    EXPECT_EQ(g.DiceScore(), 36);
    EXPECT_FALSE(g.AllClosed());
}

TEST(DiceGameRules, DiceGoingBackMoveTheNextLandingAndEndThrowingOnlyWhenAllAreShut) {
    DiceGame g = GameWith("xxxxxxx8x", 4, 4);
    g.LandedThrows = 5;
    g.DiceReturned();
    EXPECT_EQ(g.LandedThrows, 6);
    EXPECT_FALSE(g.DiceThrown);  // box 8 is open: the next throw may start
    g = GameWith("xxxxxxxxx", 4, 4);
    g.DiceReturned();
    EXPECT_TRUE(g.DiceThrown);  // every box shut: no further throw
    EXPECT_TRUE(g.AllClosed());
    EXPECT_EQ(g.DiceScore(), 0);
}

TEST(DiceGameRules, ResetOpensEverythingAndRollMapsRandomNumbersToFaces) {
    DiceGame g = GameWith("x2p4x6789", 3, 4);
    g.NoMoveLeft = true;
    g.LandedThrows = 7;
    g.Reset();
    EXPECT_EQ(g.DiceScore(), 45);
    for (int i = 1; i <= 9; ++i) EXPECT_FALSE(g.BoxClosed[i] || g.BoxPending[i]) << i;
    EXPECT_FALSE(g.DiceThrown || g.NoMoveLeft);
    EXPECT_EQ(g.LandedThrows, 0);
    struct Case {
        int Random1, Random2, Die1, Die2;
    };
    for (const Case& c : {Case{0, 5, 1, 6}, Case{6, 11, 1, 6}, Case{32767, 2, 2, 3}}) {
        g.Roll(c.Random1, c.Random2);
        EXPECT_EQ(g.Die1, c.Die1) << c.Random1;
        EXPECT_EQ(g.Die2, c.Die2) << c.Random2;
    }
}

TEST(DiceGameRules, BoxAreasIncludeTheirEdgesAndNothingBetween) {
    const DiceGame g;
    struct Case {
        int X, Y, Box;
    };
    const Case cases[] = {{51, 33, 1},  {107, 158, 1}, {50, 95, 0},   {108, 95, 0},  {109, 95, 0},
                          {110, 95, 2}, {525, 95, 9},  {581, 158, 9}, {582, 95, 0},  {300, 32, 0},
                          {300, 159, 0}, {288, 95, 5}};
    for (const Case& c : cases) EXPECT_EQ(g.BoxAt(c.X, c.Y), c.Box) << c.X << "," << c.Y;
}

TEST(DiceGameRules, ResultMessageBounds) {
    struct Case {
        int Score;
        const char* Message;
    };
    const Case cases[] = {{0, "YOU CLOSED THEM ALL!"}, {1, "FANTASTIC!"},
                          {15, "FANTASTIC!"},           {16, "WAY TO GO!"},
                          {30, "WAY TO GO!"},           {31, "Better luck next time!"},
                          {45, "Better luck next time!"}};
    for (const Case& c : cases) EXPECT_STREQ(DiceGame::ResultMessage(c.Score), c.Message) << c.Score;
}

}  // namespace
}  // namespace pondlet
