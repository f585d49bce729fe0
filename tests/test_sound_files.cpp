// The WAV files of sounds/: every file the game loads is there, is a PCM WAV
// the platform plays (22050 Hz, 16-bit, mono), and fits the time the game
// gives it. Purla's mouth moves for a fixed time per line, so a recording that
// runs longer is cut off by the next line, and one that is much shorter leaves
// her mouth moving in silence.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "cards/purla_lines.h"
#include "shell/pondlet_window.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRate = 22050;

// ------------------------------------------------------------- WAV reading

struct PcmSound {
    std::vector<int16_t> samples;
};

uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
           uint32_t(b[at + 3]) << 24;
}
uint16_t Le16(const std::vector<uint8_t>& b, size_t at) {
    return uint16_t(b[at] | b[at + 1] << 8);
}

// Parses a RIFF/WAVE image holding 22050 Hz, 16-bit, mono PCM. On any other
// content it returns nothing and says why in `why`.
std::optional<PcmSound> ParseWav(const std::vector<uint8_t>& b, std::string& why) {
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE") {
        why = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    if (Le32(b, 4) + 8ull > b.size()) {
        why = "RIFF size runs past the end of the file";
        return std::nullopt;
    }
    bool haveFmt = false;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::string id(b.begin() + at, b.begin() + at + 4);
        const uint64_t size = Le32(b, at + 4);
        const size_t body = at + 8;
        if (body + size > b.size()) {
            why = "chunk '" + id + "' runs past the end of the file";
            return std::nullopt;
        }
        if (id == "fmt ") {
            if (size < 16) {
                why = "fmt chunk too short";
                return std::nullopt;
            }
            const uint16_t tag = Le16(b, body), channels = Le16(b, body + 2);
            const uint32_t rate = Le32(b, body + 4), byteRate = Le32(b, body + 8);
            const uint16_t align = Le16(b, body + 12), bits = Le16(b, body + 14);
            if (tag != 1) {
                why = "format tag " + std::to_string(tag) + ", not PCM (1)";
                return std::nullopt;
            }
            if (channels != 1 || rate != kRate || bits != 16 || align != 2 || byteRate != 2u * kRate) {
                why = "not 22050 Hz 16-bit mono: " + std::to_string(channels) + " ch, " +
                      std::to_string(rate) + " Hz, " + std::to_string(bits) + " bit";
                return std::nullopt;
            }
            haveFmt = true;
        } else if (id == "data") {
            if (!haveFmt) {
                why = "data chunk before fmt chunk";
                return std::nullopt;
            }
            if (size % 2 != 0) {
                why = "odd data size for 16-bit samples";
                return std::nullopt;
            }
            PcmSound s;
            s.samples.resize(size / 2);
            for (size_t i = 0; i < s.samples.size(); ++i)
                s.samples[i] = int16_t(Le16(b, body + 2 * i));
            return s;
        }
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    why = haveFmt ? "no data chunk" : "no fmt chunk";
    return std::nullopt;
}

std::vector<uint8_t> ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// ------------------------------------------------------------- measuring

int LengthMs(const PcmSound& s) { return int(s.samples.size() * 1000 / kRate); }

// Milliseconds from the start of the first to the end of the last 10 ms window
// whose RMS level reaches -40 dB of full scale (32767): the recording with its
// leading and trailing silence trimmed.
int VoicedMs(const PcmSound& s) {
    constexpr size_t kWindow = kRate / 100;  // 220 samples
    const double threshold = 32767.0 * std::pow(10.0, -40.0 / 20.0);
    std::optional<size_t> first;
    size_t last = 0;
    for (size_t at = 0; at < s.samples.size(); at += kWindow) {
        const size_t end = std::min(at + kWindow, s.samples.size());
        double sum = 0;
        for (size_t i = at; i < end; ++i) sum += double(s.samples[i]) * s.samples[i];
        if (std::sqrt(sum / double(end - at)) >= threshold) {
            if (!first) first = at;
            last = end;
        }
    }
    return first ? int((last - *first) * 1000 / kRate) : 0;
}

