// Golden traces: a thousand seeded games of cards and a thousand of dice,
// played by fixed bots, each summed up in one line of tests/data/ with two
// hashes: the rules' journal (sounds with their times, waits, timers, random
// calls, boxes, events and the game's state after every click) and the
// screens (the screen after every click, the texts, cursors and presents).
// A change of what the game does, says or when, down to one random call or
// one millisecond, changes the journal's hash; a changed pixel changes the
// screens' hash alone.
//
//   PONDLET_RECORD_GOLDEN=1   records the current play into the files instead
//                             (only for a deliberate change, named as such)
//   PONDLET_GOLDEN_SEED=n     plays that one game and writes its whole trace
//                             to golden_<kind>_<n>.trace in the current directory
//   PONDLET_GOLDEN_THREADS=n  windows played side by side (the lines do not depend on it)
//
// Run from the directory the game runs from (build/run), where its sounds lie.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/golden_games.h"

namespace pondlet {
namespace {

constexpr int kGames = 1000;

struct Kind {
    GoldenKind Game;
    const char* Name;  // in the file names
    const char* Test;  // the test's name, for the command that replays a game
};
const Kind kCards{GoldenKind::Cards, "cards", "GoldenTraces.CardGamesPlayAsRecorded"};
const Kind kDice{GoldenKind::Dice, "dice", "GoldenTraces.DiceGamesPlayAsRecorded"};

std::string FileOf(const Kind& k) { return std::string(PONDLET_SOURCE_DIR) + "/tests/data/golden_" + k.Name + ".txt"; }

int Threads() {
    if (const char* t = std::getenv("PONDLET_GOLDEN_THREADS")) return std::max(1, std::atoi(t));
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
}

std::vector<std::string> Recorded(const Kind& k) {
    std::vector<std::string> lines;
    std::ifstream in(FileOf(k));
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') lines.push_back(line);
    return lines;
}

// A recorded line up to its screens' half: the game's settings, counts and
// the rules' journal.
std::string JournalHalf(const std::string& line) { return line.substr(0, line.find(" screens ")); }

// Writes the whole trace of one game beside the tests' working directory; returns its path.
std::string WriteTrace(const Kind& k, unsigned seed) {
    const GoldenResult r = PlayGoldenGame(k.Game, seed, true);
    const std::string path =
        (std::filesystem::current_path() / ("golden_" + std::string(k.Name) + "_" + std::to_string(seed) + ".trace"))
            .string();
    std::ofstream out(path);
    out << r.Line << "\n";
    for (const std::string& line : r.Trace) out << line << "\n";
    return path;
}

// The command that plays the one game again, here.
std::string Replay(const Kind& k, unsigned seed) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return "cd " + std::filesystem::current_path().string() + " && PONDLET_GOLDEN_SEED=" + std::to_string(seed) +
           " " + (error ? std::string("pondlet_tests") : self.string()) + " --gtest_filter=" + k.Test;
}

void Check(const Kind& k) {
    const std::vector<std::string> recorded = Recorded(k);
    if (const char* one = std::getenv("PONDLET_GOLDEN_SEED")) {
        const unsigned seed = static_cast<unsigned>(std::atoi(one));
        ASSERT_GE(seed, 1u);
        const std::string path = WriteTrace(k, seed);
        const std::string now = PlayGoldenGame(k.Game, seed).Line;
        std::printf("seed %u: %s\nwhole trace: %s\n", seed, now.c_str(), path.c_str());
        if (seed <= recorded.size()) {
            EXPECT_EQ(now, recorded[seed - 1]);
        }
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    const std::vector<std::string> now = PlayGoldenGames(k.Game, kGames, Threads());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%d %s games in %.1f s on %d threads\n", kGames, k.Name, seconds, Threads());
    if (std::getenv("PONDLET_RECORD_GOLDEN")) {
        std::ofstream out(FileOf(k));
        out << "# Golden " << k.Name << " games, one a line: seed, bot, client size"
            << (k.Game == GoldenKind::Cards ? ", skill and level" : "")
            << ", clicks, random calls, virtual end time, the rules' journal (lines, hash), the screens (lines, hash).\n"
               "# Written by PONDLET_RECORD_GOLDEN=1 (see tests/test_golden_traces.cpp): only for a deliberate change.\n";
        for (const std::string& line : now) out << line << "\n";
        GTEST_SKIP() << "recorded " << now.size() << " games into " << FileOf(k);
    }
    ASSERT_EQ(recorded.size(), now.size()) << FileOf(k);
    int differing = 0, journalsDiffering = 0;
    for (size_t i = 0; i < now.size(); ++i) {
        if (now[i] == recorded[i]) continue;
        if (JournalHalf(now[i]) != JournalHalf(recorded[i])) ++journalsDiffering;
        if (differing++ == 0) {
            const unsigned seed = static_cast<unsigned>(i + 1);
            const std::string path = WriteTrace(k, seed);
            ADD_FAILURE() << "seed " << seed << " plays differently\n  recorded: " << recorded[i]
                          << "\n  now:      " << now[i] << "\nits whole trace: " << path
                          << "\nto replay it: " << Replay(k, seed)
                          << "\n(the same command on the code before the change writes the trace to compare with)";
        }
    }
    EXPECT_EQ(journalsDiffering, 0) << "games whose rules' journal differs (sounds, waits, random calls, state)";
    EXPECT_EQ(differing, 0) << "games that play or show differently";
}

TEST(GoldenTraces, CardGamesPlayAsRecorded) { Check(kCards); }
TEST(GoldenTraces, DiceGamesPlayAsRecorded) { Check(kDice); }

}  // namespace
}  // namespace pondlet
