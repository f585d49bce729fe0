// The sound bank on FakePlatform: what is loaded, what is played, and that a
// damaged or missing file is silent while Purla keeps her timing.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/game_driver.h"
#include "support/sound_folder.h"

namespace pondlet {
namespace {

namespace fs = std::filesystem;

TEST(SoundBank, LoadsSixtyBlocksOfExactlyTheFileSizes) {
    ScratchSoundFolder folder;
    GameDriver g;
    g.Start(false);
    const SoundBank& bank = g.W().Sounds;
    EXPECT_EQ(bank.BlocksLoaded(), 60);
    for (int i = 0; i < kSoundCount; ++i) {
        const LoadedSound& s = bank.Sounds[i];
        ASSERT_NE(s.Block, nullptr) << kSoundFiles[i];
        EXPECT_EQ(s.Size, fs::file_size(kSoundFiles[i])) << kSoundFiles[i];
        EXPECT_EQ(s.Image, s.Block.get());
        EXPECT_GE(s.Handle, 0) << kSoundFiles[i];
    }
    // "intro.wav" is played from the disk, never loaded.
    for (const auto& p : g.P.PreparedSounds) EXPECT_NE(p.Name, "intro.wav");
}

TEST(SoundBank, DamagedFilesAreSilentAndKeepTheTiming) {
    const char* kinds[] = {"missing", "empty", "truncated", "text", "directory"};
    for (const char* how : kinds) {
        ScratchSoundFolder folder;
        folder.Damage("gofish.wav", how);
        GameDriver g;
        g.Start();
        TPondletWindow& w = g.W();
        const int i = SoundBank::IndexOf("gofish.wav");
        const bool keepsBlock = std::string(how) == "empty" || std::string(how) == "truncated" ||
                                std::string(how) == "text";
        EXPECT_EQ(w.Sounds.BlocksLoaded(), keepsBlock ? 60 : 59) << how;
        EXPECT_EQ(w.Sounds.Sounds[i].Handle, -1) << how;
        g.P.ClearLogs();
        w.PlayLoadedSound("ohno.wav");
        const uint32_t start = g.P.Now;
        w.Speak("gofish.wav", 1000);
        // The playing sound stops, nothing is heard, her mouth moves for the line's 1000 ms.
        ASSERT_EQ(g.P.Sounds.size(), 2u) << how;
        EXPECT_EQ(g.P.Sounds[1].What, SoundLogEntry::Stop) << how;
        EXPECT_EQ(g.P.Sounds[1].Name, "") << how;
        EXPECT_EQ(g.P.Now - start, 1000u) << how;
    }
}

TEST(SoundBank, NumbersPlayByAnswerIndex) {
    GameDriver g;
    g.Start(false);
    TPondletWindow& w = g.W();
    struct Case {
        int Index;
        const char* Sound;  // nullptr: nothing happens, not even a stop
    };
    const Case cases[] = {{1, "0.wav"}, {13, "12.wav"}, {8, "7.wav"}, {0, nullptr}, {14, nullptr}, {-1, nullptr}};
    for (const Case& c : cases) {
        g.P.ClearLogs();
        w.PlayNumberSound(c.Index);
        if (c.Sound) {
            ASSERT_EQ(g.P.Sounds.size(), 1u) << c.Index;
            EXPECT_EQ(g.P.Sounds[0].Name, c.Sound) << c.Index;
        } else {
            EXPECT_TRUE(g.P.Sounds.empty()) << c.Index;
        }
    }
}

TEST(SoundBank, TwoPlaysInARowStartBothAtOnceAndTheWaitingPlayWaits) {
    GameDriver g;
    g.Start(false);
    TPondletWindow& w = g.W();
    g.P.ClearLogs();
    const uint32_t start = g.P.Now;
    w.PlayLoadedSound("gofish.wav");
    w.PlayLoadedSound("oops.wav");
    ASSERT_EQ(g.P.Sounds.size(), 2u);
    EXPECT_EQ(g.P.Sounds[0].Time, start);
    EXPECT_EQ(g.P.Sounds[1].Time, start);  // the first is cut off at once
    EXPECT_EQ(g.P.Sounds[1].Name, "oops.wav");
    w.PlayLoadedSoundAndWait("whistle.wav");
    EXPECT_EQ(g.P.Sounds[2].What, SoundLogEntry::PlayAndWait);
    EXPECT_NEAR(static_cast<double>(g.P.Now - start), 1000.0 * fs::file_size("whistle.wav") / 44100.0, 2.0);
}

TEST(SoundBank, FreeingStopsFirstAndReleasesEverySound) {
    GameDriver g;
    g.Start(false);
    TPondletWindow& w = g.W();
    g.P.Calls.clear();
    w.FreeSoundBank();
    ASSERT_FALSE(g.P.Calls.empty());
    EXPECT_EQ(g.P.Calls.front(), "stop sound");
    EXPECT_EQ(std::count(g.P.Calls.begin(), g.P.Calls.end(), "release sound"), 60);
    EXPECT_EQ(w.Sounds.BlocksLoaded(), 0);
}

}  // namespace
}  // namespace pondlet
