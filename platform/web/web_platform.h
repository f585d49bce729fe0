// The game in a web browser: the Platform services on the page's canvas,
// its input events, Web Audio and the browser's own fonts, built with
// emscripten. The game's blocking waits stay as they are: every wait and
// every wait for an event gives the browser its turn through Asyncify, so the
// page stays responsive while the game code looks as if it slept.
//
// The page's side (the canvas, the event listeners, the audio context, the
// fonts) is in pondlet_web.js; this class keeps the game's rules of the
// contract: the event queue, the timers with one pending tick each, the
// clocks, the framebuffer with its changed rectangles, the dialogs.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/periodic_timers.h"
#include "platform/platform.h"

namespace pondlet {

class WebPlatform final : public Platform {
public:
    WebPlatform();
    ~WebPlatform() override;

    void CreateMainWindow(std::string_view title, int x, int y, int clientWidth, int clientHeight,
                          const Surface& icon) override;
    void ShowMainWindow() override;
    void DestroyWindow() override;
    bool WindowExists() const override { return WindowOpen_; }
    Surface& Screen() override { return Screen_; }
    bool Draws() const override { return true; }
    void Present() override;
    Size ClientSize() const override { return Size{Screen_.Width, Screen_.Height}; }
    Size ScreenSize() const override;
    bool IsMinimised() const override;
    void Invalidate(bool erase) override;

    bool WaitEvent(Event& out) override;
    void FlushInput() override;

    void SetTimer(int id, uint32_t periodMs) override;
    void KillTimer(int id) override;

    uint32_t TickCount() const override;
    uint32_t MediaTime() const override;
    void WaitUntilTick(uint32_t deadline) override { WaitUntil(deadline); }
    void WaitUntilMedia(uint32_t deadline) override { WaitUntil(deadline); }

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
    int64_t CalendarTimeSeconds() const override;

    // --- For the dialogs and their tests ---------------------------------------
    // The whole-number factor between the page's pixels and the board's.
    int Scale() const;
    // Makes a dialog's layer on the page; false when it cannot be made (a
    // test makes the page refuse, window.Pondlet.refuseDialogs, to see every
    // box give its safe answer).
    bool MakeDialogLayer(const char* caption, int width, int height, int offsetX, int offsetY);
    // One event of the page, in the page's terms (see pondlet_web.js); false
    // when none is waiting.
    struct PageEvent {
        int Type = 0, X = 0, Y = 0, Code = 0, Key = 0, Mods = 0, Target = 0;
    };
    bool NextPageEvent(PageEvent& out);
    // Sleeps up to ms (< 0: without a limit), woken early by input when asked.
    void Sleep(int ms, bool wakeOnInput);
    // Moves what the page has sent into the queue, handling none (a dialog
    // running takes its own input first).
    void PumpPageEvents();
    // Queues the ticks of the timers that are due.
    void QueueDueTimers();

private:
    struct SoundEntry {
        bool Used = false;
        int PageId = -1;          // the page's decoded buffer
        uint32_t DurationMs = 0;  // 0: silent (a damaged image)
    };
    struct FontEntry {
        bool Used = false;
        int PageId = -1;  // the page's font, -1: none
    };

    void WaitUntil(uint32_t deadline);
    // Lays the page out for its real size (device pixels): the scale, the
    // client size the game sees; a new client size is queued as a Size event.
    void ApplyPageSize(int realWidth, int realHeight, bool always);
    // Runs a dialog in its layer; decorate draws over it (a box's picture);
    // failure, when given, is told why a dialog could not be shown.
    int RunPageDialog(const DialogTemplate& dialog, uint8_t* transfer, size_t transferSize,
                      const std::function<void(Surface&, int)>& decorate, std::string* failure);
    // The text of the page's last paste.
    static std::string PastedText();
    void Translate(const PageEvent& e);
    double NowMs() const;

    Surface Screen_;
    Surface Icon_;
    bool WindowOpen_ = false;
    bool WholeFrame_ = true;
    bool PaintPending_ = false;
    std::deque<Event> Queue_;
    PeriodicTimers<double> Timers_;
    std::vector<SoundEntry> Sounds_;
    std::map<std::string, SoundHandle> SoundFiles_;
    std::vector<FontEntry> Fonts_;
    std::vector<bool> Cursors_;
    bool InDialog_ = false;
    int Finger_ = 0;  // the finger followed on the board (the page's pointer id), 0: none
};

}  // namespace pondlet
