/*
 * Shares a range of seeds out over several threads and reports a failing one with the command to
 * replay it. Environment variables can override the number of games or narrow the range to one
 * seed. The workers share a counter that hands out the seeds, a stop flag and, under a lock, the
 * failure kept so far; the caller reads that failure only after joining them all.
 */
#include "support/seeded_runs.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

namespace pondlet {

namespace {
// Gives no value for a variable that is unset, empty, negative or not wholly a number, so "12x"
// counts as unset.
std::optional<long> EnvNumber(const char* name) {
    const char* v = std::getenv(name);
    if (!v || !*v) return std::nullopt;
    char* end = nullptr;
    const long n = std::strtol(v, &end, 10);
    if (*end != 0 || n < 0) return std::nullopt;
    return n;
}
}  // namespace

int SimulationGames(int games, int sanitizedGames) {
    // Zero, or a number too large for an int, falls back to the test's own count.
    if (const auto n = EnvNumber("PONDLET_SIMULATION_GAMES"); n && *n > 0 && *n <= INT_MAX)
        return static_cast<int>(*n);
#ifdef PONDLET_SANITIZED_BUILD
    (void)games;
    return sanitizedGames;
#else
    (void)sanitizedGames;
    return games;
#endif
}

std::optional<unsigned> ReplaySeed() {
    if (const auto n = EnvNumber("PONDLET_REPLAY_SEED"); n && *n <= UINT_MAX) return static_cast<unsigned>(*n);
    return std::nullopt;
}

SeedRange SeedsToPlay(unsigned firstSeed, int games) {
    if (const auto seed = ReplaySeed()) return {*seed, 1};
    return {firstSeed, games};
}

std::string ReplayCommand(unsigned seed) {
    std::string test = "*";
    if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info())
        test = std::string(info->test_suite_name()) + "." + info->name();
    // With an error code these calls leave an empty path instead of throwing, and an empty program
    // path falls back to a plain name.
    std::error_code ignored;
    const std::string dir = std::filesystem::current_path(ignored).string();
    std::string program = std::filesystem::read_symlink("/proc/self/exe", ignored).string();
    if (program.empty()) program = "pondlet_tests";
    return "cd " + dir + " && PONDLET_REPLAY_SEED=" + std::to_string(seed) + " " + program +
           " --gtest_filter='" + test + "'";
}

int Workers(SeedRange seeds) {
    // hardware_concurrency may return 0, hence the lower bound of 1. The inner clamp keeps the
    // upper bound at 1 or more even for an empty range; 3 games on 16 cores give 3 workers.
    return std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, std::clamp(seeds.Games, 1, 8));
}

std::optional<SeedFailure> PlaySeeds(SeedRange seeds, const std::function<std::string(int, unsigned)>& play) {
    std::atomic<int> next{0};
    std::atomic<bool> failed{false};
    std::mutex lock;
    std::optional<SeedFailure> first;
    auto work = [&](int worker) {
        // The shared counter gives each index to one worker only. A game already running when
        // another fails still finishes and may report a lower seed.
        for (int i = next++; i < seeds.Games && !failed; i = next++) {
            const unsigned seed = seeds.First + static_cast<unsigned>(i);
            std::string what = play(worker, seed);
            if (what.empty()) continue;
            failed = true;
            std::lock_guard<std::mutex> hold(lock);
            if (!first || seed < first->Seed) first = SeedFailure{seed, std::move(what)};
        }
    };
    std::vector<std::thread> threads;
    // The calling thread is worker 0, so one thread fewer is started.
    for (int i = 1; i < Workers(seeds); ++i) threads.emplace_back(work, i);
    work(0);
    for (std::thread& t : threads) t.join();
    if (first) first->What += "\nThis game alone: " + ReplayCommand(first->Seed);
    return first;
}

std::string NotDecidedBySeedAlone(unsigned seed, const std::string& failure) {
    return "seed " + std::to_string(seed) +
           " fails after other games on the same window but not alone, so it is not decided by its seed alone:\n" +
           failure;
}

}  // namespace pondlet
