#include "shell/early_loading.h"

namespace pondlet {

namespace {
EarlyLoads Begin() {
    return EarlyLoads{std::async(std::launch::async, DecodePictures),
                      std::async(std::launch::async, ReadSoundFiles)};
}

// Written only by BeginEarlyLoading, once, before any window exists.
EarlyLoads Begun;
}  // namespace

void BeginEarlyLoading() { Begun = Begin(); }

EarlyLoads TakeEarlyLoading() {
    if (Begun.Pictures.valid()) return std::move(Begun);
    return Begin();
}

}  // namespace pondlet
