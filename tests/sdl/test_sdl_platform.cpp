// The SDL platform itself, on SDL's dummy video and audio drivers: the event
// queue, timers, the framebuffer through resizes and scale steps, text,
// sounds and the pure helpers it is built from.
#include <gtest/gtest.h>

#include <SDL.h>

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/font_memo.h"
#include "platform/sdl/sdl_helpers.h"
#include "platform/sdl/sdl_platform.h"

namespace pondlet {
namespace {

// A mono 16-bit PCM WAV image of the given length, with an odd-sized chunk
// before the data (chunks are padded to even lengths).
std::vector<uint8_t> MakeWav(uint32_t ms, int rate = 22050) {
    const uint32_t samples = static_cast<uint32_t>(static_cast<uint64_t>(rate) * ms / 1000);
    const uint32_t dataBytes = samples * 2;
    std::vector<uint8_t> w;
    auto put = [&w](const char* s) { for (int i = 0; i < 4; ++i) w.push_back(static_cast<uint8_t>(s[i])); };
    auto u32 = [&w](uint32_t v) { for (int i = 0; i < 4; ++i) w.push_back(static_cast<uint8_t>(v >> (8 * i))); };
    auto u16 = [&w](uint16_t v) { w.push_back(static_cast<uint8_t>(v)); w.push_back(static_cast<uint8_t>(v >> 8)); };
    put("RIFF");
    u32(0);  // filled below
    put("WAVE");
    put("fmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    put("LIST");
    u32(3);
    for (uint8_t b : {'a', 'b', 'c', '\0'}) w.push_back(b);  // 3 bytes and the pad byte
    put("data");
    u32(dataBytes);
    for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>((i % 50) < 25 ? 8000 : -8000));
    const uint32_t riff = static_cast<uint32_t>(w.size() - 8);
    std::memcpy(w.data() + 4, &riff, 4);
    return w;
}

// The threads of this process, as the kernel counts them.
int ThreadCount() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("Threads:", 0) == 0) return std::atoi(line.c_str() + 8);
    return -1;
}

TEST(SdlHelpers, TypedTextBecomesWindows1252) {
    struct {
        const char* Utf8;
        std::string Bytes;
    } cases[] = {
        {"Purla", "Purla"},
        {"\xC3\xA9t\xC3\xA9", "\xE9t\xE9"},         // é
        {"\xE2\x82\xAC", "\x80"},                    // euro sign
        {"\xE2\x80\x9C" "a" "\xE2\x80\x9D", "\x93" "a" "\x94"},  // curly quotes
        {"\xC3\xBF", "\xFF"},                        // ÿ
        {"a\xE6\xBC\xA2" "b", "ab"},                 // CJK is dropped
        {"\xF0\x9F\x90\xB1", ""},                    // emoji is dropped
        {"\xC2\x81", ""},                            // a C1 control is not a 1252 character
        {"x\x80y", "xy"},                            // stray continuation byte
        {"\xC0\xA1", ""},                            // overlong form
        {"z\xC3", "z"},                              // cut-off sequence
    };
    for (const auto& c : cases) EXPECT_EQ(Utf8ToCp1252(c.Utf8), c.Bytes) << c.Utf8;
}

TEST(SdlHelpers, WavImagesAreCheckedBeforeUse) {
    const std::vector<uint8_t> good = MakeWav(1000);
    const auto info = ParseWav(good.data(), good.size());
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->Channels, 1);
    EXPECT_EQ(info->SampleRate, 22050);
    EXPECT_EQ(info->BitsPerSample, 16);
    EXPECT_EQ(info->DataBytes, 44100u);
    EXPECT_EQ(info->DurationMs, 1000u);

    EXPECT_FALSE(ParseWav(nullptr, 0));
    EXPECT_FALSE(ParseWav(good.data(), 0));
    EXPECT_FALSE(ParseWav(good.data(), good.size() - 1)) << "the data chunk is cut short";
    EXPECT_FALSE(ParseWav(good.data(), 40)) << "cut inside the chunks";
    std::vector<uint8_t> foreign = good;
    std::memcpy(foreign.data() + 8, "AVI ", 4);
    EXPECT_FALSE(ParseWav(foreign.data(), foreign.size()));
    std::vector<uint8_t> compressed = good;
    compressed[20] = 0x55;  // MP3 format tag
    EXPECT_FALSE(ParseWav(compressed.data(), compressed.size()));
}

TEST(SdlHelpers, HelpTopicsAndUrls) {
    EXPECT_EQ(HelpAnchor("Purla's Dice"), "purla-s-dice");
    EXPECT_EQ(HelpAnchor("Go Fish"), "go-fish");
    EXPECT_EQ(FileUrl("/a b/help/index.html"), "file:///a%20b/help/index.html");
    EXPECT_EQ(FileUrl("/x/#?%"), "file:///x/%23%3F%25");
}

class SdlPlatformTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(P.VideoReady());
        // A desktop of the size the big-screen cases need (the dummy display is 1024x768).
        P.PretendDesktopBounds(Size{3840, 2160});
        P.CreateMainWindow("Purla's Pondlet", 10, 20, 632, 428, Surface{});
        P.ShowMainWindow();
        ASSERT_TRUE(P.WindowExists());
        Drain();
    }
    // Handles everything queued: a paint comes only when nothing else is queued.
    void Drain() {
        P.Invalidate(true);
        Event e;
        for (int i = 0; i < 100; ++i) {
            ASSERT_TRUE(P.WaitEvent(e));
            if (e.Type == EventType::Paint) return;
        }
        FAIL() << "no paint";
    }
    Event Next() {
        Event e;
        EXPECT_TRUE(P.WaitEvent(e));
        return e;
    }
    void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }
    SDL_Event Motion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = SDL_GetWindowID(P.Window());
        e.motion.x = x;
        e.motion.y = y;
        return e;
    }
    SDL_Event Button(bool down, uint8_t button, int x, int y) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = SDL_GetWindowID(P.Window());
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    SDL_Event KeyPress(SDL_Keycode key, uint16_t mod = KMOD_NONE, bool repeat = false) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = SDL_GetWindowID(P.Window());
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        e.key.repeat = repeat ? 1 : 0;
        return e;
    }
    // A finger at a place given in real window pixels (SDL gives fractions of the window).
    SDL_Event Finger(bool down, SDL_FingerID finger, int x, int y) {
        SDL_Event e{};
        e.type = down ? SDL_FINGERDOWN : SDL_FINGERUP;
        e.tfinger.windowID = SDL_GetWindowID(P.Window());
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = finger;
        int w = 0, h = 0;
        SDL_GetWindowSize(P.Window(), &w, &h);
        e.tfinger.x = (static_cast<float>(x) + 0.5f) / static_cast<float>(w);
        e.tfinger.y = (static_cast<float>(y) + 0.5f) / static_cast<float>(h);
        return e;
    }
    SDL_Event Text(const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        e.text.windowID = SDL_GetWindowID(P.Window());
        std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
        return e;
    }
    SDL_Event WindowEvent(uint8_t what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(P.Window());
        e.window.event = what;
        return e;
    }

    SdlPlatform P;
};

