// The program: the game on the SDL platform.
#include "shell/pondlet_app.h"
#include "shell/sdl/sdl_platform.h"

int main(int /*argc*/, char* /*argv*/[]) {
    pondlet::SdlPlatform platform;
    if (!platform.VideoReady()) return 1;
    pondlet::TPondletApp app(platform);
    return app.Run();
}
