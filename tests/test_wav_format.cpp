// The check every sound goes through before a sound system sees it, and the
// fake platform's timing of a sound, which is the SDL platform's.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "sound/wav_format.h"
#include "support/fake_platform.h"
#include "support/wav_damage.h"

namespace pondlet {
namespace {

void Put16(std::vector<uint8_t>& b, size_t at, uint16_t v) {
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// The fields of MakePcmWav's header: tag 20, channels 22, rate 24, byte rate
// 28, block align 32, bits 34, data size 40.
struct Format {
    uint16_t Tag = 1, Channels = 1, Align = 2, Bits = 16;
    uint32_t Rate = 22050;
};
std::vector<uint8_t> WithFormat(const Format& f) {
    std::vector<uint8_t> w = MakePcmWav(100);
    Put16(w, 20, f.Tag);
    Put16(w, 22, f.Channels);
    Put32(w, 24, f.Rate);
    Put32(w, 28, f.Rate * f.Align);
    Put16(w, 32, f.Align);
    Put16(w, 34, f.Bits);
    return w;
}

TEST(WavFormat, OnlyWhatTheGameCanPlaySensiblyIsAccepted) {
    struct Case {
        const char* What;
        Format F;
        bool Ok;
    } cases[] = {
        {"22050 Hz mono 16-bit", {}, true},
        {"8000 Hz mono 8-bit", {1, 1, 1, 8, 8000}, true},
        {"48000 Hz stereo 16-bit", {1, 2, 4, 16, 48000}, true},
        {"7999 Hz", {1, 1, 2, 16, 7999}, false},
        {"48001 Hz", {1, 1, 2, 16, 48001}, false},
        {"3 channels", {1, 3, 6, 16, 22050}, false},
        {"32-bit", {1, 1, 4, 32, 22050}, false},
        {"IEEE float", {3, 1, 4, 32, 22050}, false},
        {"ADPCM", {2, 1, 2, 16, 22050}, false},
        {"a rate too large for an int", {1, 1, 2, 16, 0x80000000u}, false},
        {"stereo with a mono block", {1, 2, 2, 16, 22050}, false},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> w = WithFormat(c.F);
        EXPECT_EQ(ParseWav(w.data(), w.size()).has_value(), c.Ok) << c.What;
    }
    for (const char* how : kBrokenWavHeaders) {
        std::vector<uint8_t> w = MakePcmWav(100);
        BreakWavHeader(w, how);
        EXPECT_FALSE(ParseWav(w.data(), w.size())) << how;
    }
}

TEST(WavFormat, TheExtensibleWrapperCountsOnlyAroundPcm) {
    // A 40-byte format chunk: the 16 plain bytes, 2 of size, 22 of extension.
    std::vector<uint8_t> plain = MakePcmWav(100);
    std::vector<uint8_t> w(plain.begin(), plain.begin() + 36);
    Put32(w, 16, 40);
    Put16(w, 20, 0xFFFE);
    w.resize(20 + 40, 0);
    Put16(w, 36, 22);
    Put16(w, 38, 16);         // valid bits
    Put16(w, 44, 1);          // sub-format: PCM ...
    const uint8_t tail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    std::memcpy(w.data() + 46, tail, 14);
    w.insert(w.end(), plain.begin() + 36, plain.end());
    Put32(w, 4, static_cast<uint32_t>(w.size() - 8));
    const auto info = ParseWav(w.data(), w.size());
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->DurationMs, 100u);
    Put16(w, 44, 3);  // ... or IEEE float
    EXPECT_FALSE(ParseWav(w.data(), w.size()));
}

TEST(WavFormat, TheLengthComesFromTheSampleRateAndBlockRoundedUp) {
    std::vector<uint8_t> w = MakePcmWav(1000);  // 44100 bytes
    w.push_back(0);
    w.push_back(0);
    Put32(w, 40, 44102);  // one more sample: 1000.05 ms
    Put32(w, 28, 1);      // a byte-rate field that lies changes nothing
    const auto info = ParseWav(w.data(), w.size());
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->DurationMs, 1001u);

    // The fake platform times it the same way, and refuses what is refused.
    FakePlatform p;
    const SoundHandle h = p.PrepareSound("x.wav", w.data(), w.size());
    ASSERT_GE(h, 0);
    const uint32_t before = p.TickCount();
    p.PlaySound(h, true);
    EXPECT_EQ(p.TickCount() - before, 1001u);
    for (const char* how : kBrokenWavHeaders) {
        std::vector<uint8_t> bad = MakePcmWav(1000);
        BreakWavHeader(bad, how);
        EXPECT_LT(p.PrepareSound("bad.wav", bad.data(), bad.size()), 0) << how;
    }
}

}  // namespace
}  // namespace pondlet
