// The standard dialog behaviour: focus and tab order, radio groups, the edit
// control with its caret, selection and text limit, the OK and Cancel
// results, and the exchange with the transfer record.
#include "dialog_engine/dialog_engine.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace pondlet {

namespace {

// Letters of either case are the same; other bytes are compared as they are.
bool SameText(std::string_view a, std::string_view b) {
    // Bytes are compared after folding only A to Z, so "MIA" equals "mia", while an accented
    // capital and its small form count as different. Texts of unequal length can't match, which
    // lets the loop index both with one counter.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// These are code points, not bytes of the Windows-1252 text. The range 0x80 to 0x9F is refused
// here, yet a character such as the euro sign still gets through, because its code point is U+20AC
// although its byte is 0x80.
bool IsControlCharacter(char32_t cp) { return cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0); }

char32_t AsciiLower(char32_t c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; }

}  // namespace


// Moves the wished position just far enough that the frame lies inside the usable area. With an
// area from 0 to 800 and a frame 300 wide, a left edge of 600 becomes 500.
ScreenPoint PlaceDialogFrame(ScreenPoint client, ScreenPoint offset, int frameWidth, int frameHeight,
                             const PixelRect& usable) {
    ScreenPoint p{client.X + offset.X, client.Y + offset.Y};
    // An empty area gives nothing to clamp to, so the wished position is returned as it is.
    if (usable.Width <= 0 || usable.Height <= 0) return p;
    // The outer max has the last word: a frame of 1000 in an area of 800 gets the limit -200 from
    // the min and then 0, so its left edge stays in view and the overhang is on the right.
    p.X = std::max(usable.X, std::min(p.X, usable.X + usable.Width - frameWidth));
    p.Y = std::max(usable.Y, std::min(p.Y, usable.Y + usable.Height - frameHeight));
    return p;
}

// A null record counts as size 0, so the bounds checks in Open and WriteBack skip its fields.
// Otherwise the pointer is kept and written through when OK is pressed, so the record must still
// exist then.
DialogEngine::DialogEngine(const DialogTemplate& dialog, uint8_t* transfer, size_t transferSize)
    : Dialog_(dialog), Transfer_(transfer), TransferSize_(transfer ? transferSize : 0),
      States_(dialog.Controls.size()) {}

// The range check is part of the contract: callers pass Focus_ or the result of IndexOfId
// unchecked, and -1 simply is of no kind.
bool DialogEngine::IsKind(int index, ControlKind kind) const {
    return index >= 0 && index < static_cast<int>(Dialog_.Controls.size()) &&
           Dialog_.Controls[index].Kind == kind;
}

bool DialogEngine::IsInert(int index) const {
    return IsKind(index, ControlKind::Static) || IsKind(index, ControlKind::Picture);
}

// The first control with the id wins; -1 means none has it.
int DialogEngine::IndexOfId(int id) const {
    for (size_t i = 0; i < Dialog_.Controls.size(); ++i)
        if (Dialog_.Controls[i].Id == id) return static_cast<int>(i);
    return -1;
}

// The template's limit counts the closing NUL, so a TextLimit of 25 allows 24 characters. A limit
// of 0 and a control that is no edit both give 0.
int DialogEngine::EditLimit(int index) const {
    if (!IsKind(index, ControlKind::Edit)) return 0;
    return std::max(0, Dialog_.Controls[index].TextLimit - 1);
}

// Caret and Anchor are the two ends of the selection in either order; equal values mean a bare
// caret.
bool DialogEngine::HasSelection(int index) const {
    return IsKind(index, ControlKind::Edit) && States_[index].Caret != States_[index].Anchor;
}

std::string DialogEngine::EditTextUtf8(int index) const {
    if (!IsKind(index, ControlKind::Edit)) return {};
    return Cp1252ToUtf8(States_[index].Text);
}

// Here n counts characters, which is the same as bytes in the stored Windows-1252 text, and is
// clamped to the text. Cutting before the conversion to UTF-8 keeps a multi-byte character from
// being split.
std::string DialogEngine::EditPrefixUtf8(int index, int n) const {
    if (!IsKind(index, ControlKind::Edit)) return {};
    const std::string& t = States_[index].Text;
    return Cp1252ToUtf8(std::string_view(t).substr(0, static_cast<size_t>(std::clamp(n, 0, static_cast<int>(t.size())))));
}

// --- The record ------------------------------------------------------------------

