// Whole seeded games of cards on the virtual clock, played by a child bot on
// one game window: the deck and hand invariants are checked after every
// click, and the winner of every game is counted.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "shell/pondlet_window.h"
#include "support/fake_platform.h"

namespace pondlet {

// Random clicks anywhere on the table, or a child who always answers Purla
// correctly and asks for one of his cards at random.
enum class Bot { Random, Correct };

struct SimulationOptions {
    SkillLevel Skill = SkillEasy;
    MathLevel Level = AdditionTo12;
    // Draws nothing (see FakePlatform::Headless): the play is the same, ten times faster.
    bool Headless = false;
    // Called when a game has ended, with its seed and the logs of its play.
    std::function<void(unsigned seed, const FakePlatform&, uint32_t startTime)> AtGameEnd;
};

struct SimulationResult {
    int Games = 0;
    int PurlaWins = 0;
    long Clicks = 0;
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

// Plays the games with seeds firstSeed .. firstSeed + games - 1 on one window.
SimulationResult Simulate(Bot bot, int games, unsigned firstSeed, const SimulationOptions& options = {});

// The same games shared out over a few threads, each with its own window.
SimulationResult SimulateInParallel(Bot bot, int games, unsigned firstSeed,
                                    const SimulationOptions& options = {});

}  // namespace pondlet
