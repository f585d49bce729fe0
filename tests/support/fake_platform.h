// FakePlatform: a complete Platform on a virtual millisecond clock, for tests.
//
// - Waits advance the virtual clock to their deadline at once; timer ticks
//   that fall due meanwhile are queued (at most one pending per timer), and
//   events scheduled for a virtual time are queued when that time is reached.
// - Message boxes, dialogs and random numbers answer from scripts.
// - Every sound, timer, cursor, box, dialog and help call is logged with its
//   virtual time. The screen is a real framebuffer.
// - WaitEvent returns false when nothing is queued (the test is idle) or the
//   window is gone, so a test loop ends instead of blocking.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace pondlet {

struct SoundLogEntry {
    enum Kind { Play, PlayAndWait, File, Stop };
    uint32_t Time = 0;
    Kind What = Play;
    std::string Name;  // "" for a stop or a play of a missing sound
};

struct BoxLogEntry {
    uint32_t Time = 0;
    std::string Text, Caption;
    MessageBoxButtons Buttons = MessageBoxButtons::Ok;
};

struct TextLogEntry {
    uint32_t Time = 0;
    int X = 0, Y = 0;  // client coordinates of the text's top left corner
    std::string Text;
    Color Ink = 0;
    FontHandle Font = -1;
    bool OnScreen = true;  // false: written on a surface of the game's own
};

struct WaitLogEntry {
    uint32_t Time = 0;   // when the wait began
    uint32_t Until = 0;  // the virtual time it returned at
    bool Media = false;  // on the media clock, else on the tick count
};

struct CursorLogEntry {
    uint32_t Time = 0;
    CursorHandle Cursor = -1;  // -2: the arrow
};

struct TimerLogEntry {
    uint32_t Time = 0;
    bool Set = true;  // false: killed
    int Id = 0;
    uint32_t Period = 0;
};

class FakePlatform : public Platform {
public:
    FakePlatform();

    // --- Test controls ---------------------------------------------------
    uint32_t Now = 0;           // virtual milliseconds since the start
    uint32_t TickBase = 0;      // TickCount() = Now + TickBase
    uint32_t MediaBase = 0;     // MediaTime() = Now + MediaBase
    Size Client{632, 428};
    Size ScreenDims{1024, 768};
    int64_t CalendarSeconds = 1700000000;  // the calendar clock, which seeds the game's random numbers
    bool Minimised = false;
    std::vector<std::string> MissingFonts;  // faces CreateFont does not find
    std::deque<int> BoxAnswers;             // scripted answers; then the defaults below
    int DefaultYesNoAnswer = kIdNo;
    std::deque<int> RandValues;             // scripted rand() results; then RandSource or a fixed generator
    // When set, answers rand() once RandValues is used up, given the fixed
    // generator's next number (support/chosen_random.h shapes it from what a
    // test asks for).
    std::function<int(int generated)> RandSource;
    std::function<int(const DialogTemplate&, uint8_t*, size_t)> DialogHandler;  // default: OK, unchanged
    bool PaintPending = false;
    std::vector<bool> InvalidateErase;  // the erase flag of every Invalidate, in order

    void Push(const Event& e) { Queue.push_back(e); }
    void PushClick(int x, int y);       // left press and release
    void PushRightClick(int x, int y);
    void PushKey(Key key, bool shift = false);  // a key pressed
    // Queues the event when the virtual clock reaches the time.
    void Schedule(uint32_t atNow, const Event& e) { Scheduled.emplace(atNow, e); }
    // Moves the virtual clock on, queueing timer ticks and scheduled events.
    void Advance(uint32_t ms);
    void SetClientSize(int w, int h);  // resizes the framebuffer; queues a Size event

    // --- Logs -------------------------------------------------------------
    std::vector<SoundLogEntry> Sounds;
    std::vector<BoxLogEntry> Boxes;
    std::vector<TimerLogEntry> Timers;
    std::vector<std::string> Calls;  // every platform call of note, in order
    std::vector<int> DialogsRun;     // template ids
    std::vector<std::pair<HelpCommand, std::string>> HelpCalls;
    std::vector<TextLogEntry> Texts;  // every DrawText call, in order
    int CurrentCursor = -3;          // -2: the arrow, -3: never set
    int CursorChanges = 0;
    int FlushCount = 0;
    int RandCalls = 0;
    int Presents = 0;
    // Called with the framebuffer at every present: what the screen showed.
    std::function<void(const Surface&)> OnPresent;
    std::vector<WaitLogEntry> Waits;      // every busy wait, in order
    std::vector<CursorLogEntry> Cursors;  // every pointer change, in order
    std::map<int, uint32_t> ActiveTimers;  // id -> period

