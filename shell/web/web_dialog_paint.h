// How the web platform draws a dialog from its engine's state.
#pragma once

#include "shell/dialog_engine.h"
#include "shell/platform.h"

namespace pondlet {

// Draws the dialog's client area at a whole-number scale: the panel, the
// controls and the focus, without the caret. Returns where the focused
// edit's caret goes on the canvas (empty when no edit has the focus).
DirtyRect PaintWebDialog(Platform& platform, FontHandle font, const DialogEngine& engine, Surface& canvas,
                         int scale);
// Whether every control's text fits its control in the font.
bool DialogTextsFit(Platform& platform, FontHandle font, const DialogEngine& engine, int scale);

}  // namespace pondlet
