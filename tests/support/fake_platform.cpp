/*
 * Stands in for the real platform in memory, on a virtual clock that moves only when AdvanceTo is
 * called, directly or through the waits and the sounds played to their end. As time passes, timers
 * and scheduled events turn into queue entries, which WaitEvent hands out one at a time. What the
 * game asks for is recorded in log vectors and, when Journal is set, also as lines of text stamped
 * with the virtual time. Random calls are gathered into runs, and a run is written just before the
 * next line so that the journal keeps the order of events.
 */
#include "support/fake_platform.h"

#include "sound/wav_format.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace pondlet {

FakePlatform::FakePlatform() { Framebuffer.Resize(Client.Width, Client.Height); }

namespace {
const char* EventName(EventType t) {
    switch (t) {
        case EventType::MouseMove: return "move";
        case EventType::LeftDown: return "left down";
        case EventType::LeftUp: return "left up";
        case EventType::RightDown: return "right down";
        case EventType::RightUp: return "right up";
        case EventType::Char: return "char";
        case EventType::KeyDown: return "key down";
        case EventType::TouchDown: return "touch down";
        case EventType::TouchUp: return "touch up";
        case EventType::Timer: return "timer";
        case EventType::Size: return "size";
        case EventType::Paint: return "paint";
        case EventType::Close: return "close";
        case EventType::Activate: return "activate";
    }
    return "?";
}
// The wide signed parameter takes both unsigned 32-bit times and negative coordinates without
// changing their value.
std::string Num(int64_t v) { return std::to_string(v); }
}  // namespace

// Writes out the waiting random run first, since those calls came before this event. Journal is
// called here without a test, so callers check that it is set.
void FakePlatform::Note(const std::string& what) {
    FlushJournal();
    Journal(Num(Now) + " " + what);
}

void FakePlatform::JournalLine(const std::string& what) {
    if (Journal) Note(what);
}

// The line carries the time of the run's first number, not of the flush. Up to four numbers are
// spelled out, as in "120 rand x2: 5 9"; a longer run adds a hash over all its numbers, so a
// change in the fifth or a later one still shows. A run at the very end of a test needs a call of
// its own, as no later line brings it out.
void FakePlatform::FlushJournal() {
    if (!Journal || PendingRand.Count == 0) return;
    std::string line = Num(PendingRand.Time) + " rand x" + Num(PendingRand.Count) + ":" + PendingRand.First;
    if (PendingRand.Count > 4) {
        char hash[24];
        std::snprintf(hash, sizeof hash, " ... %016llx", static_cast<unsigned long long>(PendingRand.Hash));
        line += hash;
    }
    PendingRand = RandRun{};
    Journal(line);
}

// OnPresent gets the framebuffer after the count and the journal line are done, so a callback that
// reads Presents finds this frame already counted.
void FakePlatform::Present() {
    ++Presents;
    if (Journal) Note("present");
    if (OnPresent) OnPresent(Framebuffer);
}

void FakePlatform::PushClick(int x, int y) {
    Push({EventType::LeftDown, x, y});
    Push({EventType::LeftUp, x, y});
}

void FakePlatform::PushKey(Key key, bool shift) {
    Event e{EventType::KeyDown};
    e.Pressed = key;
    e.Shift = shift;
    Push(e);
}

void FakePlatform::PushRightClick(int x, int y) {
    Push({EventType::RightDown, x, y});
    Push({EventType::RightUp, x, y});
}

// The framebuffer changes at once, while the game learns of the new size only when it takes the
// Size event from the queue.
void FakePlatform::SetClientSize(int w, int h) {
    Client = {w, h};
    Framebuffer.Resize(w, h);
    Event e{EventType::Size};
    e.Width = w;
    e.Height = h;
    Push(e);
}

// Names come in playing order with repeats kept; stops and entries without a name are left out.
std::vector<std::string> FakePlatform::SoundNames() const {
    std::vector<std::string> out;
    for (const SoundLogEntry& s : Sounds)
        if (s.What != SoundLogEntry::Stop && !s.Name.empty()) out.push_back(s.Name);
    return out;
}

// Clears records only. The clock, the queue, running timers, fonts and prepared sounds stay, so a
// game can go on and its handles keep their meaning.
void FakePlatform::ClearLogs() {
    Sounds.clear();
    Boxes.clear();
    Timers.clear();
    Calls.clear();
    DialogsRun.clear();
    HelpCalls.clear();
    InvalidateErase.clear();
    Texts.clear();
    Waits.clear();
    Cursors.clear();
    CursorChanges = 0;
    FlushCount = 0;
    RandCalls = 0;
    Presents = 0;
}

