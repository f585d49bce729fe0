// The parents' page in the real program's window, for looking at it under a
// virtual X server: the game starts as usual (set-up dialog, introduction),
// then the page opens for a made-up child; what the parent chose is printed
// when it closes, and the game plays on until its window is closed.
//
// Usage: e2e_parents_window new|one|fifty [LEVEL 0-7] [NAME]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "shell/pondlet_app.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/sdl_startup.h"
#include "parents/parents_page.h"
#include "support/parents_fake_data.h"

int main(int argc, char** argv) {
    using namespace pondlet;
    NoSessionBusLaunch();
    const std::string which = argc > 1 ? argv[1] : "fifty";
    const int level = argc > 2 ? std::atoi(argv[2]) : 0;
    ChildSettings child{argc > 3 ? argv[3] : "Lena", SkillLevel::Easy,
                        static_cast<MathLevel>(level >= 0 && level < kMathLevelCount ? level : 0)};
    SdlPlatform platform;
    if (!platform.VideoReady()) return 1;
    TPondletApp app(platform);
    app.InitMainWindow();
    TPondletWindow& w = *app.MainWindow;
    while (!w.IntroDone && app.ProcessEvent()) {
    }
    if (!platform.WindowExists()) return 1;
    const int64_t now = platform.CalendarTimeSeconds();
    const ParentsView view = which == "new"   ? FakeNewChild(child, now)
                             : which == "one" ? FakeAfterOneGame(child, now)
                                              : FakeAfterGames(child, now);
    {
        // Where the buttons are, for the script's clicks (client pixels).
        ParentsPage measure(platform, view);
        for (int i = 0; i < kParentsButtonCount; ++i) {
            const BoardRect r = measure.ButtonRect(static_cast<ParentsButton>(i));
            std::printf("button %d %d %d\n", i, w.BoardOriginX + (r.Left + r.Right) / 2,
                        w.BoardOriginY + (r.Top + r.Bottom) / 2);
        }
        const BoardRect cell = measure.CellRect(view.Grid.Rows() - 1, 1);  // a card at every level
        std::printf("cell %d %d\n", w.BoardOriginX + cell.Left + 3, w.BoardOriginY + cell.Top + 3);
    }
    std::printf("parents page open\n");
    std::fflush(stdout);
    const ParentsPageResult r = w.OpenParentsPage(view);
    std::printf("parents page closed: keep %d practice %d forget %d close %d\n", r.KeepRecord, r.Practice, r.Forget,
                r.CloseRequested);
    std::fflush(stdout);
    while (app.ProcessEvent()) {
    }
    return 0;
}