void DialogEngine::Open() {
    // A Result_ of 0 means the dialog is still open; the input methods refuse to act on any other
    // value, so it must be reset before the dialog can be used again.
    Result_ = 0;
    Refused_ = 0;
    MouseDownOn_ = -1;
    States_.assign(Dialog_.Controls.size(), ControlState{});
    // The record has no field table. Each control marked Transfer takes the next bytes in template
    // order, so this walk and the one in WriteBack must advance by the same amounts.
    size_t offset = 0;
    for (size_t i = 0; i < Dialog_.Controls.size(); ++i) {
        const DialogControl& c = Dialog_.Controls[i];
        if (!c.Transfer) continue;
        ControlState& s = States_[i];
        if (c.Kind == ControlKind::Edit) {
            const size_t field = static_cast<size_t>(std::max(0, c.TextLimit));
            if (offset + field <= TransferSize_) {
                const size_t most = static_cast<size_t>(EditLimit(static_cast<int>(i)));
                const char* at = reinterpret_cast<const char*>(Transfer_ + offset);
                // Reading stops at the NUL or at the edit's limit, so a field filled to its last
                // byte without a NUL is not read past its end.
                s.Text.assign(at, strnlen(at, most));
            }
            // The offset moves on even when the field did not fit, so that no later control reads
            // bytes belonging to this one.
            offset += field;
        } else if (c.Kind == ControlKind::RadioButton) {
            if (offset + 4 <= TransferSize_) {
                uint32_t v = 0;
                // Copied rather than read through a pointer, because the offset may be unaligned:
                // after an edit field of 25 bytes the flag starts at byte 25.
                std::memcpy(&v, Transfer_ + offset, 4);
                // The flag is set directly and not through CheckRadio, so a button checked by the
                // record does not fill in its presets over the text just loaded.
                s.Checked = v != 0;
            }
            offset += 4;
        }
        s.Caret = s.Anchor = static_cast<int>(s.Text.size());
    }
    // With no focus yet, a forward search from -1 begins at control 0. A control marked FirstFocus
    // overrides the result, the last one if several are marked. If there is no candidate at all,
    // SetFocus ignores the -1 and nothing has the focus.
    Focus_ = -1;
    int first = NextTabStop(-1, false);
    for (size_t i = 0; i < Dialog_.Controls.size(); ++i)
        if (Dialog_.Controls[i].FirstFocus) first = static_cast<int>(i);
    SetFocus(first, true);
}

void DialogEngine::WriteBack() {
    // Only OK changes the record; after Cancel or a button with its own id it keeps its old
    // contents.
    if (Result_ != kDialogOk) return;
    size_t offset = 0;
    for (size_t i = 0; i < Dialog_.Controls.size(); ++i) {
        const DialogControl& c = Dialog_.Controls[i];
        if (!c.Transfer) continue;
        const ControlState& s = States_[i];
        if (c.Kind == ControlKind::Edit) {
            const size_t field = static_cast<size_t>(std::max(0, c.TextLimit));
            if (field > 0 && offset + field <= TransferSize_) {
                // The text, its NUL, and zeros to the end of the field.
                const size_t n = std::min(s.Text.size(), field - 1);
                std::memset(Transfer_ + offset, 0, field);
                std::memcpy(Transfer_ + offset, s.Text.data(), n);
            }
            offset += field;
        } else if (c.Kind == ControlKind::RadioButton) {
            if (offset + 4 <= TransferSize_) {
                // The flag is stored as exactly 0 or 1, whatever nonzero value Open may have read.
                const uint32_t v = s.Checked ? 1 : 0;
                std::memcpy(Transfer_ + offset, &v, 4);
            }
            offset += 4;
        }
    }
}

// --- Focus, tab order and groups ------------------------------------------------------

void DialogEngine::SetFocus(int index, bool selectAll) {
    // An index out of range leaves the focus where it was, so callers can pass on a failed search.
    if (index < 0 || index >= static_cast<int>(States_.size())) return;
    Focus_ = index;
    if (IsKind(index, ControlKind::Edit) && selectAll) {
        ControlState& s = States_[index];
        s.Anchor = 0;
        s.Caret = static_cast<int>(s.Text.size());
    }
}

