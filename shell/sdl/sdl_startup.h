// What the SDL platform settles before SDL starts: which video driver it may
// use, and that the sound libraries print nothing of their own.
#pragma once

#include <string>

namespace pondlet {

// Limits SDL's video to the desktops the environment names (X11 through
// DISPLAY, Wayland through WAYLAND_DISPLAY), so that SDL never falls through
// to a driver without a window on screen. SDL_VIDEODRIVER, when set, is
// obeyed as it is. Returns false, with the reason, when there is no display.
bool ChooseVideoDriver(std::string& why);

// Replaces ALSA's error printer by a silent one, when ALSA is present: the
// platform says in one line of its own that there is no sound.
void SilenceAlsa();

}  // namespace pondlet