// Mean frequency over the first `ms` of the sound, from its zero crossings.
// A crossing counts only once the wave has swung past 1% of full scale, so
// that the low-level noise of a fade-in adds none.
double PitchHz(const PcmSound& s, int ms) {
    const size_t n = std::min(s.samples.size(), size_t(kRate) * ms / 1000);
    constexpr int kSwing = 328;
    int crossings = 0, side = 0;
    for (size_t i = 0; i < n; ++i) {
        const int now = s.samples[i] > kSwing ? 1 : s.samples[i] < -kSwing ? -1 : 0;
        if (now != 0 && now != side) {
            if (side != 0) ++crossings;
            side = now;
        }
    }
    return crossings / 2.0 / (double(n) / kRate);
}

// ------------------------------------------------------------- the bank

// What a file must measure: its length in [minMs, maxMs] and at least
// minVoicedMs of it above -40 dB.
struct SoundRow {
    const char* file;
    int minMs;
    int maxMs;
    int minVoicedMs;
};

void PrintTo(const SoundRow& row, std::ostream* os) {
    *os << row.file << " (" << row.minMs << ".." << row.maxMs << " ms, voiced >= " << row.minVoicedMs << " ms)";
}

// A line of Purla's with the time her mouth moves for it: never longer than
// that, and filling 70% of it (40% for lines under 800 ms).
constexpr SoundRow Line(const char* file, int ms) {
    const int voiced = ms >= 800 ? ms * 7 / 10 : ms * 4 / 10;
    return {file, voiced, ms, voiced};
}
// A sound without a duration of its own, kept within bounds.
constexpr SoundRow Bounded(const char* file, int minMs, int maxMs, int minVoicedMs) {
    return {file, minMs, maxMs, minVoicedMs};
}

// The sounds other than Purla's timed lines.
const SoundRow kSounds[] = {
    Bounded("hmm.wav", 150, 499, 150),  // followed by a 500 ms pause
    Bounded("boing.wav", 300, 1000, 250),
    Bounded("rotate.wav", 400, 500, 350),  // 18 spin frames of 25 ms
    // Cut after 300 ms by the card's landing; 140 ms apart on the score panel.
    Bounded("whizz.wav", 250, 400, 200),
    Bounded("whizz2.wav", 250, 400, 200),
    Bounded("whizz3.wav", 250, 400, 200),
    Bounded("whizz4.wav", 250, 400, 200),
    Bounded("whizz5.wav", 250, 400, 200),
    Bounded("whizz6.wav", 250, 400, 200),
    Bounded("backgame.wav", 1500, 2000, 1200),  // played to its end
    // The throw: each is cut after 140 ms by the next, the landing rings on.
    Bounded("Dice1.wav", 140, 400, 100),
    Bounded("Dice3.wav", 100, 400, 80),
    Bounded("Dice4.wav", 140, 600, 120),
    Bounded("closing2.wav", 400, 600, 300),
    // Each note is cut by the next after 100 ms; the last one rings out.
    Bounded("note1.wav", 150, 600, 120),
    Bounded("note2.wav", 150, 600, 120),
    Bounded("note3.wav", 150, 600, 120),
    Bounded("note4.wav", 150, 600, 120),
    Bounded("note5.wav", 150, 600, 120),
    Bounded("note6.wav", 150, 600, 120),
    Bounded("note7.wav", 150, 600, 120),
    Bounded("note8.wav", 150, 600, 120),
    Bounded("whistle.wav", 1000, 1500, 900),    // played to its end
    Bounded("firework.wav", 1500, 2000, 1000),  // played to its end
};

// Purla's lines, each with the time the game gives it, from the table of her lines.
std::vector<SoundRow> LineSounds() {
    std::vector<SoundRow> rows;
    for (const pondlet::PurlaLine& line : pondlet::kPurlaLines)
        if (line.Ms > 0) rows.push_back(Line(line.File.data(), line.Ms));
    return rows;
}

fs::path SoundPath(const std::string& file) { return fs::path(PONDLET_SOURCE_DIR) / "sounds" / file; }

std::optional<PcmSound> LoadSound(const std::string& file, std::string& why) {
    const fs::path p = SoundPath(file);
    if (!fs::is_regular_file(p)) {
        why = "missing";
        return std::nullopt;
    }
    return ParseWav(ReadBytes(p), why);
}

