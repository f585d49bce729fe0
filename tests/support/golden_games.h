// Golden games: whole seeded games played by fixed bots on a fresh window
// each, with everything the fake platform journals (events, waits, timers,
// sounds, boxes, dialogs, cursors, text, presents, random numbers) and a hash
// of the screen after every click folded into one hash per game.
//
// A game depends on its seed alone: the seed is the calendar time the window
// seeds its random numbers from, and the bot's own choices come from a
// generator seeded with it. The seed also picks the client size and, for the
// card games, the settings chosen in the set-up dialog.
//
// The bots here are frozen: any change to them changes every recorded game.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pondlet {

enum class GoldenKind { Cards, Dice };

struct GoldenResult {
    std::string Line;                // one line: seed, bot, size, settings, counts, hash
    std::vector<std::string> Trace;  // every journal line, when asked for
};

// Plays the game of the seed; keepTrace also returns every line hashed.
GoldenResult PlayGoldenGame(GoldenKind kind, unsigned seed, bool keepTrace = false);

// Plays seeds 1 .. games over `threads` windows side by side; the lines in seed order.
std::vector<std::string> PlayGoldenGames(GoldenKind kind, int games, int threads);

}  // namespace pondlet
