// The part of the game's start that needs no platform: decoding the pictures
// and reading the sound files from the current directory. Both run on helper
// threads. The program begins the sound files as soon as its platform has
// opened the display (no sooner: see SdlPlatform's constructor) and the
// pictures once its set-up dialog is on the screen: the dialog needs none of
// them, and writing their 8 MB of fresh memory beside its start slows that by
// as long as the decoding takes. Any other window begins both as it is built.
// The window takes the results at the points where it would have made them.
#pragma once

#include <array>
#include <future>

#include "shell/picture_set.h"
#include "shell/sound_bank.h"
#include "shell/surface.h"

namespace pondlet {

using SoundFiles = std::array<LoadedSound, kSoundCount>;

// Every picture of the program decoded; one that is missing or not of its
// size stays empty.
PictureSet DecodePictures();

// The window's pictures ready to take: every picture decoded (one that is
// missing blank, of its size) and the card table's working copies the window
// draws on and restores from, made here so that the copying of the big ones is
// off the window's way too.
struct WindowPictures {
    PictureSet Set;
    const char* FirstMissing = nullptr;  // the first picture made blank
    Surface Board, CleanBoard;           // pictures::CardTable
    Surface Tile;                        // pictures::SurroundTile
    std::array<Surface, 15> SlotSave;    // 1..14, pictures::SlotSave
    Surface DeckSave;                    // pictures::DeckStack
    Surface Icon;                        // pictures::WindowIcon, keyed
};
WindowPictures PrepareWindowPictures();
// Every file of the sound table read whole (no handles yet).
SoundFiles ReadSoundFiles();

struct EarlyLoads {
    // Not valid when nothing is drawn, nor for the program's first window,
    // whose pictures come later (TakeProgramPictures).
    std::future<WindowPictures> Pictures;
    std::future<SoundFiles> Sounds;
};

// For the program's main thread, before it builds its window: begins reading
// the sound files.
void BeginEarlyLoading();
// For the program's main thread, once its first dialog shows: begins decoding
// the pictures (once; later calls do nothing).
void BeginPictureDecoding();
// What the program began, for the first window (its pictures not among
// them); for any other (and wherever nothing was begun, as in tests that
// build windows on several threads), the same work begun now for this window
// alone. A window that draws nothing (a simulation) has no pictures decoded
// for it.
EarlyLoads TakeEarlyLoading(bool withPictures);
// The program's pictures, for its first window: begun now if the program has
// not begun them yet (no dialog was shown), and waited for.
WindowPictures TakeProgramPictures();

}  // namespace pondlet
