// Simulated games on the fake platform, with drawing and with drawing
// switched off: the same seeds played both ways in turn, in the same run, so
// that both see the same machine state. The counters are games per second of
// each and how many times faster the games without drawing are. The windows
// are made once; each game plays on the window of its kind, as in the
// simulations.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <string>

#include "support/card_simulation.h"
#include "support/dice_simulation.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace pondlet;

void DrawnAgainstOff(benchmark::State& state, const std::function<void(bool headless, unsigned seed)>& play) {
    double drawnSeconds = 0, offSeconds = 0;
    unsigned seed = 1;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        play(false, seed);
        const auto t1 = Clock::now();
        play(true, seed);
        const auto t2 = Clock::now();
        drawnSeconds += std::chrono::duration<double>(t1 - t0).count();
        offSeconds += std::chrono::duration<double>(t2 - t1).count();
        ++seed;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["drawn_games_per_s"] = n / drawnSeconds;
    state.counters["off_games_per_s"] = n / offSeconds;
    state.counters["off_times_faster"] = offSeconds > 0 ? drawnSeconds / offSeconds : 0;
}

void CardGames(benchmark::State& state, Bot bot) {
    SimulationOptions drawn, off;
    off.Headless = true;
    CardTable drawnTable(drawn), offTable(off);
    GameOutcome outcome;
    DrawnAgainstOff(state, [&](bool headless, unsigned seed) {
        const std::string e = headless ? PlayCardGame(offTable, bot, 1000 + seed, off, outcome)
                                       : PlayCardGame(drawnTable, bot, 1000 + seed, drawn, outcome);
        if (!e.empty()) state.SkipWithError(e.c_str());
    });
}

void BM_RandomBotCardGames(benchmark::State& state) { CardGames(state, Bot::Random); }
BENCHMARK(BM_RandomBotCardGames)->Unit(benchmark::kMillisecond)->MinTime(3);

void BM_CorrectBotCardGames(benchmark::State& state) { CardGames(state, Bot::Correct); }
BENCHMARK(BM_CorrectBotCardGames)->Unit(benchmark::kMillisecond)->MinTime(3);

void DiceGames(benchmark::State& state, DicePlayer player) {
    DiceTable drawnTable(false), offTable(true);
    DiceTally tally;
    DrawnAgainstOff(state, [&](bool headless, unsigned seed) {
        const std::string e = PlayDiceGame(headless ? offTable : drawnTable, player, seed, tally);
        if (!e.empty()) state.SkipWithError(e.c_str());
    });
}

void BM_RandomClickerDiceGames(benchmark::State& state) { DiceGames(state, DicePlayer::Random); }
BENCHMARK(BM_RandomClickerDiceGames)->Unit(benchmark::kMillisecond)->MinTime(3);

void BM_GoodPlayerDiceGames(benchmark::State& state) { DiceGames(state, DicePlayer::Good); }
BENCHMARK(BM_GoodPlayerDiceGames)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace
