#include "shell/early_loading.h"

namespace pondlet {

namespace {
EarlyLoads Begin(bool withPictures) {
    EarlyLoads loads;
    if (withPictures) loads.Pictures = std::async(std::launch::async, PrepareWindowPictures);
    loads.Sounds = std::async(std::launch::async, ReadSoundFiles);
    return loads;
}

// Written only by BeginEarlyLoading, once, before any window exists.
EarlyLoads Begun;
}  // namespace

void BeginEarlyLoading() { Begun = Begin(true); }

EarlyLoads TakeEarlyLoading(bool withPictures) {
    if (Begun.Sounds.valid()) return std::move(Begun);
    return Begin(withPictures);
}

}  // namespace pondlet
