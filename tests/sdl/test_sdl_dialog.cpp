// The SDL platform's modal dialogs on SDL's dummy video driver: input given to
// the dialog window reaches the dialog, input given to the game window while
// the dialog is open is dropped, and the game's timer ticks stay queued (one
// per timer) for after the dialog. Message boxes are such dialogs too: their
// keys give the answers, and a box that cannot be shown gives the safe one.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "dialogs/dialog_records.h"
#include "dialogs/dialog_templates.h"
#include "dialog_engine/dialog_engine.h"
#include "dialog_engine/dialog_painter.h"
#include "shell/pondlet_window.h"
#include "platform/sdl/sdl_platform.h"

namespace pondlet {
namespace {

// Events sent from SDL's timer thread once the dialog window has shown itself.
struct Feeder {
    // Zero means no dialog has been shown yet. Watch sets it on the thread that opens the dialog
    // and Tick reads it on SDL's timer thread, so it is atomic.
    std::atomic<uint32_t> DialogId{0};
    uint32_t GameId = 0;
    // ToGame goes out in one burst; ToDialog goes out one event per tick, so the dialog can handle
    // an event before the next comes.
    std::vector<SDL_Event> ToGame, ToDialog;
    // 0 stands for the ToGame burst, n > 0 for ToDialog[n - 1]. It must be back at 0 before
    // another dialog is fed.
    int Step = 0;

    std::string DialogTitle;

    static int Watch(void* self, SDL_Event* e) {
        auto* f = static_cast<Feeder*>(self);
        if (e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_SHOWN &&
            e->window.windowID != f->GameId) {
            if (SDL_Window* w = SDL_GetWindowFromID(e->window.windowID)) f->DialogTitle = SDL_GetWindowTitle(w);
            f->DialogId = e->window.windowID;
        }
        return 1;
    }
    static Uint32 Tick(Uint32 interval, void* self) {
        auto* f = static_cast<Feeder*>(self);
        const uint32_t dialog = f->DialogId;
        if (dialog == 0) return interval;
        if (f->Step == 0) {
            for (SDL_Event e : f->ToGame) SDL_PushEvent(&e);
        } else if (f->Step - 1 < static_cast<int>(f->ToDialog.size())) {
            SDL_Event e = f->ToDialog[f->Step - 1];
            switch (e.type) {
                case SDL_KEYDOWN: e.key.windowID = dialog; break;
                case SDL_TEXTINPUT: e.text.windowID = dialog; break;
                case SDL_WINDOWEVENT: e.window.windowID = dialog; break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP:
                    if (e.button.windowID == 0) e.button.windowID = dialog;
                    break;
                default: break;
            }
            SDL_PushEvent(&e);
        } else {
            return 0;
        }
        ++f->Step;
        return interval;
    }
};

// A window of 0 is filled in by Tick for events in ToDialog; events in ToGame must name their
// window here, as they are pushed unchanged.
SDL_Event Key(SDL_Keycode k, uint32_t window = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = k;
    e.key.windowID = window;
    return e;
}

// The event starts zeroed and the last byte is never copied to, so a text too long for the field
// is cut but still terminated.
SDL_Event Text(const char* t, uint32_t window = 0) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, t, sizeof e.text.text - 1);
    e.text.windowID = window;
    return e;
}

// The window has no default: Tick does not address mouse events, so these only suit ToGame.
SDL_Event Button(uint32_t window, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = 100;
    e.button.y = 100;
    e.button.windowID = window;
    return e;
}

SDL_Event CtrlKey(SDL_Keycode k) {
    SDL_Event e = Key(k);
    e.key.keysym.mod = KMOD_LCTRL;
    return e;
}

// A press or release of the left button at a point of the dialog, the press
// being the clicks-th of a quick series.
SDL_Event ClickAt(int x, int y, bool down, int clicks) {
    SDL_Event e = Button(0, down);
    e.button.x = x;
    e.button.y = y;
    e.button.clicks = static_cast<Uint8>(clicks);
    return e;
}

SDL_Event WindowClose(uint32_t window = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    e.window.windowID = window;
    return e;
}

