// DialogEngine: the standard behaviour of a modal dialog, kept apart from any
// window system. It holds the state of the controls of one DialogTemplate,
// takes the person's input (keys, typed text, clicks) and exchanges data
// with the transfer record: the controls are filled from it when the dialog
// opens and written back only when the dialog closes with OK.
//
// Layout: dialog units become pixels with fixed base units of 8 x 16 (the
// classic system font's average character width and height), so one dialog
// unit is 8/4 = 2 pixels across and 16/8 = 2 pixels down. A 334 x 186 unit
// dialog is 668 x 372 pixels; a control's text is drawn in a font whose line
// is at most 16 pixels, which fits the 8-unit (16-pixel) static texts and the
// 12-unit (24-pixel) buttons.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialog_engine/dialog_template.h"
#include "platform/text_encoding.h"

namespace pondlet {

constexpr int kDialogBaseUnitX = 8;   // pixels across for 4 dialog units
constexpr int kDialogBaseUnitY = 16;  // pixels down for 8 dialog units
constexpr int DialogUnitsToPixelsX(int du) { return du * kDialogBaseUnitX / 4; }
constexpr int DialogUnitsToPixelsY(int du) { return du * kDialogBaseUnitY / 8; }


struct PixelRect {
    int X = 0, Y = 0, Width = 0, Height = 0;
    bool Contains(int x, int y) const {
        return x >= X && y >= Y && x < X + Width && y < Y + Height;
    }
};

// Where a dialog's frame goes on the screen: at offset from the game
// window's client top-left (a negative offset may cover the game window's
// title bar), moved as little as needed to lie wholly within the usable area
// of the screen; a frame larger than that area keeps its top-left corner in it.
struct ScreenPoint {
    int X = 0, Y = 0;
};
ScreenPoint PlaceDialogFrame(ScreenPoint client, ScreenPoint offset, int frameWidth, int frameHeight,
                             const PixelRect& usable);

enum class DialogKey {
    Tab, Up, Down, Left, Right, Home, End, Backspace, Delete, Enter, Escape, Space,
    SelectAll,  // Ctrl+A: the focused edit's whole text
};

struct ControlState {
    std::string Text;        // edits: Windows-1252 bytes, no NUL
    bool Checked = false;    // radio buttons
    int Caret = 0;           // edits: byte index of the caret
    int Anchor = 0;          // edits: the other end of the selection (== Caret: none)
    bool Pressed = false;    // push buttons: held down by the mouse
};

class DialogEngine {
public:
    // The record must stay alive while the engine runs; transferSize bounds
    // every read and write of it.
    DialogEngine(const DialogTemplate& dialog, uint8_t* transfer, size_t transferSize);

    // Fills the controls from the record and gives the focus to the first
    // tab stop (an edit that takes the focus has all its text selected).
    void Open();

    // --- Input ----------------------------------------------------------
    void KeyDown(DialogKey key, bool shift = false);
    // Typed characters (UTF-8), into the focused edit. A character that
    // Windows-1252 cannot hold, a control character, or one past the text
    // limit is refused; the rest go in. Returns the number refused.
    int TypeText(std::string_view utf8);
    // Pasted text: its first line, with as many characters as still fit.
    int Paste(std::string_view utf8);
    // A press and release at one point of the dialog's client area (pixels).
    void ClickAt(int x, int y);
    // clicks: 1 for a single press, 2 for the second of a double click, 3
    // for a triple click. In an edit a double click selects the word under
    // it, a triple click the whole text.
    void MouseDown(int x, int y, int clicks = 1);
    void MouseUp(int x, int y);
    // A letter pressed with Alt (or alone while no edit has the focus):
    // presses the push button whose text marks that letter with '&'.
    void Mnemonic(char32_t letter);
    // The close box: cancels.
    void Close();

    // 0 while open, kDialogOk or kDialogCancel once closed.
    int Result() const { return Result_; }
    // Copies the controls' states into the record; only after OK (it does
    // nothing otherwise). Pressing OK calls it.
    void WriteBack();

    // --- State, for drawing and tests -----------------------------------
    const DialogTemplate& Template() const { return Dialog_; }
    const std::vector<ControlState>& States() const { return States_; }
    // Index of the control with the focus, or -1.
    int Focus() const { return Focus_; }
    int IndexOfId(int id) const;
    // The push button Enter would press now: the focused push button, else
    // the default button, else the button with id 1.
    int ActiveButton() const;
    // An edit's text as UTF-8.
    std::string EditTextUtf8(int index) const;
    // The UTF-8 of an edit's first n characters (bytes), e.g. up to the caret.
    std::string EditPrefixUtf8(int index, int n) const;
    // The edit's byte limit (TextLimit - 1 characters).
    int EditLimit(int index) const;
    bool HasSelection(int index) const;

    // --- Layout in pixels -----------------------------------------------
    int PixelWidth() const { return DialogUnitsToPixelsX(Dialog_.Width); }
    int PixelHeight() const { return DialogUnitsToPixelsY(Dialog_.Height); }
    PixelRect ControlRect(int index) const;
    // The left edge of an edit's text, inside its border.
    static constexpr int kEditPadding = 4;
    // Width in pixels of UTF-8 text, set by whoever draws the dialog; used to
    // place the caret at a click and to keep it in view. Without it a click
    // puts the caret at the end.
    std::function<int(std::string_view)> MeasureText;
    // How far an edit's text is scrolled left so that the caret stays in view.
    int EditScroll(int index) const;

    // How many characters were refused so far (typed or pasted).
    int Refused() const { return Refused_; }

private:
    bool IsKind(int index, ControlKind kind) const;
    void SetFocus(int index, bool selectAll);
    int NextTabStop(int from, bool backwards) const;
    int NextInGroup(int from, bool backwards) const;
    int GroupStart(int index) const;
    int GroupEnd(int index) const;  // one past the last control of the group
    // Checks a radio button; a person's check also sets its presets.
    void CheckRadio(int index, bool byPerson = true);
    // After a person changed an edit's text: the buttons whose preset gives
    // it that text.
    void MatchPresets(int editIndex);
    void SetEditText(int index, std::string_view utf8);
    bool IsInert(int index) const;  // static texts and pictures
    void PressButton(int index);
    int HitTest(int x, int y) const;
    void EditKey(DialogKey key, bool shift);
    void DeleteSelection(ControlState& s);
    int InsertBytes(const std::u32string& cps, bool stopAtLimit);
    int CaretFromX(int index, int x) const;

    const DialogTemplate& Dialog_;
    uint8_t* Transfer_;
    size_t TransferSize_;
    std::vector<ControlState> States_;
    int Focus_ = -1;
    int Result_ = 0;
    int Refused_ = 0;
    int MouseDownOn_ = -1;
};

}  // namespace pondlet