TEST_F(SdlPlatformTest, InputArrivesInOrderAndPaintComesLast) {
    P.Invalidate(true);
    Push(Motion(5, 6));
    Push(Motion(7, 8));  // consecutive moves are one
    Push(Button(true, SDL_BUTTON_LEFT, 9, 10));
    Push(Text("a\xC3\xA9"));
    Push(KeyPress(SDLK_RETURN));
    Push(KeyPress(SDLK_a));  // its character comes as text input, not from the key
    Push(Button(false, SDL_BUTTON_RIGHT, 11, 12));
    Push(Button(true, SDL_BUTTON_MIDDLE, 1, 1));  // not a button the game knows

    struct {
        EventType Type;
        int X, Y;
        unsigned Code;
    } expected[] = {
        {EventType::MouseMove, 7, 8, 0}, {EventType::LeftDown, 9, 10, 0}, {EventType::Char, 0, 0, 'a'},
        {EventType::Char, 0, 0, 0xE9},   {EventType::KeyDown, 0, 0, 0},   {EventType::Char, 0, 0, 13},
        {EventType::KeyDown, 0, 0, 0},   {EventType::RightUp, 11, 12, 0}, {EventType::Paint, 0, 0, 0},
    };
    for (const auto& x : expected) {
        const Event e = Next();
        ASSERT_EQ(e.Type, x.Type);
        if (IsMouseEvent(x.Type)) {
            EXPECT_EQ(e.X, x.X);
            EXPECT_EQ(e.Y, x.Y);
        }
        if (x.Type == EventType::Char) {
            EXPECT_EQ(e.Code, x.Code);
        }
    }
}

TEST_F(SdlPlatformTest, ControlKeysAreTypedCharacters) {
    const std::pair<SDL_Keycode, unsigned> keys[] = {
        {SDLK_RETURN, 13}, {SDLK_KP_ENTER, 13}, {SDLK_BACKSPACE, 8}, {SDLK_ESCAPE, 27}, {SDLK_TAB, 9}};
    for (const auto& [key, code] : keys) Push(KeyPress(key));
    for (const auto& [key, code] : keys) {
        Event e = Next();
        // The key itself comes first (Backspace is no key of the game's).
        if (key != SDLK_BACKSPACE) {
            EXPECT_EQ(e.Type, EventType::KeyDown) << SDL_GetKeyName(key);
            e = Next();
        }
        EXPECT_EQ(e.Type, EventType::Char);
        EXPECT_EQ(e.Code, code) << SDL_GetKeyName(key);
    }
}

TEST_F(SdlPlatformTest, KeysAreNamedApartFromTheirText) {
    struct Case {
        SDL_Keycode Sym;
        uint16_t Mod;
        pondlet::Key Want;  // Key::NotAKey: no KeyDown at all
        bool Shift;
    };
    const Case cases[] = {
        {SDLK_LEFT, KMOD_NONE, Key::Left, false},      {SDLK_RIGHT, KMOD_NONE, Key::Right, false},
        {SDLK_UP, KMOD_NONE, Key::Up, false},          {SDLK_DOWN, KMOD_NONE, Key::Down, false},
        {SDLK_TAB, KMOD_NONE, Key::Tab, false},        {SDLK_TAB, KMOD_LSHIFT, Key::Tab, true},
        {SDLK_RETURN, KMOD_NONE, Key::Return, false},  {SDLK_KP_ENTER, KMOD_NONE, Key::Return, false},
        {SDLK_SPACE, KMOD_NONE, Key::Space, false},    {SDLK_ESCAPE, KMOD_NONE, Key::Escape, false},
        {SDLK_0, KMOD_NONE, DigitKey(0), false},       {SDLK_7, KMOD_NONE, DigitKey(7), false},
        {SDLK_KP_3, KMOD_NONE, DigitKey(3), false},    {SDLK_a, KMOD_NONE, Key::A, false},
        {SDLK_a, KMOD_RSHIFT, Key::A, true},           {SDLK_z, KMOD_NONE, Key::Z, false},
        {SDLK_q, KMOD_NONE, LetterKey('Q'), false},    {SDLK_SLASH, KMOD_LSHIFT, Key::Question, true},
        {SDLK_QUESTION, KMOD_NONE, Key::Question, false},
        {SDLK_SLASH, KMOD_NONE, Key::NotAKey, false},     {SDLK_F1, KMOD_NONE, Key::NotAKey, false},
    };
    for (const Case& c : cases) {
        Push(KeyPress(c.Sym, c.Mod));
        Push(Text("x"));
        Event e = Next();
        if (c.Want != Key::NotAKey) {
            EXPECT_EQ(e.Type, EventType::KeyDown) << SDL_GetKeyName(c.Sym);
            EXPECT_EQ(e.Pressed, c.Want) << SDL_GetKeyName(c.Sym);
            EXPECT_EQ(e.Shift, c.Shift) << SDL_GetKeyName(c.Sym);
            e = Next();
        }
        if (e.Type != EventType::Char || e.Code != 'x') {
            // A control key's character comes between; the text follows it.
            EXPECT_EQ(e.Type, EventType::Char) << SDL_GetKeyName(c.Sym);
            e = Next();
        }
        EXPECT_EQ(e.Type, EventType::Char) << SDL_GetKeyName(c.Sym);
        EXPECT_EQ(e.Code, 'x') << SDL_GetKeyName(c.Sym);
    }
    // A key held down gives one press: the system's repeats are not keys.
    Push(KeyPress(SDLK_SPACE));
    Push(KeyPress(SDLK_SPACE, KMOD_NONE, true));
    Push(KeyPress(SDLK_SPACE, KMOD_NONE, true));
    P.Invalidate(true);
    EXPECT_EQ(Next().Type, EventType::KeyDown);
    EXPECT_EQ(Next().Type, EventType::Paint);
}

