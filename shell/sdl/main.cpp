// The program: the game on the SDL platform.
#include "shell/early_loading.h"
#include "shell/pondlet_app.h"
#include "shell/sdl/sdl_platform.h"
#include "shell/sdl/sdl_startup.h"

int main(int /*argc*/, char* /*argv*/[]) {
    pondlet::NoSessionBusLaunch();  // before any thread starts
    // Pictures and sound files load while SDL connects to the display.
    pondlet::BeginEarlyLoading();
    pondlet::SdlPlatform platform;
    if (!platform.VideoReady()) return 1;
    pondlet::TPondletApp app(platform);
    return app.Run();
}
