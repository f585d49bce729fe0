/*
 * Answers the dialogs a FakePlatform is asked to run by replaying queued inputs on a real
 * DialogEngine. The constructor hooks Run into the platform, Then queues one list of inputs, and
 * each Run takes the list at the front. Run adds one entry each to Opened, Closed and Results, so
 * the same index in the three speaks of the same dialog. A list must therefore be queued before
 * the game opens its dialog.
 */
#include "support/dialog_script.h"

#include <gtest/gtest.h>

namespace pondlet {

DialogInput Press(DialogKey key, bool shift) {
    DialogInput in;
    in.What = DialogInput::Key;
    in.KeyCode = key;
    in.Shift = shift;
    return in;
}

DialogInput Type(std::string utf8) {
    DialogInput in;
    in.What = DialogInput::Text;
    in.Utf8 = std::move(utf8);
    return in;
}

DialogInput PasteInto(std::string utf8) {
    DialogInput in;
    in.What = DialogInput::PasteText;
    in.Utf8 = std::move(utf8);
    return in;
}

DialogInput ClickOn(int controlId, int clicks) {
    DialogInput in;
    in.Clicks = clicks;
    in.What = DialogInput::ClickControl;
    in.ControlId = controlId;
    return in;
}

DialogInput ClickPixel(int x, int y) {
    DialogInput in;
    in.What = DialogInput::ClickPoint;
    in.X = x;
    in.Y = y;
    return in;
}

DialogInput CloseBoxClick() {
    DialogInput in;
    in.What = DialogInput::CloseBox;
    return in;
}

// Only the first edit's text is kept. FocusId stays 0 when the engine reports a negative focus
// index, which must not be used to look up a control.
DialogSnapshot Snapshot(const DialogEngine& e) {
    DialogSnapshot s;
    s.ResourceId = e.Template().ResourceId;
    bool editSeen = false;
    for (size_t i = 0; i < e.Template().Controls.size(); ++i) {
        const DialogControl& c = e.Template().Controls[i];
        if (c.Kind == ControlKind::Edit && !editSeen) {
            s.EditText = e.EditTextUtf8(static_cast<int>(i));
            editSeen = true;
        }
        if (c.Kind == ControlKind::RadioButton) s.Checks[c.Id] = e.States()[i].Checked;
    }
    if (e.Focus() >= 0) s.FocusId = e.Template().Controls[e.Focus()].Id;
    return s;
}

DialogScript::DialogScript(FakePlatform& platform) {
    // The handler holds a bare pointer to this script, so the script must stay where it is for as
    // long as the platform may run dialogs.
    platform.DialogHandler = [this](const DialogTemplate& d, uint8_t* t, size_t n) {
        return Run(d, t, n);
    };
}

void DialogScript::Then(std::vector<DialogInput> inputs) { Scripts_.push_back(std::move(inputs)); }

int DialogScript::Run(const DialogTemplate& dialog, uint8_t* transfer, size_t size) {
    DialogEngine engine(dialog, transfer, size);
    engine.Open();
    Opened.push_back(Snapshot(engine));
    std::vector<DialogInput> inputs;
    if (!Scripts_.empty()) {
        inputs = std::move(Scripts_.front());
        Scripts_.pop_front();
    } else {
        // Nobody meant to answer this dialog: leave it as a person would who
        // does not care, with Esc.
        inputs = {Press(DialogKey::Escape)};
    }
    for (const DialogInput& in : inputs) {
        switch (in.What) {
            case DialogInput::Key: engine.KeyDown(in.KeyCode, in.Shift); break;
            case DialogInput::Text: engine.TypeText(in.Utf8); break;
            case DialogInput::PasteText: engine.Paste(in.Utf8); break;
            case DialogInput::ClickControl: {
                const int index = engine.IndexOfId(in.ControlId);
                EXPECT_GE(index, 0) << "dialog " << dialog.ResourceId << " has no control "
                                    << in.ControlId;
                const PixelRect r = engine.ControlRect(index);
                // Presses in the middle: a control at X 10 with width 50 is hit at 35. The click
                // count goes with the press alone.
                engine.MouseDown(r.X + r.Width / 2, r.Y + r.Height / 2, in.Clicks);
                engine.MouseUp(r.X + r.Width / 2, r.Y + r.Height / 2);
                break;
            }
            case DialogInput::ClickPoint: engine.ClickAt(in.X, in.Y); break;
            case DialogInput::CloseBox: engine.Close(); break;
        }
    }
    // Taken before the forced close below, so it shows the state the script itself left.
    Closed.push_back(Snapshot(engine));
    Refused += engine.Refused();
    // A result of 0 means no input ended the dialog. The test fails, but the dialog is still
    // closed the way the close box does it, so the caller is not handed the 0 of an open one.
    if (engine.Result() == 0) {
        ADD_FAILURE() << "the script left dialog " << dialog.ResourceId << " open";
        engine.Close();
    }
    Results.push_back(engine.Result());
    return engine.Result();
}

}  // namespace pondlet