// Walks the template order with wrap-around and stops at the first tab stop that is neither a text
// nor a picture. It takes up to n steps, so the last one tried is the starting control; if nothing
// qualifies, the starting value comes back.
int DialogEngine::NextTabStop(int from, bool backwards) const {
    const int n = static_cast<int>(Dialog_.Controls.size());
    if (n == 0) return -1;
    for (int step = 1; step <= n; ++step) {
        int i = backwards ? from - step : from + step;
        // The second addition is needed because % keeps the sign in C++: going backwards from 0
        // among 5 controls gives -1, then 4.
        i = ((i % n) + n) % n;
        const DialogControl& c = Dialog_.Controls[i];
        if (c.TabStop && !IsInert(i)) return i;
    }
    return from;
}

// A group begins at a control with the Group flag and runs up to the next one. Controls before the
// first flag belong to a group starting at index 0.
int DialogEngine::GroupStart(int index) const {
    int i = index;
    while (i > 0 && !Dialog_.Controls[i].Group) --i;
    return i;
}

int DialogEngine::GroupEnd(int index) const {
    const int n = static_cast<int>(Dialog_.Controls.size());
    // The search starts one past the control, since the control itself may carry the flag that
    // opens its own group. The result is exclusive.
    int i = index + 1;
    while (i < n && !Dialog_.Controls[i].Group) ++i;
    return i;
}

int DialogEngine::NextInGroup(int from, bool backwards) const {
    const int start = GroupStart(from), end = GroupEnd(from), n = end - start;
    for (int step = 1; step < n; ++step) {
        // The position is taken relative to the group start so that it wraps inside the group. In
        // a group from 3 to 5, a step forward from 5 gives (2 + 1) % 3 = 0, control 3; a step back
        // from 3 gives offset 2, control 5.
        const int off = ((from - start + (backwards ? -step : step)) % n + n) % n;
        const int i = start + off;
        if (!IsInert(i)) return i;
    }
    return from;
}

// Checks a button and, when a person chose it, applies its presets to other controls. Any index
// that is not a radio button, including -1, is ignored.
void DialogEngine::CheckRadio(int index, bool byPerson) {
    if (!IsKind(index, ControlKind::RadioButton)) return;
    // An automatic radio button clears the other radio buttons of its group.
    for (int i = GroupStart(index); i < GroupEnd(index); ++i)
        if (IsKind(i, ControlKind::RadioButton)) States_[i].Checked = i == index;
    // A button checked by a preset stops here. Without this, two buttons whose presets name each
    // other would call one another without end.
    if (!byPerson) return;
    for (const DialogPreset& p : Dialog_.Controls[index].Presets) {
        const int target = IndexOfId(p.ControlId);
        if (IsKind(target, ControlKind::Edit)) SetEditText(target, p.Text);
        else CheckRadio(target, false);
    }
}

// The index must be an edit, as it is used without a check. Characters that are control codes, lie
// outside Windows-1252 or exceed the limit are dropped without being added to Refused_.
// MatchPresets is not called, so filling an edit from a button does not come back to the buttons.
void DialogEngine::SetEditText(int index, std::string_view utf8) {
    ControlState& s = States_[index];
    s.Text.clear();
    for (char32_t cp : DecodeUtf8(utf8)) {
        const std::optional<uint8_t> byte = IsControlCharacter(cp) ? std::nullopt : Cp1252FromCodePoint(cp);
        if (byte && s.Text.size() < static_cast<size_t>(EditLimit(index))) s.Text += static_cast<char>(*byte);
    }
    // The focused edit shows its new text selected, ready to be typed over.
    s.Caret = static_cast<int>(s.Text.size());
    s.Anchor = Focus_ == index ? 0 : s.Caret;
}

// The reverse of a preset: after the person changes an edit, the button whose preset text equals
// it, letter case aside, becomes checked. It clears checks as it goes, so it must run only when
// the text really changed.
void DialogEngine::MatchPresets(int editIndex) {
    const int editId = Dialog_.Controls[editIndex].Id;
    const std::string text = EditTextUtf8(editIndex);
    int match = -1;
    for (size_t i = 0; i < Dialog_.Controls.size(); ++i) {
        for (const DialogPreset& p : Dialog_.Controls[i].Presets) {
            if (p.ControlId != editId) continue;
            // The first button with an equal text wins. The loop still runs to the end, because
            // the other buttons with a preset for this edit have to be unchecked too.
            if (match < 0 && SameText(p.Text, text)) match = static_cast<int>(i);
            // Another text is a child of no button: none stays checked.
            States_[i].Checked = false;
        }
    }
    if (match < 0) return;
    // A name typed in full is that button's choice, with its other presets;
    // the text stays as typed.
    for (int i = GroupStart(match); i < GroupEnd(match); ++i)
        if (IsKind(i, ControlKind::RadioButton)) States_[i].Checked = i == match;
    for (const DialogPreset& p : Dialog_.Controls[match].Presets)
        if (p.ControlId != editId) CheckRadio(IndexOfId(p.ControlId), false);
}

