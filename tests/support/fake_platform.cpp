#include "support/fake_platform.h"

#include "shell/wav_format.h"

#include <algorithm>
#include <cstring>

namespace pondlet {

FakePlatform::FakePlatform() { Framebuffer.Resize(Client.Width, Client.Height); }

void FakePlatform::PushClick(int x, int y) {
    Push({EventType::LeftDown, x, y});
    Push({EventType::LeftUp, x, y});
}

void FakePlatform::PushRightClick(int x, int y) {
    Push({EventType::RightDown, x, y});
    Push({EventType::RightUp, x, y});
}

void FakePlatform::SetClientSize(int w, int h) {
    Client = {w, h};
    Framebuffer.Resize(w, h);
    Event e{EventType::Size};
    e.Width = w;
    e.Height = h;
    Push(e);
}

std::vector<std::string> FakePlatform::SoundNames() const {
    std::vector<std::string> out;
    for (const SoundLogEntry& s : Sounds)
        if (s.What != SoundLogEntry::Stop && !s.Name.empty()) out.push_back(s.Name);
    return out;
}

void FakePlatform::ClearLogs() {
    Sounds.clear();
    Boxes.clear();
    Timers.clear();
    Calls.clear();
    DialogsRun.clear();
    HelpCalls.clear();
    InvalidateErase.clear();
    Texts.clear();
    CursorChanges = 0;
    FlushCount = 0;
    RandCalls = 0;
}

void FakePlatform::CreateMainWindow(std::string_view title, int x, int y, int clientWidth,
                                    int clientHeight, const Surface&) {
    Title = std::string(title);
    WindowX = x;
    WindowY = y;
    Exists = true;
    // A test may ask for another client size before the window is made.
    if (Client.Width == 632 && Client.Height == 428) Client = {clientWidth, clientHeight};
    Framebuffer.Resize(Client.Width, Client.Height);
    Calls.push_back("create window");
}

void FakePlatform::ShowMainWindow() {
    Shown = true;
    Invalidate(true);
}

void FakePlatform::DestroyWindow() {
    Exists = false;
    Calls.push_back("destroy window");
}

void FakePlatform::Invalidate(bool erase) {
    PaintPending = true;
    InvalidateErase.push_back(erase);
}

bool FakePlatform::WaitEvent(Event& out) {
    if (!Exists) return false;
    if (!Queue.empty()) {
        out = Queue.front();
        Queue.pop_front();
        if (out.Type == EventType::Timer) TickPending[out.Id] = false;
        return true;
    }
    if (PaintPending) {
        PaintPending = false;
        out = Event{EventType::Paint};
        return true;
    }
    return false;
}

void FakePlatform::FlushMouseInput() {
    ++FlushCount;
    Queue.erase(std::remove_if(Queue.begin(), Queue.end(),
                               [](const Event& e) { return IsMouseEvent(e.Type); }),
                Queue.end());
}

void FakePlatform::SetTimer(int id, uint32_t periodMs) {
    ActiveTimers[id] = periodMs;
    TimerDue[id] = Now + periodMs;
    Timers.push_back({Now, true, id, periodMs});
    Calls.push_back("set timer " + std::to_string(id));
}

void FakePlatform::KillTimer(int id) {
    // A killed timer's pending tick goes with it, so no tick arrives after the kill.
    ActiveTimers.erase(id);
    TimerDue.erase(id);
    TickPending[id] = false;
    Queue.erase(std::remove_if(Queue.begin(), Queue.end(),
                               [id](const Event& e) { return e.Type == EventType::Timer && e.Id == id; }),
                Queue.end());
    Timers.push_back({Now, false, id, 0});
    Calls.push_back("kill timer " + std::to_string(id));
}

void FakePlatform::QueueTick(int id) {
    if (TickPending[id]) return;
    TickPending[id] = true;
    Event e{EventType::Timer};
    e.Id = id;
    Queue.push_back(e);
}

void FakePlatform::AdvanceTo(uint32_t newNow) {
    // Step through every timer expiry and scheduled event on the way, in time order.
    while (true) {
        uint32_t next = newNow;
        for (const auto& [id, due] : TimerDue) next = std::min(next, due);
        if (!Scheduled.empty()) next = std::min(next, Scheduled.begin()->first);
        if (next > newNow || next < Now) next = newNow;
        Now = next;
        for (auto& [id, due] : TimerDue)
            if (due <= Now) {
                QueueTick(id);
                due += std::max<uint32_t>(1, ActiveTimers[id]);
            }
        while (!Scheduled.empty() && Scheduled.begin()->first <= Now) {
            Queue.push_back(Scheduled.begin()->second);
            Scheduled.erase(Scheduled.begin());
        }
        if (Now >= newNow) break;
    }
}

void FakePlatform::Advance(uint32_t ms) { AdvanceTo(Now + ms); }

void FakePlatform::WaitUntilTick(uint32_t deadline) {
    const int32_t diff = static_cast<int32_t>(deadline - TickCount());
    if (diff > 0) AdvanceTo(Now + static_cast<uint32_t>(diff));
    ++Presents;
}

void FakePlatform::WaitUntilMedia(uint32_t deadline) {
    const int32_t diff = static_cast<int32_t>(deadline - MediaTime());
    if (diff > 0) AdvanceTo(Now + static_cast<uint32_t>(diff));
    ++Presents;
}

CursorHandle FakePlatform::CreateCursor(const Surface&, int, int) {
    return NextCursor++;
}

void FakePlatform::SetCursor(CursorHandle cursor) {
    CurrentCursor = cursor;
    ++CursorChanges;
}

void FakePlatform::SetArrowCursor() {
    CurrentCursor = -2;
    ++CursorChanges;
}

void FakePlatform::DestroyCursor(CursorHandle) { Calls.push_back("destroy cursor"); }

int FakePlatform::MessageBox(std::string_view text, std::string_view caption,
                             MessageBoxButtons buttons) {
    Boxes.push_back({Now, std::string(text), std::string(caption), buttons});
    Calls.push_back("box " + std::string(caption));
    int answer = buttons == MessageBoxButtons::Ok ? kIdOk : DefaultYesNoAnswer;
    if (!BoxAnswers.empty()) {
        answer = BoxAnswers.front();
        BoxAnswers.pop_front();
    }
    return answer;
}

FontHandle FakePlatform::CreateFont(const FontRequest& request) {
    if (std::find(MissingFonts.begin(), MissingFonts.end(), request.Face) != MissingFonts.end())
        return -1;
    Fonts.push_back({request, true});
    return static_cast<FontHandle>(Fonts.size() - 1);
}

void FakePlatform::DestroyFont(FontHandle font) {
    if (font >= 0 && font < static_cast<int>(Fonts.size())) Fonts[font].Alive = false;
    Calls.push_back("destroy font");
}

int FakePlatform::CharWidth(FontHandle font) const {
    if (font < 0 || font >= static_cast<int>(Fonts.size())) return 0;
    // 17 pixels for the script font at 35, 11 for the others at 25; other sizes in proportion.
    const FontRequest& r = Fonts[font].Request;
    return r.Family == FontFamily::Script ? 17 * r.CellHeight / 35 : 11 * r.CellHeight / 25;
}

Size FakePlatform::MeasureText(FontHandle font, std::string_view text) {
    if (font < 0 || font >= static_cast<int>(Fonts.size())) return {0, 0};
    return {CharWidth(font) * static_cast<int>(text.size()), Fonts[font].Request.CellHeight};
}

void FakePlatform::DrawText(Surface& target, FontHandle font, int x, int y, std::string_view text,
                            Color color) {
    Texts.push_back({Now, x, y, std::string(text), color, font});
    if (Headless || font < 0 || font >= static_cast<int>(Fonts.size())) return;
    // Each character is a solid block one column narrower than its cell,
    // inside the cell's middle rows; spaces leave their cell empty.
    const int cw = CharWidth(font), h = Fonts[font].Request.CellHeight;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ' ') continue;
        const int left = x + static_cast<int>(i) * cw;
        for (int yy = y + h / 4; yy < y + h - h / 4; ++yy)
            for (int xx = left; xx < left + cw - 1; ++xx) pondlet::SetPixel(target, xx, yy, color);
    }
}

