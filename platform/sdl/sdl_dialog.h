// Modal dialogs of the SDL platform, run from their templates.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "dialog_engine/dialog_engine.h"
#include "dialog_engine/dialog_template.h"
#include "platform/platform.h"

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
// Returns kDialogOk, kDialogCancel (also when it could not be opened) or the
// id of another push button that closed it.
int RunSdlDialog(SdlPlatform& platform, const DialogTemplate& dialog, uint8_t* transfer,
                 size_t transferSize, const SdlDialogExtras* extras = nullptr);

}  // namespace pondlet
