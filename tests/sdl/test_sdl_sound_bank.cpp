// The sound bank through the real SDL audio device (dummy audio driver): every
// damaged file, and every file whose header claims what no sound can be, is
// silent when played and takes no time, nothing crashes or leaks, and a new
// sound cuts off the one playing.
#include <gtest/gtest.h>

#include "shell/pondlet_window.h"
#include "platform/sdl/sdl_platform.h"
#include "support/sound_folder.h"
#include "support/wav_damage.h"

namespace pondlet {
namespace {

TEST(SdlSoundBank, DamagedFilesAreSilentAndTheRestPlays) {
    ScratchSoundFolder folder;
    folder.Damage("gofish.wav", "missing");
    folder.Damage("hmm.wav", "empty");
    folder.Damage("oops.wav", "truncated");
    folder.Damage("thats.wav", "text");
    folder.Damage("yougo.wav", "directory");
    SdlPlatform platform;
    TPondletWindow w(platform, "Purla's Pondlet");
    EXPECT_EQ(w.Sounds.BlocksLoaded(), kSoundCount - 2);  // the missing file and the directory give no block
    for (const char* bad : {"gofish.wav", "hmm.wav", "oops.wav", "thats.wav", "yougo.wav"}) {
        EXPECT_EQ(w.Sounds.Sounds[SoundBank::IndexOf(bad)].Handle, -1) << bad;
        w.PlayLoadedSound("ohno.wav");
        w.PlayLoadedSound(bad);
        if (platform.AudioOpen()) {
            EXPECT_EQ(platform.QueuedSoundBytes(), 0u) << bad << " stops what plays and sounds nothing";
        }
        w.PlayLoadedSoundAndWait(bad);  // returns at once
    }
    for (int i = 0; i < kSoundCount; ++i) {
        const std::string name = kSoundFiles[i];
        if (name == "gofish.wav" || name == "hmm.wav" || name == "oops.wav" || name == "thats.wav" ||
            name == "yougo.wav")
            continue;
        EXPECT_GE(w.Sounds.Sounds[i].Handle, 0) << name;
    }
    w.FreeSoundBank();
}

TEST(SdlSoundBank, TheSecondOfTwoPlaysIsTheOneHeard) {
    ScratchSoundFolder folder;
    SdlPlatform platform;
    if (!platform.AudioOpen()) GTEST_SKIP() << "no audio device, not even the dummy one";
    TPondletWindow w(platform, "Purla's Pondlet");
    const size_t ohno = platform.SoundBytes(w.Sounds.Sounds[SoundBank::IndexOf("ohno.wav")].Handle);
    ASSERT_GT(ohno, 0u);
    w.PlayLoadedSound("gofish.wav");
    EXPECT_GT(platform.QueuedSoundBytes(), 0u);
    w.PlayLoadedSound("ohno.wav");
    // One sound at a time: the device holds no more than the second.
    EXPECT_GT(platform.QueuedSoundBytes(), 0u);
    EXPECT_LE(platform.QueuedSoundBytes(), ohno) << "the first was not cut off";
    w.StopSound();
    EXPECT_EQ(platform.QueuedSoundBytes(), 0u);
    w.FreeSoundBank();
}

TEST(SdlSoundBank, AbsurdHeadersAreRefusedNotObeyed) {
    // The three sounds the game waits for, and some it does not.
    const char* const files[] = {"backgame.wav", "whistle.wav", "firework.wav", "gofish.wav", "note1.wav"};
    for (const char* how : kBrokenWavHeaders) {
        SCOPED_TRACE(how);
        ScratchSoundFolder folder;
        for (const char* f : files) folder.BreakHeader(f, how);
        SdlPlatform platform;
        TPondletWindow w(platform, "Purla's Pondlet");
        EXPECT_EQ(w.Sounds.BlocksLoaded(), kSoundCount) << "the files are read as they are";
        for (const char* f : files) {
            EXPECT_EQ(w.Sounds.Sounds[SoundBank::IndexOf(f)].Handle, -1) << f << " is refused";
            // A waited play of a refused sound is silent and returns at once,
            // as for any damaged file (the header claims hours for some).
            const uint32_t start = platform.TickCount();
            w.PlayLoadedSoundAndWait(f);
            EXPECT_LT(platform.TickCount() - start, 1000u) << f;
            if (platform.AudioOpen()) {
                EXPECT_EQ(platform.QueuedSoundBytes(), 0u) << f;
            }
        }
        EXPECT_GE(w.Sounds.Sounds[SoundBank::IndexOf("ohno.wav")].Handle, 0) << "the good files play";
        w.FreeSoundBank();
    }
}

}  // namespace
}  // namespace pondlet