SoundHandle FakePlatform::PrepareSound(std::string_view name, const uint8_t* image, size_t size) {
    // The SDL platform's check and timing: what it refuses is silent here too.
    const std::optional<WavInfo> info = ParseWav(image, size);
    if (!info) return -1;
    PreparedSounds.push_back({std::string(name), info->DurationMs, true});
    return static_cast<SoundHandle>(PreparedSounds.size() - 1);
}

void FakePlatform::ReleaseSound(SoundHandle sound) {
    if (sound >= 0 && sound < static_cast<int>(PreparedSounds.size())) PreparedSounds[sound].Alive = false;
    Calls.push_back("release sound");
}

void FakePlatform::PlaySound(SoundHandle sound, bool wait) {
    if (sound < 0 || sound >= static_cast<int>(PreparedSounds.size())) {
        Sounds.push_back({Now, SoundLogEntry::Stop, ""});
        return;
    }
    const FakeSound& s = PreparedSounds[sound];
    Sounds.push_back({Now, wait ? SoundLogEntry::PlayAndWait : SoundLogEntry::Play, s.Name});
    if (wait) AdvanceTo(Now + s.DurationMs);
}

void FakePlatform::PlaySoundFile(std::string_view fileName) {
    Sounds.push_back({Now, SoundLogEntry::File, std::string(fileName)});
}

void FakePlatform::StopSound() {
    Sounds.push_back({Now, SoundLogEntry::Stop, ""});
    Calls.push_back("stop sound");
}

void FakePlatform::ShowHelp(HelpCommand command, std::string_view keyword) {
    HelpCalls.emplace_back(command, std::string(keyword));
    Calls.push_back(command == HelpCommand::Quit ? "help quit" : "help");
}

int FakePlatform::RunDialog(const DialogTemplate& dialog, uint8_t* transfer, size_t transferSize) {
    DialogsRun.push_back(dialog.ResourceId);
    Calls.push_back("dialog " + std::to_string(dialog.ResourceId));
    if (DialogHandler) return DialogHandler(dialog, transfer, transferSize);
    return kDialogOk;
}

int FakePlatform::Rand() {
    ++RandCalls;
    if (!RandValues.empty()) {
        const int v = RandValues.front();
        RandValues.pop_front();
        return v;
    }
    // A fixed generator: the same run for the same seed.
    return static_cast<int>(Generator() >> 1);
}

void FakePlatform::Srand(unsigned seed) { Generator.seed(seed); }

}  // namespace pondlet
