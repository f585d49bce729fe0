// The rules of the dice game, driven by clicks on the dice screen.
#include <gtest/gtest.h>

#include <algorithm>

#include "dice_fixture.h"
#include "board/delays.h"
#include "support/fake_platform.h"

namespace pondlet {
namespace {

using namespace dicetest;

void ClickAt(GameDriver& g, Point p) { g.Click(p.X, p.Y); }

// The dice have just landed (nothing shut yet), and the cup click tests the
// throw: with every box open each total has a move, so the game goes on.
TEST(DiceThrow, EveryThrowWithAllBoxesOpenIsUsable) {
    GameDriver g;
    StartOnDiceScreen(g);
    TPondletWindow& w = g.W();
    for (int t = 2; t <= 12; ++t) {
        SetBoxes(w, "123456789");
        const int d1 = std::min(6, t - 1), d2 = t - d1;
        SetThrow(w, d1, d2);
        g.P.ClearLogs();
        ClickAt(g, kCupCentre);
        EXPECT_EQ(w.Dice.Game.DiceThrown, 1) << t;
        EXPECT_EQ(w.Dice.Game.NoMoveLeft, 0) << t;
        EXPECT_EQ(w.DiceMode, 1) << t;
        const auto names = g.P.SoundNames();
        EXPECT_EQ(std::count(names.begin(), names.end(), "note1.wav"), 0) << t;
    }
}

// Which boxes a throw may shut is tested on the rules alone
// (test_dice_game.cpp); here a click does what the rules allow, and a refused
// click changes nothing at all.
TEST(DiceBoxes, ABoxClickActsOnlyWhereTheRulesAllow) {
    struct Case {
        const char* Boxes;
        int Die1, Die2;
        int Thrown;
        int Box;
        bool Accepted;
        bool Finishes = false;  // the throw is used up and the dice go back into the cup
    };
    const Case cases[] = {
        {"1xxx56x8x", 4, 4, 1, 5, false},       // the rest 3 cannot be made
        {"1xxx56x8x", 4, 4, 1, 8, true, true},  // finishes the throw
        {"12x456789", 3, 4, 1, 3, false},       // shut in an earlier throw
        {"123p56789", 4, 5, 1, 2, true},        // rest 3 from box 3
        {"123p56789", 4, 5, 1, 4, true},        // a pending box reopens
        {"123456789", 3, 4, 0, 5, false},       // no throw yet
    };
    GameDriver g;
    StartOnDiceScreen(g);
    TPondletWindow& w = g.W();
    for (const Case& c : cases) {
        SetBoxes(w, c.Boxes);
        SetThrow(w, c.Die1, c.Die2);
        w.Dice.Game.DiceThrown = c.Thrown != 0;
        g.P.ClearLogs();
        const std::string before = DumpState(w);
        const bool wasClosed = w.Dice.Game.BoxClosed[c.Box];
        ClickAt(g, BoxCentre(w, c.Box));
        const std::string label = std::string(c.Boxes) + " throw " + std::to_string(c.Die1 + c.Die2) +
                                  " box " + std::to_string(c.Box);
        if (c.Accepted) {
            EXPECT_NE(w.Dice.Game.BoxClosed[c.Box], wasClosed) << label;
            ASSERT_FALSE(g.P.Sounds.empty()) << label;
            EXPECT_EQ(g.P.Sounds.front().Name, "closing2.wav") << label;
            EXPECT_EQ(w.Dice.Game.DiceThrown, !c.Finishes) << label;
            int pending = 0;
            for (int i = 1; i <= 9; ++i) pending += w.Dice.Game.BoxPending[i];
            EXPECT_EQ(pending == 0, c.Finishes || !w.Dice.Game.BoxClosed[c.Box]) << label;
            EXPECT_EQ(w.Dice.Table.ShownScore, w.Dice.Game.DiceScore()) << label;
        } else {
            EXPECT_EQ(DumpState(w), before) << label;
            EXPECT_TRUE(g.P.Sounds.empty()) << label;
            EXPECT_TRUE(g.P.Texts.empty()) << label;
        }
    }
}

TEST(DiceBoxes, ThrowNineClosesReopensAndFinishes) {
    GameDriver g;
    StartOnDiceScreen(g);
    TPondletWindow& w = g.W();
    SetThrow(w, 4, 5);
    ClickAt(g, BoxCentre(w, 4));
    EXPECT_EQ(w.Dice.Game.BoxClosed[4], 1);
    EXPECT_EQ(w.Dice.Game.BoxPending[4], 1);
    EXPECT_EQ(w.Dice.Game.DiceThrown, 1);
    ClickAt(g, BoxCentre(w, 4));
    EXPECT_EQ(w.Dice.Game.BoxClosed[4], 0);
    EXPECT_EQ(w.Dice.Game.BoxPending[4], 0);
    ClickAt(g, BoxCentre(w, 4));
    g.P.ClearLogs();
    ClickAt(g, BoxCentre(w, 5));
    // The throw is used up: both boxes stay shut, none is pending, the dice
    // are back in the cup with new faces, ready for the next throw.
    EXPECT_EQ(w.Dice.Game.BoxClosed[4], 1);
    EXPECT_EQ(w.Dice.Game.BoxClosed[5], 1);
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(w.Dice.Game.BoxPending[i], 0) << i;
    EXPECT_EQ(w.Dice.Game.DiceThrown, 0);
    EXPECT_EQ(g.P.RandCalls, 2);
    EXPECT_EQ(w.Dice.Table.ShownScore, 36);
    EXPECT_EQ(w.DiceMode, 1);
}

TEST(DiceBoxes, ClicksQueuedDuringAnAnimationAreHandledInOrder) {
    GameDriver g;
    StartOnDiceScreen(g);
    TPondletWindow& w = g.W();
    SetThrow(w, 4, 5);
    // Box 5 is clicked while box 4's shutter is still rising, box 6 after it.
    Event down{EventType::LeftDown};
    down.X = BoxCentre(w, 5).X;
    down.Y = BoxCentre(w, 5).Y;
    g.P.Schedule(g.P.Now + 200, down);
    down.X = BoxCentre(w, 6).X;
    g.P.Schedule(g.P.Now + 300, down);
    ClickAt(g, BoxCentre(w, 4));
    // Box 5 finished the throw; box 6 came when the dice were back in the cup.
    EXPECT_EQ(w.Dice.Game.BoxClosed[4], 1);
    EXPECT_EQ(w.Dice.Game.BoxClosed[5], 1);
    EXPECT_EQ(w.Dice.Game.BoxClosed[6], 0);
    EXPECT_EQ(w.Dice.Game.DiceThrown, 0);
    EXPECT_EQ(g.P.FlushCount, 0);
}

TEST(DiceEnd, EndsWithNotesResultFireworkPauseAndANewCardGame) {
    struct Case {
        const char* Name;
        const char* Boxes;
        int Thrown, Die1, Die2;
        bool ClickCup;  // else box 9
        uint32_t PauseMs;
        const char* Message;
    };
    const Case cases[] = {
        // The dice have just landed on a 2 that no open box makes; the cup click tests the throw.
        {"no move left", "1x3456789", 1, 1, 1, true, 100, "Better luck next time!"},
        {"all boxes closed", "xxxxxxxx9", 1, 4, 5, false, 1000, "YOU CLOSED THEM ALL!"},
    };
    for (const Case& c : cases) {
        GameDriver g;
        StartOnDiceScreen(g);
        TPondletWindow& w = g.W();
        SetBoxes(w, c.Boxes);
        SetThrow(w, c.Die1, c.Die2);
        w.Dice.Game.DiceThrown = c.Thrown != 0;
        ClickAt(g, c.ClickCup ? kCupCentre : BoxCentre(w, 9));

        EXPECT_EQ(w.DiceMode, 0) << c.Name;  // the new game of cards is on the board
        EXPECT_EQ(w.Cards.Turn.CardGameActive, 1) << c.Name;
        const uint32_t note1 = TimeOfSound(g.P, "note1.wav");
        for (int n = 2; n <= 8; ++n)
            EXPECT_EQ(TimeOfSound(g.P, "note" + std::to_string(n) + ".wav"), note1 + 100 * (n - 1))
                << c.Name << n;
        const uint32_t whistle = TimeOfSound(g.P, "whistle.wav");
        const uint32_t firework = TimeOfSound(g.P, "firework.wav");
        const uint32_t backgame = TimeOfSound(g.P, "backgame.wav");
        EXPECT_EQ(whistle, note1 + 800 + 30 * 100) << c.Name;
        EXPECT_EQ(firework, whistle + kWhistleMs + 1000) << c.Name;
        EXPECT_EQ(backgame, firework + kFireworkMs + 500 + c.PauseMs) << c.Name;
        for (const SoundLogEntry& s : g.P.Sounds) {
            const bool sync = s.Name == "whistle.wav" || s.Name == "firework.wav" || s.Name == "backgame.wav";
            if (!s.Name.empty()) {
                EXPECT_EQ(s.What, sync ? SoundLogEntry::PlayAndWait : SoundLogEntry::Play) << s.Name;
            }
        }
        EXPECT_EQ(TimesShown(g.P, c.Message), 30) << c.Name;
    }
}

TEST(DiceThrow, CupClickWhileAThrowIsInPlayChangesNothing) {
    struct Case {
        const char* Boxes;
        int Die1, Die2;
    };
    const Case cases[] = {{"123p56789", 4, 5}, {"123456789", 2, 3}, {"x2345678x", 6, 6}};
    GameDriver g;
    StartOnDiceScreen(g);
    TPondletWindow& w = g.W();
    for (const Case& c : cases) {
        SetBoxes(w, c.Boxes);
        SetThrow(w, c.Die1, c.Die2);
        g.P.ClearLogs();
        const std::string before = DumpState(w);
        ClickAt(g, kCupCentre);
        EXPECT_EQ(DumpState(w), before) << c.Boxes;
        EXPECT_TRUE(g.P.Sounds.empty()) << c.Boxes;
        EXPECT_TRUE(g.P.Texts.empty()) << c.Boxes;
        EXPECT_EQ(g.P.RandCalls, 0) << c.Boxes;
    }
}

TEST(DiceFish, GoFishLeavesMidThrowAndHelpOpensTheDiceTopic) {
    GameDriver g;
    StartOnDiceScreen(g);
    TPondletWindow& w = g.W();
    ClickAt(g, kHelpFishPoint);
    ASSERT_EQ(g.P.HelpCalls.size(), 1u);
    EXPECT_EQ(g.P.HelpCalls[0].first, HelpCommand::Keyword);
    EXPECT_EQ(g.P.HelpCalls[0].second, "Purla's Dice");
    EXPECT_EQ(w.DiceMode, 1);

    SetBoxes(w, "12p4x6789");
    SetThrow(w, 3, 4);
    ClickAt(g, kGoFishPoint);
    EXPECT_EQ(w.DiceMode, 0);
    EXPECT_EQ(w.Cards.Turn.CardGameActive, 1);
    const auto names = g.P.SoundNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "note1.wav"), 0);