// Holds one platform with a shown game window per test. A test fills the Feeder's lists, then
// calls Run or Box, which block until the fed events close the dialog; After then reads what was
// left for the game.
class SdlDialogTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(P.VideoReady());
        P.CreateMainWindow("Purla's Pondlet", 10, 20, 632, 428, Surface{});
        P.ShowMainWindow();
        F.GameId = SDL_GetWindowID(P.Window());
        P.Invalidate(true);
        // Takes the start-up events off the queue up to the first Paint, so that they do not turn
        // up in After. The count keeps a missing Paint from looping for ever.
        Event e;
        for (int i = 0; i < 100 && P.WaitEvent(e) && e.Type != EventType::Paint; ++i) {
        }
        // Added only once the game window is up and its id is stored, so Watch can tell the two
        // windows apart.
        SDL_AddEventWatch(&Feeder::Watch, &F);
    }
    // The watch holds a pointer to F, and F is destroyed before P, so it must be gone before P
    // closes its windows.
    void TearDown() override { SDL_DelEventWatch(&Feeder::Watch, &F); }

    // Resets the feeder itself, so it can be called repeatedly in one test. ToGame is left as the
    // test set it.
    int Box(MessageBoxButtons buttons, std::vector<SDL_Event> keys) {
        F.Step = 0;
        F.DialogId = 0;
        F.DialogTitle.clear();
        F.ToDialog = std::move(keys);
        const SDL_TimerID t = SDL_AddTimer(30, &Feeder::Tick, &F);
        const int answer = P.MessageBox("Do you want to quit?", "Quit", buttons);
        SDL_RemoveTimer(t);
        return answer;
    }

    // Does not reset the feeder: a test that calls it more than once must set Step and DialogId
    // back to 0 first.
    int Run() {
        const SDL_TimerID t = SDL_AddTimer(30, &Feeder::Tick, &F);
        const int result = P.RunDialog(PlayerSetupDialog(), reinterpret_cast<uint8_t*>(&Record),
                                       sizeof Record);
        SDL_RemoveTimer(t);
        return result;
    }
    // The events the game gets after the dialog, up to its second timer tick.
    std::vector<Event> After() {
        std::vector<Event> out;
        Event e;
        int ticks = 0;
        // Reading on to the second tick also shows what was queued behind the first. The limit of
        // 20 events ends the loop if ticks stay away.
        for (int i = 0; i < 20 && ticks < 2 && P.WaitEvent(e); ++i) {
            out.push_back(e);
            if (e.Type == EventType::Timer) ++ticks;
        }
        return out;
    }

    SdlPlatform P;
    Feeder F;
    PlayerSetupRecord Record;
};

TEST_F(SdlDialogTest, TheDialogTakesItsInputAndTheGameWindowNone) {
    // The Return and the close request come before "sam" is typed: if the dialog took either, it
    // would end without the name.
    F.ToGame = {Button(F.GameId, true), Button(F.GameId, false), Key(SDLK_RETURN, F.GameId),
                Text("x", F.GameId), WindowClose(F.GameId)};
    F.ToDialog = {Text("sam"), Key(SDLK_RETURN)};
    P.SetTimer(1, 10);
    ASSERT_EQ(Run(), kDialogOk);
    EXPECT_STREQ(Record.PlayerName, "sam");
    const std::vector<Event> after = After();
    ASSERT_FALSE(after.empty());
    // The tick that fell due during the dialog waits at the front.
    EXPECT_EQ(after.front().Type, EventType::Timer);
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_FALSE(IsMouseEvent(after[i].Type)) << i;
        EXPECT_NE(after[i].Type, EventType::Char) << i;
        EXPECT_NE(after[i].Type, EventType::Close) << i;
    }
}

