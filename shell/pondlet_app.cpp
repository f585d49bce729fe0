/*
 * Builds the game window at its real client size, then passes it one event per loop turn until
 * waiting fails or it is destroyed.
 */
#include "shell/pondlet_app.h"

namespace pondlet {

void TPondletApp::InitMainWindow() {
    MainWindow = std::make_unique<TPondletWindow>(P, kTitle);
    TPondletWindow& w = *MainWindow;
    if (Record) w.AttachRecord(*Record);
    P.CreateMainWindow(kTitle, w.WindowX, w.WindowY, kBoardWidth, kBoardHeight, w.IconPicture);
    const Size client = P.ClientSize();
    w.EvSize(client.Width, client.Height);
    P.ShowMainWindow();
}

bool TPondletApp::ProcessEvent() {
    Event e;
    if (!P.WaitEvent(e)) return false;
    // Needs InitMainWindow first; Run frees MainWindow once the loop ends.
    MainWindow->Dispatch(e);
    return P.WindowExists();
}

int TPondletApp::Run() {
    if (!MainWindow) InitMainWindow();
    while (ProcessEvent()) {
    }
    MainWindow.reset();
    return 0;
}

}  // namespace pondlet
