// Many seeded games played side by side. Each game is decided by its seed
// alone: the bot's generator is seeded from the game's seed, and a game
// plays the same on a fresh window as after other games on the same window
// (a test shows it). So the threads may take the seeds in any order, any
// machine plays the same games, and one failing game replays by itself.
//
// PONDLET_SIMULATION_GAMES=N plays N games per bot instead of each test's
// own number (a long run, or a short one); PONDLET_REPLAY_SEED=S plays only
// the game of seed S.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace pondlet {

// The games a simulation plays: PONDLET_SIMULATION_GAMES when set, else
// `games`, or `sanitizedGames` in the sanitizer build, where a game takes
// about ten times as long.
int SimulationGames(int games, int sanitizedGames);

// The seed given by PONDLET_REPLAY_SEED, if any.
std::optional<unsigned> ReplaySeed();

// The seeds a run plays: firstSeed .. firstSeed + Games - 1, or the replay seed alone.
struct SeedRange {
    unsigned First = 0;
    int Games = 0;
};
SeedRange SeedsToPlay(unsigned firstSeed, int games);

// The shell command that replays the game of `seed` alone in the test now running.
std::string ReplayCommand(unsigned seed);

struct SeedFailure {
    unsigned Seed = 0;
    std::string What;  // what went wrong, then the command that replays the game
};

// The threads PlaySeeds shares the range out over: at most eight.
int Workers(SeedRange seeds);

// Calls play(worker, seed) for every seed of the range, on Workers(seeds)
// threads numbered from 0; play returns "" for a game that went right, else
// what went wrong. After a failure no further game is started, and the
// failure of the lowest seed found is returned, with the command that
// replays that game alone.
std::optional<SeedFailure> PlaySeeds(SeedRange seeds, const std::function<std::string(int worker, unsigned seed)>& play);

// Each worker plays its games one after another on a window of its own,
// and starts a fresh window after this many, which keeps the virtual clock
// far from wrapping.
constexpr int kGamesPerWindow = 1000;

// The failure of a game that failed after other games on its window but
// passes alone on a fresh one: it was not decided by its seed alone.
std::string NotDecidedBySeedAlone(unsigned seed, const std::string& failure);

}  // namespace pondlet
