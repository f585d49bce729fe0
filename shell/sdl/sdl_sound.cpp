// Sound of the SDL platform: one channel of SDL2_mixer; every sound is decoded
// once when it is prepared. Without a sound device everything stays silent
// and keeps its timing.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "shell/sdl/sdl_helpers.h"
#include "shell/sdl/sdl_platform.h"

namespace pondlet {

namespace {
constexpr int kChannel = 0;
// How long a wait for a sound's end may run past the decoded sound's length.
constexpr uint32_t kEndGraceMs = 1000;

// The length of a chunk as the mixer holds it (its output format), rounded up.
uint32_t DecodedMs(const Mix_Chunk* chunk) {
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (!chunk || Mix_QuerySpec(&freq, &format, &channels) == 0 || freq <= 0 || channels <= 0) return 0;
    const uint64_t bytesPerSecond = static_cast<uint64_t>(freq) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    if (bytesPerSecond == 0) return 0;
    return static_cast<uint32_t>((static_cast<uint64_t>(chunk->alen) * 1000 + bytesPerSecond - 1) / bytesPerSecond);
}
}  // namespace

SoundHandle SdlPlatform::PrepareSound(std::string_view /*name*/, const uint8_t* image, size_t size) {
    const std::optional<WavInfo> info = ParseWav(image, size);
    if (!info) return -1;
    SoundEntry entry;
    entry.Used = true;
    entry.DurationMs = info->DurationMs;
    if (AudioOpen_) {
        SDL_RWops* rw = SDL_RWFromConstMem(image, static_cast<int>(size));
        entry.Chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (!entry.Chunk) return -1;
        entry.DecodedMs = DecodedMs(entry.Chunk);
    }
    for (size_t i = 0; i < Sounds_.size(); ++i) {
        if (!Sounds_[i].Used) {
            Sounds_[i] = entry;
            return static_cast<SoundHandle>(i);
        }
    }
    Sounds_.push_back(entry);
    return static_cast<SoundHandle>(Sounds_.size() - 1);
}

void SdlPlatform::ReleaseSound(SoundHandle sound) {
    if (sound < 0 || sound >= static_cast<int>(Sounds_.size()) || !Sounds_[sound].Used) return;
    SoundEntry& s = Sounds_[sound];
    if (s.Chunk) {
        if (Mix_Playing(kChannel) && Mix_GetChunk(kChannel) == s.Chunk) Mix_HaltChannel(kChannel);
        Mix_FreeChunk(s.Chunk);
    }
    s = SoundEntry{};
}

int SdlPlatform::PlayChunk(Mix_Chunk* chunk) {
    if (!AudioOpen_ || !chunk) return -1;
    return Mix_PlayChannel(kChannel, chunk, 0);
}

void SdlPlatform::PlaySound(SoundHandle sound, bool wait) {
    StopSound();
    if (sound < 0 || sound >= static_cast<int>(Sounds_.size()) || !Sounds_[sound].Used) return;
    const SoundEntry& s = Sounds_[sound];
    const bool started = PlayChunk(s.Chunk) >= 0;
    if (wait) WaitForSoundEnd(s.DurationMs, started ? s.DecodedMs : 0);
}

void SdlPlatform::WaitForSoundEnd(uint32_t durationMs, uint32_t decodedMs) {
    // Sleep through the sound's length (also when it is silent, so the
    // timing is the same), then until the device has played it out, but
    // never much longer than the decoded sound itself lasts.
    const uint32_t start = TickCount();
    WaitUntilMs(start + (decodedMs > 0 ? std::min(durationMs, decodedMs) : durationMs));
    if (decodedMs == 0) return;
    const uint32_t giveUp = start + decodedMs + kEndGraceMs;
    while (Mix_Playing(kChannel) && static_cast<int32_t>(giveUp - TickCount()) > 0)
        WaitUntilMs(TickCount() + 2);
}

void SdlPlatform::PlaySoundFile(std::string_view fileName) {
    StopSound();
    if (FileChunk_) {
        Mix_FreeChunk(FileChunk_);
        FileChunk_ = nullptr;
    }
    if (!AudioOpen_ || fileName.empty()) return;
    // Read now, from the current directory; a missing or unplayable file is silent.
    std::ifstream in(std::string(fileName), std::ios::binary);
    if (!in) return;
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    if (!ParseWav(bytes.data(), bytes.size())) return;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    FileChunk_ = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    PlayChunk(FileChunk_);
}

void SdlPlatform::StopSound() {
    if (AudioOpen_) Mix_HaltChannel(kChannel);
}

}  // namespace pondlet
