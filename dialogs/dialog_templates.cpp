// The controls of the two dialogs, in creation order. The controls marked
// for transfer walk the records PlayerSetupRecord and HelpChoiceRecord in
// this order: the set-up dialog's level buttons have ids out of level order
// (107..111 lie between 116 and 117), and the record follows the rows.
#include "dialogs/dialog_templates.h"

namespace pondlet {

namespace {

// Builds the two dialogs' templates as data: Make and Radio turn one row of values into a control,
// the Build functions list the rows, and the accessors hand out one shared copy of each. The
// switches in this struct are off unless a row names them. Transfer is the one that ties a row to
// a record field.
struct Style {
    bool TabStop = false, Group = false, Default = false, Border = false, Transfer = false;
};

// textLimit stays 0 except for the name field, whose 9 equals the size of PlayerName.
DialogControl Make(ControlKind kind, int id, const char* text, int x, int y, int w, int h,
                   Style s, int textLimit = 0) {
    DialogControl c;
    c.Kind = kind;
    c.Id = id;
    c.Text = text;
    c.X = x;
    c.Y = y;
    c.Width = w;
    c.Height = h;
    c.TabStop = s.TabStop;
    c.Group = s.Group;
    c.DefaultButton = s.Default;
    c.Border = s.Border;
    c.Transfer = s.Transfer;
    c.TextLimit = textLimit;
    return c;
}

// group marks the first button of a set: Easy opens the skills and Addition (0 - 12) the levels.
DialogControl Radio(int id, const char* text, int x, int y, int w, bool group = false) {
    return Make(ControlKind::RadioButton, id, text, x, y, w, 12,
                Style{.TabStop = true, .Group = group, .Transfer = true});
}

DialogTemplate BuildPlayerSetup() {
    DialogTemplate d;
    d.ResourceId = 101;
    d.Caption = "Enter Player Name";
    d.X = 16;
    d.Y = -17;
    d.Width = 334;
    d.Height = 186;
    // The transferred rows must match PlayerSetupRecord: 9 bytes of name, three skill flags (12)
    // and eight level flags (32) make its 53. Moving a row shifts the later fields, and the
    // compiler does not notice.
    d.Controls = {
        Make(ControlKind::Static, -1, "Player:", 36, 20, 30, 8, Style{.Group = true}),
        Make(ControlKind::Edit, 101, "", 70, 18, 37, 12,
             Style{.TabStop = true, .Group = true, .Border = true, .Transfer = true}, 9),
        Make(ControlKind::PushButton, 1, "&OK", 128, 154, 24, 14,
             Style{.TabStop = true, .Default = true}),
        Radio(112, "Easy", 50, 62, 28, true),
        Radio(113, "Medium", 50, 79, 56),
        Radio(114, "Hard", 50, 96, 28),
        Radio(115, "Addition (0 - 12)", 137, 16, 93, true),
        Radio(116, "Subtraction (0 - 12)", 137, 32, 75),
        Radio(107, "Addition (0 - 18)", 137, 48, 65),
        Radio(108, "Subtraction (0 - 18)", 137, 64, 88),
        Radio(109, "Multiplication (to 5 times table)", 137, 80, 112),
        Radio(110, "Division (to 5 times table)", 137, 96, 96),
        Radio(111, "Multiplication (to 9 times table)", 137, 112, 110),
        Radio(117, "Division (to 9 times table)", 140, 128, 99),
    };
    return d;
}

DialogTemplate BuildHelpMenu() {
    DialogTemplate d;
    d.ResourceId = 104;
    d.Caption = "Help";
    d.X = 18;
    d.Y = 18;
    d.Width = 143;
    d.Height = 129;
    // The button does not transfer, so it takes no flag although it stands between the choices:
    // Change Levels still fills Checks[2].
    d.Controls = {
        Radio(102, "Help", 24, 37, 28),
        Radio(103, "About", 24, 52, 28),
        Make(ControlKind::PushButton, 1, "Ok", 64, 94, 24, 14, Style{.TabStop = true}),
        Radio(105, "Change Levels", 24, 68, 60),
    };
    return d;
}

}  // namespace

const DialogTemplate& PlayerSetupDialog() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const DialogTemplate d = BuildPlayerSetup();
    return d;
}

const DialogTemplate& HelpMenuDialog() {
    static const DialogTemplate d = BuildHelpMenu();
    return d;
}

}  // namespace pondlet
