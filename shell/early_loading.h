// The part of the game's start that needs no platform: decoding the pictures
// and reading the sound files from the current directory. Both run on helper
// threads. The program begins them once its set-up dialog is on the screen:
// the dialog needs none of them, and reading and writing their 11 MB of fresh
// memory beside its start slows that by as long as the work takes, the more
// so on a machine of few cores. Its first window takes them after the dialog,
// before it first draws. Any other window begins both as it is built and
// takes them at the points where it would have made them.
#pragma once

#include <array>
#include <future>

#include "pictures/picture_set.h"
#include "sound/sound_bank.h"
#include "pictures/surface.h"

namespace pondlet {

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

struct EarlyLoads {
    // Neither is valid for the program's first window, whose loads come
    // later (TakeProgramSounds, TakeProgramPictures); the pictures are not
    // valid either when nothing is drawn.
    std::future<WindowPictures> Pictures;
    std::future<SoundFiles> Sounds;
    bool ComeLater = false;  // the program's first window
};

// For the program's main thread, before it builds its window: the window's
// sound files and pictures are to come after its set-up dialog.
void DeferProgramLoading();
// For the program's main thread, once its first dialog shows: begins reading
// the sound files and decoding the pictures (once; later calls do nothing).
void BeginProgramLoading();
// For a window as it is built. The program's first window (after
// DeferProgramLoading) is told that its loads come later; any other (and
// every window where nothing was deferred, as in tests that build windows on
// several threads) gets the work begun now for it alone. A window that draws
// nothing (a simulation) has no pictures decoded for it.
EarlyLoads TakeEarlyLoading(bool withPictures);
// The program's sound files and pictures, for its first window: begun now if
// the program has not begun them yet (no dialog was shown), and waited for.
SoundFiles TakeProgramSounds();
WindowPictures TakeProgramPictures();

}  // namespace pondlet