void FakePlatform::CreateMainWindow(std::string_view title, int x, int y, int clientWidth,
                                    int clientHeight, const Surface&) {
    Title = std::string(title);
    WindowX = x;
    WindowY = y;
    Exists = true;
    // A test may ask for another client size before the window is made.
    if (Client.Width == 632 && Client.Height == 428) Client = {clientWidth, clientHeight};
    // A headless run keeps an empty surface, so no pixels are held for the window.
    if (Headless) Framebuffer = Surface();
    else Framebuffer.Resize(Client.Width, Client.Height);
    Calls.push_back("create window");
    if (Journal)
        Note("create window \"" + Title + "\" at " + Num(x) + "," + Num(y) + " client " + Num(Client.Width) + "x" +
             Num(Client.Height));
}

void FakePlatform::ShowMainWindow() {
    Shown = true;
    if (Journal) Note("show window");
    // Leaves a paint pending, so the first WaitEvent that finds the queue empty returns Paint.
    Invalidate(true);
}

void FakePlatform::DestroyWindow() {
    Exists = false;
    Calls.push_back("destroy window");
    if (Journal) Note("destroy window");
}

// Several calls before the next paint lead to a single Paint event, though each one is logged with
// its erase flag.
void FakePlatform::Invalidate(bool erase) {
    PaintPending = true;
    InvalidateErase.push_back(erase);
    if (Journal) Note(erase ? "invalidate erase" : "invalidate");
}

// Queued events go before a pending paint, so painting waits until the queue is empty. False means
// that the window is gone or that nothing is left to do. The clock never moves here: a test that
// wants more ticks has to advance the time itself.
bool FakePlatform::WaitEvent(Event& out) {
    if (!Exists) return false;
    if (!Queue.empty()) {
        out = Queue.front();
        Queue.pop_front();
        // The tick is now taken, so the timer's next expiry may queue another.
        if (out.Type == EventType::Timer) TickPending[out.Id] = false;
        if (Journal)
            Note(std::string("event ") + EventName(out.Type) + " " + Num(out.X) + "," + Num(out.Y) + " id " +
                 Num(out.Id) + " code " + Num(out.Code) + " size " + Num(out.Width) + "x" + Num(out.Height) +
                 (out.Type == EventType::KeyDown
                      ? " key " + Num(static_cast<int>(out.Pressed)) + (out.Shift ? " shift" : "")
                      : std::string()));
        return true;
    }
    if (PaintPending) {
        PaintPending = false;
        out = Event{EventType::Paint};
        if (Journal) Note("event paint");
        return true;
    }
    return false;
}

void FakePlatform::FlushInput() {
    ++FlushCount;
    // The line keeps the wording it had when only the mouse was dropped: the
    // golden traces hash it.
    if (Journal) Note("flush mouse input");
    // Events that IsPlayInput does not pick stay in the queue in their order, and a pending paint
    // is not touched.
    Queue.erase(std::remove_if(Queue.begin(), Queue.end(),
                               [](const Event& e) { return IsPlayInput(e.Type); }),
                Queue.end());
}

// Setting an id that already runs replaces its period and counts afresh from now: at time 1000
// with a period of 55 the first tick falls due at 1055. A tick already queued for that id stays
// queued.
void FakePlatform::SetTimer(int id, uint32_t periodMs) {
    ActiveTimers[id] = periodMs;
    TimerDue[id] = Now + periodMs;
    Timers.push_back({Now, true, id, periodMs});
    Calls.push_back("set timer " + std::to_string(id));
    if (Journal) Note("set timer " + Num(id) + " every " + Num(periodMs));
}

void FakePlatform::KillTimer(int id) {
    // A killed timer's pending tick goes with it, so no tick arrives after the kill.
    ActiveTimers.erase(id);
    TimerDue.erase(id);
    // Needed along with the removal from the queue: if the flag stayed set, QueueTick would refuse
    // every tick after the timer is set again.
    TickPending[id] = false;
    Queue.erase(std::remove_if(Queue.begin(), Queue.end(),
                               [id](const Event& e) { return e.Type == EventType::Timer && e.Id == id; }),
                Queue.end());
    Timers.push_back({Now, false, id, 0});
    Calls.push_back("kill timer " + std::to_string(id));
    if (Journal) Note("kill timer " + Num(id));
}

// At most one tick of each timer waits in the queue, as with Windows timer messages, so a long
// wait does not pile up ticks.
void FakePlatform::QueueTick(int id) {
    if (TickPending[id]) return;
    TickPending[id] = true;
    Event e{EventType::Timer};
    e.Id = id;
    Queue.push_back(e);
}

