#include "shell/early_loading.h"

namespace pondlet {

namespace {
// A browser build without threads does the work when it is taken.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr std::launch kLoading = std::launch::deferred;
#else
constexpr std::launch kLoading = std::launch::async;
#endif

EarlyLoads Begin(bool withPictures) {
    EarlyLoads loads;
    if (withPictures) loads.Pictures = std::async(kLoading, PrepareWindowPictures);
    loads.Sounds = std::async(kLoading, ReadSoundFiles);
    return loads;
}

// Written only on the program's main thread.
bool ProgramDeferred = false;   // DeferProgramLoading was called
bool FirstWindowTaken = false;  // the program's first window has been built
bool ProgramBegun = false;      // BeginProgramLoading has run
EarlyLoads Program;             // what BeginProgramLoading began
}  // namespace

void DeferProgramLoading() { ProgramDeferred = true; }

void BeginProgramLoading() {
    if (ProgramBegun) return;
    ProgramBegun = true;
    Program = Begin(true);
}

EarlyLoads TakeEarlyLoading(bool withPictures) {
    if (ProgramDeferred && !FirstWindowTaken) {
        FirstWindowTaken = true;
        EarlyLoads later;
        later.ComeLater = true;
        return later;
    }
    return Begin(withPictures);
}

SoundFiles TakeProgramSounds() {
    BeginProgramLoading();
    return Program.Sounds.valid() ? Program.Sounds.get() : SoundFiles{};
}

WindowPictures TakeProgramPictures() {
    BeginProgramLoading();
    return Program.Pictures.valid() ? Program.Pictures.get() : WindowPictures{};
}

}  // namespace pondlet
