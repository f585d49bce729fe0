// WAV images whose header claims what no sound can sensibly be: the cases a
// sound file may come with, kept in one table for every test that needs them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace pondlet {

// "1 Hz", "1000000 Hz", "0 channels", "24 bits", "data past the end",
// "block align": each changes only the one field of the header it names.
extern const std::array<const char*, 6> kBrokenWavHeaders;

// Changes the header of a RIFF WAVE image in place, as named above.
void BreakWavHeader(std::vector<uint8_t>& image, const std::string& how);

// A mono 16-bit PCM image of the given length.
std::vector<uint8_t> MakePcmWav(uint32_t ms, int rate = 22050);

}  // namespace pondlet