TEST_F(SdlPlatformTest, FlushInputDropsPlayInputAndKeepsEverythingElse) {
    Push(Button(true, SDL_BUTTON_LEFT, 1, 1));
    Push(KeyPress(SDLK_SPACE));
    Push(Text("x"));
    Push(Finger(true, 5, 20, 30));
    P.PumpSystemEvents();                        // these are in the platform's queue
    Push(Button(false, SDL_BUTTON_LEFT, 1, 1));  // these are still SDL's
    Push(Motion(3, 3));
    Push(KeyPress(SDLK_RETURN));  // the key goes; its character stays
    Push(Text("y"));
    Push(Finger(false, 5, 20, 30));
    P.FlushInput();
    P.Invalidate(true);
    Event e = Next();
    EXPECT_EQ(e.Type, EventType::Char);
    EXPECT_EQ(e.Code, 'x');
    e = Next();
    EXPECT_EQ(e.Type, EventType::Char);
    EXPECT_EQ(e.Code, 13u);
    e = Next();
    EXPECT_EQ(e.Type, EventType::Char);
    EXPECT_EQ(e.Code, 'y');
    EXPECT_EQ(Next().Type, EventType::Paint);
    // The finger whose lifting was dropped does not hold up the next touch.
    Push(Finger(true, 6, 40, 50));
    e = Next();
    EXPECT_EQ(e.Type, EventType::TouchDown);
}

TEST_F(SdlPlatformTest, AFingerIsATouchAndNoMouse) {
    // SDL makes a mouse of a touch as well; the game hears the finger alone,
    // one finger at a time, at its place in client pixels.
    Push(Finger(true, 7, 100, 200));
    SDL_Event touchMouse = Button(true, SDL_BUTTON_LEFT, 100, 200);
    touchMouse.button.which = SDL_TOUCH_MOUSEID;
    Push(touchMouse);
    SDL_Event touchMove = Motion(101, 200);
    touchMove.motion.which = SDL_TOUCH_MOUSEID;
    Push(touchMove);
    Push(Finger(false, 7, 120, 210));
    P.Invalidate(true);
    Event e = Next();
    EXPECT_EQ(e.Type, EventType::TouchDown);
    EXPECT_EQ(e.X, 100);
    EXPECT_EQ(e.Y, 200);
    e = Next();
    EXPECT_EQ(e.Type, EventType::TouchUp);
    EXPECT_EQ(e.X, 120);
    EXPECT_EQ(e.Y, 210);
    EXPECT_EQ(Next().Type, EventType::Paint);
}

TEST_F(SdlPlatformTest, ATouchIsInGamePixelsAtTwiceTheSize) {
    SDL_SetWindowSize(P.Window(), 1264, 856);
    Drain();
    ASSERT_EQ(P.Scale(), 2);
    Push(Finger(true, 1, 600, 401));
    Push(Finger(false, 1, 600, 401));
    Event e = Next();
    EXPECT_EQ(e.Type, EventType::TouchDown);
    EXPECT_EQ(e.X, 300);
    EXPECT_EQ(e.Y, 200);
    EXPECT_EQ(Next().Type, EventType::TouchUp);
}

TEST_F(SdlPlatformTest, CloseRequestLeavesTheWindowToTheGame) {
    Push(WindowEvent(SDL_WINDOWEVENT_CLOSE));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);  // the same request twice is one
    P.Invalidate(true);
    EXPECT_EQ(Next().Type, EventType::Close);
    EXPECT_EQ(Next().Type, EventType::Paint);
    EXPECT_TRUE(P.WindowExists());
    P.DestroyWindow();
    Event e;
    EXPECT_FALSE(P.WaitEvent(e));
}

TEST_F(SdlPlatformTest, TimerTicksDoNotPileUp) {
    P.SetTimer(1, 50);
    P.SetTimer(2, 1000000);
    P.WaitUntilTick(P.TickCount() + 300);  // six periods of timer 1, handled by nobody
    P.Invalidate(true);
    Event e = Next();
    EXPECT_EQ(e.Type, EventType::Timer);
    EXPECT_EQ(e.Id, 1);
    EXPECT_EQ(Next().Type, EventType::Paint) << "a second tick of timer 1 was queued";

    // A killed timer's queued tick goes with it.
    P.WaitUntilTick(P.TickCount() + 10);
    P.PumpSystemEvents();
    P.KillTimer(1);
    P.KillTimer(2);
    P.Invalidate(true);
    EXPECT_EQ(Next().Type, EventType::Paint);
}

TEST_F(SdlPlatformTest, WaitsReachTheirDeadlineAndPastDeadlinesReturn) {
    const uint32_t deadline = P.TickCount() + 15;
    P.WaitUntilMedia(deadline);
    EXPECT_GE(static_cast<int32_t>(P.MediaTime() - deadline), 0);
    // Deadlines that are not ahead (also across the 32-bit wrap) return at once.
    P.WaitUntilTick(P.TickCount());
    P.WaitUntilTick(P.TickCount() - 1);
    P.WaitUntilTick(P.TickCount() + 0x80000000u);
    // Input during a wait is kept for afterwards.
    Push(Button(true, SDL_BUTTON_LEFT, 4, 4));
    P.WaitUntilTick(P.TickCount() + 5);
    EXPECT_EQ(Next().Type, EventType::LeftDown);
}

