// Records made for tests and benchmarks: years of daily play simulated with
// the record's own functions, so their size and speed can be measured.
#pragma once

#include <string>

#include "record/child_record.h"

namespace pondlet {

// `years` of daily play up to `today` for each of `children` children:
// `gamesPerDay` games of cards a day, each dealing seven problems of the
// child's level (which moves up every half year through all eight), with
// Purla's requests answered right or wrong, wrong cards given, fishing while
// holding, right clicks and the child's own requests, and a dice score;
// old games summed per week as the store does at every save.
record::FamilyRecord YearsOfDailyPlay(record::Day today, int years = 5, int children = 1, int gamesPerDay = 3,
                                      unsigned seed = 1);

// A folder of its own under the system's temporary folder, removed with
// everything in it when the object goes.
struct TempFolder {
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    std::string Path;
};

}  // namespace pondlet
