// SdlPlatform: the game's services on SDL2, SDL2_ttf and fontconfig. This is
// the only code of the program that talks to them.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <deque>
#include <functional>
#include <future>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "shell/display_scale.h"
#include "platform/periodic_timers.h"
#include "platform/platform.h"
#include "platform/sdl/display_wait.h"
#include "platform/sdl/font_memo.h"
#include "sound/wav_format.h"

namespace pondlet {

class SdlPlatform final : public Platform {
public:
    // afterDisplayOpened runs once SDL has opened the display (not at all
    // without one), with the video ready for a window (OpenMainWindowAhead)
    // and before the platform starts its own helper thread (fontconfig). No
    // thread may start before that: Xlib reads its compose table for text input
    // there through stdio, and once a program has a second thread glibc
    // takes a lock for every byte of it, which slows the start by
    // milliseconds.
    explicit SdlPlatform(const std::function<void(SdlPlatform&)>& afterDisplayOpened = {});
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // False when SDL's video could not start (no display); the program cannot run.
    bool VideoReady() const { return VideoReady_; }
    bool AudioOpen() const { return AudioOpen_; }

    // Makes and shows the main window before the game asks for it: the game
    // builds its state first, and the window can be on the screen meanwhile.
    // When the game then asks for a window of this title, place and size
    // (CreateMainWindow), it gets this one, with its icon added; asked for
    // any other, this one is replaced.
    void OpenMainWindowAhead(std::string_view title, int x, int y, int clientWidth, int clientHeight);

    // Runs `work` once, right after the first frame of the program's first
    // dialog is on the screen (the set-up dialog): the place for work the
    // dialog does not need and would otherwise wait behind.
    void AfterFirstDialogFrame(std::function<void()> work) { AfterFirstDialogFrame_ = std::move(work); }
    // Called by the dialog loop when a dialog's frame has been shown.
    void DialogFrameShown() {
        StartFontconfig();
        if (auto work = std::move(AfterFirstDialogFrame_)) {
            AfterFirstDialogFrame_ = nullptr;
            work();
        }
    }

    // --- Platform -----------------------------------------------------------
    void CreateMainWindow(std::string_view title, int x, int y, int clientWidth, int clientHeight,
                          const Surface& icon) override;
    void ShowMainWindow() override;
    void DestroyWindow() override;
    bool WindowExists() const override { return Window_ != nullptr; }
    Surface& Screen() override { return Screen_; }
    bool Draws() const override { return true; }
    void Present() override;
    Size ClientSize() const override;
    Size ScreenSize() const override;
    bool IsMinimised() const override;
    void Invalidate(bool erase) override;

    bool WaitEvent(Event& out) override;
    void FlushInput() override;

    void SetTimer(int id, uint32_t periodMs) override;
    void KillTimer(int id) override;

    uint32_t TickCount() const override;
    uint32_t MediaTime() const override;
    void WaitUntilTick(uint32_t deadline) override;
    void WaitUntilMedia(uint32_t deadline) override;

    CursorHandle CreateCursor(const Surface& image, int hotX, int hotY) override;
    void SetCursor(CursorHandle cursor) override;
    void SetArrowCursor() override;
    void DestroyCursor(CursorHandle cursor) override;

    int MessageBox(std::string_view text, std::string_view caption,
                   MessageBoxButtons buttons) override;

    // Notes the font and opens it at its first use: the window asks for its
    // fonts as it is built, before fontconfig has read its configuration,
    // and the set-up dialog comes first. A face that is not installed is
    // drawn in the nearest one that is; when no font at all is installed the
    // font measures and draws nothing, as -1 does, and keeps its handle until
    // destroyed.
    FontHandle CreateFont(const FontRequest& request) override;
    // For tests on SDL's dummy display (1024x768): the desktop's bounds that
    // cap the window's size (see CappedClient), as a bigger display would have.
    void PretendDesktopBounds(Size bounds);
    // When no font at all is installed, tells the parent once, in a box of
    // the game's own whose words are a picture (no font can draw them). The
    // platform calls it before a dialog, a box or the next event, never
    // inside a paint.
    void TellIfNoFonts();
    static constexpr const char* kNoFontsTitle = "Purla's Pondlet: no fonts";
    static constexpr const char* kNoFontsText =
        "No fonts are installed on this computer, so the game cannot show any words: the cards, the names "
        "and the buttons stay blank. Purla still says everything out loud.\n\n"
        "To see the words, install a font. On Debian or Ubuntu, the package fonts-liberation is the one "
        "the game uses.";
    // Where the box saying that no font at all is installed goes instead
    // (for tests, which must not wait for a click).
    void SetNoFontsNotice(std::function<void(std::string_view)> notice) { NoFontsNotice_ = std::move(notice); }
    // Opened now; -1 when it is not found: for the platform's own boxes,
    // which measure their texts at once and fall back without a font.
    FontHandle CreateFontNow(const FontRequest& request);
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

