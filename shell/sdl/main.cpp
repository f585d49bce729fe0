// The program: the game on the SDL platform.
#include "shell/early_loading.h"
#include "record/record_store.h"
#include "shell/pondlet_app.h"
#include "shell/sdl/sdl_platform.h"
#include "shell/sdl/sdl_startup.h"

int main(int /*argc*/, char* /*argv*/[]) {
    pondlet::NoSessionBusLaunch();  // before any thread starts
    // The child's record, in the user's data folder: read on a thread of its
    // own, begun once SDL has started, while the window opens (the set-up
    // dialog opens on the last child).
    pondlet::record::RecordStore record(pondlet::record::RecordFolderFromEnvironment());
    pondlet::SdlPlatform platform([&record](pondlet::SdlPlatform& p) {
        record.LoadAhead();
        // The window the game will ask for, on the screen while the game
        // builds its state.
        int32_t x = 0, y = 0;
        pondlet::TPondletWindow::PlaceWindow(p.ScreenSize(), x, y);
        p.OpenMainWindowAhead(pondlet::TPondletApp::kTitle, x, y, pondlet::kBoardWidth, pondlet::kBoardHeight);
    });
    // The sound files are read and the pictures decoded while the child
    // reads the set-up dialog.
    pondlet::DeferProgramLoading();
    platform.AfterFirstDialogFrame(pondlet::BeginProgramLoading);
    if (!platform.VideoReady()) return 1;
    pondlet::TPondletApp app(platform);
    app.Record = &record;
    return app.Run();
}