// Ctrl+A, and a triple click in the name box, select the whole name: what is
// typed next replaces it.
TEST_F(SdlDialogTest, CtrlAAndATripleClickSelectTheName) {
    const DialogEngine layout(PlayerSetupDialog(), nullptr, 0);
    const PixelRect edit = layout.ControlRect(layout.IndexOfId(kSetupNameId));
    const int scale = std::max(1, P.Scale());
    const int x = (edit.X + 10) * scale, y = (edit.Y + edit.Height / 2) * scale;
    struct Case {
        const char* Name;
        std::vector<SDL_Event> Select;
    } cases[] = {
        {"Ctrl+A", {CtrlKey(SDLK_a)}},
        {"a triple click", {ClickAt(x, y, true, 1), ClickAt(x, y, false, 1), ClickAt(x, y, true, 2),
                            ClickAt(x, y, false, 2), ClickAt(x, y, true, 3), ClickAt(x, y, false, 3)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        F.Step = 0;
        F.DialogId = 0;
        F.ToDialog = {Text("sam")};
        F.ToDialog.insert(F.ToDialog.end(), c.Select.begin(), c.Select.end());
        // As a keyboard sends it: the key, then its text.
        F.ToDialog.push_back(Key(SDLK_z));
        F.ToDialog.push_back(Text("zo"));
        F.ToDialog.push_back(Key(SDLK_RETURN));
        ASSERT_EQ(Run(), kDialogOk);
        EXPECT_STREQ(Record.PlayerName, "zo");
    }
}

// The name box shows eight of the widest letters whole, in the dialog's
// real font at scale 1 and 2: nothing scrolls out of sight.
TEST_F(SdlDialogTest, EightWideLettersFitTheNameBox) {
    for (int scale = 1; scale <= 2; ++scale) {
        SCOPED_TRACE(scale);
        uint8_t record[sizeof(PlayerSetupRecord)] = {};
        DialogEngine e(PlayerSetupDialog(), record, sizeof record);
        e.Open();
        const FontHandle font = CreateDialogFont(P, e, scale, [&](const FontRequest& r) { return P.CreateFontNow(r); });
        ASSERT_GE(font, 0);
        e.MeasureText = [&](std::string_view t) { return P.MeasureText(font, t).Width / scale; };
        e.TypeText("WWWWWWWW");
        EXPECT_EQ(e.EditScroll(e.IndexOfId(kSetupNameId)), 0);
        // The dialog keeps its full-size font: every other text fits too.
        const FontHandle full = P.CreateFontNow(FontRequest{"Liberation Sans", 16 * scale, 400, FontFamily::Roman});
        EXPECT_EQ(P.MeasureText(font, "Ag").Height, P.MeasureText(full, "Ag").Height);
        P.DestroyFont(full);
        P.DestroyFont(font);
    }
}

// Work given for after the first dialog's frame runs once, with that dialog
// on the screen; the dialogs after it run nothing.
TEST_F(SdlDialogTest, TheFirstDialogsFrameRunsTheWorkGivenForItOnce) {
    int runs = 0;
    bool dialogShown = false;
    P.AfterFirstDialogFrame([&] {
        ++runs;
        // DialogId is set only when the dialog's window has been shown, so this is false if the
        // work runs too early.
        dialogShown = F.DialogId != 0;
    });
    for (int dialog = 1; dialog <= 2; ++dialog) {
        SCOPED_TRACE(dialog);
        // Left at 2 from the first round, Step would be past the one-event list: Tick would stop
        // at once and no Return would close the second dialog.
        F.Step = 0;
        F.DialogId = 0;
        F.ToDialog = {Key(SDLK_RETURN)};
        ASSERT_EQ(Run(), kDialogOk);
        EXPECT_EQ(runs, 1);
        EXPECT_TRUE(dialogShown);
    }
}

TEST_F(SdlDialogTest, EscAndTheCloseBoxCancelAndKeepTheRecord) {
    struct Case {
        const char* Name;
        SDL_Event Closing;
    } cases[] = {{"Esc", Key(SDLK_ESCAPE)}, {"the close box", WindowClose()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        F.Step = 0;
        F.DialogId = 0;
        // Typing first gives the dialog a change to throw away; otherwise an unchanged record
        // would prove nothing.
        F.ToDialog = {Text("zed"), c.Closing};
        const PlayerSetupRecord before = Record;
        ASSERT_EQ(Run(), kDialogCancel);
        EXPECT_EQ(std::memcmp(&before, &Record, sizeof Record), 0);
    }
}

// The focus starts on Yes, so Tab or Right moves it to No and a following Left brings it back. In
// a box with only OK, Esc and the close box give OK as well.
TEST_F(SdlDialogTest, MessageBoxKeysGiveTheirAnswers) {
    struct Case {
        const char* Name;
        MessageBoxButtons Buttons;
        std::vector<SDL_Event> Keys;
        int Answer;
    } cases[] = {
        {"Enter presses Yes, which has the focus", MessageBoxButtons::YesNo, {Key(SDLK_RETURN)}, kIdYes},
        {"Space presses Yes", MessageBoxButtons::YesNo, {Key(SDLK_SPACE)}, kIdYes},
        {"Y", MessageBoxButtons::YesNo, {Key(SDLK_y)}, kIdYes},
        {"N", MessageBoxButtons::YesNo, {Key(SDLK_n)}, kIdNo},
        {"Esc", MessageBoxButtons::YesNo, {Key(SDLK_ESCAPE)}, kIdNo},
        {"the close box", MessageBoxButtons::YesNo, {WindowClose()}, kIdNo},
        {"Tab, Enter", MessageBoxButtons::YesNo, {Key(SDLK_TAB), Key(SDLK_RETURN)}, kIdNo},
        {"Right, Space", MessageBoxButtons::YesNo, {Key(SDLK_RIGHT), Key(SDLK_SPACE)}, kIdNo},
        {"Right, Left, Enter", MessageBoxButtons::YesNo, {Key(SDLK_RIGHT), Key(SDLK_LEFT), Key(SDLK_RETURN)}, kIdYes},
        {"OK by Enter", MessageBoxButtons::Ok, {Key(SDLK_RETURN)}, kIdOk},
        {"OK by Esc", MessageBoxButtons::Ok, {Key(SDLK_ESCAPE)}, kIdOk},
        {"OK by the close box", MessageBoxButtons::Ok, {WindowClose()}, kIdOk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Box(c.Buttons, c.Keys), c.Answer);
        EXPECT_EQ(F.DialogTitle, "Quit") << "the caption is the box's title";
    }
}

TEST_F(SdlDialogTest, TheGameWindowTakesNoInputWhileABoxIsOpen) {
    F.ToGame = {Button(F.GameId, true), Button(F.GameId, false), Text("x", F.GameId), WindowClose(F.GameId)};
    P.SetTimer(1, 10);
    EXPECT_EQ(Box(MessageBoxButtons::YesNo, {Key(SDLK_n)}), kIdNo);
    // The answer alone does not show where the game window's events went; the queue read
    // afterwards does.
    const std::vector<Event> after = After();
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.front().Type, EventType::Timer);
    for (const Event& e : after) {
        EXPECT_FALSE(IsMouseEvent(e.Type));
        EXPECT_NE(e.Type, EventType::Char);
        EXPECT_NE(e.Type, EventType::Close);
    }
}

// A box that cannot be shown (here: no display at all) answers the quit
// question No, so that the game goes on, and says so in one line.
TEST(SdlMessageBoxUnshown, TheQuitQuestionIsAnsweredNo) {
    // Copied into a string because setenv may invalidate the pointer getenv returned.
    const std::string saved = std::getenv("SDL_VIDEODRIVER") ? std::getenv("SDL_VIDEODRIVER") : "";
    // Overwrites a driver that is already set, so that opening the video fails on any machine.
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    {
        testing::internal::CaptureStderr();
        SdlPlatform p;
        ASSERT_FALSE(p.VideoReady());
        const std::string opening = testing::internal::GetCapturedStderr();
        // A second capture keeps the start-up message out of the count below, which expects one
        // line for each of the two boxes.
        testing::internal::CaptureStderr();
        const int quit = p.MessageBox("Do you want to quit?", "Quit", MessageBoxButtons::YesNo);
        const int about = p.MessageBox("Purla's Pondlet", "About", MessageBoxButtons::Ok);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(quit, kIdNo);
        EXPECT_EQ(about, kIdOk);
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 2) << said;
        EXPECT_NE(said.find("Do you want to quit?"), std::string::npos) << said;
        EXPECT_NE(said.find("the answer is No"), std::string::npos) << said;
        EXPECT_NE(opening.find("the display could not be opened"), std::string::npos) << opening;
    }
    // Puts the environment back for tests that run later in this process, after the platform above
    // has been destroyed.
    if (saved.empty()) unsetenv("SDL_VIDEODRIVER");
    else setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
}


SDL_Window* NoWindow(const char*, int, int, uint32_t) {
    SDL_SetError("no more windows");
    return nullptr;
}

// The display is open but the box's own window cannot be made: the quit
// question is answered No and the game plays on; an OK box answers OK; each
// says so in one line.
TEST_F(SdlDialogTest, ABoxWhoseWindowCannotOpenGivesTheSafeAnswer) {
    P.SetDialogWindowMaker(&NoWindow);
    testing::internal::CaptureStderr();
    const int quit = P.MessageBox("Do you want to quit?", "Quit", MessageBoxButtons::YesNo);
    const int about = P.MessageBox("Purla's Pondlet", "About", MessageBoxButtons::Ok);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(quit, kIdNo);
    EXPECT_EQ(about, kIdOk);
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 2) << said;
    EXPECT_NE(said.find("Quit: Do you want to quit?\" could not be shown (no more windows); the answer is No"),
              std::string::npos)
        << said;
    EXPECT_TRUE(P.WindowExists());
    P.SetDialogWindowMaker(nullptr);
    EXPECT_EQ(Box(MessageBoxButtons::YesNo, {Key(SDLK_y)}), kIdYes) << "the real window again";
}

// The same through the game: a close request whose box cannot open leaves
// the game window up and the game going.
TEST(SdlQuitBoxUnshown, TheGameGoesOnWhenTheQuitBoxCannotOpen) {
    SdlPlatform p;
    ASSERT_TRUE(p.VideoReady());
    p.SetDialogWindowMaker(&NoWindow);
    TPondletWindow w(p, "Purla's Pondlet");
    testing::internal::CaptureStderr();
    const bool closes = w.CanClose();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(closes);
    EXPECT_NE(said.find("the answer is No"), std::string::npos) << said;
}

}  // namespace
}  // namespace pondlet
