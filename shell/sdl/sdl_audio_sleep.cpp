// The sound device sleeps while nothing plays: an open device keeps a thread
// that wakes for every buffer, sound or silence, which is most of what an idle
// game would cost. After a few quiet seconds the mixer is closed; the next
// sound opens it again with the very same format, so the sounds decoded for
// it stay valid. A closed mixer must not be asked about its channels (it
// reads them from memory it has freed): every such call checks AudioAwake_.
#include "shell/sdl/sdl_platform.h"

#include <cstdio>

namespace pondlet {

namespace {
constexpr int kFrequency = 22050;
constexpr Uint16 kFormat = AUDIO_S16SYS;
constexpr int kChannels = 1;
constexpr int kBufferSamples = 512;
}  // namespace

bool SdlPlatform::OpenMixer(bool firstTime) {
    // The first opening takes what the device offers; later ones insist on
    // that same format (SDL converts if the device has changed meanwhile).
    const int allowed = firstTime ? SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE : 0;
    const int freq = firstTime ? kFrequency : MixerFrequency_;
    const Uint16 format = firstTime ? kFormat : MixerFormat_;
    const int channels = firstTime ? kChannels : MixerChannels_;
    if (Mix_OpenAudioDevice(freq, format, channels, kBufferSamples, nullptr, allowed) != 0) return false;
    Mix_QuerySpec(&MixerFrequency_, &MixerFormat_, &MixerChannels_);
    Mix_AllocateChannels(1);
    AudioAwake_ = true;
    LastSoundMs_ = NowMs();
    return true;
}

bool SdlPlatform::WakeAudio() {
    if (!AudioOpen_) return false;
    LastSoundMs_ = NowMs();
    if (AudioAwake_) return true;
    if (OpenMixer(false)) return true;
    std::fprintf(stderr, "pondlet: the sound device could not be opened again (%s)\n", Mix_GetError());
    return false;
}

void SdlPlatform::SleepAudioWhenIdle() {
    if (!AudioAwake_) return;
    if (Mix_Playing(-1) > 0) {
        LastSoundMs_ = NowMs();
        return;
    }
    if (NowMs() - LastSoundMs_ < kAudioIdleMs) return;
    Mix_CloseAudio();
    AudioAwake_ = false;
}

int SdlPlatform::MsUntilAudioSleeps() const {
    if (!AudioAwake_) return -1;
    const uint64_t quiet = NowMs() - LastSoundMs_;
    return quiet >= kAudioIdleMs ? 0 : static_cast<int>(kAudioIdleMs - quiet);
}

}  // namespace pondlet
