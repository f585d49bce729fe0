// A stand-in until dialogs have windows of their own: the dialog is accepted
// at once with the record's values unchanged.
#include "shell/sdl/sdl_dialog.h"

#include "shell/sdl/sdl_platform.h"

namespace pondlet {

int RunSdlDialog(SdlPlatform& /*platform*/, const DialogTemplate& /*dialog*/,
                 uint8_t* /*transfer*/, size_t /*transferSize*/) {
    return kDialogOk;
}

}  // namespace pondlet
