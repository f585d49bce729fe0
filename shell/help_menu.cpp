// The help menu: the help pages, the About box, the set-up dialog again, and
// the parents' page for the child playing.
#include <cstring>

#include "dialogs/dialog_records.h"
#include "dialogs/dialog_templates.h"
#include "shell/pondlet_window.h"

namespace pondlet {

namespace {
void ShiftBytes(uint8_t* bytes, size_t n, int by) {
    for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<uint8_t>(bytes[i] + by);
}
}  // namespace

void TPondletWindow::RunHelpMenu() {
    HelpChoiceRecord record = HelpChoiceRecordFor(HelpChoice);
    const int result = P.RunDialog(HelpMenuDialogFor(Child.Name), reinterpret_cast<uint8_t*>(&record),
                                   sizeof record);
    HelpMenuChoice choice = HelpMenuChoice::None;
    if (result == kDialogOk) {
        HelpChoice = CheckedHelpChoice(record);
        choice = HelpChoice;
    } else if (result == kParentsPageButton) {
        choice = HelpMenuChoice::ParentsPage;
    }
    switch (choice) {
        case HelpMenuChoice::HelpPages: ShowHelpContents(); break;
        case HelpMenuChoice::About: ShowAbout(); break;
        case HelpMenuChoice::ChangeLevels:
            RunPlayerSetup();
            ChildChosen();
            // A level changed in the middle of a game deals the next one.
            if (!DiceMode && Cards.Turn.CardGameActive && Child.Level != Cards.DealtLevel)
                Cards.Bubble.BubbleNote(kNewLevelNextGame);
            // The board is painted again with the name as stored.
            P.Invalidate(false);
            break;
        case HelpMenuChoice::ParentsPage:
            if (ShowParentsPage) ShowParentsPage();
            break;
        case HelpMenuChoice::None: break;
    }
}

void TPondletWindow::ShowHelpContents() { P.ShowHelp(HelpCommand::Contents, ""); }

void TPondletWindow::ShowAbout() {
    // The message is kept scrambled; it is readable only while the box is up.
    ShiftBytes(AboutText, sizeof AboutText, 15);
    const std::string_view text(reinterpret_cast<const char*>(AboutText),
                                strnlen(reinterpret_cast<const char*>(AboutText), sizeof AboutText));
    P.MessageBox(Cp1252ToUtf8(text), "About", MessageBoxButtons::Ok);
    ShiftBytes(AboutText, sizeof AboutText, -15);
}

}  // namespace pondlet
