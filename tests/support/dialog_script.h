// Runs real dialogs on FakePlatform: every RunDialog drives a DialogEngine
// with the next scripted list of inputs (keys, typed or pasted text, clicks
// on controls, the close box) and records what the dialog showed when it
// opened and held when it closed.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "dialog_engine/dialog_engine.h"
#include "support/fake_platform.h"

namespace pondlet {

struct DialogInput {
    enum Kind { Key, Text, PasteText, ClickControl, ClickPoint, CloseBox };
    Kind What = Key;
    DialogKey KeyCode = DialogKey::Enter;
    bool Shift = false;
    std::string Utf8;
    int ControlId = 0;
    int X = 0, Y = 0;
    int Clicks = 1;  // 2: a double click, 3: a triple click
};

// Builders for scripts: {Type("sam"), Press(DialogKey::Enter)}.
DialogInput Press(DialogKey key, bool shift = false);
DialogInput Type(std::string utf8);
DialogInput PasteInto(std::string utf8);
DialogInput ClickOn(int controlId, int clicks = 1);  // the centre of the control
DialogInput ClickPixel(int x, int y);
DialogInput CloseBoxClick();

struct DialogSnapshot {
    int ResourceId = 0;
    std::string EditText;             // UTF-8; the first edit's text
    std::map<int, bool> Checks;       // radio button id -> checked
    int FocusId = 0;                  // id of the focused control (0: none)
};

class DialogScript {
public:
    // Installs itself as the platform's dialog handler.
    explicit DialogScript(FakePlatform& platform);
    // The inputs of the next dialog that opens (one call for each opening).
    void Then(std::vector<DialogInput> inputs);

    std::vector<DialogSnapshot> Opened;  // at each opening
    std::vector<DialogSnapshot> Closed;  // after the last input of each
    std::vector<int> Results;
    int Refused = 0;                     // characters refused, all dialogs

private:
    int Run(const DialogTemplate& dialog, uint8_t* transfer, size_t size);
    std::deque<std::vector<DialogInput>> Scripts_;
};

DialogSnapshot Snapshot(const DialogEngine& engine);

}  // namespace pondlet