// Finds the button Enter stands for: the focused push button, else the first default one, else the
// one with the OK id. A result of -1 is still usable, since PressButton takes it as OK.
int DialogEngine::ActiveButton() const {
    if (IsKind(Focus_, ControlKind::PushButton)) return Focus_;
    for (size_t i = 0; i < Dialog_.Controls.size(); ++i)
        if (Dialog_.Controls[i].Kind == ControlKind::PushButton && Dialog_.Controls[i].DefaultButton)
            return static_cast<int>(i);
    const int ok = IndexOfId(kDialogOk);
    return IsKind(ok, ControlKind::PushButton) ? ok : -1;
}

void DialogEngine::PressButton(int index) {
    // The first result stands; a second press cannot replace it or write the record again.
    if (Result_ != 0) return;
    const int id = index >= 0 ? Dialog_.Controls[index].Id : kDialogOk;
    if (id == kDialogOk) {
        // The result is set before the call because WriteBack returns at once unless it is OK.
        Result_ = kDialogOk;
        WriteBack();
    } else if (id == kDialogCancel) {
        Result_ = kDialogCancel;
    } else if (id > 0) {
        // A button of the dialog's own closes it with its id.
        Result_ = id;
    }
}

// Closing counts as Cancel only while no result exists, so closing after OK keeps OK.
void DialogEngine::Close() {
    if (Result_ == 0) Result_ = kDialogCancel;
}

// --- Keys -------------------------------------------------------------------------

void DialogEngine::KeyDown(DialogKey key, bool shift) {
    if (Result_ != 0) return;
    switch (key) {
        case DialogKey::Tab:
            SetFocus(NextTabStop(Focus_, shift), true);
            return;
        case DialogKey::Escape:
            Result_ = kDialogCancel;
            return;
        case DialogKey::Enter:
            PressButton(ActiveButton());
            return;
        default: break;
    }
    if (IsKind(Focus_, ControlKind::Edit)) {
        // The text is compared before and after because caret keys pass through here as well;
        // moving the caret must not clear a checked button through MatchPresets.
        const std::string before = States_[Focus_].Text;
        EditKey(key, shift);
        if (States_[Focus_].Text != before) MatchPresets(Focus_);
        return;
    }
    // The group search below indexes controls from the focus, so it needs a valid one.
    if (Focus_ < 0) return;
    switch (key) {
        case DialogKey::Up:
        case DialogKey::Left:
        case DialogKey::Down:
        case DialogKey::Right: {
            const bool back = key == DialogKey::Up || key == DialogKey::Left;
            // An arrow moves the focus and the choice together. The check counts as made by the
            // person, so the new button's presets are applied at once.
            const int next = NextInGroup(Focus_, back);
            SetFocus(next, true);
            CheckRadio(next);
            return;
        }
        case DialogKey::Space:
            if (IsKind(Focus_, ControlKind::RadioButton)) CheckRadio(Focus_);
            else if (IsKind(Focus_, ControlKind::PushButton)) PressButton(Focus_);
            return;
        default: return;
    }
}

// Either end may come first. Both end up at the lower position, and with no selection nothing is
// erased.
void DialogEngine::DeleteSelection(ControlState& s) {
    const int a = std::min(s.Caret, s.Anchor), b = std::max(s.Caret, s.Anchor);
    s.Text.erase(static_cast<size_t>(a), static_cast<size_t>(b - a));
    s.Caret = s.Anchor = a;
}

