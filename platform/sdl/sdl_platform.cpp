// The window, the event queue, timers, clocks, waits and cursors of the SDL
// platform. Fonts, sounds, message boxes and help live in their own files.
#include "platform/sdl/sdl_platform.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>

#include <fontconfig/fontconfig.h>

#ifdef __linux__
#include <sys/prctl.h>
#endif

#include "platform/sdl/display_wait.h"
#include "platform/sdl/sdl_dialog.h"
#include "platform/sdl/sdl_helpers.h"
#include "platform/sdl/sdl_startup.h"
#include "platform/sdl/sdl_window_frame.h"

namespace pondlet {

namespace {

// Before the deadline the wait sleeps on window events until this close to
// it, then sleeps precisely, then spins the last few microseconds. On X it
// sleeps on the display connection itself, to the microsecond, and so can
// stop closer; elsewhere SDL's wait counts whole milliseconds. A long sleep
// here wakes 0.1-0.2 ms late, a short one far less: one wake-up more buys
// the precision, which a spin would buy dearer.
constexpr uint64_t kFineMarginUs = 1000;
constexpr uint64_t kCoarseMarginUs = 2000;
constexpr uint64_t kSpinMarginUs = 40;
// The least that must be left of a wait for the sound device to be put to sleep in it.
constexpr uint64_t kAudioSleepRoomUs = 250000;

int DesktopScaleFromEnvironment() {
    int scale = 1;
    float hdpi = 0;
    if (const char* gdk = std::getenv("GDK_SCALE"); gdk && std::atoi(gdk) >= 2)
        scale = std::min(std::atoi(gdk), 4);
    else if (SDL_GetDisplayDPI(0, nullptr, &hdpi, nullptr) == 0 && hdpi >= 192.0f)
        scale = std::clamp(static_cast<int>(hdpi / 96.0f), 2, 4);
    // Only as far as a window of the usual 640x480 still fits on the desktop.
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0)
        while (scale > 1 && (mode.w < 640 * scale || mode.h < 480 * scale)) --scale;
    return scale;
}

SDL_Surface* ToSdlSurface(const Surface& image, int scale) {
    if (image.Empty()) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, image.Width * scale, image.Height * scale,
                                                    32, SDL_PIXELFORMAT_ARGB8888);
    if (s == nullptr) return nullptr;
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        const uint32_t* src = image.Row(y / scale);
        for (int x = 0; x < s->w; ++x) {
            const uint32_t c = src[x / scale] & 0xFFFFFF;
            // Magenta is the transparent colour of icons and cursors.
            row[x] = c == 0xFF00FF ? 0u : (0xFF000000u | c);
        }
    }
    return s;
}

}  // namespace

SdlPlatform::SdlPlatform(const std::function<void(SdlPlatform&)>& afterDisplayOpened) {
    // Ctrl-C and kill end the program as usual; closing the window is the
    // game's business (it asks first), so SDL must not turn it into a quit.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Mouse input belongs to the client area: no capture while a button is held.
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
#ifdef __linux__
    // Precise short sleeps: the kernel may otherwise add 50 us to each.
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
#endif
    CounterFreq_ = SDL_GetPerformanceFrequency();
    CounterBase_ = SDL_GetPerformanceCounter();

    if (std::string why; !ChooseVideoDriver(why)) {
        std::fprintf(stderr, "pondlet: the display could not be opened: %s\n", why.c_str());
        return;
    }
    // Only the video: SDL's timer subsystem would start a thread of its own
    // (see the constructor's declaration), and the game's timers run on its
    // event loop. SDL_AddTimer would start it when asked.
    IgnoreLateWakeUps();  // before SDL's video starts: see its declaration
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "pondlet: the display could not be opened: %s\n", SDL_GetError());
        return;
    }
    VideoReady_ = true;
    // Frames go to the display through the window's surface. On X (also
    // XWayland) that is plain shared memory; without this hint SDL would put
    // an OpenGL texture behind it. Drivers without a plain surface of their
    // own (native Wayland, KMS) keep SDL's texture-backed one, or no window
    // could show anything.
    if (const char* driver = SDL_GetCurrentVideoDriver();
        driver && (std::strcmp(driver, "x11") == 0 || std::strcmp(driver, "dummy") == 0))
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    DesktopScale_ = DesktopScaleFromEnvironment();
    // The window, when the program makes it here, is made before any other
    // thread runs: beside them it takes several times as long.
    if (afterDisplayOpened) afterDisplayOpened(*this);
    FontMemoPath_ = FontMemoPath();
    RememberedFonts_ = ReadFontMemo(FontMemoPath_);
    FontMemoRead_ = !RememberedFonts_.empty();
    if (!FontMemoRead_) RememberedFonts_ = PackagedFontFiles();
    if (RememberedFonts_.empty()) StartFontconfig();

    TtfReady_ = TTF_Init() == 0;
    if (!TtfReady_) std::fprintf(stderr, "pondlet: text cannot be drawn: %s\n", TTF_GetError());

    SilenceAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && OpenAudioDevice(true)) {
        AudioOpen_ = true;
    } else {
        std::fprintf(stderr, "pondlet: no sound device could be opened (%s); playing without sound\n",
                     SDL_GetError());
    }
}

