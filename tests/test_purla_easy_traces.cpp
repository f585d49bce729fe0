// Easy plays exactly as Purla always has: for seeded games with both child
// bots, the sounds with their virtual times and the number of random calls
// of every game match the traces recorded before the skills existed (and
// recorded again only when the bots' own choices changed, with the game as
// it was).
//
// PONDLET_RECORD_EASY_TRACES=1 writes the traces of the current code into
// the file instead of comparing (only for a deliberate change of Easy or of
// the bots).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/card_simulation.h"

namespace pondlet {
namespace {

const std::string kTraceFile = std::string(PONDLET_SOURCE_DIR) + "/tests/data/easy_traces.txt";

// One line per game: bot, seed, random calls, sounds, and a hash of every
// sound event (kind, name, time since the deal).
std::vector<std::string> Traces(Bot bot, const char* botName, unsigned firstSeed, int games,
                                bool headless = false) {
    std::vector<std::string> lines;
    SimulationOptions options;
    options.Headless = headless;
    options.Skill = SkillLevel::Easy;
    options.AtGameEnd = [&](unsigned seed, const FakePlatform& p, uint32_t start) {
        uint64_t hash = 1469598103934665603ull;
        auto mix = [&](uint64_t v) {
            for (int i = 0; i < 8; ++i) hash = (hash ^ ((v >> (8 * i)) & 0xFF)) * 1099511628211ull;
        };
        for (const SoundLogEntry& s : p.Sounds) {
            mix(s.What);
            mix(s.Time - start);
            for (char c : s.Name) mix(static_cast<unsigned char>(c));
        }
        std::ostringstream o;
        o << botName << " " << seed << " rand " << p.RandCalls << " sounds " << p.Sounds.size() << " hash "
          << std::hex << hash;
        lines.push_back(o.str());
    };
    const SimulationResult r = Simulate(bot, games, firstSeed, options);
    EXPECT_EQ(r.Failure, "");
    return lines;
}

// The traces were recorded with drawing; the games run headless here, which
// changes nothing (test_headless_play.cpp).
TEST(EasySkill, SeededGamesSoundAndDrawAsBeforeTheSkills) {
    const bool headless = !std::getenv("PONDLET_RECORD_EASY_TRACES");
    std::vector<std::string> now = Traces(Bot::Random, "random", 7000, 150, headless);
    const std::vector<std::string> correct = Traces(Bot::Correct, "correct", 9000, 250, headless);
    now.insert(now.end(), correct.begin(), correct.end());

    if (std::getenv("PONDLET_RECORD_EASY_TRACES")) {
        std::ofstream out(kTraceFile);
        for (const std::string& line : now) out << line << "\n";
        GTEST_SKIP() << "recorded " << now.size() << " traces";
    }
    std::ifstream in(kTraceFile);
    ASSERT_TRUE(in) << kTraceFile;
    std::vector<std::string> recorded;
    for (std::string line; std::getline(in, line);) recorded.push_back(line);
    ASSERT_EQ(recorded.size(), now.size());
    for (size_t i = 0; i < now.size(); ++i) EXPECT_EQ(now[i], recorded[i]);
}

}  // namespace
}  // namespace pondlet