    // --- For the platform's own windows (dialogs) and its tests --------------
    SDL_Window* Window() const { return Window_; }
    // The game window's icon, as it was given (empty without one).
    const Surface& Icon() const { return Icon_; }
    // The whole-number factor between real and logical client pixels.
    int Scale() const { return Scale_; }
    // The desktop's own display scale (1, or 2 on a high-density desktop).
    int DesktopScale() const { return DesktopScale_; }
    // fontconfig's thread has been begun (see FontconfigLoaded_).
    bool FontconfigBegun() const { return FontconfigLoaded_.valid(); }
    // Moves every pending system event into the queue (handling none) and
    // queues the timer ticks that are due.
    void PumpSystemEvents();
    // Drops system input (mouse and keyboard) that is waiting, e.g. input
    // given to the game window while a modal box of the platform was open.
    void DropPendingSystemInput();
    // For the platform's modal windows, which read SDL's events themselves:
    // hands over one event that concerns the game window (it is translated
    // as the pump would) and queues the timer ticks that are due.
    void QueueSystemEvent(const SDL_Event& e) {
        Translate(e);
        QueueDueTimers();
    }
    void QueueDueTimerTicks() { QueueDueTimers(); }
    // Closes the sound device after a few quiet seconds; how long until it
    // would (-1: it is asleep already). Called where the program waits.
    void LetAudioSleep() { SleepAudioWhenIdle(); }
    int MsUntilAudioSleeps() const;
    // The sound device is open (not asleep), and what it has still to play.
    bool AudioAwake() const { return AudioAwake_; }
    size_t QueuedSoundBytes() const;
    // The bytes a prepared sound sends to the device (0 when it plays silently).
    size_t SoundBytes(SoundHandle sound) const;
    // The command that opens a URL in the desktop's browser, or nothing.
    static std::optional<std::vector<std::string>> BrowserCommand(const std::string& url);
    // Makes the windows of the dialogs and message boxes: SDL_CreateWindow,
    // unless a test puts a stand-in here (one that fails, as a display out of
    // resources would, shows that every box then gives its safe answer).
    using DialogWindowMaker = SDL_Window* (*)(const char* title, int width, int height, uint32_t flags);
    void SetDialogWindowMaker(DialogWindowMaker maker) { DialogWindowMaker_ = maker; }
    SDL_Window* MakeDialogWindow(const char* title, int width, int height, uint32_t flags) {
        if (DialogWindowMaker_) return DialogWindowMaker_(title, width, height, flags);
        return SDL_CreateWindow(title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height, flags);
    }
    // Starts a browser by its command, detached, and watches it for watchMs:
    // false when it cannot be started or exits with an error within that
    // time. whileWaiting runs every few milliseconds meanwhile.
    static bool StartBrowser(const std::vector<std::string>& command, int watchMs,
                             const std::function<void()>& whileWaiting = {});
    static constexpr int kBrowserWatchMs = 1000;
    // What the box says when no browser shows the help pages: where they are.
    static std::string NoBrowserText(const std::string& helpIndex);
    // The help pages' start file, beside the program or in the current directory.
    static std::optional<std::string> FindHelpIndex();

private:
    struct CursorEntry {
        bool Used = false;
        Surface Image;
        int HotX = 0, HotY = 0;
        SDL_Cursor* Cursor = nullptr;  // at the current scale; none until first set
        bool Tried = false;            // made, or found not to be makeable, once
    };
    struct FontEntry {
        bool Used = false;
        // Asked for, not opened yet: opened at its first use.
        std::optional<FontRequest> Unopened;
        TTF_Font* Font = nullptr;  // null once opening it failed
    };
    // A sound in the device's format: the caller's own samples when they are
    // in that format already, else a converted copy.
    struct DeviceSamples {
        const uint8_t* Borrowed = nullptr;
        std::vector<uint8_t> Converted;
        size_t Bytes = 0;  // 0: plays silently
        const uint8_t* Data() const { return Converted.empty() ? Borrowed : Converted.data(); }
    };
    struct SoundEntry {
        bool Used = false;
        DeviceSamples Samples;
        uint32_t DurationMs = 0;  // from the checked header: the game's timing
        uint32_t DecodedMs = 0;   // of the samples as the device plays them; bounds a wait
    };

    uint64_t NowMs() const;
    uint64_t CounterForMs(uint64_t ms) const;
    void WaitUntilMs(uint32_t deadline);
    void SleepForEvents(int timeoutMs);
    void Translate(const SDL_Event& e);
    void Queue(const Event& e);
    void QueueDueTimers();
    void OnRealSizeChanged(int realW, int realH);
    // The client's size capped (CappedClient) by the desktop's bounds.
    Size DesktopBounds() const;
    std::optional<Size> PretendedDesktop_;
    Size CapRealClient(int realW, int realH) const;
    // Sets a window that is larger than the cap to the cap; true when it
    // was, with the size it has now in realW, realH.
    bool LimitWindowSize(int& realW, int& realH);
    void MakeMainWindow(std::string_view title, int x, int y, int clientWidth, int clientHeight);
    void SetIcon(const Surface& icon);
    void ResizeScreen(int w, int h);
    SDL_Cursor* MakeSdlCursor(const CursorEntry& c) const;
    SDL_Cursor* ArrowCursor();  // made when first needed: the theme lookup is slow
    void RebuildCursors();
    // The samples of a checked WAV image in the device's format; false when
    // they cannot be converted.
    bool ToDeviceFormat(const WavInfo& info, const uint8_t* image, DeviceSamples& out) const;
    uint32_t PlayedMs(size_t bytes) const;
    bool QueueSamples(const DeviceSamples& samples);  // true when it plays
    // The sound device's sleep while nothing plays (see sdl_audio_sleep.cpp).
    static constexpr uint64_t kAudioIdleMs = 4000;
    bool OpenAudioDevice(bool firstTime);
    bool WakeAudio();  // true when the device is open for a sound now
    void SleepAudioWhenIdle();
    void WaitForSoundEnd(uint32_t durationMs, uint32_t decodedMs);