SdlPlatform::~SdlPlatform() {
    WaitForFontconfig();  // begun now if nothing needed it: it checks the remembered fonts
    if (AudioAwake_) SDL_CloseAudioDevice(AudioDevice_);
    Sounds_.clear();
    for (auto& f : Fonts_)
        if (f.Font) TTF_CloseFont(f.Font);
    if (TtfReady_) TTF_Quit();
    if (VideoReady_ && ArrowCursor_) SDL_SetCursor(ArrowCursor_);
    for (auto& c : Cursors_)
        if (c.Cursor) SDL_FreeCursor(c.Cursor);
    DestroyWindow();
    if (ArrowCursor_) SDL_FreeCursor(ArrowCursor_);
    if (VideoReady_) SDL_Quit();
}

// --- The window ---------------------------------------------------------------

void SdlPlatform::OpenMainWindowAhead(std::string_view title, int x, int y, int clientWidth,
                                      int clientHeight) {
    if (!VideoReady_ || Window_) return;
    MakeMainWindow(title, x, y, clientWidth, clientHeight);
    if (!Window_) return;
    SDL_ShowWindow(Window_);
    Ahead_ = AheadRequest{std::string(title), x, y, clientWidth, clientHeight};
}

void SdlPlatform::CreateMainWindow(std::string_view title, int x, int y, int clientWidth,
                                   int clientHeight, const Surface& icon) {
    if (Ahead_) {
        const bool same = *Ahead_ == AheadRequest{std::string(title), x, y, clientWidth, clientHeight};
        Ahead_.reset();
        if (same) {
            SetIcon(icon);
            return;  // ShowMainWindow finds it shown
        }
        DestroyWindow();
    }
    if (!VideoReady_ || Window_) return;
    MakeMainWindow(title, x, y, clientWidth, clientHeight);
    if (Window_) SetIcon(icon);
}

void SdlPlatform::SetIcon(const Surface& icon) {
    Icon_ = icon;
    if (SDL_Surface* s = ToSdlSurface(icon, 1)) {
        SDL_SetWindowIcon(Window_, s);
        SDL_FreeSurface(s);
    }
}

void SdlPlatform::PretendDesktopBounds(Size bounds) {
    PretendedDesktop_ = bounds;
    if (!Window_) return;
    const Size most = CapRealClient(INT32_MAX, INT32_MAX);
    SDL_SetWindowMaximumSize(Window_, most.Width, most.Height);
}

Size SdlPlatform::DesktopBounds() const {
    if (PretendedDesktop_) return *PretendedDesktop_;
    // All displays together: a window may span them.
    SDL_Rect all{};
    const int n = VideoReady_ ? SDL_GetNumVideoDisplays() : 0;
    for (int i = 0; i < n; ++i) {
        SDL_Rect r{};
        if (SDL_GetDisplayBounds(i, &r) != 0) continue;
        SDL_UnionRect(&all, &r, &all);
    }
    return Size{all.w, all.h};
}

Size SdlPlatform::CapRealClient(int realW, int realH) const {
    return CappedClient(realW, realH, DesktopBounds());
}