// ------------------------------------------------------------- the files

class SoundBankFile : public ::testing::TestWithParam<SoundRow> {};

TEST_P(SoundBankFile, IsPlayablePcmAndFitsItsTime) {
    const SoundRow& row = GetParam();
    std::string why;
    const auto sound = LoadSound(row.file, why);
    ASSERT_TRUE(sound) << row.file << ": " << why;
    const int length = LengthMs(*sound), voiced = VoicedMs(*sound);
    EXPECT_LE(length, row.maxMs) << row.file << " is longer than its time";
    EXPECT_GE(length, row.minMs) << row.file << " is too short";
    EXPECT_GE(voiced, row.minVoicedMs) << row.file << ": too little above -40 dB (" << length
                                       << " ms long)";
}

INSTANTIATE_TEST_SUITE_P(Bank, SoundBankFile, ::testing::ValuesIn(kSounds),
                         [](const ::testing::TestParamInfo<SoundRow>& info) {
                             std::string name = info.param.file;
                             name = name.substr(0, name.find('.'));
                             std::replace_if(name.begin(), name.end(),
                                             [](char c) { return !std::isalnum((unsigned char)c); }, '_');
                             return std::isdigit((unsigned char)name[0]) ? "n" + name : name;
                         });

INSTANTIATE_TEST_SUITE_P(Lines, SoundBankFile, ::testing::ValuesIn(LineSounds()),
                         [](const ::testing::TestParamInfo<SoundRow>& info) {
                             std::string name = info.param.file;
                             name = name.substr(0, name.find('.'));
                             return std::isdigit((unsigned char)name[0]) ? "n" + name : name;
                         });

// A WAV file beside the program that the game never loads is a misspelt one
// (the names are matched exactly, "Dice1.wav" with its capital D).
TEST(SoundBankDirectory, HoldsNoWavFileTheGameDoesNotKnow) {
    std::set<std::string> known;
    for (const SoundRow& row : kSounds) known.insert(row.file);
    for (const SoundRow& row : LineSounds()) known.insert(row.file);
    for (const auto& entry : fs::directory_iterator(fs::path(PONDLET_SOURCE_DIR) / "sounds")) {
        std::string ext = entry.path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
        if (ext == ".wav") {
            EXPECT_TRUE(known.count(entry.path().filename().string())) << entry.path().filename();
        }
    }
}

// Every line of the table is in the bank, but the introduction, which the
// first paint plays from the disk.
TEST(SoundBankDirectory, TheBankLoadsEveryLineOfTheTable) {
    for (const pondlet::PurlaLine& line : pondlet::kPurlaLines) {
        const bool inBank = pondlet::SoundBank::IndexOf(line.File) >= 0;
        EXPECT_EQ(inBank, line.File != "intro.wav") << line.File;
    }
}

// The card flights pick one of six whizzes at random: six copies of one sound
// would defeat that.
TEST(SoundBankDirectory, TheSixWhizzesDiffer) {
    const char* names[] = {"whizz.wav", "whizz2.wav", "whizz3.wav", "whizz4.wav", "whizz5.wav", "whizz6.wav"};
    std::vector<std::vector<int16_t>> data;
    for (const char* n : names) {
        std::string why;
        const auto s = LoadSound(n, why);
        ASSERT_TRUE(s) << n << ": " << why;
        data.push_back(s->samples);
    }
    for (size_t i = 0; i < data.size(); ++i)
        for (size_t j = i + 1; j < data.size(); ++j)
            EXPECT_FALSE(data[i] == data[j]) << names[i] << " and " << names[j] << " are the same sound";
}

// The end of a dice game runs up the eight notes: each is higher than the one
// before, and the run spans an octave (a scale's first to eighth note).
TEST(SoundBankDirectory, TheEightNotesRiseThroughAnOctave) {
    std::vector<double> hz;
    for (int n = 1; n <= 8; ++n) {
        const std::string file = "note" + std::to_string(n) + ".wav";
        std::string why;
        const auto s = LoadSound(file, why);
        ASSERT_TRUE(s) << file << ": " << why;
        hz.push_back(PitchHz(*s, 100));  // the part heard before the next note
    }
    for (size_t i = 1; i < hz.size(); ++i) EXPECT_GT(hz[i], hz[i - 1] * 1.03) << "note" << i + 1;
    EXPECT_NEAR(hz.back() / hz.front(), 2.0, 0.1);
}

