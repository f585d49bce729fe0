// TPondletApp: the application object. It creates the game window, shows it
// and runs the message loop until the window is destroyed.
#pragma once

#include <memory>

#include "platform/platform.h"
#include "shell/pondlet_window.h"

namespace pondlet {

class TPondletApp {
public:
    explicit TPondletApp(Platform& platform) : P(platform) {}

    static constexpr const char* kName = "Purla";
    static constexpr const char* kTitle = "Purla's Pondlet";

    // Creates the main window (constructor, placement, the first size).
    void InitMainWindow();
    // Runs the message loop; returns the program's exit status.
    int Run();
    // Handles queued events until the queue is empty or the window is gone
    // (used by tests that drive the loop step by step).
    bool ProcessEvent();

    Platform& P;
    std::unique_ptr<TPondletWindow> MainWindow;
    // The child's record, when the program keeps one (null in the tests):
    // loaded when the window is made, before the set-up dialog.
    record::RecordStore* Record = nullptr;
};

}  // namespace pondlet
