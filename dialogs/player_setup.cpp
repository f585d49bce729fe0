// The player set-up dialog: the child's name, a skill and a math level.
#include "dialogs/dialog_templates.h"
#include "shell/pondlet_window.h"

namespace pondlet {

void TPondletWindow::RunPlayerSetup() {
    // The dialog opens on the stored choices, the skill included: the skill
    // changes Purla's play, so a parent who only changes the level must not
    // find it silently reset to Easy.
    const int result = P.RunDialog(PlayerSetupDialog(), reinterpret_cast<uint8_t*>(&PlayerSetup),
                                   sizeof PlayerSetup);
    if (result != kDialogOk) return;
    // The dialog wrote the name back; a name is written with a capital.
    char& first = PlayerSetup.PlayerName[0];
    if (first >= 'a' && first <= 'z') first = static_cast<char>(first - 'a' + 'A');
}

}  // namespace pondlet