// On X a wait sleeps on the display connection itself: it must still reach
// its deadline, never stop early, and take in what the display sends while
// it sleeps, as SDL's own wait would. Run on a display by e2e_sdl_display.
TEST_F(SdlPlatformTest, WaitsOnTheDisplayTakeInWhatArrives) {
    for (uint32_t ms : {1u, 2u, 3u, 7u, 25u}) {
        const uint32_t deadline = P.TickCount() + ms;
        P.WaitUntilTick(deadline);
        EXPECT_GE(static_cast<int32_t>(P.TickCount() - deadline), 0) << ms << " ms";
    }
    if (std::strcmp(SDL_GetCurrentVideoDriver(), "dummy") == 0) return;  // no pointer to move
    // The pointer put outside the window and then into it: the display
    // tells of the entry with an event, and SDL gives the window the mouse
    // only once it has read that, which here only the wait itself can do.
    int x = 0, y = 0;
    SDL_GetWindowPosition(P.Window(), &x, &y);
    SDL_WarpMouseGlobal(x + 100, y + 500);
    Drain();
    ASSERT_EQ(SDL_GetMouseFocus(), nullptr);
    SDL_WarpMouseGlobal(x + 100, y + 100);
    P.WaitUntilTick(P.TickCount() + 100);
    EXPECT_EQ(SDL_GetMouseFocus(), P.Window());
}

TEST_F(SdlPlatformTest, ResizeKeepsTheDrawingAtTheTopLeft) {
    P.Screen().At(0, 0) = 0x123456;
    P.Screen().At(631, 427) = 0x654321;
    SDL_SetWindowSize(P.Window(), 700, 500);
    const Event e = Next();
    ASSERT_EQ(e.Type, EventType::Size);
    EXPECT_EQ(e.Width, 700);
    EXPECT_EQ(e.Height, 500);
    const Size c = P.ClientSize();
    EXPECT_EQ(c.Width, 700);
    EXPECT_EQ(c.Height, 500);
    ASSERT_EQ(P.Screen().Width, 700);
    ASSERT_EQ(P.Screen().Height, 500);
    EXPECT_EQ(P.Screen().At(0, 0), 0x123456u);
    EXPECT_EQ(P.Screen().At(631, 427), 0x654321u);
    EXPECT_EQ(P.Screen().At(699, 499), kBlack);
    EXPECT_EQ(P.Screen().At(632, 0), kBlack);

    SDL_SetWindowSize(P.Window(), 300, 200);
    EXPECT_EQ(Next().Type, EventType::Size);
    EXPECT_EQ(P.Screen().Width, 300);
    EXPECT_EQ(P.Screen().At(0, 0), 0x123456u);
}

TEST_F(SdlPlatformTest, BigClientAreasShowTheBoardScaled) {
    struct {
        int RealW, RealH, Scale, LogicalW, LogicalH;
    } steps[] = {{1264, 856, 2, 632, 428}, {1920, 1080, 2, 960, 540}, {1263, 856, 1, 1263, 856},
                 {1897, 1285, 3, 632, 428}};
    for (const auto& s : steps) {
        SDL_SetWindowSize(P.Window(), s.RealW, s.RealH);
        const Event e = Next();
        ASSERT_EQ(e.Type, EventType::Size) << s.RealW;
        EXPECT_EQ(e.Width, s.LogicalW);
        EXPECT_EQ(e.Height, s.LogicalH);
        EXPECT_EQ(P.Scale(), s.Scale);
        EXPECT_EQ(P.ClientSize().Width, s.LogicalW);
        EXPECT_EQ(P.Screen().Height, s.LogicalH);
    }
    SDL_SetWindowSize(P.Window(), 1264, 856);
    Next();
    Push(Motion(700, 401));
    const Event m = Next();
    EXPECT_EQ(m.Type, EventType::MouseMove);
    EXPECT_EQ(m.X, 350);
    EXPECT_EQ(m.Y, 200);
    // Presenting shows the picture, it never changes it.
    P.Screen().Fill(0x00AA33);
    P.Present();
    EXPECT_EQ(P.Screen().At(631, 427), 0x00AA33u);
}

// No client grows beyond the desktop's bounds (nor 16384 on a side): a
// larger size is clamped, and the frame buffers are of the clamped size.
TEST_F(SdlPlatformTest, AHugeWindowIsClampedToTheDesktop) {
    P.PretendDesktopBounds(Size{2000, 1500});
    SDL_SetWindowSize(P.Window(), 32767, 32767);
    const Event e = Next();
    ASSERT_EQ(e.Type, EventType::Size);
    int w = 0, h = 0;
    SDL_GetWindowSize(P.Window(), &w, &h);
    EXPECT_EQ(w, 2000);
    EXPECT_EQ(h, 1500);
    EXPECT_EQ(P.Scale(), 3);
    EXPECT_EQ(P.ClientSize().Width, 2000 / 3);
    EXPECT_EQ(P.ClientSize().Height, 1500 / 3);
    P.Screen().Fill(0x123456);
    P.Present();
    SDL_Surface* shown = SDL_GetWindowSurface(P.Window());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->w, 2000);
    EXPECT_EQ(shown->h, 1500);
}

// The frame goes to the window's own surface, every pixel a scale x scale
// block; after the first present only the areas the drawing calls marked are
// sent again.
TEST_F(SdlPlatformTest, PresentSendsTheDrawnAreasScaledToTheWindowSurface) {
    SDL_SetWindowSize(P.Window(), 1264, 856);
    ASSERT_EQ(Next().Type, EventType::Size);
    ASSERT_EQ(P.Scale(), 2);
    auto shown = [&](int x, int y) {
        SDL_Surface* s = SDL_GetWindowSurface(P.Window());
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        return row[x] & 0xFFFFFFu;
    };
    ASSERT_EQ(SDL_GetWindowSurface(P.Window())->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGB888));
    P.Screen().Fill(0x204060);
    P.Present();
    EXPECT_EQ(shown(0, 0), 0x204060u);
    EXPECT_EQ(shown(1263, 855), 0x204060u);
    // A drawn rectangle arrives doubled, and nothing else changes.
    const Surface patch(3, 2, 0xFF8000);
    BitBlt(P.Screen(), 10, 20, patch);
    P.Present();
    for (int y = 38; y < 46; ++y)
        for (int x = 18; x < 28; ++x) {
            const bool inside = x >= 20 && x < 26 && y >= 40 && y < 44;
            ASSERT_EQ(shown(x, y), inside ? 0xFF8000u : 0x204060u) << x << "," << y;
        }
    // A pixel written behind the drawing calls' back is not sent: the
    // present relies on the damage alone, it compares nothing.
    P.Screen().At(100, 100) = 0x00FF00;
    P.Present();
    EXPECT_EQ(shown(200, 200), 0x204060u);
    // An exposure sends the whole frame again.
    Push(WindowEvent(SDL_WINDOWEVENT_EXPOSED));
    Drain();
    P.Present();  // the end of the paint's handler
    EXPECT_EQ(shown(201, 201), 0x00FF00u);
}

