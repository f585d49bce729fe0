#include "shell/early_loading.h"

#include <future>

namespace pondlet {

namespace {
// Touched by the main thread only; the helpers work on their own data.
std::future<DecodedPictures> Pictures;
std::future<SoundFiles> Sounds;
}  // namespace

void BeginEarlyLoading() {
    if (!Pictures.valid()) Pictures = std::async(std::launch::async, DecodePictures);
    if (!Sounds.valid()) Sounds = std::async(std::launch::async, ReadSoundFiles);
}

DecodedPictures TakeDecodedPictures() {
    return Pictures.valid() ? Pictures.get() : DecodePictures();
}

SoundFiles TakeSoundFiles() { return Sounds.valid() ? Sounds.get() : ReadSoundFiles(); }

}  // namespace pondlet
