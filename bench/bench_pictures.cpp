// Decoding every picture of the program at start-up (on its helper thread,
// beside SDL's start), against copying the same bytes, in the same run.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "shell/early_loading.h"
#include "pictures/picture_set.h"
#include "pictures/resources.h"

namespace pondlet {
namespace {

void BM_DecodePictures(benchmark::State& state) {
    size_t pixels = 0;
    for (const PictureId& b : pictures::kLoaded) pixels += static_cast<size_t>(b.Width) * b.Height;
    std::vector<uint32_t> src(pixels, 0x123456), dst(pixels);
    double decodeSeconds = 0, copySeconds = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        PictureSet set = DecodePictures();
        benchmark::DoNotOptimize(set);
        const auto t1 = std::chrono::steady_clock::now();
        std::memcpy(dst.data(), src.data(), pixels * sizeof(uint32_t));
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
        const auto t2 = std::chrono::steady_clock::now();
        decodeSeconds += std::chrono::duration<double>(t1 - t0).count();
        copySeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["pixels"] = static_cast<double>(pixels);
    state.counters["decode_per_memcpy"] = copySeconds > 0 ? decodeSeconds / copySeconds : 0;
}
BENCHMARK(BM_DecodePictures)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pondlet
