// Sound of the SDL platform: one SDL audio device fed through its queue, one
// sound at a time. Every sound is checked and put into the device's format
// once, when it is prepared; samples that are in that format already are
// played from the caller's image as they are. Without a sound device
// everything stays silent and keeps its timing.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdl/sdl_platform.h"
#include "sound/sound_bank.h"

namespace pondlet {

namespace {
// How long a wait for a sound's end may run past the played sound's length.
constexpr uint32_t kEndGraceMs = 1000;

SDL_AudioFormat FileFormat(const WavInfo& info) {
    // WAV samples are unsigned at 8 bits and signed little-endian at 16.
    return info.BitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
}
}  // namespace

bool SdlPlatform::ToDeviceFormat(const WavInfo& info, const uint8_t* image, DeviceSamples& out) const {
    out = DeviceSamples{};
    // Whole sample frames only: a stray byte at the end is not half a sample.
    const size_t bytes = info.DataBytes - info.DataBytes % static_cast<uint32_t>(info.BlockAlign);
    const uint8_t* data = image + info.DataOffset;
    SDL_AudioCVT cvt;
    const int build = SDL_BuildAudioCVT(&cvt, FileFormat(info), static_cast<Uint8>(info.Channels),
                                        info.SampleRate, AudioSpec_.format, AudioSpec_.channels,
                                        AudioSpec_.freq);
    if (build < 0) return false;
    if (build == 0) {
        out.Borrowed = data;
        out.Bytes = bytes;
        return true;
    }
    if (bytes == 0) return true;
    if (bytes > static_cast<size_t>(INT32_MAX / std::max(cvt.len_mult, 1))) return false;
    out.Converted.assign(bytes * static_cast<size_t>(cvt.len_mult), 0);
    std::copy(data, data + bytes, out.Converted.begin());
    cvt.buf = out.Converted.data();
    cvt.len = static_cast<int>(bytes);
    if (SDL_ConvertAudio(&cvt) != 0) {
        out = DeviceSamples{};
        return false;
    }
    out.Converted.resize(static_cast<size_t>(cvt.len_cvt));
    out.Converted.shrink_to_fit();
    out.Bytes = out.Converted.size();
    return true;
}

// How long the device takes to play so many bytes, rounded up.
uint32_t SdlPlatform::PlayedMs(size_t bytes) const {
    const uint64_t bytesPerSecond = static_cast<uint64_t>(AudioSpec_.freq) * AudioSpec_.channels *
                                    (SDL_AUDIO_BITSIZE(AudioSpec_.format) / 8);
    if (bytesPerSecond == 0) return 0;
    return static_cast<uint32_t>((static_cast<uint64_t>(bytes) * 1000 + bytesPerSecond - 1) / bytesPerSecond);
}

SoundHandle SdlPlatform::PrepareSound(std::string_view /*name*/, const uint8_t* image, size_t size) {
    const std::optional<WavInfo> info = ParseWav(image, size);
    if (!info) return -1;
    SoundEntry entry;
    entry.Used = true;
    entry.DurationMs = info->DurationMs;
    // The device's format is known from its first opening, asleep or not.
    if (AudioOpen_) {
        if (!ToDeviceFormat(*info, image, entry.Samples)) return -1;
        entry.DecodedMs = PlayedMs(entry.Samples.Bytes);
    }
    for (size_t i = 0; i < Sounds_.size(); ++i) {
        if (!Sounds_[i].Used) {
            Sounds_[i] = std::move(entry);
            return static_cast<SoundHandle>(i);
        }
    }
    Sounds_.push_back(std::move(entry));
    return static_cast<SoundHandle>(Sounds_.size() - 1);
}

void SdlPlatform::ReleaseSound(SoundHandle sound) {
    if (sound < 0 || sound >= static_cast<int>(Sounds_.size()) || !Sounds_[sound].Used) return;
    // What plays was copied into the device's queue: it plays on undisturbed.
    Sounds_[sound] = SoundEntry{};
}

size_t SdlPlatform::SoundBytes(SoundHandle sound) const {
    if (sound < 0 || sound >= static_cast<int>(Sounds_.size()) || !Sounds_[sound].Used) return 0;
    return Sounds_[sound].Samples.Bytes;
}

size_t SdlPlatform::QueuedSoundBytes() const {
    return AudioAwake_ ? SDL_GetQueuedAudioSize(AudioDevice_) : 0;
}

bool SdlPlatform::QueueSamples(const DeviceSamples& samples) {
    if (samples.Bytes == 0 || !WakeAudio()) return false;
    return SDL_QueueAudio(AudioDevice_, samples.Data(), static_cast<Uint32>(samples.Bytes)) == 0;
}

void SdlPlatform::PlaySound(SoundHandle sound, bool wait) {
    StopSound();
    if (sound < 0 || sound >= static_cast<int>(Sounds_.size()) || !Sounds_[sound].Used) return;
    const SoundEntry& s = Sounds_[sound];
    const bool started = QueueSamples(s.Samples);
    if (wait) WaitForSoundEnd(s.DurationMs, started ? s.DecodedMs : 0);
}

void SdlPlatform::WaitForSoundEnd(uint32_t durationMs, uint32_t decodedMs) {
    // Sleep through the sound's length (also when it is silent, so the
    // timing is the same), then until the device has played it out, but
    // never much longer than the played sound itself lasts.
    const uint32_t start = TickCount();
    WaitUntilMs(start + (decodedMs > 0 ? std::min(durationMs, decodedMs) : durationMs));
    if (decodedMs == 0) return;
    const uint32_t giveUp = start + decodedMs + kEndGraceMs;
    while (QueuedSoundBytes() > 0 && static_cast<int32_t>(giveUp - TickCount()) > 0)
        WaitUntilMs(TickCount() + 2);
}

void SdlPlatform::PlaySoundFile(std::string_view fileName) {
    StopSound();
    if (fileName.empty() || !AudioOpen_) return;
    // Read now, from the current directory, as every sound of the bank is
    // read: a missing, refused (a directory, a FIFO, a device, too large) or
    // unplayable file is silent.
    const LoadedSound file = ReadSoundFile(std::string(fileName));
    if (!file.Loaded) return;
    const std::optional<WavInfo> info = ParseWav(file.Image(), file.Size);
    DeviceSamples samples;
    if (!info || !ToDeviceFormat(*info, file.Image(), samples)) return;
    QueueSamples(samples);  // the queue keeps its own copy
}

void SdlPlatform::StopSound() {
    if (AudioAwake_) SDL_ClearQueuedAudio(AudioDevice_);
}

}  // namespace pondlet
