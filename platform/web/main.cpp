// The program in a web browser: the game on the web platform. The page has
// loaded the fonts before this runs; the sounds arrive while the child reads
// the set-up dialog, and the game takes them after it, as on the desktop.
#include "shell/early_loading.h"
#include "shell/pondlet_app.h"
#include "platform/web/web_platform.h"

int main() {
    pondlet::DeferProgramLoading();
    pondlet::WebPlatform platform;
    pondlet::TPondletApp app(platform);
    return app.Run();
}
