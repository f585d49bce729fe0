// The sound device sleeps while nothing plays: an open device keeps a thread
// that wakes for every buffer, sound or silence, which is most of what an idle
// game would cost. After a few quiet seconds the device is closed; the next
// sound opens it again with the very same format, so the sounds prepared for
// it stay valid (SDL converts, should the device itself have changed).
#include "platform/sdl/sdl_platform.h"

#include <cstdio>

namespace pondlet {

namespace {
// The format of the game's own sound files: most devices take it as it is,
// and then the sounds are played without any conversion.
constexpr int kFrequency = 22050;
constexpr SDL_AudioFormat kFormat = AUDIO_S16SYS;
constexpr Uint8 kChannels = 1;
constexpr Uint16 kBufferSamples = 512;
}  // namespace

bool SdlPlatform::OpenAudioDevice(bool firstTime) {
    // The first opening takes what the device offers of rate and channels;
    // later ones insist on that same format.
    SDL_AudioSpec want{};
    want.freq = firstTime ? kFrequency : AudioSpec_.freq;
    want.format = firstTime ? kFormat : AudioSpec_.format;
    want.channels = firstTime ? kChannels : AudioSpec_.channels;
    want.samples = kBufferSamples;
    want.callback = nullptr;  // fed through the queue
    const int allowed = firstTime ? SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE : 0;
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, allowed);
    if (device == 0) return false;
    if (firstTime) AudioSpec_ = have;
    AudioDevice_ = device;
    SDL_PauseAudioDevice(device, 0);
    AudioAwake_ = true;
    LastSoundMs_ = NowMs();
    return true;
}

bool SdlPlatform::WakeAudio() {
    if (!AudioOpen_) return false;
    LastSoundMs_ = NowMs();
    if (AudioAwake_) return true;
    if (OpenAudioDevice(false)) return true;
    std::fprintf(stderr, "pondlet: the sound device could not be opened again (%s)\n", SDL_GetError());
    return false;
}

void SdlPlatform::SleepAudioWhenIdle() {
    if (!AudioAwake_) return;
    if (SDL_GetQueuedAudioSize(AudioDevice_) > 0) {
        LastSoundMs_ = NowMs();
        return;
    }
    if (NowMs() - LastSoundMs_ < kAudioIdleMs) return;
    SDL_CloseAudioDevice(AudioDevice_);
    AudioDevice_ = 0;
    AudioAwake_ = false;
}

int SdlPlatform::MsUntilAudioSleeps() const {
    if (!AudioAwake_) return -1;
    const uint64_t quiet = NowMs() - LastSoundMs_;
    return quiet >= kAudioIdleMs ? 0 : static_cast<int>(kAudioIdleMs - quiet);
}

}  // namespace pondlet
