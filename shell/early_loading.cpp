#include "shell/early_loading.h"

namespace pondlet {

namespace {
EarlyLoads Begin(bool withPictures) {
    EarlyLoads loads;
    if (withPictures) loads.Pictures = std::async(std::launch::async, PrepareWindowPictures);
    loads.Sounds = std::async(std::launch::async, ReadSoundFiles);
    return loads;
}

// Written only on the program's main thread: the sound files by
// BeginEarlyLoading, before any window exists; the pictures by
// BeginPictureDecoding.
EarlyLoads Begun;
bool PicturesBegun = false;
}  // namespace

void BeginEarlyLoading() { Begun = Begin(false); }

void BeginPictureDecoding() {
    if (PicturesBegun) return;
    PicturesBegun = true;
    Begun.Pictures = std::async(std::launch::async, PrepareWindowPictures);
}

EarlyLoads TakeEarlyLoading(bool withPictures) {
    if (Begun.Sounds.valid()) {  // the program's first window
        EarlyLoads first;
        first.Sounds = std::move(Begun.Sounds);
        return first;
    }
    return Begin(withPictures);
}

WindowPictures TakeProgramPictures() {
    BeginPictureDecoding();
    return Begun.Pictures.valid() ? Begun.Pictures.get() : WindowPictures{};
}

}  // namespace pondlet