TEST(SdlMainWindowAhead, TheGameGetsTheWindowOpenedAheadOnlyWhenItAsksForThatWindow) {
    struct Case {
        const char* Title;
        int X, Y, W, H;
        bool Same;
    } cases[] = {
        {"Purla's Pondlet", 10, 20, 632, 428, true},
        {"Another title", 10, 20, 632, 428, false},
        {"Purla's Pondlet", 11, 20, 632, 428, false},
        {"Purla's Pondlet", 10, 20, 640, 428, false},
    };
    const Surface icon(16, 16, 0x336699);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Title) + " " + std::to_string(c.X) + " " + std::to_string(c.W));
        SdlPlatform p;
        ASSERT_TRUE(p.VideoReady());
        p.OpenMainWindowAhead("Purla's Pondlet", 10, 20, 632, 428);
        ASSERT_TRUE(p.WindowExists());
        const uint32_t ahead = SDL_GetWindowID(p.Window());
        EXPECT_NE(SDL_GetWindowFlags(p.Window()) & SDL_WINDOW_SHOWN, 0u);
        p.CreateMainWindow(c.Title, c.X, c.Y, c.W, c.H, icon);
        ASSERT_TRUE(p.WindowExists());
        EXPECT_EQ(SDL_GetWindowID(p.Window()) == ahead, c.Same);
        // Either way the window is the one asked for, with its icon.
        EXPECT_STREQ(SDL_GetWindowTitle(p.Window()), c.Title);
        EXPECT_EQ(p.ClientSize().Width, c.W);
        EXPECT_EQ(p.ClientSize().Height, c.H);
        EXPECT_EQ(p.Icon().Width, 16);
        // One made anew waits for ShowMainWindow, as always.
        EXPECT_EQ((SDL_GetWindowFlags(p.Window()) & SDL_WINDOW_SHOWN) != 0, c.Same);
        p.ShowMainWindow();
        EXPECT_NE(SDL_GetWindowFlags(p.Window()) & SDL_WINDOW_SHOWN, 0u);
    }
}

TEST_F(SdlPlatformTest, TheSoundDeviceSleepsWhenQuietAndWakesForTheNextSound) {
    if (!P.AudioOpen()) GTEST_SKIP() << "no sound device";
    const std::vector<uint8_t> tone = MakeWav(60);
    const SoundHandle h = P.PrepareSound("tone.wav", tone.data(), tone.size());
    ASSERT_GE(h, 0);
    P.PlaySound(h, true);
    P.LetAudioSleep();
    EXPECT_TRUE(P.AudioAwake()) << "closed right after a sound";
    const int threadsAwake = ThreadCount();
    EXPECT_GT(P.MsUntilAudioSleeps(), 0);
    SDL_Delay(static_cast<Uint32>(P.MsUntilAudioSleeps()) + 50);
    P.LetAudioSleep();
    EXPECT_FALSE(P.AudioAwake()) << "still open after the quiet seconds";
    EXPECT_LT(ThreadCount(), threadsAwake) << "the device's thread is gone";
    EXPECT_EQ(P.MsUntilAudioSleeps(), -1);
    // Asleep, a sound can still be stopped, released and prepared.
    P.StopSound();
    const SoundHandle other = P.PrepareSound("other.wav", tone.data(), tone.size());
    ASSERT_GE(other, 0);
    P.LetAudioSleep();
    SDL_Delay(static_cast<Uint32>(std::max(P.MsUntilAudioSleeps(), 0)) + 50);
    P.LetAudioSleep();
    ASSERT_FALSE(P.AudioAwake());
    P.ReleaseSound(other);
    // The next sound opens the device again, in the same format, and plays.
    P.PlaySound(h, false);
    EXPECT_TRUE(P.AudioAwake());
    EXPECT_GT(P.QueuedSoundBytes(), 0u);
    EXPECT_LE(P.QueuedSoundBytes(), P.SoundBytes(h));
    P.StopSound();
    EXPECT_EQ(P.QueuedSoundBytes(), 0u);
}

// The waits of the game let the quiet device sleep too, but only a wait long
// enough to take the closing: never the frame-paced waits of an animation.
TEST_F(SdlPlatformTest, ALongWaitLetsTheQuietSoundDeviceSleepAnAnimationsFramesDoNot) {
    if (!P.AudioOpen()) GTEST_SKIP() << "no sound device";
    const std::vector<uint8_t> tone = MakeWav(60);
    const SoundHandle h = P.PrepareSound("tone.wav", tone.data(), tone.size());
    ASSERT_GE(h, 0);
    P.PlaySound(h, true);
    const uint32_t quietEnds = P.TickCount() + static_cast<uint32_t>(P.MsUntilAudioSleeps());
    while (static_cast<int32_t>(P.TickCount() - (quietEnds + 300)) < 0) P.WaitUntilTick(P.TickCount() + 25);
    EXPECT_TRUE(P.AudioAwake()) << "closed during an animation's frames";
    const uint32_t deadline = P.TickCount() + 400;
    P.WaitUntilTick(deadline);
    EXPECT_GE(static_cast<int32_t>(P.TickCount() - deadline), 0);
    EXPECT_FALSE(P.AudioAwake()) << "still open after a long quiet wait";
    P.PlaySound(h, true);
    EXPECT_TRUE(P.AudioAwake());
}

