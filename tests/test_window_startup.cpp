// Start-up and quitting of the game window on FakePlatform.
#include <gtest/gtest.h>

#include <algorithm>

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

TEST(IdentityPalette, KeepsReservedColoursAndFlagsTheRest) {
    GameDriver g;
    g.Start(false);
    TPondletWindow& w = g.W();
    std::array<PaletteEntry, 256> table{};
    for (int i = 0; i < 256; ++i) table[i] = {static_cast<uint8_t>(i), 7, 9, 0};
    // Bitmap colour 3 equals the system's top reserved colour white, colour 4 its red.
    table[3] = {255, 255, 255, 0};
    table[4] = {255, 0, 0, 0};
    const Palette pal = w.BuildIdentityPalette(table, 256);
    const auto system = g.P.SystemPaletteEntries();
    EXPECT_EQ(pal.Version, 0x300);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(pal.Entries[i].Flags, 0) << i;
        EXPECT_EQ(pal.Entries[i].Red, system[i].Red) << i;
        EXPECT_EQ(pal.Entries[246 + i].Flags, 0) << i;
        EXPECT_EQ(pal.Entries[246 + i].Green, system[246 + i].Green) << i;
    }
    EXPECT_EQ(pal.Entries[10].Red, 0);  // bitmap colour 0
    EXPECT_EQ(pal.Entries[10].Flags, kPcNoCollapse);
    EXPECT_EQ(pal.Entries[13].Flags, kPcReserved);  // white duplicates a reserved colour
    EXPECT_EQ(pal.Entries[14].Flags, kPcReserved);  // so does red
    EXPECT_EQ(pal.Entries[245].Red, 235);  // bitmap colour 235 is the last one placed
    EXPECT_EQ(pal.Entries[245].Flags, kPcNoCollapse);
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
