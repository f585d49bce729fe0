// Loading the whole sound bank at start-up, against reading the same files
// into memory with plain reads, in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "shell/early_loading.h"
#include "shell/pondlet_window.h"
#include "support/fake_platform.h"

namespace pondlet {
namespace {

// The bank is read from the current directory: run from the sounds folder
// (the build's run directory holds them).
bool SoundsHere() { return std::filesystem::exists(kSoundFiles[0]); }

void BM_LoadSoundBank(benchmark::State& state) {
    if (!SoundsHere()) {
        state.SkipWithError("run from a folder that holds the sounds");
        return;
    }
    FakePlatform platform;
    TPondletWindow w(platform, "bench");
    for (auto _ : state) {
        w.FreeSoundBank();
        w.LoadSoundBank(ReadSoundFiles());
        benchmark::DoNotOptimize(w.Sounds.Sounds[0].Image());
    }
    state.counters["blocks"] = w.Sounds.BlocksLoaded();
}
BENCHMARK(BM_LoadSoundBank)->Unit(benchmark::kMicrosecond);

void BM_PlainReads(benchmark::State& state) {
    if (!SoundsHere()) {
        state.SkipWithError("run from a folder that holds the sounds");
        return;
    }
    std::vector<std::unique_ptr<char[]>> blocks(kSoundCount);
    for (auto _ : state) {
        for (int i = 0; i < kSoundCount; ++i) {
            std::FILE* f = std::fopen(kSoundFiles[i], "rb");
            if (!f) continue;
            const auto size = std::filesystem::file_size(kSoundFiles[i]);
            blocks[i] = std::make_unique<char[]>(size);
            benchmark::DoNotOptimize(std::fread(blocks[i].get(), 1, size, f));
            std::fclose(f);
        }
    }
}
BENCHMARK(BM_PlainReads)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pondlet