void DialogEngine::EditKey(DialogKey key, bool shift) {
    ControlState& s = States_[Focus_];
    const int len = static_cast<int>(s.Text.size());
    const bool selected = s.Caret != s.Anchor;
    // With Shift the Anchor stays behind, which starts or extends a selection; without it the
    // selection collapses. The clamp makes a step beyond either end harmless.
    auto moveTo = [&](int pos) {
        s.Caret = std::clamp(pos, 0, len);
        if (!shift) s.Anchor = s.Caret;
    };
    switch (key) {
        case DialogKey::Left:
        case DialogKey::Up:
            // An arrow without Shift first closes a selection at its edge instead of moving a
            // step: with the ends at 2 and 5, Left puts the caret at 2 and Right at 5.
            if (selected && !shift) moveTo(std::min(s.Caret, s.Anchor));
            else moveTo(s.Caret - 1);
            return;
        case DialogKey::Right:
        case DialogKey::Down:
            if (selected && !shift) moveTo(std::max(s.Caret, s.Anchor));
            else moveTo(s.Caret + 1);
            return;
        case DialogKey::Home: moveTo(0); return;
        case DialogKey::SelectAll:
            s.Anchor = 0;
            s.Caret = len;
            return;
        case DialogKey::End: moveTo(len); return;
        case DialogKey::Backspace:
            if (selected) DeleteSelection(s);
            else if (s.Caret > 0) {
                // One byte is one character in the stored text, so erasing a single byte removes a
                // whole character.
                s.Text.erase(static_cast<size_t>(s.Caret - 1), 1);
                s.Anchor = --s.Caret;
            }
            return;
        case DialogKey::Delete:
            if (selected) DeleteSelection(s);
            else if (s.Caret < len) s.Text.erase(static_cast<size_t>(s.Caret), 1);
            return;
        default: return;
    }
}

// --- Text -------------------------------------------------------------------------

int DialogEngine::InsertBytes(const std::u32string& cps, bool stopAtLimit) {
    // The focus must be on an edit; TypeText and Paste check this before calling.
    ControlState& s = States_[Focus_];
    const size_t limit = static_cast<size_t>(EditLimit(Focus_));
    int refused = 0;
    for (char32_t cp : cps) {
        // A paste ends at its first line break, and what follows is not counted as refused. In
        // typed text a line break is a control character and is refused below.
        if (stopAtLimit && (cp == U'\r' || cp == U'\n')) break;
        const std::optional<uint8_t> byte = IsControlCharacter(cp) ? std::nullopt : Cp1252FromCodePoint(cp);
        if (!byte) {
            ++refused;
            continue;
        }
        // A typed character replaces the selection.
        if (s.Caret != s.Anchor) DeleteSelection(s);
        // The limit is tested after the selection is gone, so a full edit still accepts a
        // replacement: 24 characters with 3 selected leave 21 and room for 3. A character that
        // can't be stored was turned away earlier and leaves the selection alone.
        if (s.Text.size() >= limit) {
            ++refused;
            continue;
        }
        s.Text.insert(s.Text.begin() + s.Caret, static_cast<char>(*byte));
        // Both ends move past the new character, so the next one follows it and does not replace
        // it.
        s.Anchor = ++s.Caret;
    }
    // Refused_ adds up over the calls since Open, while the return value covers this call alone.
    Refused_ += refused;
    return refused;
}

int DialogEngine::TypeText(std::string_view utf8) {
    if (Result_ != 0 || !IsKind(Focus_, ControlKind::Edit)) return 0;
    const std::string before = States_[Focus_].Text;
    const int refused = InsertBytes(DecodeUtf8(utf8), false);
    if (States_[Focus_].Text != before) MatchPresets(Focus_);
    return refused;
}

int DialogEngine::Paste(std::string_view utf8) {
    if (Result_ != 0 || !IsKind(Focus_, ControlKind::Edit)) return 0;
    ControlState& s = States_[Focus_];
    // Taken before the selection is deleted, so that a paste which only removes text still counts
    // as a change for MatchPresets.
    const std::string before = s.Text;
    if (s.Caret != s.Anchor) DeleteSelection(s);
    const int refused = InsertBytes(DecodeUtf8(utf8), true);
    if (States_[Focus_].Text != before) MatchPresets(Focus_);
    return refused;
}

void DialogEngine::Mnemonic(char32_t letter) {
    if (Result_ != 0) return;
    for (size_t i = 0; i < Dialog_.Controls.size(); ++i) {
        const DialogControl& c = Dialog_.Controls[i];
        const size_t amp = c.Text.find('&');
        // A text without a mark, or with the mark as its last character, has no shortcut letter.
        if (amp == std::string::npos || amp + 1 >= c.Text.size()) continue;
        if (AsciiLower(static_cast<unsigned char>(c.Text[amp + 1])) != AsciiLower(letter)) continue;
        const int index = static_cast<int>(i);
        // The first control with the letter gets the focus. A push button is then pressed and a
        // radio button checked with its presets, while an edit just has its text selected.
        SetFocus(index, true);
        if (c.Kind == ControlKind::PushButton) PressButton(index);
        else CheckRadio(index);
        return;
    }
}

