// The program: the game on the SDL platform.
#include "shell/early_loading.h"
#include "record/record_store.h"
#include "shell/pondlet_app.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/sdl_startup.h"

int main(int /*argc*/, char* /*argv*/[]) {
    pondlet::NoSessionBusLaunch();  // before any thread starts
    pondlet::SdlPlatform platform([](pondlet::SdlPlatform& p) {
        // The window the game will ask for, on the screen while the game
        // builds its state.
        int32_t x = 0, y = 0;
        pondlet::TPondletWindow::PlaceWindow(p.ScreenSize(), x, y);
        p.OpenMainWindowAhead(pondlet::TPondletApp::kTitle, x, y, pondlet::kBoardWidth, pondlet::kBoardHeight);
    });
    // The child's record, in the user's data folder. The set-up dialog opens
    // on the last child, read from the lines that name him; the whole record
    // is read, like the sound files and the pictures, while the child reads
    // the dialog.
    pondlet::record::RecordStore record(pondlet::record::RecordFolderFromEnvironment());
    // The sound files are read and the pictures decoded while the child
    // reads the set-up dialog.
    pondlet::DeferProgramLoading();
    platform.AfterFirstDialogFrame([&record] {
        pondlet::BeginProgramLoading();
        record.LoadAhead();
    });
    if (!platform.VideoReady()) return 1;
    pondlet::TPondletApp app(platform);
    app.Record = &record;
    return app.Run();
}
