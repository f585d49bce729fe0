// How the web platform draws a dialog from its engine's state.
#pragma once

#include "shell/dialog_engine.h"
#include "shell/platform.h"

namespace pondlet {

// Draws the dialog's client area at a whole-number scale: the panel, the
// controls, the focus and, when caretOn, the focused edit's caret. Returns
// whether an edit has the focus (a caret blinks).
bool PaintWebDialog(Platform& platform, FontHandle font, const DialogEngine& engine, Surface& canvas,
                    int scale, bool caretOn);
// Whether every control's text fits its control in the font.
bool DialogTextsFit(Platform& platform, FontHandle font, const DialogEngine& engine, int scale);

}  // namespace pondlet