    bool VideoReady_ = false;
    DialogWindowMaker DialogWindowMaker_ = nullptr;
    bool AudioOpen_ = false;   // there is a sound device (it may be asleep)
    bool AudioAwake_ = false;  // the device is open
    SDL_AudioDeviceID AudioDevice_ = 0;
    SDL_AudioSpec AudioSpec_{};  // the format the first opening got, kept for every later one
    uint64_t LastSoundMs_ = 0;
    bool TtfReady_ = false;
    // fontconfig reads its configuration and caches on a thread of its own,
    // begun once SDL has started when no font is remembered, else after the
    // first dialog frame (which then needs no fontconfig: the thread would
    // only take the processor from it); the first font lookup that is not
    // remembered begins it if need be, and waits for it.
    std::future<void> FontconfigLoaded_;
    void StartFontconfig();
    void WaitForFontconfig();
    // The font files earlier starts chose (font_memo.h), or on a first start
    // the packaged ones: read before fontconfig's thread begins and used for
    // the whole run. That thread checks them once fontconfig is ready and
    // leaves in FontMemoNow_ what the next start is to find; after that only
    // this thread touches it.
    std::string FontMemoPath_;
    FontMemo RememberedFonts_;
    bool FontMemoRead_ = false;  // else RememberedFonts_ holds the packaged files
    FontMemo FontMemoNow_;
    void CheckRememberedFonts();  // on fontconfig's thread
    void RememberFont(const FontMemoKey& key, const std::string& file, int weight);

    SDL_Window* Window_ = nullptr;
    DisplayWait Display_;  // the window's X connection, for precise waits
    Surface Screen_;  // tracks its damage: only what changed is sent
    Surface Icon_;
    bool NeedPresent_ = true;  // the whole window must be sent
    bool NothingDrawn_ = false;     // the game has not drawn into Screen_ yet: it is all black
    bool BlankShowsBlack_ = false;  // the display shows the window black until a frame is sent
    // The window surface the last present drew into, and its size.
    SDL_Surface* ShownSurface_ = nullptr;
    int ShownW_ = 0, ShownH_ = 0;
    int Scale_ = 1;
    int DesktopScale_ = 1;
    int RealW_ = 0, RealH_ = 0;
    int FrameX_ = 0, FrameY_ = 0;
    // What the window made ahead was made for, until the game asks for its window.
    struct AheadRequest {
        std::string Title;
        int X = 0, Y = 0, ClientWidth = 0, ClientHeight = 0;
        bool operator==(const AheadRequest&) const = default;
    };
    std::optional<AheadRequest> Ahead_;
    std::function<void()> AfterFirstDialogFrame_;
    uint32_t WindowId_ = 0;

    std::deque<Event> Queue_;
    // The finger whose touch is followed, while it is down.
    std::optional<SDL_FingerID> Finger_;
    bool PaintPending_ = false;
    PeriodicTimers<uint64_t> Timers_;  // on the 64-bit millisecond clock

    uint64_t CounterBase_ = 0;
    uint64_t CounterFreq_ = 1;

    std::vector<CursorEntry> Cursors_;
    CursorHandle CurrentCursor_ = -1;
    SDL_Cursor* ArrowCursor_ = nullptr;

    std::vector<FontEntry> Fonts_;
    FontHandle AddFont(FontEntry entry);
    // The font for a request: the remembered file, else fontconfig's face
    // asked for or its stand-in, else the nearest installed face; null only
    // when no font at all opens (and then the parent is told, once).
    TTF_Font* OpenFont(const FontRequest& request);
    TTF_Font* OpenFontFile(const std::string& file, int weight, const FontRequest& request);
    // Opens the set-up dialog's font ahead of the first dialog when it is not
    // remembered, so that a machine without fonts is known before it opens.
    void ProbeDialogFont();
    bool DialogFontProbed_ = false;
    std::set<FontMemoKey> ReportedFonts_;  // a missing face is reported once
    bool NoFontsToSay_ = false;  // no font at all was found, and the parent not told yet
    bool NoFontsSaid_ = false;
    std::function<void(std::string_view)> NoFontsNotice_;
    TTF_Font* FontOf(FontHandle font);  // opened if it was only noted; null without one
    std::vector<SoundEntry> Sounds_;
};

}  // namespace pondlet
