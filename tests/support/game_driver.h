// Drives the whole game on FakePlatform: start-up, clicks in board
// coordinates, and the message loop until nothing is left to handle.
#pragma once

#include <string>

#include "shell/pondlet_app.h"
#include "support/fake_platform.h"

namespace pondlet {

struct GameDriver {
    FakePlatform P;
    TPondletApp App{P};

    TPondletWindow& W() { return *App.MainWindow; }
    // Creates the window; with firstPaint, also runs the first paint (set-up
    // dialog, introduction, the dealt cards).
    void Start(bool firstPaint = true);
    // Handles every queued event, paints included.
    void RunUntilIdle();
    void Click(int boardX, int boardY);
    void RightClick(int boardX, int boardY);
    void Move(int boardX, int boardY);
};

// A plain-text dump of the game state: hands, deck, books, turn flags, boxes.
std::string DumpState(const TPondletWindow& w);

}  // namespace pondlet