void SdlPlatform::MakeMainWindow(std::string_view title, int x, int y, int clientWidth, int clientHeight) {
    // The first window opens at the largest whole scale that fits the
    // screen's work area with room for the frame (at least the desktop's own
    // scale), centred there; the frame is not known before the window exists.
    int d = DesktopScale_;
    FrameX_ = x * d;
    FrameY_ = y * d;
    if (SDL_Rect usable{}; SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        const FirstWindow first =
            FirstWindowFor({usable.x, usable.y, usable.w, usable.h}, kFrameRoomW, kFrameRoomH, x, y);
        if (first.Scale > d) {
            d = first.Scale;
            FrameX_ = first.FrameX;
            FrameY_ = first.FrameY;
        }
    }
    const std::string t(title);
    const Size wanted = CapRealClient(clientWidth * d, clientHeight * d);
    Window_ = SDL_CreateWindow(t.c_str(), FrameX_, FrameY_, wanted.Width, wanted.Height,
                               SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    if (!Window_) {
        std::fprintf(stderr, "pondlet: the window could not be created: %s\n", SDL_GetError());
        return;
    }
    // The window manager is asked to keep the window within the cap; one
    // that does not (or a program that resizes the window itself) finds it
    // clamped when the size changes (LimitWindowSize).
    const Size most = CapRealClient(INT32_MAX, INT32_MAX);
    SDL_SetWindowMaximumSize(Window_, most.Width, most.Height);
    WindowId_ = SDL_GetWindowID(Window_);
    BlankShowsBlack_ = ShowBlankAsBlack(Window_);
    Display_ = DisplayWaitFor(Window_);
    SDL_GetWindowSize(Window_, &RealW_, &RealH_);
    Scale_ = DisplayScaleFor(RealW_, RealH_);
    const Size logical = LogicalClient(RealW_, RealH_, Scale_);
    Screen_ = Surface(logical.Width, logical.Height, kBlack);
    Screen_.TrackDamage = true;
    NothingDrawn_ = true;
    RebuildCursors();
    NeedPresent_ = true;
}

void SdlPlatform::ShowMainWindow() {
    if (!Window_) return;
    SDL_ShowWindow(Window_);
    // The frame, not the client area, goes where the game asked.
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(Window_, &top, &left, &bottom, &right) == 0 && (top || left))
        SDL_SetWindowPosition(Window_, FrameX_ + left, FrameY_ + top);
    SDL_StartTextInput();
    PaintPending_ = true;
    NeedPresent_ = true;
}

void SdlPlatform::DestroyWindow() {
    if (Window_) SDL_DestroyWindow(Window_);
    Ahead_.reset();
    Window_ = nullptr;
    Display_ = DisplayWait{};
    WindowId_ = 0;
    ShownSurface_ = nullptr;
    ShownW_ = ShownH_ = 0;
    Queue_.clear();
    Timers_.Clear();
    PaintPending_ = false;
}

void SdlPlatform::Present() {
    if (!Window_) return;
    // Until the game first draws, its frame is the black the display shows
    // by itself: no frame is sent (nor the window's surface made) for it.
    if (!Screen_.Damage.empty()) NothingDrawn_ = false;
    if (NothingDrawn_ && BlankShowsBlack_) return;
    // A window larger than the cap gets no surface of that size: it is
    // clamped first (a size change that has not been seen yet).
    int realW = 0, realH = 0;
    SDL_GetWindowSize(Window_, &realW, &realH);
    if (LimitWindowSize(realW, realH)) OnRealSizeChanged(realW, realH);
    // A new window surface (after a resize, say) holds nothing yet.
    SDL_Surface* target = SDL_GetWindowSurface(Window_);
    if (!target) return;
    if (target != ShownSurface_ || target->w != ShownW_ || target->h != ShownH_) NeedPresent_ = true;
    if (!NeedPresent_ && Screen_.Damage.empty()) return;
    const bool whole = NeedPresent_;
    NeedPresent_ = false;
    ShowFrame(Window_, Screen_, Scale_, whole ? nullptr : &Screen_.Damage);
    Screen_.Damage.clear();
    ShownSurface_ = target;
    ShownW_ = target->w;
    ShownH_ = target->h;
}

Size SdlPlatform::ClientSize() const { return Size{Screen_.Width, Screen_.Height}; }

Size SdlPlatform::ScreenSize() const {
    SDL_DisplayMode mode{};
    if (!VideoReady_ || SDL_GetDesktopDisplayMode(0, &mode) != 0) return Size{640, 480};
    return Size{mode.w / DesktopScale_, mode.h / DesktopScale_};
}

bool SdlPlatform::IsMinimised() const {
    return Window_ && (SDL_GetWindowFlags(Window_) & SDL_WINDOW_MINIMIZED) != 0;
}