TEST_F(SdlPlatformTest, SoundsInTheDevicesFormatAreSentAsTheyAreOthersConverted) {
    if (!P.AudioOpen()) GTEST_SKIP() << "no sound device";
    // The dummy driver takes the game's own format: 22050 Hz, mono, 16 bits.
    const std::vector<uint8_t> same = MakeWav(200);
    const SoundHandle h = P.PrepareSound("same.wav", same.data(), same.size());
    ASSERT_GE(h, 0);
    EXPECT_EQ(P.SoundBytes(h), ParseWav(same.data(), same.size())->DataBytes);
    P.PlaySound(h, false);
    ASSERT_EQ(P.QueuedSoundBytes(), P.SoundBytes(h));
    // A sound at another rate is resampled once, when prepared: it lasts as
    // long at the device's rate, and a waited play takes its own length.
    for (const int rate : {11025, 44100, 48000}) {
        const std::vector<uint8_t> other = MakeWav(200, rate);
        const SoundHandle o = P.PrepareSound("other.wav", other.data(), other.size());
        ASSERT_GE(o, 0) << rate;
        EXPECT_NEAR(static_cast<double>(P.SoundBytes(o)), static_cast<double>(P.SoundBytes(h)),
                    P.SoundBytes(h) * 0.02) << rate;
        const uint32_t start = P.TickCount();
        P.PlaySound(o, true);
        EXPECT_GE(P.TickCount() - start, 200u) << rate;
        EXPECT_EQ(P.QueuedSoundBytes(), 0u) << rate;
        P.ReleaseSound(o);
    }
    // The sound that was playing when it was released plays on from the queue.
    P.PlaySound(h, false);
    P.ReleaseSound(h);
    EXPECT_GT(P.QueuedSoundBytes(), 0u);
    P.StopSound();
}

// A cursor is made when it is first set, once, and the arrow comes back when
// the cursor shown is destroyed.
TEST_F(SdlPlatformTest, CursorsAreMadeWhenFirstSet) {
    if (std::strcmp(SDL_GetCurrentVideoDriver(), "dummy") == 0)
        GTEST_SKIP() << "SDL's dummy video has no cursors: run on a display (e2e_sdl_display)";
    Surface image(32, 32, kBlack);
    const CursorHandle h = P.CreateCursor(image, 0, 0);
    ASSERT_GE(h, 0);
    P.SetArrowCursor();
    SDL_Cursor* const arrow = SDL_GetCursor();
    P.SetCursor(h);
    SDL_Cursor* const made = SDL_GetCursor();
    EXPECT_NE(made, arrow);
    P.SetArrowCursor();
    EXPECT_EQ(SDL_GetCursor(), arrow);
    P.SetCursor(h);
    EXPECT_EQ(SDL_GetCursor(), made) << "made again";
    P.DestroyCursor(h);
    EXPECT_EQ(SDL_GetCursor(), arrow);
    EXPECT_EQ(P.CreateCursor(Surface{}, 0, 0), -1);
}

TEST_F(SdlPlatformTest, FontsAreSizedByTheirCellHeight) {
    const FontRequest roman{"Times New Roman", 25, 700, FontFamily::Roman};
    const FontRequest script{"Script", 35, 900, FontFamily::Script};
    for (const FontRequest& r : {roman, script}) {
        const FontHandle f = P.CreateFont(r);
        ASSERT_GE(f, 0) << r.Face;
        const Size s = P.MeasureText(f, "Purla 12");
        EXPECT_EQ(s.Height, r.CellHeight) << r.Face;
        EXPECT_GT(s.Width, 0);
        EXPECT_GT(P.MeasureText(f, "Purla 12 + 3").Width, s.Width);

        // Glyphs land inside the measured box, in the colour asked, on a
        // background that stays what it was.
        Surface target(200, 60, kWhite);
        P.DrawText(target, f, 10, 5, "Purla 12", Rgb(200, 0, 0));
        int inked = 0, full = 0, outside = 0;
        for (int y = 0; y < target.Height; ++y)
            for (int x = 0; x < target.Width; ++x) {
                const Color c = target.At(x, y);
                if (c == kWhite) continue;
                ++inked;
                if (c == Rgb(200, 0, 0)) ++full;
                if (x < 10 || x >= 10 + s.Width || y < 5 || y >= 5 + s.Height) ++outside;
                EXPECT_EQ(GreenOf(c), BlueOf(c)) << "not a blend of red on white";
            }
        EXPECT_GT(full, 20) << r.Face;
        EXPECT_GT(inked, full);
        EXPECT_EQ(outside, 0) << r.Face;
        P.DestroyFont(f);
    }
    // A font opened at once is the same font as one opened at its first use.
    for (const FontRequest& r : {roman, script}) {
        const FontHandle noted = P.CreateFont(r), opened = P.CreateFontNow(r);
        ASSERT_GE(opened, 0) << r.Face;
        const Size a = P.MeasureText(noted, "Purla 12 + 3"), b = P.MeasureText(opened, "Purla 12 + 3");
        EXPECT_EQ(a.Width, b.Width) << r.Face;
        EXPECT_EQ(a.Height, b.Height) << r.Face;
        P.DestroyFont(noted);
        P.DestroyFont(opened);
    }
    // Drawing partly outside the target is clipped, not a crash.
    const FontHandle f = P.CreateFont(roman);
    Surface small(8, 8, kWhite);
    P.DrawText(small, f, -5, -5, "WWW", kBlack);
    P.DrawText(small, f, 100, 100, "WWW", kBlack);
}