    // The next game of dice starts with every box open and the dice in the cup.
    w.DiceMode = 1;
    w.Dice.StartDiceGame();
    EXPECT_EQ(DumpState(w).substr(DumpState(w).find("Boxes:"), 33), "Boxes: 1 2 3 4 5 6 7 8 9 thrown 0");
    EXPECT_EQ(w.Dice.Game.NoMoveLeft, 0);
    EXPECT_EQ(w.Dice.Table.ShownScore, 45);
}

TEST(DicePointer, RingShowsTheDiceButOnlyTheCupRectangleThrows) {
    struct Case {
        Point At;
        bool DicePointer;
        bool Throws;
    };
    const Case cases[] = {{{298, 297}, true, false}, {{301, 243}, false, true}, {{354, 295}, true, true}};
    for (const Case& c : cases) {
        GameDriver g;
        StartOnDiceScreen(g);
        TPondletWindow& w = g.W();
        g.Move(c.At.X, c.At.Y);
        if (c.DicePointer) EXPECT_EQ(g.P.CurrentCursor, w.DiceCursor) << c.At.X;
        else EXPECT_EQ(g.P.CurrentCursor, -2) << c.At.X;
        ClickAt(g, c.At);  // with every box open, any throw leaves a move
        EXPECT_EQ(w.Dice.Game.DiceThrown, c.Throws ? 1 : 0) << c.At.X;
    }
}

