// The game window: construction, surfaces, palettes, quitting and the
// routing of queued events to their handlers.
#include "shell/pondlet_window.h"

#include <cstdio>
#include <string>

#include "shell/bmp.h"
#include "shell/resources.h"

namespace pondlet {

namespace {

struct BitmapSize {
    int Number, Width, Height;
};

// Every bitmap of the program with its size, so that a missing resource still
// yields storage of the right size (drawn blank) instead of a crash.
constexpr BitmapSize kBitmapSizes[] = {
    {1, 632, 428},  {2, 79, 63},    {3, 90, 74},    {4, 92, 42},    {5, 91, 33},
    {6, 92, 42},    {7, 240, 63},   {8, 240, 63},   {11, 90, 74},   {12, 79, 63},
    {13, 90, 95},   {14, 52, 23},   {15, 52, 23},   {16, 52, 23},   {18, 87, 32},
    {21, 36, 33},   {22, 36, 33},   {23, 31, 33},   {24, 31, 33},   {26, 238, 155},
    {27, 238, 155}, {28, 238, 155}, {29, 238, 155}, {30, 238, 155}, {31, 238, 155},
    {32, 238, 155}, {33, 235, 274}, {34, 235, 274}, {35, 235, 274}, {36, 235, 274},
    {40, 65, 92},   {41, 13, 99},   {42, 70, 91},   {43, 64, 92},   {44, 14, 100},
    {45, 70, 91},   {46, 65, 92},   {47, 13, 99},   {48, 70, 91},   {49, 64, 92},
    {50, 14, 100},  {51, 70, 91},   {52, 86, 32},   {53, 86, 32},   {54, 86, 32},
    {55, 86, 32},   {56, 86, 32},   {57, 86, 32},   {58, 86, 32},   {59, 632, 428},
    {60, 56, 124},  {61, 57, 15},   {62, 54, 94},   {63, 90, 188},  {64, 138, 219},
    {65, 64, 105},  {116, 116, 90}, {117, 163, 211},
};

std::string ResourceName(const char* kind, int n) { return std::string(kind) + std::to_string(n); }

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

std::array<PaletteEntry, 256> ColorTableOf(std::string_view name) {
    std::array<PaletteEntry, 256> table{};
    if (auto decoded = DecodeBmp(FindResource(name))) table = decoded->ColorTable;
    return table;
}

}  // namespace

TPondletWindow::TPondletWindow(Platform& platform, std::string_view title)
    : P(platform), Title(title) {
    FirstPaintPending = true;
    SaveBackgrounds = true;
    IdleTimerRunning = false;
    IntroDone = false;
    TopAnswerIndex = 13;
    LoadSoundBank();
    BuildRingRegion();
    DiceMode = false;
    P.Srand(static_cast<unsigned>(P.CalendarTimeSeconds()));
    TextFont = P.CreateFont({"Times New Roman", 25, 700, FontFamily::Roman});
    StoreAboutTexts();
    LoadCursors();
    LoadBitmaps();
    PlaceWindow(P.ScreenSize(), WindowX, WindowY);

    constexpr Point kPositions[15] = {{0, 0},     {35, 196},  {116, 196}, {197, 196},
                                      {278, 196}, {359, 196}, {440, 196}, {521, 196},
                                      {1, 354},   {91, 354},  {181, 354}, {271, 354},
                                      {361, 354}, {451, 354}, {541, 354}};
    for (int i = 0; i < 15; ++i) TablePositions[i] = kPositions[i];
    PlayerSetup = PlayerSetupRecord{};
    HelpChoice = HelpChoiceRecord{};
    BoxLeft = {0, 51, 110, 170, 229, 288, 347, 407, 466, 525};

    InitAnswerValues();
    DealNewGame();

    BoxClosed.fill(false);
    BoxPending.fill(false);
    DiceThrown = false;
    InitPipTable();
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
        const char* Name;
        int HotX, HotY;
    };
    const CursorSpec cursors[] = {{&CardCursor, "CURSOR_1", 0, 0},
                                  {&QuestionCursor, "CURSOR_2", 0, 0},
                                  {&StopCursor, "CURSOR_3", 0, 0},
                                  {&PointCursor, "CURSOR_4", 12, 2},
                                  {&DiceCursor, "CURSOR_5", 0, 0}};
    for (const CursorSpec& c : cursors) {
        Surface picture = KeyedPicture(c.Name);
        *c.Field = picture.Empty() ? -1 : P.CreateCursor(picture, c.HotX, c.HotY);
    }
}

