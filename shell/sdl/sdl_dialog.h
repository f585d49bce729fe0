// Modal dialogs of the SDL platform, run from their templates.
#pragma once

#include <cstddef>
#include <cstdint>

#include "shell/dialog_template.h"

namespace pondlet {

class SdlPlatform;

// Runs the dialog modally over the game window. The transfer record fills the
// controls when it opens and is written back only on OK.
// Returns kDialogOk or kDialogCancel.
int RunSdlDialog(SdlPlatform& platform, const DialogTemplate& dialog, uint8_t* transfer,
                 size_t transferSize);

}  // namespace pondlet
