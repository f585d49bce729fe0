// The shape of a WAV image, checked before any sound system sees it. Only
// what the game can play sensibly is accepted: plain PCM at 8 to 48 kHz, one
// or two channels of 8 or 16 bits, a block alignment that matches them and a
// data chunk that lies wholly inside the image. Anything else counts as a
// damaged file: it is silent, and playing it takes no time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace pondlet {

struct WavInfo {
    int Channels = 0;
    int SampleRate = 0;
    int BitsPerSample = 0;
    int BlockAlign = 0;
    size_t DataOffset = 0;  // where the samples start in the image
    uint32_t DataBytes = 0;
    uint32_t DurationMs = 0;  // the data's length at its sample rate, rounded up
};

constexpr int kWavMinRate = 8000;
constexpr int kWavMaxRate = 48000;

// The format and length of a RIFF WAVE image, or nothing when it is empty,
// truncated, foreign or outside what is accepted.
std::optional<WavInfo> ParseWav(const uint8_t* image, size_t size);

}  // namespace pondlet