void TPondletWindow::LoadBitmaps() {
    // With drawing off no picture is decoded: every surface stays empty, and
    // the copies to and from it do nothing.
    if (!P.Draws()) return;
    bool reported = false;
    for (const BitmapSize& b : kBitmapSizes) {
        const std::string name = ResourceName("BITMAP_", b.Number);
        auto decoded = DecodeBmp(FindResource(name));
        if (decoded && decoded->Pixels.Width == b.Width && decoded->Pixels.Height == b.Height) {
            Bitmaps[b.Number] = std::move(decoded->Pixels);
        } else {
            if (!reported) std::fprintf(stderr, "pondlet: picture %s is missing from the program\n", name.c_str());
            reported = true;
            Bitmaps[b.Number] = Surface(b.Width, b.Height);
        }
    }
    BoardBitmap = Bitmaps[1];
    CleanBoardBitmap = Bitmaps[1];
    TileBitmap = Bitmaps[116];
    for (int i = 1; i <= 14; ++i) SlotSaveBitmap[i] = Bitmaps[13];
    DeckSaveBitmap = Bitmaps[6];
    HeadSaveBitmap = Bitmaps[26];
    // The dice screen's save-unders: a box area is one row taller than the closed-box picture.
    ScratchBox = Surface(56, 125);
    for (int i = 1; i <= 9; ++i) BoxPatch[i] = Surface(56, 125);
    CupPatch = Bitmaps[62];
    FlightPatch = Bitmaps[63];
    BouncePatch = Bitmaps[64];
    LandedPatch = Bitmaps[65];
    IconPicture = KeyedPicture("ICON_1");
}

void TPondletWindow::EvCreate() {
    DicePalette = BuildIdentityPalette(ColorTableOf("BITMAP_19"), 256);
    CardPalette = BuildIdentityPalette(ColorTableOf("BITMAP_17"), 256);
}

Palette TPondletWindow::BuildIdentityPalette(const std::array<PaletteEntry, 256>& colorTable,
                                             int count) {
    Palette pal;
    pal.Version = 0x300;
    const int half = P.NumReservedColors() / 2;
    const std::array<PaletteEntry, 256> system = P.SystemPaletteEntries();
    pal.Entries = system;
    for (int i = 0; i < half; ++i) pal.Entries[i].Flags = 0;
    for (int i = half; i < count - half; ++i) {
        const PaletteEntry& c = colorTable[i - half];
        PaletteEntry& e = pal.Entries[i];
        e.Red = c.Red;
        e.Green = c.Green;
        e.Blue = c.Blue;
        e.Flags = kPcNoCollapse;
        for (int j = 256 - half; j < 256; ++j) {
            if (system[j].Red == c.Red && system[j].Green == c.Green && system[j].Blue == c.Blue) {
                e.Flags = kPcReserved;
                break;
            }
        }
    }
    for (int i = count - half; i < 256; ++i) pal.Entries[i].Flags = kPcNoCollapse;
    for (int i = 256 - half; i < 256; ++i) pal.Entries[i].Flags = 0;
    return pal;
}

bool TPondletWindow::CanClose() {
    if (P.MessageBox("Do you want to quit?", "Quit", MessageBoxButtons::YesNo) != kIdYes) {
        if (!CardGameActive) {
            // Declining to quit from the dice screen after a finished game of
            // cards deals anew and shows the card table at once.
            DealNewGame();
            Paint();
        }
        return false;
    }
    // Release everything, in order: pictures and fonts, cursors, the sound, the
    // sound blocks, the help viewer, the timers, then the surfaces and palettes.
    for (Surface& s : Bitmaps) s = Surface();
    BoardBitmap = CleanBoardBitmap = TileBitmap = DeckSaveBitmap = HeadSaveBitmap = Surface();
    for (Surface& s : SlotSaveBitmap) s = Surface();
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
    CupPatch = FlightPatch = BouncePatch = LandedPatch = ScratchBox = Surface();
    for (Surface& s : BoxPatch) s = Surface();
    CardPalette = DicePalette = Palette();
    RingRegion.Points.clear();
    Released = true;
    return true;
}

void TPondletWindow::Dispatch(const Event& e) {
    switch (e.Type) {
        case EventType::LeftDown: EvLButtonDown(e.X, e.Y); break;
        case EventType::LeftUp: EvLButtonUp(); break;
        case EventType::RightDown: EvRButtonDown(e.X, e.Y); break;
        case EventType::RightUp: break;
        case EventType::MouseMove: EvMouseMove(e.X, e.Y); break;
        case EventType::Char: EvChar(e.Code); break;
        case EventType::Timer: EvTimer(e.Id); break;
        case EventType::Activate: EvActivate(); break;
        case EventType::Size: EvSize(e.Width, e.Height); break;
        case EventType::Paint: Paint(); break;
        case EventType::Close:
            if (CanClose()) P.DestroyWindow();
            break;
    }
}

}  // namespace pondlet
