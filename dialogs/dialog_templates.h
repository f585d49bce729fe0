// The dialog templates bound into the program: the player set-up dialog (101)
// and the help menu (104), every control with its place in dialog units.
#pragma once

#include "shell/dialog_template.h"

namespace pondlet {

const DialogTemplate& PlayerSetupDialog();  // 101 "Enter Player Name"
const DialogTemplate& HelpMenuDialog();     // 104 "Help"

}  // namespace pondlet