    // --- Journal ------------------------------------------------------------
    // When set, every call of note to the platform (events handed out, waits,
    // timers, sounds, boxes, dialogs, help, cursors, fonts, text, presents and
    // random numbers) is passed to it as one line of text, in order, with its
    // virtual time. A run of random numbers with nothing else between is one
    // line. Observing only: the play is the same with or without it.
    std::function<void(const std::string&)> Journal;
    // Adds a line of the test's own (a click, a hash of the screen) in order.
    void JournalLine(const std::string& what);
    // Writes out a pending run of random numbers.
    void FlushJournal();
    // Names of the sounds started with Play/PlayAndWait/File, in order.
    std::vector<std::string> SoundNames() const;
    void ClearLogs();

    // --- Platform ---------------------------------------------------------
    void CreateMainWindow(std::string_view title, int x, int y, int clientWidth, int clientHeight,
                          const Surface& icon) override;
    void ShowMainWindow() override;
    void DestroyWindow() override;
    bool WindowExists() const override { return Exists; }
    // Headless: drawing switched off (see Platform::Draws), for long
    // simulations that only need the play. Set it before the window is made.
    // The screen has no pixels; text is logged but not drawn.
    bool Headless = false;
    Surface& Screen() override { return Headless ? NoPixels : Framebuffer; }
    bool Draws() const override { return !Headless; }
    void Present() override;
    Size ClientSize() const override { return Client; }
    Size ScreenSize() const override { return ScreenDims; }
    bool IsMinimised() const override { return Minimised; }
    void Invalidate(bool erase) override;

    bool WaitEvent(Event& out) override;
    void FlushInput() override;

    void SetTimer(int id, uint32_t periodMs) override;
    void KillTimer(int id) override;

    uint32_t TickCount() const override { return Now + TickBase; }
    uint32_t MediaTime() const override { return Now + MediaBase; }
    void WaitUntilTick(uint32_t deadline) override;
    void WaitUntilMedia(uint32_t deadline) override;

    CursorHandle CreateCursor(const Surface& image, int hotX, int hotY) override;
    void SetCursor(CursorHandle cursor) override;
    void SetArrowCursor() override;
    void DestroyCursor(CursorHandle cursor) override;

    int MessageBox(std::string_view text, std::string_view caption, MessageBoxButtons buttons) override;

    FontHandle CreateFont(const FontRequest& request) override;
    void DestroyFont(FontHandle font) override;
    Size MeasureText(FontHandle font, std::string_view text) override;
    void DrawText(Surface& target, FontHandle font, int x, int y, std::string_view text,
                  Color color) override;

    SoundHandle PrepareSound(std::string_view name, const uint8_t* image, size_t size) override;
    void ReleaseSound(SoundHandle sound) override;
    void PlaySound(SoundHandle sound, bool wait) override;
    void PlaySoundFile(std::string_view fileName) override;
    void StopSound() override;

    void ShowHelp(HelpCommand command, std::string_view keyword) override;
    int RunDialog(const DialogTemplate& dialog, uint8_t* transfer, size_t transferSize) override;

    int Rand() override;
    void Srand(unsigned seed) override;
    int64_t CalendarTimeSeconds() const override { return CalendarSeconds; }

    // The fake font: every character is CharWidth(font) wide, the cell as tall as asked.
    int CharWidth(FontHandle font) const;

    struct FakeFont {
        FontRequest Request;
        bool Alive = true;
    };
    std::vector<FakeFont> Fonts;
    struct FakeSound {
        std::string Name;
        uint32_t DurationMs = 0;
        bool Alive = true;
    };
    std::vector<FakeSound> PreparedSounds;
    std::string Title;
    int WindowX = 0, WindowY = 0;
    bool Exists = false;
    bool Shown = false;
    int NextCursor = 0;

private:
    void Note(const std::string& what);
    struct RandRun {
        uint32_t Time = 0;
        int Count = 0;
        uint64_t Hash = 0;
        std::string First;  // the first few values
    } PendingRand;
    void AdvanceTo(uint32_t newNow);
    void QueueTick(int id);
    Surface Framebuffer;
    Surface NoPixels;
    std::deque<Event> Queue;
    std::multimap<uint32_t, Event> Scheduled;
    std::map<int, uint32_t> TimerDue;   // id -> Now at which it next fires
    std::map<int, bool> TickPending;
    std::mt19937 Generator{1};
};

}  // namespace pondlet
