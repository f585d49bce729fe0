// The game window: construction, surfaces, quitting and the
// routing of queued events to their handlers.
#include "shell/pondlet_window.h"

#include <cstdio>
#include <string>

#include "pictures/bmp.h"
#include "board/delays.h"
#include "shell/early_loading.h"
#include "pictures/resources.h"

namespace pondlet {

namespace {

// A 32-bit resource (cursor, icon) as a picture whose colour 0xFF00FF is transparent.
Surface KeyedPicture(std::string_view name) {
    auto decoded = DecodeBmp(FindResource(name));
    if (!decoded) return Surface();
    Surface out = decoded->Pixels;
    if (!decoded->Alpha.Empty())
        for (size_t i = 0; i < out.Pixels.size(); ++i)
            if (decoded->Alpha.Pixels[i] < 128) out.Pixels[i] = 0xFF00FF;
    return out;
}

}  // namespace

PictureSet DecodePictures() {
    // Touches nothing but the program's own resources: it runs on a helper thread.
    PictureSet out;
    for (const PictureId& b : pictures::kLoaded) {
        auto decoded = DecodeBmp(FindResource(b.Resource), true, false);
        if (decoded && decoded->Pixels.Width == b.Width && decoded->Pixels.Height == b.Height)
            out[b] = std::move(decoded->Pixels);
    }
    return out;
}

WindowPictures PrepareWindowPictures() {
    // Also on the helper thread: the copies are plain memory.
    WindowPictures out;
    out.Set = DecodePictures();
    // Every picture gets storage of its size.
    for (const PictureId& b : pictures::kLoaded) {
        if (!out.Set[b].Empty()) continue;
        if (!out.FirstMissing) out.FirstMissing = b.Resource;
        out.Set[b] = Surface(b.Width, b.Height);
    }
    const PictureSet& set = out.Set;
    out.Board = set[pictures::CardTable];
    out.CleanBoard = set[pictures::CardTable];
    out.Tile = set[pictures::SurroundTile];
    for (int i = 1; i <= 14; ++i) out.SlotSave[i] = set[pictures::SlotSave];
    out.DeckSave = set[pictures::DeckStack];
    out.Icon = KeyedPicture(pictures::WindowIcon.Resource);
    return out;
}

TPondletWindow::TPondletWindow(Platform& platform, std::string_view title)
    : P(platform), Title(title) {
    FirstPaintPending = true;
    IdleTimerRunning = false;
    IntroDone = false;
    // The pictures are decoded and the sound files read on helper threads,
    // begun now and taken below where needed. The program's own are read
    // during its set-up dialog and taken after it; its icon, needed for the
    // window now, is decoded here.
    EarlyLoads loads = TakeEarlyLoading(P.Draws());
    ProgramLoadsPending = loads.ComeLater;
    if (loads.Sounds.valid()) LoadSoundBank(loads.Sounds.get());
    BuildRingRegion();
    DiceMode = false;
    P.Srand(static_cast<unsigned>(P.CalendarTimeSeconds()));
    TextFont = P.CreateFont({"Times New Roman", 25, 700, FontFamily::Roman});
    StoreAboutTexts();
    LoadCursors();
    if (loads.Pictures.valid()) {
        LoadBitmaps(loads.Pictures.get());
    } else if (ProgramLoadsPending) {
        IconPicture = KeyedPicture(pictures::WindowIcon.Resource);
    }
    PlaceWindow(P.ScreenSize(), WindowX, WindowY);

    Child = ChildSettings{};
    HelpChoice = HelpMenuChoice::None;

    Cards.InitAnswerValues();
    Cards.DealNewGame();

    ScriptFont = P.CreateFont({"Script", 35, 900, FontFamily::Script});
}

void TPondletWindow::PlaceWindow(Size screen, int32_t& x, int32_t& y) {
    // C++ division truncates toward zero, as the placement wants; the vertical
    // centring uses 480 rather than the window's own height.
    x = (screen.Width - kWindowWidth) / 2;
    y = (screen.Height - 480) / 2;
}

void TPondletWindow::LoadCursors() {
    struct CursorSpec {
        CursorHandle* Field;
        CursorId Id;
    };
    const CursorSpec cursors[] = {{&CardCursor, pictures::CardCursor},
                                  {&QuestionCursor, pictures::QuestionCursor},
                                  {&StopCursor, pictures::StopCursor},
                                  {&PointCursor, pictures::PointCursor},
                                  {&DiceCursor, pictures::DiceCursor}};
    for (const CursorSpec& c : cursors) {
        Surface picture = KeyedPicture(c.Id.Resource);
        *c.Field = picture.Empty() ? -1 : P.CreateCursor(picture, c.Id.HotX, c.Id.HotY);
    }
}

void TPondletWindow::LoadBitmaps(WindowPictures&& prepared) {
    // With drawing off no picture is decoded: every surface stays empty, and
    // the copies to and from it do nothing.
    if (!P.Draws()) return;
    // A missing resource is drawn blank instead of crashing.
    if (prepared.FirstMissing)
        std::fprintf(stderr, "pondlet: picture %s is missing from the program\n", prepared.FirstMissing);
    Bitmaps = std::move(prepared.Set);
    Cards.Table.BoardBitmap = std::move(prepared.Board);
    Cards.Table.CleanBoardBitmap = std::move(prepared.CleanBoard);
    TileBitmap = std::move(prepared.Tile);
    for (int i = 1; i <= 14; ++i) Cards.Table.SlotSaveBitmap[i] = std::move(prepared.SlotSave[i]);
    Cards.Table.DeckSaveBitmap = std::move(prepared.DeckSave);
    Dice.Table.MakePatches();
    IconPicture = std::move(prepared.Icon);
}

bool TPondletWindow::CanClose() {
    if (P.MessageBox("Do you want to quit?", "Quit", MessageBoxButtons::YesNo) != kIdYes) {
        if (!Cards.Turn.CardGameActive) {
            // Declining to quit from the dice screen after a finished game of
            // cards deals anew and shows the card table at once.
            Cards.DealNewGame();
            Paint();
        }
        return false;
    }
    SaveRecordAtQuit();
    // Release everything, in order: pictures and fonts, cursors, the sound, the
    // sound blocks, the help viewer, the timers, then the surfaces.
    Bitmaps.Clear();
    Cards.Table.BoardBitmap = Cards.Table.CleanBoardBitmap = TileBitmap = Cards.Table.DeckSaveBitmap = Surface();
    for (Surface& s : Cards.Table.SlotSaveBitmap) s = Surface();
    P.DestroyFont(TextFont);
    P.DestroyFont(ScriptFont);
    TextFont = ScriptFont = -1;
    for (CursorHandle* c : {&CardCursor, &QuestionCursor, &StopCursor, &PointCursor, &DiceCursor}) {
        if (*c >= 0) P.DestroyCursor(*c);
        *c = -1;
    }
    P.StopSound();
    FreeSoundBank();
    P.ShowHelp(HelpCommand::Quit, "");
    P.KillTimer(kBlinkTimer);
    P.KillTimer(kIdleTimer);
    Dice.Table.ReleasePatches();
    RingRegion.Points.clear();
    Released = true;
    return true;
}

void TPondletWindow::Dispatch(const Event& e) {
    // The focus ring is on the screen only between handlers, so that nothing
    // a handler saves from the screen holds it; the pointer and a finger hide it.
    Focus.TakeOff();
    switch (e.Type) {
        case EventType::MouseMove:
            if (!PointerKnown || e.X != PointerX || e.Y != PointerY) Focus.Shown = false;
            PointerKnown = true;
            PointerX = e.X;
            PointerY = e.Y;
            break;
        case EventType::LeftDown:
        case EventType::RightDown:
        case EventType::TouchDown: Focus.Shown = false; break;
        default: break;
    }
    Focus.Remember(Cards.PlayerHand);
    // The child's input takes the next-step sign away (after the ring, which
    // may hold it), so that nothing the input draws or saves holds it, and
    // starts its pause again after.
    const bool input = e.Type == EventType::LeftDown || e.Type == EventType::RightDown ||
                       e.Type == EventType::Char || e.Type == EventType::KeyDown ||
                       e.Type == EventType::TouchDown || e.Type == EventType::Close;
    if (input) {
        HideSign();
        EndBoxFlash();
    }
    switch (e.Type) {
        case EventType::LeftDown: EvLButtonDown(e.X, e.Y); break;
        case EventType::LeftUp: EvLButtonUp(); break;
        case EventType::RightDown: EvRButtonDown(e.X, e.Y); break;
        case EventType::RightUp: break;
        case EventType::MouseMove: EvMouseMove(e.X, e.Y); break;
        case EventType::Char: EvChar(e.Code); break;
        case EventType::KeyDown: EvKeyDown(e.Pressed, e.Shift); break;
        case EventType::TouchDown: EvTouchDown(e.X, e.Y); break;
        case EventType::TouchUp: EvTouchUp(e.X, e.Y); break;
        case EventType::Timer:
            if (e.Id == kSignTimer) SignTick();
            else if (e.Id == kBoxFlashTimer) EndBoxFlash();
            else EvTimer(e.Id);
            break;
        case EventType::Activate: EvActivate(); break;
        case EventType::Size: EvSize(e.Width, e.Height); break;
        case EventType::Paint:
            Paint();
            Dice.Table.FlashedBox = 0;  // painted over
            // The paint drew the board over the sign; a game just begun starts the pause.
            if (SignShown != SignPlace::None) DrawSign();
            else if (!SignTimerRunning && IntroDone) RestartSignTimer();
            break;
        case EventType::Close:
            if (CanClose()) P.DestroyWindow();
            break;
    }
    if (input) RestartSignTimer();
    SaveRecordIfWanted();
    if (!P.WindowExists() || Released) return;
    Focus.Settle(DiceMode, Cards.PlayerHand);
    Focus.PutOn();
}

void TPondletWindow::DelayMs(int32_t ms) { pondlet::DelayMs(P, ms); }

}  // namespace pondlet