// --- Mouse ------------------------------------------------------------------------

PixelRect DialogEngine::ControlRect(int index) const {
    if (index < 0 || index >= static_cast<int>(Dialog_.Controls.size())) return {};
    const DialogControl& c = Dialog_.Controls[index];
    return PixelRect{DialogUnitsToPixelsX(c.X), DialogUnitsToPixelsY(c.Y),
                     DialogUnitsToPixelsX(c.Width), DialogUnitsToPixelsY(c.Height)};
}

// Where controls overlap, the earlier one in the template takes the click; -1 means none was hit.
int DialogEngine::HitTest(int x, int y) const {
    // Static texts and pictures let clicks through.
    for (size_t i = 0; i < Dialog_.Controls.size(); ++i)
        if (!IsInert(static_cast<int>(i)) &&
            ControlRect(static_cast<int>(i)).Contains(x, y))
            return static_cast<int>(i);
    return -1;
}

// The scroll is not stored but derived from the caret: with 90 pixels of room and the caret at
// 120, the text shifts left by 30, which puts the caret at the right edge.
int DialogEngine::EditScroll(int index) const {
    if (!MeasureText || !IsKind(index, ControlKind::Edit)) return 0;
    const ControlState& s = States_[index];
    const int inner = ControlRect(index).Width - 2 * kEditPadding;
    const int caretX = MeasureText(EditPrefixUtf8(index, s.Caret));
    return caretX > inner ? caretX - inner : 0;
}

int DialogEngine::CaretFromX(int index, int x) const {
    const ControlState& s = States_[index];
    const int len = static_cast<int>(s.Text.size());
    if (!MeasureText) return len;
    // Turns the window position into a distance from the start of the text, undoing the padding
    // and the scroll.
    const int local = x - ControlRect(index).X - kEditPadding + EditScroll(index);
    int best = 0, bestDistance = 1 << 30;
    for (int i = 0; i <= len; ++i) {
        const int w = MeasureText(EditPrefixUtf8(index, i));
        const int d = std::abs(w - local);
        // The nearest gap between characters wins. With gaps at 0, 10 and 20, a click at 14 gives
        // 1; at 15 both are equally near and the strict comparison keeps the earlier.
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

void DialogEngine::MouseDown(int x, int y, int clicks) {
    if (Result_ != 0) return;
    const int hit = HitTest(x, y);
    // Remembered even when it is -1, so that a press on empty ground does not leave an earlier
    // control armed for MouseUp.
    MouseDownOn_ = hit;
    if (hit < 0) return;
    if (IsKind(hit, ControlKind::Edit)) {
        ControlState& s = States_[hit];
        // Worked out while Caret still holds its old value, since the scroll the person sees comes
        // from it.
        const int caret = CaretFromX(hit, x);
        SetFocus(hit, false);
        const int len = static_cast<int>(s.Text.size());
        if (clicks >= 3) {
            s.Anchor = 0;
            s.Caret = len;
        } else if (clicks == 2) {
            // The word under the click: the run of non-spaces around it.
            int a = std::min(caret, len), z = a;
            while (a > 0 && s.Text[static_cast<size_t>(a - 1)] != ' ') --a;
            while (z < len && s.Text[static_cast<size_t>(z)] != ' ') ++z;
            // In "Red Fish" with the caret at 5, a goes back to 4 and z runs on to 8, which
            // selects "Fish".
            s.Anchor = a;
            s.Caret = z;
        } else {
            s.Caret = s.Anchor = caret;
        }
        return;
    }
    SetFocus(hit, true);
    if (IsKind(hit, ControlKind::PushButton)) States_[hit].Pressed = true;
}

void DialogEngine::MouseUp(int x, int y) {
    // The press is taken and cleared first, so that each way out of this method leaves nothing
    // armed.
    const int down = MouseDownOn_;
    MouseDownOn_ = -1;
    for (auto& s : States_) s.Pressed = false;
    if (Result_ != 0 || down < 0) return;
    // A button acts when released over the control it was pressed on.
    if (HitTest(x, y) != down) return;
    if (IsKind(down, ControlKind::PushButton)) PressButton(down);
    else if (IsKind(down, ControlKind::RadioButton)) CheckRadio(down);
}

// Runs a press and a release at one point, the same path a real click takes.
void DialogEngine::ClickAt(int x, int y) {
    MouseDown(x, y);
    MouseUp(x, y);
}

}  // namespace pondlet
