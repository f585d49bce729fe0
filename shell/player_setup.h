// The set-up dialog as the game asks it: who is playing, with which skill
// and math level.
#pragma once

#include <vector>

#include "cards/child_settings.h"
#include "platform/platform.h"

namespace pondlet {

// Runs the set-up dialog over the game window and returns the child chosen.
// It opens on the first of knownChildren (the last who played) with his
// name, skill and level, and lists the known children (the first few):
// choosing one fills in his name, skill and level; typing a new name makes a
// new child with the skill and level shown. With no known children it opens
// on "Me", Easy, Addition (0 - 12). OK (Return at once included) takes what
// the dialog shows, a name's first letter a to z written as a capital; Esc
// or the close box returns the child it opened on.
ChildSettings ChooseChild(Platform& platform, const std::vector<ChildSettings>& knownChildren);

}  // namespace pondlet
