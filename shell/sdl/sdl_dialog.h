// Modal dialogs of the SDL platform, run from their templates.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "shell/dialog_engine.h"
#include "shell/dialog_template.h"
#include "shell/platform.h"

namespace pondlet {

class SdlPlatform;

// What a caller may add to a dialog beyond its template.
struct SdlDialogExtras {
    // Draws over the painted client area (e.g. a picture), at the scale given.
    std::function<void(Surface& canvas, int scale)> Decorate;
    // When set, a dialog that cannot be opened says why here instead of on
    // standard error.
    std::string* Failure = nullptr;
};

// Runs the dialog modally over the game window. The transfer record fills the
// controls when it opens and is written back only on OK.
// Returns kDialogOk or kDialogCancel (also when it could not be opened).
int RunSdlDialog(SdlPlatform& platform, const DialogTemplate& dialog, uint8_t* transfer,
                 size_t transferSize, const SdlDialogExtras* extras = nullptr);

// Draws the dialog's client area at a whole-number scale: a light panel, the
// controls, the focus, and the edit's caret when caretOn.
// When caret is given, it is set to the focused edit's caret rectangle on the
// canvas (drawn or not), or to an empty one when no edit has the focus.
void PaintDialog(Platform& platform, FontHandle font, const DialogEngine& engine, Surface& canvas,
                 int scale, bool caretOn, DirtyRect* caret = nullptr);
// Draws the caret where PaintDialog said it goes.
void DrawCaret(Surface& canvas, const DirtyRect& caret);

// The dialog's font: Liberation Sans at the largest line height of at most
// 16 pixels (times the scale) at which every control's text fits; -1 without it.
FontHandle CreateDialogFont(SdlPlatform& platform, const DialogEngine& engine, int scale);

}  // namespace pondlet
