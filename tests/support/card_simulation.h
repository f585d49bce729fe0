// Whole seeded games of cards on the virtual clock, played by a child bot:
// the deck and hand invariants are checked after every click, and the winner
// of every game is counted.
#pragma once

#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "cards/practice.h"
#include "shell/pondlet_window.h"
#include "support/fake_platform.h"
#include "support/game_driver.h"
#include "support/seeded_runs.h"

namespace pondlet {

// Random clicks anywhere on the table, or a child who always answers Purla
// correctly and asks for one of his cards at random.
enum class Bot { Random, Correct };

struct SimulationOptions {
    SkillLevel Skill = SkillLevel::Easy;
    MathLevel Level = MathLevel::AdditionTo12;
    // Drawing switched off (see FakePlatform::Headless): the same play, many times faster.
    bool Headless = false;
    // A child with a record: every deal reads these standings, practice on,
    // and the bot feeds them as the record would (the deal, a right answer to
    // Purla at the first click). The correct bot then always misses the facts
    // of MissedFacts (operands as on the card): asked for one, it first gives
    // another card (or fishes, holding no other), and on its turn it
    // right-clicks each such card for its answer once a game.
    FactStandingTable* Record = nullptr;
    std::vector<std::pair<int32_t, int32_t>> MissedFacts;
    // Called when a game has ended, with its seed and the logs of its play.
    std::function<void(unsigned seed, const FakePlatform&, uint32_t startTime)> AtGameEnd;
};

struct SimulationResult {
    int Games = 0;
    int PurlaWins = 0;
    long Clicks = 0;
    long PurlaRequests = 0;     // her requests made in answer to a click
    long AskedAgainAtOnce = 0;  // of them, for the problem the child had just handed over or denied
    std::string Failure;  // empty when every game kept the invariants and ended right
};

// Empty when the hands, books and deck are consistent, else what is wrong.
// Checked after whole clicks: it includes CheckHandsRefilled.
std::string CheckCardInvariants(const TPondletWindow& w);

// Empty unless a hand is empty while the deck still has cards: a hand that a
// hand-over or a book empties is refilled from the deck before the click ends.
std::string CheckHandsRefilled(const TPondletWindow& w);

// Empty when every number said during one click (the sounds in `said`, in
// order) matches the state after it, else what is wrong.
std::string CheckNumbersSaid(const TPondletWindow& w, const std::vector<std::string>& said);

// The random bot's generator for one game: decided by the game's seed, yet
// not the run of numbers the game's own generator draws from the same seed.
std::mt19937 BotGenerator(unsigned seed);

struct GameOutcome {
    bool PurlaWon = false;
    long Clicks = 0;
    long PurlaRequests = 0;
    long AskedAgainAtOnce = 0;
};

// A game window on the fake platform, ready for games of cards: started up
// (the set-up dialog, the introduction, a first deal), the skill and level
// of the options chosen, and clicked once where nothing reacts.
struct CardTable {
    explicit CardTable(const SimulationOptions& options);
    GameDriver G;
    int GamesPlayed = 0;
};

// Plays the game of one seed on the table, after whatever it played before.
// Returns "" when the game kept the invariants and ended right, else what
// went wrong.
std::string PlayCardGame(CardTable& table, Bot bot, unsigned seed, const SimulationOptions& options,
                         GameOutcome& outcome);
// The same on a fresh table.
std::string PlayCardGame(Bot bot, unsigned seed, const SimulationOptions& options, GameOutcome& outcome);

// Plays the games with seeds firstSeed .. firstSeed + games - 1, in order, on
// one thread, one table after another (see kGamesPerWindow).
SimulationResult Simulate(Bot bot, int games, unsigned firstSeed, const SimulationOptions& options = {});

// The games of the seeds shared out over a few threads (AtGameEnd is called
// for one game at a time, in no fixed order).
SimulationResult SimulateInParallel(Bot bot, SeedRange seeds, const SimulationOptions& options = {});

}  // namespace pondlet
