// The child's record with five years of daily play (three games a day): a
// save as the game makes it after a game (lock, read again, merge, write a
// temporary file, flush it, rename, flush the folder), its load at start-up,
// and as the reference in the same run a plain write of the same bytes with
// the same flushes.
//
// The files go to $PONDLET_BENCH_DIR when set (point it at the file system of
// the user's data folder to measure its flushes), else the temporary folder.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "record/record_format.h"
#include "record/record_store.h"
#include "support/record_samples.h"

namespace pondlet {
namespace {

using namespace record;

Day BenchToday() {
    Day d = 0;
    ParseDayText("2027-01-02", d);
    return d;
}

// A folder with the five-year record in it, for the run of one benchmark.
struct RecordFolder {
    std::string Path;
    std::string Text;
    RecordFolder() {
        const char* dir = std::getenv("PONDLET_BENCH_DIR");
        std::string pattern =
            (std::filesystem::path(dir && *dir ? dir : std::filesystem::temp_directory_path().c_str()) /
             "pondlet-bench-XXXXXX")
                .string();
        if (::mkdtemp(pattern.data())) Path = pattern;
        Text = WriteRecordText(YearsOfDailyPlay(BenchToday(), 5, 1, 3));
        std::ofstream(Path + "/record.txt", std::ios::binary) << Text;
    }
    ~RecordFolder() {
        std::error_code ec;
        if (!Path.empty()) std::filesystem::remove_all(Path, ec);
    }
};

void BM_SaveFiveYearRecord(benchmark::State& state) {
    RecordFolder folder;
    RecordStore store(folder.Path);
    store.Load();
    if (store.State() != StoreState::Loaded) {
        state.SkipWithError("the sample record did not load");
        return;
    }
    int32_t i = 0;
    for (auto _ : state) {
        // A game of cards and its facts, as the keeper notes them, then the save.
        store.Note("Child1", [&](ChildRecord& c) {
            AddCount(c.FactsOf(MathLevel::DivisionTo9)[FactKey{72, 8}].Dealt);
            c.Games.push_back(GameEntry{BenchToday(), MathLevel::DivisionTo9, SkillLevel::Easy, 4, 3, ++i % 46});
        });
        if (!store.Save(BenchToday())) state.SkipWithError(store.WriteProblem().c_str());
    }
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(folder.Path + "/record.txt"));
}
BENCHMARK(BM_SaveFiveYearRecord)->Unit(benchmark::kMillisecond);

// The reference: the same bytes written to a temporary file, flushed,
// renamed over the file, and the folder flushed.
void BM_PlainFlushedWrite(benchmark::State& state) {
    RecordFolder folder;
    const std::string temp = folder.Path + "/plain.tmp", file = folder.Path + "/plain.txt";
    for (auto _ : state) {
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        benchmark::DoNotOptimize(::write(fd, folder.Text.data(), folder.Text.size()));
        ::fsync(fd);
        ::close(fd);
        ::rename(temp.c_str(), file.c_str());
        const int dir = ::open(folder.Path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::fsync(dir);
        ::close(dir);
    }
}
BENCHMARK(BM_PlainFlushedWrite)->Unit(benchmark::kMillisecond);

// What the start-up adds before the set-up dialog: reading and parsing the record.
void BM_LoadFiveYearRecord(benchmark::State& state) {
    RecordFolder folder;
    for (auto _ : state) {
        RecordStore store(folder.Path);
        store.Load();
        benchmark::DoNotOptimize(store.Family().Children.size());
    }
}
BENCHMARK(BM_LoadFiveYearRecord)->Unit(benchmark::kMicrosecond);

// The parse alone, and its reference: one pass over the same bytes.
void BM_ParseFiveYearRecord(benchmark::State& state) {
    const std::string text = WriteRecordText(YearsOfDailyPlay(BenchToday(), 5, 1, 3));
    for (auto _ : state) {
        FamilyRecord f;
        benchmark::DoNotOptimize(ParseRecordText(text, f).Ok());
    }
}
BENCHMARK(BM_ParseFiveYearRecord)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pondlet