TEST(SdlMissingFonts, NoFontMeansNoTextAndNoCrash) {
    // Run by its own test entry (sdl_missing_fonts) with a font configuration
    // that holds no fonts; among the other tests of this program, where every
    // font is installed, there is nothing for it to check.
    if (!std::getenv("PONDLET_EXPECT_NO_FONTS")) GTEST_SKIP() << "needs an empty font configuration";
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // A machine without fonts has none of the packaged font files either, but
    // this one has them: a memo that names no usable file makes this a later
    // start, on which only fontconfig, which knows of no fonts, decides.
    ASSERT_TRUE(WriteFontMemo(FontMemoPath(), {{{"None", false, false}, {"/no/such/font.ttf", 80, 1, 1}}}));
    SdlPlatform p;
    std::vector<std::string> told;
    p.SetNoFontsNotice([&told](std::string_view text) { told.emplace_back(text); });
    const FontRequest roman{"Times New Roman", 25, 700, FontFamily::Roman};
    // The game's fonts are looked for at their first use: the missing one is
    // reported once, then, and measures and draws nothing.
    testing::internal::CaptureStderr();
    const FontHandle f = p.CreateFont(roman);
    const std::string atCreation = testing::internal::GetCapturedStderr();
    EXPECT_EQ(atCreation, "");
    EXPECT_TRUE(told.empty());
    testing::internal::CaptureStderr();
    const Size s = p.MeasureText(f, "Purla");
    Surface target(50, 50, kWhite);
    p.DrawText(target, f, 0, 0, "Purla", kBlack);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("Liberation Serif"), std::string::npos) << said;
    EXPECT_NE(said.find("no other font"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(s.Width, 0);
    EXPECT_EQ(s.Height, 0);
    for (Color c : target.Pixels) ASSERT_EQ(c, kWhite);
    // The parent is told once, in plain words, that no words can be shown:
    // not inside the drawing that found it out, but at the platform's next
    // safe point (a dialog, a box, the next event).
    EXPECT_TRUE(told.empty()) << "told inside a drawing";
    p.TellIfNoFonts();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("No fonts are installed"), std::string::npos) << told[0];
    EXPECT_NE(told[0].find("install a font"), std::string::npos) << told[0];
    // Its handle stays its own: another font does not take it over.
    const FontHandle other = p.CreateFont(FontRequest{"Liberation Sans", 16, 400, FontFamily::Roman});
    EXPECT_NE(other, f);
    p.DestroyFont(f);
    p.DestroyFont(other);

    // The platform's own boxes open their font at once and hear of a missing
    // one (reported once per face); the parent is not told twice.
    testing::internal::CaptureStderr();
    EXPECT_LT(p.CreateFontNow(FontRequest{"Liberation Sans", 16, 400, FontFamily::Roman}), 0);
    const std::string now = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(now.begin(), now.end(), '\n'), 1) << now;
    p.TellIfNoFonts();
    EXPECT_EQ(told.size(), 1u);
}

TEST_F(SdlPlatformTest, SoundsAreCheckedWhenPreparedAndWaitedFor) {
    const std::vector<uint8_t> tone = MakeWav(120);
    const SoundHandle h = P.PrepareSound("tone.wav", tone.data(), tone.size());
    ASSERT_GE(h, 0);
    EXPECT_EQ(P.PrepareSound("empty.wav", tone.data(), 0), -1);
    EXPECT_EQ(P.PrepareSound("cut.wav", tone.data(), tone.size() / 2), -1);
    const uint8_t text[] = "this is not a sound at all, just some text";
    EXPECT_EQ(P.PrepareSound("text.wav", text, sizeof text), -1);

    const uint32_t start = P.TickCount();
    P.PlaySound(h, true);
    // The wait lasts at least the sound's own length (a lower bound, not a timing).
    EXPECT_GE(P.TickCount() - start, 120u);
    if (P.AudioOpen()) {
        EXPECT_EQ(P.QueuedSoundBytes(), 0u) << "the wait ended before the sound";
    }
    P.PlaySound(h, false);
    if (P.AudioOpen()) {
        EXPECT_GT(P.QueuedSoundBytes(), 0u);
    }
    P.PlaySound(-1, false);  // stops only
    if (P.AudioOpen()) {
        EXPECT_EQ(P.QueuedSoundBytes(), 0u);
    }
    P.PlaySoundFile("no-such-sound-file.wav");
    P.ReleaseSound(h);
    P.PlaySound(h, true);  // released: nothing to play
}

TEST(SdlSilentSound, NoSoundDeviceKeepsTheTiming) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    const char* old = std::getenv("SDL_AUDIODRIVER");
    const std::string oldDriver = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no-such-audio-driver", 1);
    testing::internal::CaptureStderr();
    {
        SdlPlatform p;
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(p.AudioOpen());
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find("sound"), std::string::npos) << said;

        const std::vector<uint8_t> tone = MakeWav(80);
        const SoundHandle h = p.PrepareSound("tone.wav", tone.data(), tone.size());
        ASSERT_GE(h, 0) << "a good sound is kept even when it cannot be heard";
        EXPECT_EQ(p.PrepareSound("cut.wav", tone.data(), 30), -1);
        const uint32_t start = p.TickCount();
        p.PlaySound(h, true);
        EXPECT_GE(p.TickCount() - start, 80u) << "the silent sound took no time";
        p.PlaySound(h, false);
        p.PlaySoundFile("intro.wav");
        p.StopSound();
    }
    if (oldDriver.empty()) unsetenv("SDL_AUDIODRIVER");
    else setenv("SDL_AUDIODRIVER", oldDriver.c_str(), 1);
}

// Help opens in whatever browser the desktop names; fake ones record the URL.
class SdlHelpTest : public testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        std::string pattern = testing::TempDir() + "pondlet-help-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        Dir = pattern;
        OldCwd = std::filesystem::current_path();
        if (const char* path = std::getenv("PATH")) OldPath = path;
        if (const char* b = std::getenv("BROWSER")) OldBrowser = b;
        if (const char* d = std::getenv("DISPLAY")) OldDisplay = d;
        unsetenv("BROWSER");
        // Message boxes must not open on a real desktop and wait for a click.
        unsetenv("DISPLAY");
        std::filesystem::create_directories(Dir / "help");
        std::ofstream(Dir / "help" / "index.html") << "<html></html>";
        std::filesystem::current_path(Dir);
    }
    void TearDown() override {
        std::filesystem::current_path(OldCwd);
        setenv("PATH", OldPath.c_str(), 1);
        if (!OldBrowser.empty()) setenv("BROWSER", OldBrowser.c_str(), 1);
        if (!OldDisplay.empty()) setenv("DISPLAY", OldDisplay.c_str(), 1);
        std::error_code ec;
        std::filesystem::remove_all(Dir, ec);
    }
    void Script(const std::string& bin, const std::string& name, const std::string& body) {
        std::filesystem::create_directories(Dir / bin);
        const auto file = Dir / bin / name;
        std::ofstream(file) << "#!/bin/sh\n" << body << "\n";
        std::filesystem::permissions(file, std::filesystem::perms::owner_all);
    }
    // What the fake browser was given (it runs detached, so wait for its note).
    std::string Opened() {
        for (int i = 0; i < 250; ++i) {
            std::ifstream in(Dir / "opened");
            std::stringstream text;
            text << in.rdbuf();
            if (text.str().find('\n') != std::string::npos) return text.str();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return "";
    }
    std::filesystem::path Dir, OldCwd;
    std::string OldPath, OldBrowser, OldDisplay;
};

