// Start-up and quitting of the game window on FakePlatform.
#include <gtest/gtest.h>

#include <algorithm>

#include "shell/early_loading.h"
#include "support/game_driver.h"

namespace pondlet {
namespace {

TEST(WindowPlacement, CentresWithThe480Rule) {
    struct Case {
        Size Screen;
        int X, Y;
    };
    const Case cases[] = {
        {{1024, 768}, 192, 144},
        {{800, 600}, 80, 60},
        {{639, 480}, 0, 0},   // -1 / 2 truncates toward zero
        {{637, 479}, -1, 0},  // -3 / 2 is -1
    };
    for (const Case& c : cases) {
        int32_t x = 99, y = 99;
        TPondletWindow::PlaceWindow(c.Screen, x, y);
        EXPECT_EQ(x, c.X) << c.Screen.Width;
        EXPECT_EQ(y, c.Y) << c.Screen.Height;
    }
}

TEST(WindowStartUp, CreatesTheTitledWindowWithA632x428Client) {
    GameDriver g;
    g.P.ScreenDims = {1024, 768};
    g.Start(false);
    EXPECT_EQ(g.P.Title, "Purla's Pondlet");
    EXPECT_EQ(g.P.WindowX, 192);
    EXPECT_EQ(g.P.WindowY, 144);
    EXPECT_EQ(g.P.ClientSize().Width, 632);
    EXPECT_EQ(g.P.ClientSize().Height, 428);
    EXPECT_STREQ(TPondletWindow::GetClassName(), "TPondletWindow");
}

// The program reads its sound files and decodes its pictures only once its
// set-up dialog shows; its window must still draw the same first table and
// play the same introduction, with the same platform calls in the same
// order, as a window that had every file when it was built. The one
// difference: it prepares its sounds right after the dialog, not first.
TEST(WindowStartUp, TheProgramsWindowTakesItsSoundsAndPicturesAfterTheSetUpDialog) {
    std::vector<std::string> journals[2];
    std::vector<uint32_t> screens[2];
    std::vector<std::string> played[2];
    for (int program = 0; program <= 1; ++program) {
        if (program) DeferProgramLoading();
        GameDriver g;
        g.P.Journal = [&](const std::string& line) { journals[program].push_back(line); };
        bool pendingAtDialog = false, boardAtDialog = true;
        int soundsAtDialog = -1;
        g.P.DialogHandler = [&](const DialogTemplate&, uint8_t*, size_t) {
            pendingAtDialog = g.W().ProgramLoadsPending;
            boardAtDialog = !g.W().Bitmaps[pictures::CardTable].Empty();
            soundsAtDialog = g.W().Sounds.BlocksLoaded();
            return kDialogOk;
        };
        g.Start();
        EXPECT_EQ(pendingAtDialog, program == 1);
        EXPECT_EQ(boardAtDialog, program == 0);
        EXPECT_EQ(soundsAtDialog, program == 1 ? 0 : kSoundCount);
        EXPECT_FALSE(g.W().ProgramLoadsPending);
        EXPECT_EQ(g.W().Sounds.BlocksLoaded(), kSoundCount);
        EXPECT_FALSE(g.W().IconPicture.Empty());
        screens[program] = g.P.Screen().Pixels;
        played[program] = g.P.SoundNames();
    }
    std::vector<std::string> prepared, expected;
    for (const std::string& line : journals[0])
        (line.find(" prepare sound ") != std::string::npos ? prepared : expected).push_back(line);
    ASSERT_EQ(prepared.size(), static_cast<size_t>(kSoundCount));
    const auto dialog = std::find_if(expected.begin(), expected.end(), [](const std::string& line) {
        return line.find(" dialog ") != std::string::npos;
    });
    ASSERT_NE(dialog, expected.end());
    expected.insert(dialog + 1, prepared.begin(), prepared.end());
    EXPECT_EQ(journals[1], expected);
    EXPECT_TRUE(screens[1] == screens[0]) << "the first table differs";
    EXPECT_EQ(played[1], played[0]);
    EXPECT_FALSE(played[1].empty());
}

TEST(CanClose, NoDuringACardGameChangesNothing) {
    GameDriver g;
    g.Start();
    TPondletWindow& w = g.W();
    const std::string before = DumpState(w);
    g.P.BoxAnswers = {kIdNo};
    g.P.Push({EventType::Close});
    g.RunUntilIdle();
    ASSERT_EQ(g.P.Boxes.size(), 1u);
    EXPECT_EQ(g.P.Boxes[0].Text, "Do you want to quit?");
    EXPECT_EQ(g.P.Boxes[0].Caption, "Quit");
    EXPECT_EQ(g.P.Boxes[0].Buttons, MessageBoxButtons::YesNo);
    EXPECT_TRUE(g.P.WindowExists());
    EXPECT_EQ(DumpState(w), before);
}

TEST(CanClose, YesReleasesEverythingInOrder) {
    GameDriver g;
    g.Start();
    g.P.Calls.clear();
    g.P.BoxAnswers = {kIdYes};
    g.P.Push({EventType::Close});
    g.RunUntilIdle();
    EXPECT_FALSE(g.P.WindowExists());
    EXPECT_TRUE(g.W().Released);
    // Fonts, cursors, the sound, the sound blocks, the help viewer, the timers, the window.
    std::vector<std::string> kinds;
    for (const std::string& c : g.P.Calls)
        if (kinds.empty() || kinds.back() != c) kinds.push_back(c);
    const std::vector<std::string> expected = {"box Quit",      "destroy font", "destroy cursor",
                                               "stop sound",    "release sound", "help quit",
                                               "kill timer 1",  "kill timer 2", "destroy window"};
    EXPECT_EQ(kinds, expected);
}

TEST(CanClose, MissingFontsStillStartAndQuit) {
    GameDriver g;
    g.P.MissingFonts = {"Times New Roman", "Script"};
    g.Start();
    EXPECT_EQ(g.W().TextFont, -1);
    EXPECT_EQ(g.W().ScriptFont, -1);
    g.P.BoxAnswers = {kIdYes};
    g.P.Push({EventType::Close});
    g.RunUntilIdle();
    EXPECT_FALSE(g.P.WindowExists());
}

}  // namespace
}  // namespace pondlet