void SdlPlatform::Invalidate(bool /*erase*/) {
    if (Window_) PaintPending_ = true;
}

void SdlPlatform::ResizeScreen(int w, int h) {
    if (w == Screen_.Width && h == Screen_.Height) return;
    // Keep what was drawn at the top left; new pixels are black.
    Surface next(w, h, kBlack);
    const int cw = std::min(w, Screen_.Width), ch = std::min(h, Screen_.Height);
    for (int y = 0; y < ch; ++y) std::memcpy(next.Row(y), Screen_.Row(y), static_cast<size_t>(cw) * 4);
    Screen_.Width = w;
    Screen_.Height = h;
    Screen_.Pixels.swap(next.Pixels);
    if (!Screen_.Damage.empty()) NothingDrawn_ = false;
    Screen_.Damage.clear();
    NeedPresent_ = true;
}

bool SdlPlatform::LimitWindowSize(int& realW, int& realH) {
    const Size capped = CapRealClient(realW, realH);
    if (capped.Width == realW && capped.Height == realH) return false;
    // Too large for a frame buffer: the window is given the largest size it
    // may have, before anything is drawn at the size it was given.
    SDL_SetWindowSize(Window_, capped.Width, capped.Height);
    SDL_GetWindowSize(Window_, &realW, &realH);
    const Size now = CapRealClient(realW, realH);
    realW = now.Width;
    realH = now.Height;
    return true;
}

void SdlPlatform::OnRealSizeChanged(int realW, int realH) {
    LimitWindowSize(realW, realH);
    if (realW == RealW_ && realH == RealH_) return;
    RealW_ = realW;
    RealH_ = realH;
    const int scale = DisplayScaleFor(realW, realH);
    const bool rescaled = scale != Scale_;
    Scale_ = scale;
    const Size logical = LogicalClient(realW, realH, scale);
    ResizeScreen(logical.Width, logical.Height);
    if (rescaled) RebuildCursors();
    NeedPresent_ = true;
    Event e;
    e.Type = EventType::Size;
    e.Width = logical.Width;
    e.Height = logical.Height;
    Queue(e);
}

// --- Events -------------------------------------------------------------------

namespace {

// The game's name of a key, or Key::NotAKey for a key it has no use for.
Key GameKeyOf(SDL_Keycode sym, uint16_t mod) {
    if (sym >= SDLK_0 && sym <= SDLK_9) return DigitKey(sym - SDLK_0);
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) return DigitKey(sym - SDLK_KP_1 + 1);
    if (sym == SDLK_KP_0) return DigitKey(0);
    if (sym >= SDLK_a && sym <= SDLK_z) return LetterKey(static_cast<char>('A' + (sym - SDLK_a)));
    switch (sym) {
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_TAB: return Key::Tab;
        case SDLK_RETURN:
        case SDLK_RETURN2:
        case SDLK_KP_ENTER: return Key::Return;
        case SDLK_SPACE: return Key::Space;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_QUESTION: return Key::Question;
        // The layouts that type "?" with Shift and "/".
        case SDLK_SLASH: return (mod & KMOD_SHIFT) ? Key::Question : Key::NotAKey;
        default: return Key::NotAKey;
    }
}

}  // namespace

void SdlPlatform::Queue(const Event& e) {
    // A burst of moves or sizes is one event, like a window system's.
    if (!Queue_.empty() && (e.Type == EventType::MouseMove || e.Type == EventType::Size)) {
        Event& last = Queue_.back();
        if (last.Type == e.Type) {
            last = e;
            return;
        }
    }
    if (e.Type == EventType::Close) {
        for (const Event& q : Queue_)
            if (q.Type == EventType::Close) return;
    }
    Queue_.push_back(e);
}

