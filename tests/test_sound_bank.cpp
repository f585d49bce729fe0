// The sound bank on FakePlatform: what is loaded, what is played, and that a
// damaged or missing file is silent while Purla keeps her timing.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "support/game_driver.h"
#include "support/sound_folder.h"

namespace pondlet {
namespace {

namespace fs = std::filesystem;

// Checks the bank right after start-up. For each name in kSoundFiles the recorded size, the
// block's length and the size on disk must agree, so a block with spare or missing bytes fails.
TEST(SoundBank, LoadsEveryFileIntoABlockOfExactlyItsSize) {
    // Declared before the driver, so it is set up before Start loads the files and is destroyed
    // after the driver.
    ScratchSoundFolder folder;
    GameDriver g;
    g.Start(false);
    const SoundBank& bank = g.W().Sounds;
    EXPECT_EQ(bank.BlocksLoaded(), kSoundCount);
    for (int i = 0; i < kSoundCount; ++i) {
        const LoadedSound& s = bank.Sounds[i];
        // Stops the test here if a file did not load, because file_size on the next line throws
        // for a missing file.
        ASSERT_TRUE(s.Loaded) << kSoundFiles[i];
        EXPECT_EQ(s.Size, fs::file_size(kSoundFiles[i])) << kSoundFiles[i];
        EXPECT_EQ(s.Block.size(), s.Size) << kSoundFiles[i];
        // Image() must point at the block's own first byte, not at a copy.
        EXPECT_EQ(s.Image(), reinterpret_cast<const uint8_t*>(s.Block.data()));
        EXPECT_GE(s.Handle, 0) << kSoundFiles[i];
    }
    // "intro.wav" is played from the disk, never loaded.
    for (const auto& p : g.P.PreparedSounds) EXPECT_NE(p.Name, "intro.wav");
}

// Each kind of damage gets a fresh folder and driver, and the file is damaged before Start, since
// that is when the bank loads.
TEST(SoundBank, DamagedFilesAreSilentAndKeepTheTiming) {
    const char* kinds[] = {"missing", "empty", "truncated", "text", "directory"};
    for (const char* how : kinds) {
        ScratchSoundFolder folder;
        folder.Damage("gofish.wav", how);
        GameDriver g;
        g.Start();
        TPondletWindow& w = g.W();
        const int i = SoundBank::IndexOf("gofish.wav");
        // An empty, truncated or text file can still be read, so its block counts as loaded
        // although no playable handle comes of it. A missing file or a directory gives no block,
        // and the count is one lower.
        const bool keepsBlock = std::string(how) == "empty" || std::string(how) == "truncated" ||
                                std::string(how) == "text";
        EXPECT_EQ(w.Sounds.BlocksLoaded(), keepsBlock ? kSoundCount : kSoundCount - 1) << how;
        EXPECT_EQ(w.Sounds.Sounds[i].Handle, -1) << how;
        g.P.ClearLogs();
        // Gives Speak a sound to stop. The log was cleared just before, so this play is entry 0
        // and the stop is entry 1.
        w.PlayLoadedSound("ohno.wav");
        // Taken after the first play, so only the time Speak uses is measured.
        const uint32_t start = g.P.Now;
        w.Cards.Face.Speak("gofish.wav", 1000);
        // The playing sound stops, nothing is heard, her mouth moves for the line's 1000 ms.
        ASSERT_EQ(g.P.Sounds.size(), 2u) << how;
        EXPECT_EQ(g.P.Sounds[1].What, SoundLogEntry::Stop) << how;
        EXPECT_EQ(g.P.Sounds[1].Name, "") << how;
        EXPECT_EQ(g.P.Now - start, 1000u) << how;
    }
}

// The first sixty files load in their first order; the numbers above 12 and
// the signs of the other levels follow them.
TEST(SoundBank, TheFirstSixtyFilesKeepTheirOrderAndTheNewOnesFollow) {
    const char* const first[60] = {
        "iwon.wav", "youwon.wav", "thats.wav", "comeon.wav", "cardwith.wav", "pickcard.wav",
        "ubookof.wav", "bookof.wav", "turnnow.wav", "yourturn.wav", "ipick.wav", "yougo.wav",
        "gofish.wav", "gimme.wav", "oops.wav", "hmm.wav", "boing.wav", "rotate.wav", "whizz.wav",
        "whizz2.wav", "whizz3.wav", "whizz4.wav", "whizz5.wav", "whizz6.wav", "ufour.wav",
        "ifour.wav", "ohno.wav", "wakeup.wav", "comeback.wav", "cani.wav", "plus.wav", "0.wav",
        "1.wav", "2.wav", "3.wav", "4.wav", "5.wav", "6.wav", "7.wav", "8.wav", "9.wav", "10.wav",
        "11.wav", "12.wav", "havefun.wav", "backgame.wav", "Dice1.wav", "Dice3.wav", "Dice4.wav",
        "closing2.wav", "note1.wav", "note2.wav", "note3.wav", "note4.wav", "note5.wav",
        "note6.wav", "note7.wav", "note8.wav", "whistle.wav", "firework.wav"};
    for (int i = 0; i < 60; ++i) EXPECT_STREQ(kSoundFiles[i], first[i]) << i;
    // The set drops repeated names, so its size equals kSoundCount - 60 only if no later name
    // occurs twice.
    std::set<std::string> later(kSoundFiles.begin() + 60, kSoundFiles.end());
    for (const char* sign : {"minus.wav", "times.wav", "dividedby.wav"}) EXPECT_TRUE(later.count(sign)) << sign;
    EXPECT_EQ(later.size(), static_cast<size_t>(kSoundCount - 60)) << "a file named twice";
}

TEST(SoundBank, NumbersPlayByAnswerIndexAsTheAnswerTableSays) {
    GameDriver g;
    g.Start(false);
    TPondletWindow& w = g.W();
    // Runs past both ends of the valid range 1 to 40: -1, 0 and 41 must leave the log empty.
    for (int index = -1; index <= 41; ++index) {
        g.P.ClearLogs();
        w.Cards.Face.PlayNumberSound(index);
        if (index >= 1 && index <= 40) {
            ASSERT_EQ(g.P.Sounds.size(), 1u) << index;
            // The file is named after the value, not the index: index 13 holds 12 and plays
            // "12.wav".
            EXPECT_EQ(g.P.Sounds[0].Name, std::to_string(w.Cards.AnswerValues[index].Value) + ".wav") << index;
            EXPECT_GE(SoundBank::IndexOf(g.P.Sounds[0].Name), 0) << index;
        } else {
            EXPECT_TRUE(g.P.Sounds.empty()) << index;  // not even a stop
        }
    }
    // Spot checks against the table as written: index 1 is 0, 13 is 12, 20 is 20, 40 is 81.
    for (auto [index, file] : {std::pair{1, "0.wav"}, {13, "12.wav"}, {14, "13.wav"}, {19, "18.wav"},
                               {20, "20.wav"}, {40, "81.wav"}}) {
        // The loop above takes its expected names from the same table the game reads, so a wrong
        // value there would go unnoticed. These names are written out.
        g.P.ClearLogs();
        w.Cards.Face.PlayNumberSound(index);
        ASSERT_EQ(g.P.Sounds.size(), 1u);
        EXPECT_EQ(g.P.Sounds[0].Name, file);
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
    // At 22050 samples of 2 bytes a second, 44100 bytes last 1000 ms. The file size includes the
    // header, about 1 ms for 44 bytes, which the tolerance of 2 ms covers. The two plays before
    // added no time, so start still serves.
    EXPECT_NEAR(static_cast<double>(g.P.Now - start), 1000.0 * fs::file_size("whistle.wav") / 44100.0, 2.0);
}

TEST(SoundBank, FreeingStopsFirstAndReleasesEverySound) {
    GameDriver g;
    g.Start(false);
    TPondletWindow& w = g.W();
    // Drops the calls made during Start, so that front() is the first call of the freeing itself.
    g.P.Calls.clear();
    w.FreeSoundBank();
    ASSERT_FALSE(g.P.Calls.empty());
    // The stop has to precede the releases, so that no sound is still playing from memory being
    // given up.
    EXPECT_EQ(g.P.Calls.front(), "stop sound");
    EXPECT_EQ(std::count(g.P.Calls.begin(), g.P.Calls.end(), "release sound"), kSoundCount);
    EXPECT_EQ(w.Sounds.BlocksLoaded(), 0);
}

}  // namespace
}  // namespace pondlet
