// What the SDL platform settles around SDL's start: which video driver it may
// use, that the sound libraries print nothing of their own, and that a known
// harmless X error does not end the game.
#pragma once

#include <string>
#include <vector>

namespace pondlet {

// Limits SDL's video to the desktops the environment names (X11 through
// DISPLAY, Wayland through WAYLAND_DISPLAY), so that SDL never falls through
// to a driver without a window on screen. SDL_VIDEODRIVER, when set, is
// obeyed as it is. Returns false, with the reason, when there is no display.
bool ChooseVideoDriver(std::string& why);

// Replaces ALSA's error printer by a silent one, when ALSA is present: the
// platform says in one line of its own that there is no sound.
void SilenceAlsa();

// On X, SDL wakes a waiting event loop by sending an event to one of the
// program's windows over a second connection. When the loop wakes for
// another reason and destroys that window (a dialog or box closing), the
// server may get the wake-up after the window is gone and answer BadWindow,
// which Xlib's default handler turns into the end of the program. This
// passes that one error (BadWindow of a SendEvent) over and hands every other
// to Xlib's default handler. Call before SDL starts its video: SDL puts its
// own handler over it and, as it quits, back the one it found, just before
// it closes its wake-up connection, where such an error may still wait to be
// read. Does nothing where Xlib is not installed.
void IgnoreLateWakeUps();

// Without a session bus in the environment, the D-Bus library that SDL loads
// at its start would fork a helper to launch one. The program has threads
// running by then (the early loading, fontconfig), and a forked child of a
// threaded program can hang on a lock another thread held, and the start
// with it. A game needs no bus of its own: this names an address that is
// refused at once. Call first in main(), before any thread starts.
void NoSessionBusLaunch();
// The environment as the program found it, for the programs it starts (the
// browser for the help pages): without the address set above.
std::vector<char*> EnvironmentForChildren();

}  // namespace pondlet
