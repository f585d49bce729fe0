// The real platform's waits and the board copy.
//
// Waits: CPU use of the process during the wait (CPU time / wall time, in
// percent of one core) and the median overshoot past the deadline, measured
// on the high-resolution clock from the moment the tick count reached the
// start tick. The waits are measured only on a display: without one SDL's
// dummy video driver stands in, which cannot sleep on events and polls every
// millisecond instead (about 2% of a core for any wait). Board copy: one 632x428 BitBlt against a plain memcpy of the
// same bytes, as a ratio.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/sdl/sdl_platform.h"
#include "pictures/surface.h"

namespace {

using Clock = std::chrono::steady_clock;

double ProcessCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// One platform for the whole run, with its window shown when there is a
// display, so that waits sleep on the display connection as in the game.
pondlet::SdlPlatform& RealPlatform() {
    static std::unique_ptr<pondlet::SdlPlatform> platform = [] {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
            setenv("SDL_VIDEODRIVER", "dummy", 0);
        if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 0);
        auto p = std::make_unique<pondlet::SdlPlatform>();
        p->CreateMainWindow("Purla's Pondlet bench", 0, 0, 632, 428, pondlet::Surface{});
        p->ShowMainWindow();
        // The first present sets up the renderer; that is start-up, not waiting.
        p->Present();
        p->WaitUntilTick(p->TickCount() + 50);
        return p;
    }();
    return *platform;
}

void BM_WaitUntilTick(benchmark::State& state) {
    pondlet::SdlPlatform& p = RealPlatform();
    if (const char* driver = SDL_GetCurrentVideoDriver(); !driver || std::strcmp(driver, "dummy") == 0) {
        state.SkipWithError("needs a display (DISPLAY or WAYLAND_DISPLAY): SDL's dummy driver polls");
        return;
    }
    const auto ms = static_cast<uint32_t>(state.range(0));
    std::vector<double> overshootMs;
    double cpu = 0, wall = 0;
    for (auto _ : state) {
        // Start on a tick edge so that the deadline's instant is known exactly.
        const uint32_t before = p.TickCount();
        uint32_t start = before;
        while ((start = p.TickCount()) == before) {
        }
        const Clock::time_point edge = Clock::now();
        const double cpu0 = ProcessCpuSeconds();
        p.WaitUntilTick(start + ms);
        const Clock::time_point done = Clock::now();
        const double cpu1 = ProcessCpuSeconds();
        const double waited = std::chrono::duration<double>(done - edge).count();
        state.SetIterationTime(waited);
        cpu += cpu1 - cpu0;
        wall += waited;
        overshootMs.push_back(
            std::chrono::duration<double, std::milli>(done - (edge + std::chrono::milliseconds(ms)))
                .count());
    }
    std::sort(overshootMs.begin(), overshootMs.end());
    state.counters["cpu_pct_of_core"] = wall > 0 ? 100.0 * cpu / wall : 0;
    state.counters["overshoot_ms_median"] = overshootMs.empty() ? 0 : overshootMs[overshootMs.size() / 2];
    state.counters["overshoot_ms_max"] = overshootMs.empty() ? 0 : overshootMs.back();
}
BENCHMARK(BM_WaitUntilTick)->Arg(1000)->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WaitUntilTick)->Arg(25)->Iterations(80)->UseManualTime()->Unit(benchmark::kMillisecond);

// The board copy against memcpy of the same bytes, alternating so both see
// the same machine state.
void BM_BoardCopyVsMemcpy(benchmark::State& state) {
    pondlet::Surface src(632, 428), dst(632, 428);
    for (size_t i = 0; i < src.Pixels.size(); ++i) src.Pixels[i] = static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFF;
    std::vector<uint32_t> plainSrc(src.Pixels), plainDst(src.Pixels.size());
    const size_t bytes = src.Pixels.size() * sizeof(uint32_t);
    constexpr int kRounds = 64;
    double bltSeconds = 0, memcpySeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < kRounds; ++i) {
            pondlet::BitBlt(dst, 0, 0, src);
            benchmark::DoNotOptimize(dst.Pixels.data());
            benchmark::ClobberMemory();
        }
        const auto t1 = Clock::now();
        for (int i = 0; i < kRounds; ++i) {
            std::memcpy(plainDst.data(), plainSrc.data(), bytes);
            benchmark::DoNotOptimize(plainDst.data());
            benchmark::ClobberMemory();
        }
        const auto t2 = Clock::now();
        bltSeconds += std::chrono::duration<double>(t1 - t0).count();
        memcpySeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations()) * kRounds;
    state.counters["bitblt_us"] = 1e6 * bltSeconds / n;
    state.counters["memcpy_us"] = 1e6 * memcpySeconds / n;
    state.counters["bitblt_per_memcpy"] = memcpySeconds > 0 ? bltSeconds / memcpySeconds : 0;
}
BENCHMARK(BM_BoardCopyVsMemcpy)->Unit(benchmark::kMicrosecond);

}  // namespace