void SdlPlatform::Translate(const SDL_Event& e) {
    if (!Window_) return;
    Event out;
    auto mouseAt = [&](int x, int y) {
        const ClientPoint p = RealToLogical({x, y}, Scale_);
        out.X = p.X;
        out.Y = p.Y;
    };
    switch (e.type) {
        case SDL_MOUSEMOTION:
            // A finger's own events stand for a touch; the mouse that the
            // system makes of it would click before a long press is known.
            if (e.motion.windowID != WindowId_ || e.motion.which == SDL_TOUCH_MOUSEID) return;
            out.Type = EventType::MouseMove;
            mouseAt(e.motion.x, e.motion.y);
            Queue(out);
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.windowID != WindowId_ || e.button.which == SDL_TOUCH_MOUSEID) return;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            if (e.button.button == SDL_BUTTON_LEFT) out.Type = down ? EventType::LeftDown : EventType::LeftUp;
            else if (e.button.button == SDL_BUTTON_RIGHT) out.Type = down ? EventType::RightDown : EventType::RightUp;
            else return;
            mouseAt(e.button.x, e.button.y);
            Queue(out);
            return;
        }
        case SDL_TEXTINPUT: {
            if (e.text.windowID != WindowId_) return;
            for (unsigned char c : Utf8ToCp1252(e.text.text)) {
                out.Type = EventType::Char;
                out.Code = c;
                Queue(out);
            }
            return;
        }
        case SDL_KEYDOWN: {
            if (e.key.windowID != WindowId_) return;
            // The key itself, once per press.
            if (!e.key.repeat) {
                const Key key = GameKeyOf(e.key.keysym.sym, e.key.keysym.mod);
                if (key != Key::NotAKey) {
                    Event k;
                    k.Type = EventType::KeyDown;
                    k.Pressed = key;
                    k.Shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
                    Queue(k);
                }
            }
            // The keys whose characters are control codes; text input brings the rest.
            unsigned code = 0;
            switch (e.key.keysym.sym) {
                case SDLK_RETURN:
                case SDLK_KP_ENTER: code = 13; break;
                case SDLK_BACKSPACE: code = 8; break;
                case SDLK_ESCAPE: code = 27; break;
                case SDLK_TAB: code = 9; break;
                default: return;
            }
            out.Type = EventType::Char;
            out.Code = code;
            Queue(out);
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP: {
            if (e.tfinger.windowID != WindowId_) return;
            const bool down = e.type == SDL_FINGERDOWN;
            // One finger at a time: the first one down is followed until it lifts.
            if (down) {
                // A second finger while the first is down is not followed; a
                // first finger whose lifting never came (it fell in a
                // dialog's time) gives way to the next touch.
                if (Finger_ && SDL_GetNumTouchFingers(e.tfinger.touchId) > 1) return;
                Finger_ = e.tfinger.fingerId;
            } else {
                if (!Finger_ || *Finger_ != e.tfinger.fingerId) return;
                Finger_.reset();
            }
            out.Type = down ? EventType::TouchDown : EventType::TouchUp;
            // A finger's place is a fraction of the window's size.
            int w = 0, h = 0;
            SDL_GetWindowSize(Window_, &w, &h);
            const auto toReal = [](float f, int size) {
                const int v = static_cast<int>(f * static_cast<float>(size));
                return std::clamp(v, 0, std::max(size - 1, 0));
            };
            mouseAt(toReal(e.tfinger.x, w), toReal(e.tfinger.y, h));
            Queue(out);
            return;
        }
        case SDL_WINDOWEVENT:
            if (e.window.windowID != WindowId_) return;
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED: {
                    int w = 0, h = 0;
                    SDL_GetWindowSize(Window_, &w, &h);
                    OnRealSizeChanged(w, h);
                    return;
                }
                case SDL_WINDOWEVENT_EXPOSED:
                    PaintPending_ = true;
                    NeedPresent_ = true;
                    return;
                case SDL_WINDOWEVENT_CLOSE:
                    out.Type = EventType::Close;
                    Queue(out);
                    return;
                default: return;
            }
        case SDL_QUIT:
            out.Type = EventType::Close;
            Queue(out);
            return;
        default: return;
    }
}

void SdlPlatform::QueueDueTimers() {
    if (Timers_.Empty()) return;
    Timers_.QueueDue(NowMs(), Queue_);
}

void SdlPlatform::PumpSystemEvents() {
    if (!VideoReady_) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) Translate(e);
    QueueDueTimers();
}

void SdlPlatform::SleepForEvents(int timeoutMs) {
    if (timeoutMs == 0) return;
    if (Window_) {
        // Blocks on the display connection: wakes for an event or the timeout.
        SDL_WaitEventTimeout(nullptr, timeoutMs);
    } else {
        SDL_Delay(timeoutMs < 0 ? 10u : static_cast<uint32_t>(std::min(timeoutMs, 10)));
    }
}

