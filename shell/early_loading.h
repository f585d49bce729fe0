// The part of the game's start that needs no platform: decoding the pictures
// and reading the sound files from the current directory. Both run on helper
// threads, begun by the program before its platform starts (which waits on
// the display for a good while) or else by the window as it is built; the
// window takes the results at the points where it would have made them.
#pragma once

#include <array>

#include "shell/sound_bank.h"
#include "shell/surface.h"

namespace pondlet {

constexpr int kPictureSlots = 118;  // "BITMAP_n" is slot n
using DecodedPictures = std::array<Surface, kPictureSlots>;
using SoundFiles = std::array<LoadedSound, kSoundCount>;

// Every picture of the program decoded; one that is missing or not of its
// size stays empty.
DecodedPictures DecodePictures();
// Every file of the sound table read whole (no handles yet).
SoundFiles ReadSoundFiles();

// Begins whichever of the two is not begun already.
void BeginEarlyLoading();
// The results, waiting for them as needed; each is taken once per beginning.
DecodedPictures TakeDecodedPictures();
SoundFiles TakeSoundFiles();

}  // namespace pondlet