// With a timer of period 100 set at 0 and an event scheduled for 150, advancing from 0 to 250
// stops at 100, 150, 200 and 250. The queue gets the tick and then the event; the expiry at 200
// adds nothing while the first tick is still waiting, and the next is due at 300.
void FakePlatform::AdvanceTo(uint32_t newNow) {
    // Step through every timer expiry and scheduled event on the way, in time order.
    while (true) {
        uint32_t next = newNow;
        for (const auto& [id, due] : TimerDue) next = std::min(next, due);
        if (!Scheduled.empty()) next = std::min(next, Scheduled.begin()->first);
        // An entry from before Now would turn the clock back. The step then goes straight to the
        // target, where overdue entries are picked up as well.
        if (next > newNow || next < Now) next = newNow;
        Now = next;
        for (auto& [id, due] : TimerDue)
            if (due <= Now) {
                QueueTick(id);
                // The minimum of 1 matters for a period of 0: the due time would otherwise stay
                // put and the loop would never reach its target.
                due += std::max<uint32_t>(1, ActiveTimers[id]);
            }
        // Comes after the timers, so in the same millisecond a tick is queued ahead of a scheduled
        // event.
        while (!Scheduled.empty() && Scheduled.begin()->first <= Now) {
            Queue.push_back(Scheduled.begin()->second);
            Scheduled.erase(Scheduled.begin());
        }
        // Tested only after the queueing, so whatever is due exactly at the target time is
        // included, even when the clock does not move at all.
        if (Now >= newNow) break;
    }
}

void FakePlatform::Advance(uint32_t ms) { AdvanceTo(Now + ms); }

void FakePlatform::WaitUntilTick(uint32_t deadline) {
    const uint32_t start = Now;
    // The signed difference stays right when the tick counter wraps: a deadline of 5 seen from
    // 0xFFFFFFFB is 10 ms ahead. It is measured on TickCount but added to Now, so an offset
    // between the two does no harm. A deadline already past moves nothing.
    const int32_t diff = static_cast<int32_t>(deadline - TickCount());
    if (diff > 0) AdvanceTo(Now + static_cast<uint32_t>(diff));
    // A wait counts as a present even when no time passes, but it neither calls OnPresent nor
    // writes a "present" line.
    ++Presents;
    Waits.push_back({start, Now, false});
    if (Journal) Note("wait tick from " + Num(start));
}

// Works as WaitUntilTick does, but measures against the media clock; the true in the log entry
// tells the two kinds of wait apart.
void FakePlatform::WaitUntilMedia(uint32_t deadline) {
    const uint32_t start = Now;
    const int32_t diff = static_cast<int32_t>(deadline - MediaTime());
    if (diff > 0) AdvanceTo(Now + static_cast<uint32_t>(diff));
    ++Presents;
    Waits.push_back({start, Now, true});
    if (Journal) Note("wait media from " + Num(start));
}

CursorHandle FakePlatform::CreateCursor(const Surface& image, int hotX, int hotY) {
    if (Journal)
        Note("create cursor " + Num(NextCursor) + " " + Num(image.Width) + "x" + Num(image.Height) + " hot " +
             Num(hotX) + "," + Num(hotY));
    return NextCursor++;
}

void FakePlatform::SetCursor(CursorHandle cursor) {
    CurrentCursor = cursor;
    ++CursorChanges;
    Cursors.push_back({Now, cursor});
    if (Journal) Note("cursor " + Num(cursor));
}

void FakePlatform::SetArrowCursor() {
    // -2 marks the arrow both here and in the Cursors log.
    CurrentCursor = -2;
    ++CursorChanges;
    Cursors.push_back({Now, -2});
    if (Journal) Note("cursor arrow");
}

void FakePlatform::DestroyCursor(CursorHandle cursor) {
    Calls.push_back("destroy cursor");
    if (Journal) Note("destroy cursor " + Num(cursor));
}

int FakePlatform::MessageBox(std::string_view text, std::string_view caption,
                             MessageBoxButtons buttons) {
    Boxes.push_back({Now, std::string(text), std::string(caption), buttons});
    Calls.push_back("box " + std::string(caption));
    int answer = buttons == MessageBoxButtons::Ok ? kIdOk : DefaultYesNoAnswer;
    // Scripted answers are used up by every box, including those with only an OK button. With one
    // answer queued, an OK box followed by a yes/no box takes it, and the yes/no box falls back to
    // DefaultYesNoAnswer.
    if (!BoxAnswers.empty()) {
        answer = BoxAnswers.front();
        BoxAnswers.pop_front();
    }
    if (Journal)
        Note("box \"" + std::string(caption) + "\" \"" + std::string(text) + "\" " +
             (buttons == MessageBoxButtons::Ok ? "ok" : buttons == MessageBoxButtons::YesNo ? "yes/no" : "yes/no, no first") +
             " answered " + Num(answer));
    return answer;
}

