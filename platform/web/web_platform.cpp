#include "platform/web/web_platform.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "board/board_places.h"
#include "platform/bounded_file.h"
#include "shell/display_scale.h"
#include "platform/text_encoding.h"
#include "sound/wav_format.h"
#include "platform/web/desktop_random.h"
#include "platform/web/web_page.h"

namespace pondlet {

namespace {

DesktopRandom Random;

// The page's fonts and sounds are kept in slots, a handle being a slot's
// index; a freed slot is taken again first.
template <typename Entry>
int PutInFreeSlot(std::vector<Entry>& slots, const Entry& entry) {
    for (size_t i = 0; i < slots.size(); ++i) {
        if (!slots[i].Used) {
            slots[i] = entry;
            return static_cast<int>(i);
        }
    }
    slots.push_back(entry);
    return static_cast<int>(slots.size() - 1);
}

// The slot a handle names, when it is in use.
template <typename Entry>
Entry* UsedSlot(std::vector<Entry>& slots, int handle) {
    if (handle < 0 || handle >= static_cast<int>(slots.size()) || !slots[handle].Used) return nullptr;
    return &slots[handle];
}

// Event types the page sends (pondlet_web.js).
enum PageEventType {
    kPageMove = 1,
    kPageDown = 2,
    kPageUp = 3,
    kPageKey = 4,
    kPageResize = 5,
    kPageVisible = 6,
    kPageTouchDown = 8,  // Code: the finger's pointer id; Key: the fingers down
    kPageTouchUp = 9,
};

}  // namespace

WebPlatform::WebPlatform() {
    Random.Seed(1);
    pondlet_page_start();
}

WebPlatform::~WebPlatform() = default;

double WebPlatform::NowMs() const { return pondlet_page_now(); }

void WebPlatform::CreateMainWindow(std::string_view title, int, int, int clientWidth, int clientHeight,
                                   const Surface& icon) {
    WindowOpen_ = true;
    Screen_.TrackDamage = true;
    const std::string t(title);
    pondlet_page_open(t.c_str(), clientWidth, clientHeight);
    Icon_ = icon;
    if (!icon.Empty()) pondlet_page_icon(icon.Pixels.data(), icon.Width, icon.Height);
    // The window is the page: its client area is the page's, like a
    // maximised window on the desktop.
    ApplyPageSize(pondlet_page_width(), pondlet_page_height(), true);
}

void WebPlatform::ApplyPageSize(int realWidth, int realHeight, bool always) {
    const int scale = DisplayScaleFor(realWidth, realHeight);
    Size logical = LogicalClient(realWidth, realHeight, scale);
    // A page smaller than the board shows the whole board, shrunk.
    logical.Width = std::max(logical.Width, kBoardWidth);
    logical.Height = std::max(logical.Height, kBoardHeight);
    pondlet_page_layout(logical.Width, logical.Height, scale);
    WholeFrame_ = true;
    if (!always && logical.Width == Screen_.Width && logical.Height == Screen_.Height) return;
    Screen_.Resize(logical.Width, logical.Height);
    Event size;
    size.Type = EventType::Size;
    size.Width = logical.Width;
    size.Height = logical.Height;
    Queue_.push_back(size);
    PaintPending_ = true;
}

void WebPlatform::ShowMainWindow() { Present(); }

void WebPlatform::DestroyWindow() {
    WindowOpen_ = false;
    Queue_.clear();
    Timers_.Clear();
    PaintPending_ = false;
    pondlet_sound_stop();
    pondlet_page_close();
}

void WebPlatform::Present() {
    if (!WindowOpen_) return;
    if (WholeFrame_) {
        WholeFrame_ = false;
        Screen_.Damage.clear();
        pondlet_page_present(Screen_.Pixels.data(), Screen_.Width, Screen_.Height, 0, 0, Screen_.Width,
                             Screen_.Height);
        return;
    }
    for (const DirtyRect& r : Screen_.Damage)
        pondlet_page_present(Screen_.Pixels.data(), Screen_.Width, Screen_.Height, r.X, r.Y, r.W, r.H);
    Screen_.Damage.clear();
}

Size WebPlatform::ScreenSize() const {
    return Size{pondlet_page_width(), pondlet_page_height()};
}

bool WebPlatform::IsMinimised() const { return pondlet_page_hidden() != 0; }

int WebPlatform::Scale() const { return std::max(1, pondlet_page_scale()); }

void WebPlatform::Invalidate(bool) { PaintPending_ = true; }

// --- Events ----------------------------------------------------------------------

bool WebPlatform::NextPageEvent(PageEvent& out) {
    int32_t v[7] = {};
    if (!pondlet_page_next_event(v)) return false;
    out = PageEvent{v[0], v[1], v[2], v[3], v[4], v[5], v[6]};
    return true;
}

namespace {

// The game's key for a key event of the page (Key::NotAKey: none it plays with).
Key GameKeyOf(int pageKey, int code) {
    switch (pageKey) {
        case kPageKeyEnter: return Key::Return;
        case kPageKeyEscape: return Key::Escape;
        case kPageKeyTab: return Key::Tab;
        case kPageKeySpace: return Key::Space;
        case kPageKeyUp: return Key::Up;
        case kPageKeyDown: return Key::Down;
        case kPageKeyLeft: return Key::Left;
        case kPageKeyRight: return Key::Right;
        default: break;
    }
    if (code >= '0' && code <= '9') return DigitKey(code - '0');
    if (code >= 'a' && code <= 'z') return LetterKey(static_cast<char>(code - 'a' + 'A'));
    if (code >= 'A' && code <= 'Z') return LetterKey(static_cast<char>(code));
    if (code == '?') return Key::Question;
    return Key::NotAKey;
}

}  // namespace

void WebPlatform::Translate(const PageEvent& p) {
    Event e;
    e.X = p.X;
    e.Y = p.Y;
    switch (p.Type) {
        case kPageMove: e.Type = EventType::MouseMove; break;
        case kPageDown: e.Type = p.Code == 2 ? EventType::RightDown : EventType::LeftDown; break;
        case kPageUp: e.Type = p.Code == 2 ? EventType::RightUp : EventType::LeftUp; break;
        case kPageTouchDown:
            // One finger at a time: the first one down is followed until it
            // lifts. A first finger whose lifting never came (it fell in a
            // dialog's time) gives way when the new one is the only one down.
            if (Finger_ != 0 && p.Key > 1) return;
            Finger_ = p.Code;
            e.Type = EventType::TouchDown;
            break;
        case kPageTouchUp:
            if (Finger_ != p.Code) return;
            Finger_ = 0;
            e.Type = EventType::TouchUp;
            break;
        case kPageKey: {
            // The key itself, once per press, before what it types.
            if (!(p.Mods & kPageModRepeat) && !(p.Mods & (kPageModCtrl | kPageModAlt))) {
                const Key key = GameKeyOf(p.Key, p.Code);
                if (key != Key::NotAKey) {
                    Event k;
                    k.Type = EventType::KeyDown;
                    k.Pressed = key;
                    k.Shift = (p.Mods & kPageModShift) != 0;
                    Queue_.push_back(k);
                }
            }
            // The game's typed characters are bytes of Windows-1252.
            unsigned code = 0;
            if (p.Key == kPageKeyEnter) code = 13;
            else if (p.Key == kPageKeyEscape) code = 27;
            else if (p.Key == kPageKeyBackspace) code = 8;
            else if (p.Key == kPageKeyTab) code = 9;
            else if (p.Key == kPageKeySpace) code = ' ';
            else if (p.Code > 0 && !(p.Mods & (kPageModCtrl | kPageModAlt))) {
                const std::string bytes = Utf8ToCp1252(Utf8Of(static_cast<char32_t>(p.Code)));
                if (bytes.size() == 1) code = static_cast<uint8_t>(bytes[0]);
            }
            if (code == 0) return;
            e.Type = EventType::Char;
            e.Code = code;
            break;
        }
        case kPageResize:
            ApplyPageSize(p.X, p.Y, false);
            return;
        case kPageVisible:
            e.Type = EventType::Activate;
            break;
        default: return;
    }
    Queue_.push_back(e);
}

void WebPlatform::QueueDueTimers() { Timers_.QueueDue(NowMs(), Queue_); }

void WebPlatform::PumpPageEvents() {
    PageEvent p;
    while (NextPageEvent(p)) {
        // Input meant for a dialog's layer that is gone is dropped.
        if (p.Target != 0) continue;
        Translate(p);
    }
    QueueDueTimers();
}

void WebPlatform::Sleep(int ms, bool wakeOnInput) { pondlet_page_sleep(ms, wakeOnInput ? 1 : 0); }

bool WebPlatform::WaitEvent(Event& out) {
    Present();  // the end of the previous handler
    for (;;) {
        if (!WindowOpen_) return false;
        PumpPageEvents();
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
        // Sleep until input or the next timer: nothing runs while idle.
        const int timeout = Timers_.WaitLimit(NowMs(), -1);
        if (timeout == 0) continue;
        // The page's log says when the game waits for the person (a test
        // acts then; a click made while the game is busy would be dropped).
        pondlet_page_idle(1);
        Sleep(timeout, true);
        pondlet_page_idle(0);
    }
}

void WebPlatform::FlushInput() {
    // What the page holds comes into the queue first: a key's typed
    // character stays while its press goes.
    PumpPageEvents();
    std::erase_if(Queue_, [](const Event& e) { return IsPlayInput(e.Type); });
}

// --- Timers and clocks -------------------------------------------------------------

void WebPlatform::SetTimer(int id, uint32_t periodMs) {
    Timers_.Set(id, periodMs, NowMs());
}

void WebPlatform::KillTimer(int id) {
    Timers_.Kill(id, Queue_);
}

uint32_t WebPlatform::TickCount() const { return static_cast<uint32_t>(static_cast<uint64_t>(NowMs())); }
uint32_t WebPlatform::MediaTime() const { return TickCount(); }

void WebPlatform::WaitUntil(uint32_t deadline) {
    int32_t ahead = static_cast<int32_t>(deadline - TickCount());
    if (ahead <= 0) return;
    Present();
    // The browser's timers fire late by a millisecond or more: sleep to just
    // before the deadline, then give the page its turn until it is reached.
    while ((ahead = static_cast<int32_t>(deadline - TickCount())) > 0) {
        Sleep(ahead > 2 ? ahead - 1 : 0, false);
        PumpPageEvents();
    }
}

// --- Cursors -------------------------------------------------------------------------

CursorHandle WebPlatform::CreateCursor(const Surface& image, int hotX, int hotY) {
    if (image.Empty()) return -1;
    const int id = pondlet_cursor_make(image.Pixels.data(), image.Width, image.Height, hotX, hotY);
    if (id < 0) return -1;
    if (static_cast<size_t>(id) >= Cursors_.size()) Cursors_.resize(id + 1);
    Cursors_[id] = true;
    return id;
}

void WebPlatform::SetCursor(CursorHandle cursor) {
    if (cursor < 0 || cursor >= static_cast<int>(Cursors_.size()) || !Cursors_[cursor]) {
        SetArrowCursor();
        return;
    }
    pondlet_cursor_set(cursor);
}

void WebPlatform::SetArrowCursor() { pondlet_cursor_set(-1); }

void WebPlatform::DestroyCursor(CursorHandle cursor) {
    if (cursor < 0 || cursor >= static_cast<int>(Cursors_.size()) || !Cursors_[cursor]) return;
    Cursors_[cursor] = false;
    pondlet_cursor_free(cursor);
}

// --- Fonts and text ----------------------------------------------------------------------
// The page draws text with the game's own font files, loaded by the page
// before the game starts (@font-face), at the size whose line height is the
// cell height asked for, as the desktop does.

FontHandle WebPlatform::CreateFont(const FontRequest& request) {
    const bool bold = request.Weight >= 600;
    const bool script = request.Family == FontFamily::Script || request.Face == "Script";
    int family = kPageFontSerif;
    if (script) family = kPageFontScript;
    else if (request.Face == "Liberation Sans") family = kPageFontSans;
    const int id = pondlet_font_open(family, bold ? 1 : 0, request.CellHeight);
    FontEntry entry{true, id};
    return static_cast<FontHandle>(PutInFreeSlot(Fonts_, entry));
}

void WebPlatform::DestroyFont(FontHandle font) {
    if (FontEntry* f = UsedSlot(Fonts_, font)) *f = FontEntry{};
}

Size WebPlatform::MeasureText(FontHandle font, std::string_view text) {
    const FontEntry* f = UsedSlot(Fonts_, font);
    const int id = f ? f->PageId : -1;
    if (id < 0) return Size{};
    const std::string t(text);
    int32_t wh[2] = {};
    pondlet_font_measure(id, t.c_str(), wh);
    return Size{wh[0], wh[1]};
}

void WebPlatform::DrawText(Surface& target, FontHandle font, int x, int y, std::string_view text,
                           Color color) {
    if (text.empty() || target.Empty()) return;
    const FontEntry* f = UsedSlot(Fonts_, font);
    const int id = f ? f->PageId : -1;
    if (id < 0) return;
    const std::string t(text);
    int32_t box[3] = {};  // left of x, width, height of the drawn box
    pondlet_font_draw(id, t.c_str(), color, target.Pixels.data(), target.Width, target.Height, x, y, box);
    target.MarkDirty(x + box[0], y, box[1], box[2]);
}

// --- Sounds ------------------------------------------------------------------------------
// One sound at a time through Web Audio. The page makes its audio context at
// the first key or click (the browser allows sound from then on); the
// set-up dialog takes one before Purla first speaks.

SoundHandle WebPlatform::PrepareSound(std::string_view name, const uint8_t* image, size_t size) {
    const std::optional<WavInfo> info = image ? ParseWav(image, size) : std::nullopt;
    if (!info) return -1;
    const std::string n(name);
    const int id = pondlet_sound_add(n.c_str(), image + info->DataOffset, info->DataBytes, info->Channels,
                                     info->BitsPerSample, info->SampleRate);
    SoundEntry entry{true, id, info->DurationMs};
    return static_cast<SoundHandle>(PutInFreeSlot(Sounds_, entry));
}

void WebPlatform::ReleaseSound(SoundHandle sound) {
    SoundEntry* s = UsedSlot(Sounds_, sound);
    if (!s) return;
    pondlet_sound_free(s->PageId);
    *s = SoundEntry{};
}

void WebPlatform::PlaySound(SoundHandle sound, bool wait) {
    const SoundEntry* found = UsedSlot(Sounds_, sound);
    if (!found) {
        StopSound();
        return;
    }
    const SoundEntry& s = *found;
    const uint32_t start = MediaTime();
    pondlet_sound_play(s.PageId);
    if (wait) WaitUntil(start + s.DurationMs);
}

void WebPlatform::PlaySoundFile(std::string_view fileName) {
    // A bare name only: the sounds lie in the page's own folder.
    const std::string name(fileName);
    if (name.empty() || name.find('/') != std::string::npos) return;
    auto it = SoundFiles_.find(name);
    if (it == SoundFiles_.end()) {
        const BoundedFile file = ReadBoundedFile(name, 16u << 20);
        SoundHandle h = -1;
        if (file.Ok())
            h = PrepareSound(name, reinterpret_cast<const uint8_t*>(file.Bytes.data()), file.Bytes.size());
        it = SoundFiles_.emplace(name, h).first;
    }
    PlaySound(it->second, false);
}

void WebPlatform::StopSound() { pondlet_sound_stop(); }

// --- Help ------------------------------------------------------------------------------------

void WebPlatform::ShowHelp(HelpCommand command, std::string_view keyword) {
    if (command == HelpCommand::Quit) return;  // the tab is the reader's to close
    std::string anchor;
    if (command == HelpCommand::Keyword) {
        for (char c : keyword) {
            const bool plain = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
            if (c >= 'A' && c <= 'Z') anchor += static_cast<char>(c - 'A' + 'a');
            else anchor += plain ? c : '-';
        }
    }
    const std::string page = anchor.empty() ? "help/index.html" : "help/index.html#" + anchor;
    if (!pondlet_page_open_tab(page.c_str())) {
        MessageBox("The browser did not open the help pages in a new tab.\n\nThey are at " + page +
                       " beside the game's page.",
                   "Help", MessageBoxButtons::Ok);
    }
}

// --- Random numbers and calendar time ----------------------------------------------------------

int WebPlatform::Rand() { return Random.Next(); }
void WebPlatform::Srand(unsigned seed) { Random.Seed(seed); }
int64_t WebPlatform::CalendarTimeSeconds() const {
    // The page may name the time (a seeded game, for tests); else the clock's.
    const double named = pondlet_page_named_time();
    if (named >= 0) return static_cast<int64_t>(named);
    return static_cast<int64_t>(std::time(nullptr));
}

}  // namespace pondlet
