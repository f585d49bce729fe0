// The player set-up dialog: the child's name, a skill and a math level, and
// the children the game knows.
#include "shell/player_setup.h"

#include <algorithm>

#include "dialogs/dialog_records.h"
#include "dialogs/dialog_templates.h"
#include "shell/pondlet_window.h"

namespace pondlet {

ChildSettings ChooseChild(Platform& platform, const std::vector<ChildSettings>& knownChildren) {
    const ChildSettings shown = knownChildren.empty() ? ChildSettings{} : knownChildren.front();
    const int listed = ChildrenListed(knownChildren);
    // The dialog opens on the stored choices, the skill included: the skill
    // changes Purla's play, so a parent who only changes the level must not
    // find it silently reset to Easy.
    std::vector<uint8_t> record = PlayerSetupTransfer(shown, listed, true);
    const DialogTemplate dialog = PlayerSetupDialogFor(knownChildren);
    if (platform.RunDialog(dialog, record.data(), record.size()) != kDialogOk) return shown;
    ChildSettings chosen = ChildFromPlayerSetupTransfer(record, listed);
    // A name is written with a capital.
    if (!chosen.Name.empty() && chosen.Name[0] >= 'a' && chosen.Name[0] <= 'z')
        chosen.Name[0] = static_cast<char>(chosen.Name[0] - 'a' + 'A');
    return chosen;
}

void TPondletWindow::RunPlayerSetup() {
    Child = ChooseChild(P, KnownChildren);
    RememberChild(Child);
}

void TPondletWindow::RememberChild(const ChildSettings& child) {
    const auto same = std::find_if(KnownChildren.begin(), KnownChildren.end(),
                                   [&](const ChildSettings& c) { return c.Name == child.Name; });
    if (same != KnownChildren.end()) KnownChildren.erase(same);
    KnownChildren.insert(KnownChildren.begin(), child);
}

}  // namespace pondlet