FontHandle FakePlatform::CreateFont(const FontRequest& request) {
    if (Journal)
        Note("create font \"" + request.Face + "\" " + Num(request.CellHeight) + " weight " + Num(request.Weight));
    // A test lists faces in MissingFonts to make their creation fail. The -1 is then measured as
    // zero width and draws nothing.
    if (std::find(MissingFonts.begin(), MissingFonts.end(), request.Face) != MissingFonts.end())
        return -1;
    Fonts.push_back({request, true});
    return static_cast<FontHandle>(Fonts.size() - 1);
}

void FakePlatform::DestroyFont(FontHandle font) {
    // The entry is only marked, not erased, because handles are indexes into Fonts and erasing one
    // would shift those after it.
    if (font >= 0 && font < static_cast<int>(Fonts.size())) Fonts[font].Alive = false;
    Calls.push_back("destroy font");
    if (Journal) Note("destroy font " + Num(font));
}

int FakePlatform::CharWidth(FontHandle font) const {
    if (font < 0 || font >= static_cast<int>(Fonts.size())) return 0;
    // 17 pixels for the script font at 35, 11 for the others at 25; other sizes in proportion.
    const FontRequest& r = Fonts[font].Request;
    // The division rounds down: a font that is not Script gets 220 / 25 = 8 pixels at a cell
    // height of 20.
    return r.Family == FontFamily::Script ? 17 * r.CellHeight / 35 : 11 * r.CellHeight / 25;
}

// Width is counted in bytes, one cell for each, just as DrawText places them, so measured and
// drawn text agree.
Size FakePlatform::MeasureText(FontHandle font, std::string_view text) {
    if (font < 0 || font >= static_cast<int>(Fonts.size())) return {0, 0};
    return {CharWidth(font) * static_cast<int>(text.size()), Fonts[font].Request.CellHeight};
}

void FakePlatform::DrawText(Surface& target, FontHandle font, int x, int y, std::string_view text,
                            Color color) {
    // Logged before the early return below, so tests can check wording and position in headless
    // runs too. The last field tells whether the text went straight to the screen or to another
    // surface.
    Texts.push_back({Now, x, y, std::string(text), color, font, &target == &Screen()});
    if (Journal) {
        char ink[16];
        std::snprintf(ink, sizeof ink, "%06x", static_cast<unsigned>(color & 0xFFFFFF));
        Note("text " + Num(font) + " at " + Num(x) + "," + Num(y) + " ink " + ink + " \"" + std::string(text) + "\"");
    }
    if (Headless || font < 0 || font >= static_cast<int>(Fonts.size())) return;
    // Each character is a solid block one column narrower than its cell,
    // inside the cell's middle rows; spaces leave their cell empty.
    // Drawn as rectangles, not pixel by pixel, so that the drawing benchmarks
    // measure the game's own drawing rather than this stand-in for text.
    const int cw = CharWidth(font), h = Fonts[font].Request.CellHeight;
    // For a cell height of 25 a quarter is 6, so rows y + 6 up to y + 18 are filled. Both ends are
    // clamped to the surface.
    const int top = std::max(y + h / 4, 0), bottom = std::min(y + h - h / 4, target.Height);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ' ') continue;
        const int left = std::max(x + static_cast<int>(i) * cw, 0);
        // The right end is exclusive: a cell 11 wide fills 10 columns and leaves the last one
        // blank as a gap.
        const int right = std::min(x + static_cast<int>(i) * cw + cw - 1, target.Width);
        // A cell wholly outside the surface ends up with left at or beyond right after clamping,
        // and std::fill must not be given such a reversed range.
        if (left >= right || top >= bottom) continue;
        for (int yy = top; yy < bottom; ++yy) std::fill(target.Row(yy) + left, target.Row(yy) + right, color & 0xFFFFFF);
        target.MarkDirty(left, top, right - left, bottom - top);
    }
}

SoundHandle FakePlatform::PrepareSound(std::string_view name, const uint8_t* image, size_t size) {
    // The SDL platform's check and timing: what it refuses is silent here too.
    const std::optional<WavInfo> info = ParseWav(image, size);
    if (Journal)
        Note("prepare sound " + std::string(name) + (info ? " " + Num(info->DurationMs) + " ms" : " refused"));
    if (!info) return -1;
    // The duration is kept because PlaySound moves the clock by it when asked to wait.
    PreparedSounds.push_back({std::string(name), info->DurationMs, true});
    return static_cast<SoundHandle>(PreparedSounds.size() - 1);
}