TEST(DicePointer, BoxesPointOnlyWhileAThrowCanBeUsed) {
    GameDriver g;
    StartOnDiceScreen(g);
    TPondletWindow& w = g.W();
    g.Move(BoxCentre(w, 3).X, BoxCentre(w, 3).Y);
    EXPECT_EQ(g.P.CurrentCursor, -2);
    SetThrow(w, 1, 2);
    g.Move(BoxCentre(w, 3).X, BoxCentre(w, 3).Y);
    EXPECT_EQ(g.P.CurrentCursor, w.PointCursor);
}

TEST(MediaDelay, ZeroAndDeadlinesPastTheSignedLimitReturnAtOnce) {
    struct Case {
        uint32_t MediaBase;
        int32_t Ms;
        uint32_t Advance;
    };
    const Case cases[] = {
        {0, 0, 0},
        {0, 140, 140},
        {0x7FFFFFFFu - 50, 100, 0},    // the deadline would pass the largest signed count
        {0x7FFFFFFFu - 150, 100, 100},
        {0x7FFFFFFFu, 1, 0},
        {0, -5, 0},
    };
    FakePlatform p;
    for (const Case& c : cases) {
        p.MediaBase = c.MediaBase - p.Now;  // the media clock reads c.MediaBase now
        const uint32_t before = p.Now;
        DelayMedia(p, c.Ms);
        EXPECT_EQ(p.Now - before, c.Advance) << c.MediaBase << " " << c.Ms;
    }
}

}  // namespace
}  // namespace pondlet
