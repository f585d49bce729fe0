// Whole seeded games of dice on the virtual clock, played by a random
// clicker or by a player who always closes a valid set: the game's
// invariants are checked after every click and the ending of every game.
#pragma once

#include <functional>
#include <memory>
#include <random>
#include <string>

#include "dice_fixture.h"
#include "support/seeded_runs.h"
#include "support/sim_platform.h"

namespace pondlet {

// Clicks mostly on the boxes and the cup, sometimes anywhere, rarely on the
// Go Fish fish; or always a box of a set that makes the rest of the throw.
enum class DicePlayer { Random, Good };

// A game window on the dice screen, with the dice game's sounds at known
// lengths, clicked once where nothing reacts.
struct DiceTable {
    explicit DiceTable(bool headless);
    dicetest::DriverOn<SimPlatform> G;
    int GamesPlayed = 0;
};

struct DiceTally {
    int Games = 0, AllClosed = 0, NoMove = 0, GoFish = 0;
    long Clicks = 0;
};

// Plays the game of one seed on the table, after whatever it played before,
// and counts it. Returns "" when the rules held and the game ended right,
// else what went wrong. atGameEnd, when given, sees the logs of the game and
// the virtual time it started at.
std::string PlayDiceGame(DiceTable& table, DicePlayer player, unsigned seed, DiceTally& tally,
                         const std::function<void(const FakePlatform&, uint32_t start)>& atGameEnd = nullptr);

// The games of the seeds shared out over a few threads (see PlaySeeds).
struct DiceRun {
    DiceTally Tally;
    std::string Failure;
};
DiceRun SimulateDice(DicePlayer player, SeedRange seeds, bool headless);

}  // namespace pondlet
