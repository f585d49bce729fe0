// Writes a child's record of five years of daily play (three games a day)
// into the folder given, as the game would find it in its data folder:
// FOLDER/purlas-pondlet/record.txt. For the start-up benchmark with a record.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "record/record_format.h"
#include "record/record_store.h"
#include "support/record_samples.h"

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DATA_FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / "purlas-pondlet";
    std::filesystem::create_directories(folder);
    const std::string text =
        pondlet::record::WriteRecordText(pondlet::YearsOfDailyPlay(pondlet::record::Today(), 5, 1, 3));
    std::ofstream(folder / pondlet::record::kRecordFileName, std::ios::binary) << text;
    std::printf("%zu bytes\n", text.size());
    return 0;
}