bool SdlPlatform::WaitEvent(Event& out) {
    Present();  // the end of the previous handler
    TellIfNoFonts();
    for (;;) {
        if (!Window_) return false;
        PumpSystemEvents();
        if (!Queue_.empty()) {
            out = Queue_.front();
            Queue_.pop_front();
            if (out.Type == EventType::Timer) Timers_.Delivered(out, NowMs());
            return true;
        }
        if (PaintPending_) {
            PaintPending_ = false;
            out = Event{};
            out.Type = EventType::Paint;
            return true;
        }
        Present();
        SleepAudioWhenIdle();
        const int timeout = Timers_.WaitLimit(NowMs(), MsUntilAudioSleeps());
        if (timeout == 0) continue;
        SleepForEvents(timeout);
    }
}

void SdlPlatform::FlushInput() {
    // What the system holds is taken in first, as a wait would, so that the
    // characters typed and a finger's lifting are kept in their order.
    PumpSystemEvents();
    std::erase_if(Queue_, [](const Event& e) { return IsPlayInput(e.Type); });
}

void SdlPlatform::DropPendingSystemInput() {
    if (!VideoReady_) return;
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_MOUSEMOTION, SDL_MOUSEWHEEL);
    SDL_FlushEvents(SDL_KEYDOWN, SDL_TEXTINPUT);
}

// --- Timers -------------------------------------------------------------------

void SdlPlatform::SetTimer(int id, uint32_t periodMs) {
    // A tick already queued stays queued, as with a window system's timer.
    Timers_.Set(id, periodMs, NowMs());
}

void SdlPlatform::KillTimer(int id) {
    Timers_.Kill(id, Queue_);
}

// --- Clocks and waits -----------------------------------------------------------

uint64_t SdlPlatform::NowMs() const {
    const uint64_t d = SDL_GetPerformanceCounter() - CounterBase_;
    return d / CounterFreq_ * 1000 + (d % CounterFreq_) * 1000 / CounterFreq_;
}

uint64_t SdlPlatform::CounterForMs(uint64_t ms) const {
    // The first counter reading at which NowMs() reaches ms.
    const uint64_t whole = ms / 1000, part = ms % 1000;
    return CounterBase_ + whole * CounterFreq_ + (part * CounterFreq_ + 999) / 1000;
}

uint32_t SdlPlatform::TickCount() const { return static_cast<uint32_t>(NowMs()); }
uint32_t SdlPlatform::MediaTime() const { return static_cast<uint32_t>(NowMs()); }

void SdlPlatform::WaitUntilTick(uint32_t deadline) { WaitUntilMs(deadline); }
void SdlPlatform::WaitUntilMedia(uint32_t deadline) { WaitUntilMs(deadline); }

void SdlPlatform::WaitUntilMs(uint32_t deadline) {
    const uint64_t nowMs = NowMs();
    const int32_t ahead = static_cast<int32_t>(deadline - static_cast<uint32_t>(nowMs));
    if (ahead <= 0) return;
    Present();
    const uint64_t target = CounterForMs(nowMs + static_cast<uint64_t>(ahead));
    const uint64_t perUs = std::max<uint64_t>(CounterFreq_ / 1000000, 1);
    for (;;) {
        const uint64_t now = SDL_GetPerformanceCounter();
        if (now >= target) return;
        const uint64_t leftUs = (target - now) / perUs;
        // A long wait lets a quiet sound device sleep, as the event loop
        // does. Closing it takes SDL up to a buffer's time, so only while
        // enough of the wait is left to take that; the frame-paced waits of
        // an animation never close it.
        uint64_t untilAudioSleepsUs = UINT64_MAX;
        if (leftUs > kAudioSleepRoomUs) {
            const bool awake = AudioAwake_;
            SleepAudioWhenIdle();
            if (awake && !AudioAwake_) continue;  // the closing took time: look at the clock again
            const int ms = MsUntilAudioSleeps();
            if (ms > 0 && static_cast<uint64_t>(ms) * 1000 + kAudioSleepRoomUs < leftUs)
                untilAudioSleepsUs = static_cast<uint64_t>(ms) * 1000;
        }
        // The kernel lets a poll's timeout run late by up to 0.1% of its
        // length: a long sleep on the display stops twice that earlier.
        const uint64_t margin = Display_.Usable() ? kFineMarginUs + leftUs / 500 : kCoarseMarginUs;
        if (leftUs > margin + 500) {
            // Sleep on the display connection so the window stays alive: what
            // arrives is queued, nothing is handled.
            const uint64_t sleepUs = std::min(leftUs - margin, untilAudioSleepsUs);
            bool arrived = true;
            if (Display_.Usable()) arrived = SleepOnDisplay(Display_, sleepUs * 1000);
            else SleepForEvents(std::max(1, static_cast<int>(sleepUs / 1000)));
            if (arrived) {
                PumpSystemEvents();
                if (NeedPresent_) Present();
            }
        } else if (leftUs > kSpinMarginUs) {
            std::this_thread::sleep_for(std::chrono::microseconds(leftUs - kSpinMarginUs));
        } else {
            std::this_thread::yield();
        }
    }
}

