// The card table's drawing cost, on the fake platform's framebuffer (its
// waits take no real time): one whole card-screen paint and one frame of a
// card flight, each against a memcpy of the board's bytes measured in the
// same run, alternating so both see the same machine state.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

#include "shell/pondlet_window.h"
#include "support/fake_platform.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace pondlet;

// A window in mid-game on a 700x500 client: the surround shows, both hands,
// the deck and both book piles are drawn.
struct Table {
    FakePlatform P;
    std::unique_ptr<TPondletWindow> W;
    Table() {
        P.Client = {700, 500};
        P.Screen().Resize(700, 500);
        W = std::make_unique<TPondletWindow>(P, "Purla's Pondlet");
        TPondletWindow& w = *W;
        // Pictures with something in them, so that no copy is of zeros only.
        for (const PictureId& p : pictures::kLoaded) {
            Surface& s = w.Bitmaps[p];
            for (size_t i = 0; i < s.Pixels.size(); ++i) s.Pixels[i] = static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFF;
        }
        w.Cards.Table.BoardBitmap = w.Cards.Table.CleanBoardBitmap = w.Bitmaps[pictures::CardTable];
        w.TileBitmap = w.Bitmaps[pictures::SurroundTile];
        w.FirstPaintPending = 0;
        w.IntroDone = 1;
        w.Cards.Turn.DealBooksPending = 0;
        w.ClientWidth = 700;
        w.ClientHeight = 500;
        w.BoardOriginX = 34;
        w.BoardOriginY = 36;
        w.Cards.PlayerHand.Books = w.Cards.PurlaHand.Books = 1;
        w.Cards.PlayerHand.PileShown = w.Cards.PurlaHand.PileShown = 1;
    }
};

struct Reference {
    std::vector<uint32_t> Src, Dst;
    Reference() : Src(static_cast<size_t>(kBoardWidth) * kBoardHeight, 0x123456), Dst(Src.size()) {}
    void Copy() {
        std::memcpy(Dst.data(), Src.data(), Src.size() * sizeof(uint32_t));
        benchmark::DoNotOptimize(Dst.data());
        benchmark::ClobberMemory();
    }
};

template <typename Work>
void AgainstMemcpy(benchmark::State& state, int rounds, int framesPerRound, Work work,
                   const char* name) {
    Reference ref;
    double workSeconds = 0, memcpySeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < rounds; ++i) work();
        const auto t1 = Clock::now();
        for (int i = 0; i < rounds * framesPerRound; ++i) ref.Copy();
        const auto t2 = Clock::now();
        workSeconds += std::chrono::duration<double>(t1 - t0).count();
        memcpySeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const double frames = static_cast<double>(state.iterations()) * rounds * framesPerRound;
    state.counters[std::string(name) + "_us"] = 1e6 * workSeconds / frames;
    state.counters["memcpy_us"] = 1e6 * memcpySeconds / frames;
    state.counters[std::string(name) + "_per_memcpy"] = memcpySeconds > 0 ? workSeconds / memcpySeconds : 0;
}

void BM_CardScreenPaintVsMemcpy(benchmark::State& state) {
    Table t;
    AgainstMemcpy(
        state, 8, 1,
        [&] {
            t.W->Paint();
            benchmark::DoNotOptimize(t.P.Screen().Pixels.data());
            benchmark::ClobberMemory();
            t.P.Texts.clear();
        },
        "paint");
}
BENCHMARK(BM_CardScreenPaintVsMemcpy)->Unit(benchmark::kMicrosecond);

// A card flight is 30 frames (18 spin frames, 12 flight steps); the cost of
// one frame is the whole move over 30.
void BM_MoveCardStepVsMemcpy(benchmark::State& state) {
    Table t;
    t.W->Paint();
    AgainstMemcpy(
        state, 2, 30,
        [&] {
            t.W->Cards.Table.MoveCard(4, 11);
            benchmark::DoNotOptimize(t.P.Screen().Pixels.data());
            t.P.Sounds.clear();
        },
        "step");
}
BENCHMARK(BM_MoveCardStepVsMemcpy)->Unit(benchmark::kMicrosecond);

}  // namespace
