// The sound bank: every WAV file of the game read whole into memory once, at
// start-up, from the current directory, so that no sound waits for the disk.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "shell/platform.h"

namespace pondlet {

// The sound files in load order.
constexpr int kSoundCount = 90;
extern const std::array<const char*, kSoundCount> kSoundFiles;

struct LoadedSound {
    std::unique_ptr<uint8_t[]> Block;  // the whole file, exactly its size; null when missing
    size_t Size = 0;
    const uint8_t* Image = nullptr;    // what is played; null when missing
    SoundHandle Handle = -1;           // the platform's decoded form
};

struct SoundBank {
    std::array<LoadedSound, kSoundCount> Sounds;
    int BlocksLoaded() const;
    // Index in kSoundFiles, or -1 for a name not in the table.
    static int IndexOf(std::string_view name);
    // The platform's handle of a sound by its file name, -1 when there is none.
    SoundHandle HandleOf(std::string_view name) const {
        const int i = IndexOf(name);
        return i >= 0 ? Sounds[i].Handle : -1;
    }
};

}  // namespace pondlet
