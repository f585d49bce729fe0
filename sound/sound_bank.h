// The sound bank: every WAV file of the game read whole into memory once, at
// start-up, from the current directory, so that no sound waits for the disk.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace pondlet {

// The sound files in load order.
constexpr int kSoundCount = 90;
extern const std::array<const char*, kSoundCount> kSoundFiles;

struct LoadedSound {
    std::string Block;                 // the whole file, exactly its size, as it was read
    bool Loaded = false;               // false when missing or refused (see ReadSoundFile)
    size_t Size = 0;
    SoundHandle Handle = -1;           // the platform's decoded form
    // What is played: the block itself (taken where it lies, as a move of a
    // short string would move its bytes); null when not loaded.
    const uint8_t* Image() const { return Loaded ? reinterpret_cast<const uint8_t*>(Block.data()) : nullptr; }
};

// Reads one sound file whole, as every sound (the introduction too) is read:
// a regular file of at most kSoundFileMaxBytes; anything else (missing, a
// directory, a FIFO, a device, too large, unreadable) is not loaded and is
// silent when played.
LoadedSound ReadSoundFile(const std::string& name);

// Every file of the sound table read whole (no handles yet).
using SoundFiles = std::array<LoadedSound, kSoundCount>;
SoundFiles ReadSoundFiles();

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