TEST_F(SdlHelpTest, OpensTheHelpPagesAtTheTopic) {
    Script("bin", "xdg-mime", "echo browser.desktop");
    Script("bin", "xdg-open", "echo \"$@\" > " + (Dir / "opened").string());
    setenv("PATH", (Dir / "bin").c_str(), 1);
    SdlPlatform p;
    const std::string index = FileUrl((Dir / "help" / "index.html").string());
    p.ShowHelp(HelpCommand::Keyword, "Purla's Dice");
    EXPECT_EQ(Opened(), index + "#purla-s-dice\n");
    std::filesystem::remove(Dir / "opened");
    p.ShowHelp(HelpCommand::Contents, "");
    EXPECT_EQ(Opened(), index + "\n");
}

TEST_F(SdlHelpTest, BrowserChoice) {
    // xdg-open without a handler for HTML pages cannot start anything.
    Script("bin", "xdg-mime", "true");
    Script("bin", "xdg-open", "true");
    Script("bin", "fakebrowser", "true");
    setenv("PATH", (Dir / "bin").c_str(), 1);
    EXPECT_FALSE(SdlPlatform::BrowserCommand("file:///x").has_value());
    setenv("BROWSER", "nosuchbrowser:fakebrowser --new %s", 1);
    const auto cmd = SdlPlatform::BrowserCommand("file:///x");
    ASSERT_TRUE(cmd.has_value());
    EXPECT_EQ(*cmd, (std::vector<std::string>{"fakebrowser", "--new", "file:///x"}));
    unsetenv("BROWSER");
    Script("bin", "x-www-browser", "true");
    ASSERT_TRUE(SdlPlatform::BrowserCommand("u").has_value());
    EXPECT_EQ(SdlPlatform::BrowserCommand("u")->front(), "x-www-browser");
}

// Answers the first box that shows with Enter and notes its title.
struct BoxAnswerer {
    std::atomic<uint32_t> BoxId{0};
    std::string Title;
    bool Answered = false;
    static int Watch(void* self, SDL_Event* e) {
        auto* a = static_cast<BoxAnswerer*>(self);
        if (e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_SHOWN) {
            if (SDL_Window* w = SDL_GetWindowFromID(e->window.windowID)) a->Title = SDL_GetWindowTitle(w);
            a->BoxId = e->window.windowID;
        }
        return 1;
    }
    static Uint32 Tick(Uint32 interval, void* self) {
        auto* a = static_cast<BoxAnswerer*>(self);
        if (a->BoxId == 0 || a->Answered) return interval;
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = SDLK_RETURN;
        e.key.windowID = a->BoxId;
        SDL_PushEvent(&e);
        a->Answered = true;
        return 0;
    }
};

TEST_F(SdlHelpTest, SaysSoWhenNoBrowserStarts) {
    setenv("PATH", (Dir / "empty").c_str(), 1);
    SdlPlatform p;
    BoxAnswerer answerer;
    SDL_AddEventWatch(&BoxAnswerer::Watch, &answerer);
    const SDL_TimerID t = SDL_AddTimer(30, &BoxAnswerer::Tick, &answerer);
    p.ShowHelp(HelpCommand::Contents, "");
    SDL_RemoveTimer(t);
    SDL_DelEventWatch(&BoxAnswerer::Watch, &answerer);
    EXPECT_TRUE(answerer.Answered) << "a box said so";
    EXPECT_EQ(answerer.Title, "Help");
    EXPECT_FALSE(std::filesystem::exists(Dir / "opened"));
}


// A browser counts as started when it is still running after the moment the
// game watches it, or when it ended well within it (a launcher that handed
// the page over); not when it ends at once with an error, as chromium does
// when run by root without --no-sandbox, nor when it is not there at all.
TEST_F(SdlHelpTest, ABrowserThatEndsAtOnceWithAnErrorHasNotStarted) {
    Script("bin", "refuses", "echo 'Running as root without --no-sandbox is not supported.' >&2; exit 1");
    Script("bin", "hands-over", "exit 0");
    Script("bin", "keeps-running", "exec /bin/sleep 3");
    Script("bin", "ends-late", "/bin/sleep 0.5; exit 1");
    setenv("PATH", (Dir / "bin").c_str(), 1);
    struct Case {
        const char* Command;
        bool Started;
    } cases[] = {{"refuses", false}, {"hands-over", true}, {"keeps-running", true},
                 {"no-such-browser", false}, {"ends-late", true}};
    for (const Case& c : cases) {
        int waits = 0;
        EXPECT_EQ(SdlPlatform::StartBrowser({c.Command, "file:///x"}, 300, [&waits] { ++waits; }), c.Started)
            << c.Command;
        if (std::string(c.Command) == "keeps-running") {
            EXPECT_GT(waits, 10) << "the window was kept alive";
        }
    }
}

SDL_Window* NoWindow(const char*, int, int, uint32_t) {
    SDL_SetError("no more windows");
    return nullptr;
}

// The desktop names chromium, which refuses to run: the box says that no
// browser starts and where the help pages are. (The box's window is made to
// fail, so that it prints what it would have said instead of waiting.)
TEST_F(SdlHelpTest, ABrowserThatRefusesToRunGetsTheBoxWithTheHelpFile) {
    Script("bin", "xdg-mime", "echo chromium.desktop");
    Script("bin", "xdg-open", "echo '[1:1:ERROR] Running as root without --no-sandbox is not supported.' >&2; exit 3");
    setenv("PATH", (Dir / "bin").c_str(), 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    SdlPlatform p;
    ASSERT_TRUE(p.VideoReady());
    p.SetDialogWindowMaker(&NoWindow);
    testing::internal::CaptureStderr();
    p.ShowHelp(HelpCommand::Contents, "");
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("\"Help: No web browser could be started"), std::string::npos) << said;
    const std::string index = std::filesystem::canonical(Dir / "help" / "index.html").string();
    EXPECT_NE(said.find(index), std::string::npos) << said;
}

}  // namespace
}  // namespace pondlet
