// The program: the game on the SDL platform.
#include "shell/early_loading.h"
#include "shell/pondlet_app.h"
#include "shell/sdl/sdl_platform.h"
#include "shell/sdl/sdl_startup.h"

int main(int /*argc*/, char* /*argv*/[]) {
    pondlet::NoSessionBusLaunch();  // before any thread starts
    // Pictures and sound files load on helper threads from the moment SDL
    // has opened the display, while the platform finishes its start.
    pondlet::SdlPlatform platform(pondlet::BeginEarlyLoading);
    if (!platform.VideoReady()) return 1;
    // The window the game will ask for, on the screen while the game waits
    // for what it loads.
    int32_t x = 0, y = 0;
    pondlet::TPondletWindow::PlaceWindow(platform.ScreenSize(), x, y);
    platform.OpenMainWindowAhead(pondlet::TPondletApp::kTitle, x, y, pondlet::kBoardWidth, pondlet::kBoardHeight);
    pondlet::TPondletApp app(platform);
    return app.Run();
}
