// The dice screen's heaviest drawing on the fake platform's framebuffer: a
// whole repaint of the dice screen, and the firework's 100000-pixel fade.
// Each is timed against a memcpy of the 632x428 board in the same run, taken
// in turn so both see the same machine state; the counters are the ratios.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "shell/pondlet_app.h"
#include "support/fake_platform.h"

namespace {

using Clock = std::chrono::steady_clock;

// A game window on the dice screen, in a window larger than the board so that
// the surround and the frame are drawn too.
struct DiceWindow {
    pondlet::FakePlatform P;
    pondlet::TPondletApp App{P};
    DiceWindow() {
        P.Client = {700, 500};
        App.InitMainWindow();
        while (App.ProcessEvent()) {
        }
        pondlet::TPondletWindow& w = *App.MainWindow;
        w.DiceMode = 1;
        w.Dice.StartDiceGame();
        w.Dice.Game.BoxClosed[3] = w.Dice.Game.BoxClosed[7] = 1;
    }
    pondlet::TPondletWindow& W() { return *App.MainWindow; }
};

template <typename Work>
void AgainstBoardMemcpy(benchmark::State& state, Work work, const char* name) {
    std::vector<uint32_t> src(632 * 428), dst(632 * 428);
    for (size_t i = 0; i < src.size(); ++i) src[i] = static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFF;
    const size_t bytes = src.size() * sizeof(uint32_t);
    constexpr int kRounds = 8;
    double workSeconds = 0, memcpySeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < kRounds; ++i) {
            work();
            benchmark::ClobberMemory();
        }
        const auto t1 = Clock::now();
        for (int i = 0; i < kRounds; ++i) {
            std::memcpy(dst.data(), src.data(), bytes);
            benchmark::DoNotOptimize(dst.data());
            benchmark::ClobberMemory();
        }
        const auto t2 = Clock::now();
        workSeconds += std::chrono::duration<double>(t1 - t0).count();
        memcpySeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations()) * kRounds;
    state.counters[std::string(name) + "_us"] = 1e6 * workSeconds / n;
    state.counters["memcpy_us"] = 1e6 * memcpySeconds / n;
    state.counters[std::string(name) + "_per_memcpy"] = memcpySeconds > 0 ? workSeconds / memcpySeconds : 0;
}

void BM_DiceScreenPaintVsMemcpy(benchmark::State& state) {
    DiceWindow d;
    AgainstBoardMemcpy(state, [&] {
        d.W().Paint();
        d.P.ClearLogs();
    }, "paint");
}
BENCHMARK(BM_DiceScreenPaintVsMemcpy)->Unit(benchmark::kMicrosecond);

void BM_FireworkFadeVsMemcpy(benchmark::State& state) {
    DiceWindow d;
    AgainstBoardMemcpy(state, [&] { d.W().Dice.Table.FadeFirework(); }, "fade");
}
BENCHMARK(BM_FireworkFadeVsMemcpy)->Unit(benchmark::kMicrosecond);

}  // namespace