// --- Cursors ---------------------------------------------------------------------

SDL_Cursor* SdlPlatform::MakeSdlCursor(const CursorEntry& c) const {
    SDL_Surface* s = ToSdlSurface(c.Image, Scale_);
    if (!s) return nullptr;
    SDL_Cursor* cursor = SDL_CreateColorCursor(s, c.HotX * Scale_, c.HotY * Scale_);
    SDL_FreeSurface(s);
    return cursor;
}

SDL_Cursor* SdlPlatform::ArrowCursor() {
    if (!ArrowCursor_ && VideoReady_) ArrowCursor_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    return ArrowCursor_;
}

void SdlPlatform::RebuildCursors() {
    for (auto& c : Cursors_) {
        if (!c.Used || !c.Cursor) continue;  // one not made yet is made at its scale when set
        SDL_Cursor* next = MakeSdlCursor(c);
        if (&c - Cursors_.data() == CurrentCursor_) SDL_SetCursor(next ? next : ArrowCursor());
        if (c.Cursor) SDL_FreeCursor(c.Cursor);
        c.Cursor = next;
    }
}

CursorHandle SdlPlatform::CreateCursor(const Surface& image, int hotX, int hotY) {
    if (!VideoReady_ || image.Empty()) return -1;
    CursorEntry entry;
    entry.Used = true;
    entry.Image = image;
    entry.HotX = hotX;
    entry.HotY = hotY;
    // Made when first set: the game makes its cursors as it starts, and each
    // takes a round of requests to the display, on the way to the first frame.
    for (size_t i = 0; i < Cursors_.size(); ++i) {
        if (!Cursors_[i].Used) {
            Cursors_[i] = std::move(entry);
            return static_cast<CursorHandle>(i);
        }
    }
    Cursors_.push_back(std::move(entry));
    return static_cast<CursorHandle>(Cursors_.size() - 1);
}

void SdlPlatform::SetCursor(CursorHandle cursor) {
    if (cursor < 0 || cursor >= static_cast<int>(Cursors_.size()) || !Cursors_[cursor].Used) return;
    CursorEntry& c = Cursors_[cursor];
    CurrentCursor_ = cursor;
    if (!c.Tried) {
        c.Tried = true;
        c.Cursor = MakeSdlCursor(c);
    }
    if (c.Cursor) SDL_SetCursor(c.Cursor);
    else if (SDL_Cursor* arrow = ArrowCursor()) SDL_SetCursor(arrow);  // it could not be made
}

void SdlPlatform::SetArrowCursor() {
    CurrentCursor_ = -1;
    if (SDL_Cursor* arrow = ArrowCursor()) SDL_SetCursor(arrow);
}

void SdlPlatform::DestroyCursor(CursorHandle cursor) {
    if (cursor < 0 || cursor >= static_cast<int>(Cursors_.size()) || !Cursors_[cursor].Used) return;
    CursorEntry& c = Cursors_[cursor];
    if (CurrentCursor_ == cursor) SetArrowCursor();
    if (c.Cursor) SDL_FreeCursor(c.Cursor);
    c = CursorEntry{};
}

// --- Dialogs, random numbers, calendar --------------------------------------

int SdlPlatform::RunDialog(const DialogTemplate& dialog, uint8_t* transfer, size_t transferSize) {
    ProbeDialogFont();
    TellIfNoFonts();
    PumpSystemEvents();
    Present();
    const int result = RunSdlDialog(*this, dialog, transfer, transferSize);
    NeedPresent_ = true;
    return result;
}

int SdlPlatform::Rand() { return std::rand(); }
void SdlPlatform::Srand(unsigned seed) { std::srand(seed); }
int64_t SdlPlatform::CalendarTimeSeconds() const { return static_cast<int64_t>(std::time(nullptr)); }

}  // namespace pondlet