void FakePlatform::ReleaseSound(SoundHandle sound) {
    // As with fonts, the entry stays in place so that the other handles remain valid.
    if (sound >= 0 && sound < static_cast<int>(PreparedSounds.size())) PreparedSounds[sound].Alive = false;
    Calls.push_back("release sound");
    if (Journal) Note("release sound " + Num(sound));
}

void FakePlatform::PlaySound(SoundHandle sound, bool wait) {
    // A handle out of range, such as the -1 of a refused sound, is logged as a stop with no name.
    if (sound < 0 || sound >= static_cast<int>(PreparedSounds.size())) {
        Sounds.push_back({Now, SoundLogEntry::Stop, ""});
        if (Journal) Note("sound none");
        return;
    }
    const FakeSound& s = PreparedSounds[sound];
    Sounds.push_back({Now, wait ? SoundLogEntry::PlayAndWait : SoundLogEntry::Play, s.Name});
    if (Journal) Note((wait ? "sound play and wait " : "sound play ") + s.Name);
    // The log entry above holds the start time. Timers and events that fall due while the sound
    // plays are queued for later, not delivered during the call.
    if (wait) AdvanceTo(Now + s.DurationMs);
}

void FakePlatform::PlaySoundFile(std::string_view fileName) {
    Sounds.push_back({Now, SoundLogEntry::File, std::string(fileName)});
    if (Journal) Note("sound file " + std::string(fileName));
}

void FakePlatform::StopSound() {
    Sounds.push_back({Now, SoundLogEntry::Stop, ""});
    Calls.push_back("stop sound");
    if (Journal) Note("sound stop");
}

void FakePlatform::ShowHelp(HelpCommand command, std::string_view keyword) {
    HelpCalls.emplace_back(command, std::string(keyword));
    // Calls tells only quitting from other help requests; HelpCalls has the exact command and
    // keyword.
    Calls.push_back(command == HelpCommand::Quit ? "help quit" : "help");
    if (Journal)
        Note(std::string(command == HelpCommand::Quit ? "help quit" : command == HelpCommand::Contents ? "help contents"
                                                                                                       : "help keyword") +
             " \"" + std::string(keyword) + "\"");
}

int FakePlatform::RunDialog(const DialogTemplate& dialog, uint8_t* transfer, size_t transferSize) {
    DialogsRun.push_back(dialog.ResourceId);
    Calls.push_back("dialog " + std::to_string(dialog.ResourceId));
    // With no handler the dialog counts as accepted and its transfer record stays as the game
    // filled it.
    const int result = DialogHandler ? DialogHandler(dialog, transfer, transferSize) : kDialogOk;
    if (Journal) {
        // What the dialog hands back: its result and the record as it is afterwards.
        std::string line = "dialog " + Num(dialog.ResourceId) + " result " + Num(result) + " record";
        // Room for exactly one space, two hex digits and the closing zero.
        char byte[4];
        for (size_t i = 0; i < transferSize; ++i) {
            std::snprintf(byte, sizeof byte, " %02x", transfer[i]);
            line += byte;
        }
        Note(line);
    }
    return result;
}

// Queued RandValues come first and leave the generator untouched. Once they run out, the generator
// steps at every call, and RandSource, if set, may replace the number it gave.
int FakePlatform::Rand() {
    ++RandCalls;
    int v;
    if (!RandValues.empty()) {
        v = RandValues.front();
        RandValues.pop_front();
    } else {
        // A fixed generator: the same run for the same seed.
        v = static_cast<int>(Generator() >> 1);
        if (RandSource) v = RandSource(v);
    }
    if (Journal) {
        if (PendingRand.Count == 0) {
            PendingRand.Time = Now;
            PendingRand.Hash = 1469598103934665603ull;
        }
        if (++PendingRand.Count <= 4) PendingRand.First += " " + Num(v);
        // Each number is mixed into the result of those before it, so the hash depends on their
        // order as well as their values.
        PendingRand.Hash = (PendingRand.Hash ^ static_cast<uint32_t>(v)) * 1099511628211ull;
    }
    return v;
}

// Restarts the generator only; queued RandValues and RandSource stay in force. The journal line
// also closes the current random run, so numbers from before and after the seeding are not counted
// together.
void FakePlatform::Srand(unsigned seed) {
    Generator.seed(seed);
    if (Journal) Note("srand " + Num(seed));
}

}  // namespace pondlet
