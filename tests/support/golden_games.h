// Golden games: whole seeded games played by fixed bots on a fresh window
// each, with everything the fake platform journals folded into two hashes per
// game: the rules' journal (events, waits, timers, sounds, boxes, dialogs,
// random numbers and the game's state after every click) and the screens
// (a hash of the screen after every click, the texts drawn, presents,
// cursors, fonts), so that a changed picture and a changed rule tell apart.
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
    std::string Line;                // one line: seed, bot, size, settings, counts, the two hashes
    std::vector<std::string> Trace;  // every journal line, when asked for
};

// Plays the game of the seed; keepTrace also returns every line hashed.
GoldenResult PlayGoldenGame(GoldenKind kind, unsigned seed, bool keepTrace = false);

// Plays seeds 1 .. games over `threads` windows side by side; the lines in seed order.
std::vector<std::string> PlayGoldenGames(GoldenKind kind, int games, int threads);

}  // namespace pondlet
