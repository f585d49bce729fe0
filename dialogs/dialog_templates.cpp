// The controls of the two dialogs, in creation order, which is their tab
// order. The controls marked for transfer walk the dialogs' records in this
// order (dialogs/dialog_records.h): the set-up dialog's name, the known
// children it lists, the skills and the levels; the help menu's three
// choices. The level buttons have ids out of level order (107..111 lie
// between 116 and 117); the record follows the rows.
#include "dialogs/dialog_templates.h"

#include <algorithm>
#include <string>

#include "platform/text_encoding.h"

namespace pondlet {

namespace {

// Builds the two dialogs' templates as data: Make and Radio turn one row of values into a control,
// the Build functions list the rows, and the accessors hand out one shared copy of each. The
// switches in this struct are off unless a row names them. Transfer is the one that ties a row to
// a record field.
struct Style {
    bool TabStop = false, Group = false, Default = false, Border = false, Transfer = false;
};

DialogControl Make(ControlKind kind, int id, std::string text, int x, int y, int w, int h,
                   Style s, int textLimit = 0) {
    DialogControl c;
    c.Kind = kind;
    c.Id = id;
    c.Text = std::move(text);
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

DialogControl Radio(int id, std::string text, int x, int y, int w, bool group = false) {
    return Make(ControlKind::RadioButton, id, std::move(text), x, y, w, 12,
                Style{.TabStop = true, .Group = group, .Transfer = true});
}

DialogControl Heading(std::string text, int x, int y, int w) {
    DialogControl c = Make(ControlKind::Static, -1, std::move(text), x, y, w, 9, Style{.Group = true});
    c.Heading = true;
    return c;
}

DialogControl Face(int x, int y) {
    return Make(ControlKind::Picture, -1, "", x, y, 32, 32, Style{.Group = true});
}

// A '&' in a name is shown as itself, not as a mnemonic mark.
std::string Escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        out += c;
        if (c == '&') out += '&';
    }
    return out;
}

// The name as the dialog's edit holds it: Windows-1252, at most 8 letters.
std::string AsTyped(std::string_view utf8) {
    std::string bytes = Utf8ToCp1252(utf8);
    if (bytes.size() > 8) bytes.resize(8);
    return Cp1252ToUtf8(bytes);
}

constexpr const char* kLevelNames[8] = {
    "Addition (0 - 12)",
    "Subtraction (0 - 12)",
    "Addition (0 - 18)",
    "Subtraction (0 - 18)",
    "Multiplication (to 5 times table)",
    "Division (to 5 times table)",
    "Multiplication (to 9 times table)",
    "Division (to 9 times table)",
};
constexpr const char* kSkillNames[3] = {"Easy", "Medium", "Hard"};

// Left: Purla, the name and the children known, the skill below them;
// right: the math levels; OK in the middle at the bottom.
DialogTemplate BuildPlayerSetup(const std::vector<ChildSettings>& known) {
    const int listed = ChildrenListed(known);
    DialogTemplate d;
    d.ResourceId = 101;
    d.Caption = "Enter Player Name";
    d.X = 16;
    d.Y = -17;
    d.Width = 334;
    d.Controls = {
        Face(12, 10),
        Heading("Name (up to 8 letters)", 52, 10, 116),
        // Room for eight of the widest letters.
        Make(ControlKind::Edit, kSetupNameId, "", 52, 23, 76, 13,
             Style{.TabStop = true, .Group = true, .Border = true, .Transfer = true}, 9),
    };
    int y = 46;
    if (listed > 0) {
        d.Controls.push_back(Heading("Played before", 52, 44, 116));
        for (int i = 0; i < listed; ++i) {
            const ChildSettings& child = known[static_cast<size_t>(i)];
            DialogControl c = Radio(kSetupFirstKnownChildId + i, Escaped(AsTyped(child.Name)), 56, 56 + 12 * i,
                                    110, i == 0);
            c.Presets = {{kSetupNameId, AsTyped(child.Name)},
                         {kSetupSkillIds[static_cast<int>(child.Skill)], ""},
                         {kSetupLevelIds[static_cast<int>(child.Level)], ""}};
            d.Controls.push_back(c);
        }
        y = 56 + 12 * listed + 6;
    }
    d.Controls.push_back(Heading("How clever is Purla?", 12, y, 150));
    for (int i = 0; i < 3; ++i)
        d.Controls.push_back(Radio(kSetupSkillIds[i], kSkillNames[i], 16, y + 13 + 14 * i, 60, i == 0));
    const int skillBottom = y + 13 + 14 * 2 + 12;

    d.Controls.push_back(Heading("Math level", 182, 10, 140));
    for (int i = 0; i < 8; ++i)
        d.Controls.push_back(Radio(kSetupLevelIds[i], kLevelNames[i], 182, 23 + 14 * i, 140, i == 0));
    const int levelBottom = 23 + 14 * 7 + 12;

    const int okTop = std::max(skillBottom, levelBottom) + 10;
    d.Controls.push_back(Make(ControlKind::PushButton, kDialogOk, "&OK", (334 - 44) / 2, okTop, 44, 16,
                              Style{.TabStop = true, .Group = true, .Default = true}));
    d.Height = okTop + 16 + 10;
    return d;
}

// Purla beside the three choices, OK below them, and the parents' page on
// a button of its own at the bottom.
DialogTemplate BuildHelpMenu(std::string_view childName) {
    DialogTemplate d;
    d.ResourceId = 104;
    d.Caption = "Help";
    d.X = 18;
    d.Y = 18;
    d.Width = 186;
    const std::string who = childName.empty() ? std::string("your child") : Escaped(childName);
    d.Controls = {
        Face(12, 10),
        Radio(kHelpChoiceIds[0], "Help", 54, 10, 100, true),
        Radio(kHelpChoiceIds[1], "About", 54, 24, 100),
        Radio(kHelpChoiceIds[2], "Change Levels", 54, 38, 100),
        Make(ControlKind::PushButton, kDialogOk, "&OK", (186 - 44) / 2, 60, 44, 16,
             Style{.TabStop = true, .Group = true, .Default = true}),
        Make(ControlKind::PushButton, kParentsPageButton, "How is " + who + " doing?", 12, 86, 162, 16,
             Style{.TabStop = true}),
    };
    d.Height = 86 + 16 + 10;
    return d;
}

}  // namespace

int ChildrenListed(const std::vector<ChildSettings>& knownChildren) {
    return static_cast<int>(std::min<size_t>(knownChildren.size(), kMostChildrenListed));
}

const DialogTemplate& PlayerSetupDialog() {
    static const DialogTemplate d = BuildPlayerSetup({});
    return d;
}

DialogTemplate PlayerSetupDialogFor(const std::vector<ChildSettings>& knownChildren) {
    return BuildPlayerSetup(knownChildren);
}

DialogTemplate HelpMenuDialogFor(std::string_view childName) { return BuildHelpMenu(childName); }

const DialogTemplate& HelpMenuDialog() {
    static const DialogTemplate d = BuildHelpMenu("Me");
    return d;
}

}  // namespace pondlet