// ------------------------------------------------------------- the checks themselves

// Builds a WAV image; the fields can be spoilt one by one.
struct WavFields {
    uint16_t tag = 1, channels = 1, bits = 16;
    uint32_t rate = kRate;
    std::vector<int16_t> samples = std::vector<int16_t>(100, 0);
    int riffSizeDelta = 0;
    int dataSizeDelta = 0;
};

std::vector<uint8_t> MakeWav(const WavFields& w) {
    std::vector<uint8_t> b;
    auto put32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i))); };
    auto put16 = [&](uint16_t v) { b.push_back(uint8_t(v)); b.push_back(uint8_t(v >> 8)); };
    auto tag = [&](const char* t) { for (int i = 0; i < 4; ++i) b.push_back(uint8_t(t[i])); };
    const uint32_t data = uint32_t(w.samples.size() * 2);
    tag("RIFF");
    put32(uint32_t(4 + 12 + 24 + 8 + data + w.riffSizeDelta));
    tag("WAVE");
    tag("LIST");  // an extra chunk a reader must step over
    put32(4);
    tag("INFO");
    tag("fmt ");
    put32(16);
    put16(w.tag);
    put16(w.channels);
    put32(w.rate);
    put32(w.rate * w.channels * w.bits / 8);
    put16(uint16_t(w.channels * w.bits / 8));
    put16(w.bits);
    tag("data");
    put32(uint32_t(data + w.dataSizeDelta));
    for (int16_t s : w.samples) put16(uint16_t(s));
    return b;
}

TEST(SoundBankWavCheck, AcceptsGoodAndRejectsEachWrongField) {
    struct Case {
        const char* what;
        WavFields fields;
        bool ok;
    };
    WavFields good;
    auto spoilt = [&](auto change) { WavFields w = good; change(w); return w; };
    const Case cases[] = {
        {"good", good, true},
        {"stereo", spoilt([](WavFields& w) { w.channels = 2; }), false},
        {"44100 Hz", spoilt([](WavFields& w) { w.rate = 44100; }), false},
        {"8-bit", spoilt([](WavFields& w) { w.bits = 8; }), false},
        {"float", spoilt([](WavFields& w) { w.tag = 3; }), false},
        {"data runs past end", spoilt([](WavFields& w) { w.dataSizeDelta = 2; }), false},
        {"riff runs past end", spoilt([](WavFields& w) { w.riffSizeDelta = 10; }), false},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(ParseWav(MakeWav(c.fields), why).has_value(), c.ok) << c.what << ": " << why;
    }
    std::string why;
    std::vector<uint8_t> notWav = MakeWav(good);
    notWav[8] = 'X';
    EXPECT_FALSE(ParseWav(notWav, why));
}

// A tone between silences: the voiced part is the tone, and a tone quieter
// than -40 dB counts as silence.
TEST(SoundBankWavCheck, VoicedPartIsTheSoundBetweenSilences) {
    struct Case {
        double amplitude;  // of full scale
        int expectVoicedMs;
    };
    const Case cases[] = {{0.5, 300}, {0.02, 300}, {0.005, 0}};
    for (const Case& c : cases) {
        PcmSound s;
        s.samples.assign(kRate / 10, 0);  // 100 ms silence
        for (int i = 0; i < kRate * 3 / 10; ++i)  // 300 ms tone
            s.samples.push_back(int16_t(32767 * c.amplitude * std::sin(2 * std::numbers::pi * 440.0 * i / kRate)));
        s.samples.insert(s.samples.end(), kRate / 5, 0);  // 200 ms silence
        EXPECT_EQ(LengthMs(s), 600);
        EXPECT_NEAR(VoicedMs(s), c.expectVoicedMs, 10) << "amplitude " << c.amplitude;
    }
}

}  // namespace
