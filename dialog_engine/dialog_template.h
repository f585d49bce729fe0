// Dialog templates held as data: the controls of a modal dialog, placed in
// dialog units, and how they exchange data with a transfer record.
//
// The transfer record is a packed byte buffer walked in the order of the
// controls that take part in transfer: an edit control takes TextLimit bytes
// (its text and a NUL, single-byte Windows-1252 characters), a radio button
// takes 4 bytes (a 32-bit check state, 1 checked, 0 clear). A picture control
// shows the picture the platform gives the dialog (Purla's face).
#pragma once

#include <string>
#include <vector>

namespace pondlet {

enum class ControlKind { Static, Edit, PushButton, RadioButton, Picture };

// What checking a radio button sets in another control of its dialog: an
// edit takes the text (UTF-8), a radio button is checked.
struct DialogPreset {
    int ControlId = 0;
    std::string Text;
};

struct DialogControl {
    ControlKind Kind = ControlKind::Static;
    int Id = -1;
    std::string Text;  // UTF-8; a '&' marks the mnemonic of a push button
    int X = 0, Y = 0, Width = 0, Height = 0;  // dialog units
    bool TabStop = false;
    bool Group = false;          // starts a group (radio groups, tab groups)
    bool DefaultButton = false;  // the button Enter presses
    bool FirstFocus = false;     // has the focus when the dialog opens (else the first tab stop)
    bool Border = false;
    int TextLimit = 0;  // edit: bytes in the transfer record, NUL included
    bool Transfer = false;  // takes part in transfer
    bool Heading = false;   // static: a heading over a group
    // Radio button: set in the other controls when the person checks it.
    // While an edit's text is the text a preset gives it (letters in either
    // case), that preset's button is checked; when it is another text, none
    // of those buttons is.
    std::vector<DialogPreset> Presets;
};

struct DialogTemplate {
    int ResourceId = 0;
    std::string Caption;  // UTF-8
    int X = 0, Y = 0;     // dialog units from the top left of the game window's client area
    int Width = 0, Height = 0;  // dialog units
    std::vector<DialogControl> Controls;  // creation order
};

// The dialog results a modal dialog returns: OK, Cancel, or the id of
// another push button, which closes the dialog without writing back.
constexpr int kDialogOk = 1;
constexpr int kDialogCancel = 2;

}  // namespace pondlet
