// The window's sounds: the bank read at start-up handed to the platform, each
// played by its file name on the platform's one channel, and freed at the end.
#include "shell/pondlet_window.h"

namespace pondlet {

void TPondletWindow::LoadSoundBank(std::array<LoadedSound, kSoundCount>&& files) {
    for (int i = 0; i < kSoundCount; ++i) {
        LoadedSound& s = Sounds.Sounds[i];
        s = std::move(files[i]);
        if (s.Loaded) s.Handle = P.PrepareSound(kSoundFiles[i], s.Image(), s.Size);
    }
}

void TPondletWindow::PlayLoadedSound(std::string_view name) {
    const int i = SoundBank::IndexOf(name);
    P.PlaySound(i >= 0 ? Sounds.Sounds[i].Handle : -1, false);
}

void TPondletWindow::PlayLoadedSoundAndWait(std::string_view name) {
    const int i = SoundBank::IndexOf(name);
    P.PlaySound(i >= 0 ? Sounds.Sounds[i].Handle : -1, true);
}

void TPondletWindow::StopSound() { P.StopSound(); }

void TPondletWindow::FreeSoundBank() {
    // Stop first so that nothing is freed while it still plays.
    P.StopSound();
    for (LoadedSound& s : Sounds.Sounds) {
        if (s.Handle >= 0) P.ReleaseSound(s.Handle);
        s.Handle = -1;
        s.Block = std::string();
        s.Loaded = false;
        s.Size = 0;
    }
}

}  // namespace pondlet
