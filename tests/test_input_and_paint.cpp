// The board origin, the pointer, the routing of clicks, timers and typed
// characters, and the painting of the surround, the frame and the first paint.
#include <gtest/gtest.h>

#include "support/game_driver.h"

namespace pondlet {
namespace {

TEST(BoardOrigin, FollowsEachOfItsThreeRules) {
    struct Case {
        Size Client;
        int SizeX, SizeY;    // after EvSize
        int PaintX, PaintY;  // after the first card paint, and after a dice paint
    };
    const Case cases[] = {
        {{632, 428}, 0, 0, 0, 0},
        {{700, 500}, 34, 36, 34, 36},
        {{600, 400}, -16, -14, 0, 0},  // neither side exceeds the board: a paint puts it at 0
        {{632, 500}, 0, 36, 0, 36},    // one side larger is enough to centre both
        {{633, 428}, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Client.Width << "x" << c.Client.Height);
        GameDriver g;
        g.P.Client = c.Client;
        g.Start(false);
        TPondletWindow& w = g.W();
        EXPECT_EQ(w.BoardOriginX, c.SizeX);
        EXPECT_EQ(w.BoardOriginY, c.SizeY);
        g.RunUntilIdle();  // the first paint
        EXPECT_EQ(w.BoardOriginX, c.PaintX);
        EXPECT_EQ(w.BoardOriginY, c.PaintY);
        // A later card paint after a size change keeps what the size change set.
        w.EvSize(c.Client.Width, c.Client.Height);
        w.Paint();
        EXPECT_EQ(w.BoardOriginX, c.SizeX);
        EXPECT_EQ(w.BoardOriginY, c.SizeY);
        // A dice paint applies the paint rule again.
        w.DiceMode = 1;
        w.Paint();
        EXPECT_EQ(w.BoardOriginX, c.PaintX);
        EXPECT_EQ(w.BoardOriginY, c.PaintY);
    }
}

TEST(Surround, TilesTheClientAndFramesTheBoardOnlyWhenLarger) {
    {
        GameDriver g;
        g.Start();
        // 632x428: the board covers everything; no tile and no frame colour shows.
        Surface& s = g.P.Screen();
        const Color frame = Rgb(41, 68, 85);
        for (Color c : s.Pixels) ASSERT_NE(c, frame);
    }
    GameDriver g;
    g.P.Client = {700, 500};
    g.Start();
    TPondletWindow& w = g.W();
    Surface& s = g.P.Screen();
    // Tiles start at the client's top-left and repeat every 116 x 90; the last
    // column is 4 pixels wide, the last row 50 high.
    const Surface& tile = w.TileBitmap;
    for (auto [x, y] : {std::pair{0, 0}, {20, 89}, {116, 0}, {115, 20}, {696, 5}, {699, 499}, {10, 450}, {5, 30}})
        EXPECT_EQ(s.At(x, y), tile.At(x % 116, y % 90)) << x << "," << y;
    // The frame: a 2-pixel pen around the board at (33,35) .. (667,465).
    const Color frame = Rgb(41, 68, 85);
    for (auto [x, y] : {std::pair{33, 35}, {667, 35}, {667, 465}, {33, 465}, {300, 35}, {33, 200}, {667, 300}, {400, 465}})
        EXPECT_EQ(s.At(x, y), frame) << x << "," << y;
    // The board itself starts at the origin.
    EXPECT_EQ(s.At(34 + 5, 36 + 5), w.Cards.Table.CleanBoardBitmap.At(5, 5));
}

TEST(FirstPaint, RunsTheDialogAndTheIntroductionOnce) {
    GameDriver g;
    int dialogs = 0;
    g.P.DialogHandler = [&](const DialogTemplate&, uint8_t*, size_t) {
        ++dialogs;
        // A paint delivered while the dialog is open must not start the first paint again.
        g.W().Paint();
        return kDialogOk;
    };
    g.Start();
    TPondletWindow& w = g.W();
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(w.FirstPaintPending, 0);
    EXPECT_EQ(w.IntroDone, 1);
    const std::vector<std::string> said = g.P.SoundNames();
    EXPECT_EQ(std::count(said.begin(), said.end(), "intro.wav"), 1);
    // The introduction: "intro.wav" at once, the mouth until 2010 ms, then 250 ms.
    ASSERT_FALSE(g.P.Sounds.empty());
    EXPECT_EQ(g.P.Sounds[0].Name, "intro.wav");
    EXPECT_EQ(g.P.Sounds[0].What, SoundLogEntry::File);
    // A repaint during the game draws everything again, silently.
    g.P.ClearLogs();
    w.Paint();
    EXPECT_TRUE(g.P.SoundNames().empty());
    EXPECT_EQ(dialogs, 1);
}

TEST(Pointer, ChoosesTheShapeByArea) {
    GameDriver g;
    g.Start();
    TPondletWindow& w = g.W();
    struct Case {
        int X, Y;
        CursorHandle Expected;  // -2: the arrow
    };
    const Case cases[] = {
        {100, 30, w.StopCursor},      {40, 80, w.QuestionCursor}, {300, 100, w.QuestionCursor},
        {300, 300, w.CardCursor},     {50, 400, w.CardCursor},    {620, 400, w.CardCursor},
        {500, 120, -2},               {300, 353, -2},
    };
    for (const Case& c : cases) {
        g.Move(c.X, c.Y);
        EXPECT_EQ(g.P.CurrentCursor, c.Expected) << c.X << "," << c.Y;
    }
    // An empty deck, and an empty hand, keep whatever shape the pointer had.
    w.Cards.CardDeck.CardsDrawn = 28;
    g.Move(500, 120);
    g.Move(300, 300);
    EXPECT_EQ(g.P.CurrentCursor, -2);
    w.Cards.PlayerHand.Slots.fill({});
    g.Move(40, 80);
    g.Move(50, 400);
    EXPECT_EQ(g.P.CurrentCursor, w.QuestionCursor);
}

TEST(LeftClick, FlushesAfterTableAreasAndAlwaysRestartsTheIdleTimer) {
    GameDriver g;
    g.Start();
    // Timer 2's entries of the log (the next-step sign's timer restarts at every click too).
    auto idle = [&g] {
        std::vector<TimerLogEntry> out;
        for (const TimerLogEntry& t : g.P.Timers)
            if (t.Id == kIdleTimer) out.push_back(t);
        return out;
    };
    // The first left click only starts timer 2; later ones stop it first.
    g.P.ClearLogs();
    g.Click(500, 120);
    ASSERT_EQ(idle().size(), 1u);
    EXPECT_TRUE(idle()[0].Set);
    struct Case {
        const char* Name;
        int X, Y;
        bool Flushes;
    };
    const Case cases[] = {{"head", 300, 100, true},  {"help fish", 40, 80, true}, {"deck", 300, 300, true},
                          {"slot", 50, 400, true},   {"bye fish", 100, 30, false}, {"nothing", 500, 120, false}};
    for (const Case& c : cases) {
        g.P.ClearLogs();
        g.P.DefaultYesNoAnswer = kIdNo;
        g.Click(c.X, c.Y);
        EXPECT_EQ(g.P.FlushCount, c.Flushes ? 1 : 0) << c.Name;
        // Timer 2 is killed (it has run before) and started again with three minutes.
        const std::vector<TimerLogEntry> timers = idle();
        ASSERT_GE(timers.size(), 2u) << c.Name;
        const TimerLogEntry& kill = timers[timers.size() - 2];
        const TimerLogEntry& set = timers.back();
        EXPECT_FALSE(kill.Set) << c.Name;
        EXPECT_EQ(kill.Id, kIdleTimer) << c.Name;
        EXPECT_TRUE(set.Set) << c.Name;
        EXPECT_EQ(set.Id, kIdleTimer) << c.Name;
        EXPECT_EQ(set.Period, 180000u) << c.Name;
    }
    EXPECT_TRUE(g.P.WindowExists());
}

TEST(Timers, AMinimisedWindowIgnoresBothAndOthersAreIgnored) {
    GameDriver g;
    g.Start();
    TPondletWindow& w = g.W();
    g.P.Minimised = true;
    g.P.ClearLogs();
    const uint32_t before = g.P.Now;
    w.EvTimer(kBlinkTimer);
    w.EvTimer(kIdleTimer);
    EXPECT_EQ(g.P.Now, before);  // no blink pause, no call
    EXPECT_TRUE(g.P.Sounds.empty());
    g.P.Minimised = false;
    w.EvTimer(7);
    EXPECT_EQ(g.P.Now, before);
    w.EvTimer(kBlinkTimer);
    EXPECT_EQ(g.P.Now - before, 500u);  // the blink keeps the eyes closed 500 ms
    w.EvTimer(kIdleTimer);
    ASSERT_EQ(g.P.SoundNames().size(), 1u);
    const std::string call = g.P.SoundNames()[0];
    EXPECT_TRUE(call == "wakeup.wav" || call == "comeback.wav") << call;
}

TEST(TypedCode, ShowsTheAboutMessageOnlyForTheStoredCode) {
    // The code is stored shifted: recover it the way the game does.
    GameDriver probe;
    probe.Start(false);
    std::string code;
    for (int i = 0; i < 5; ++i) code += static_cast<char>(probe.W().AboutCode[i] + 15);

    struct Case {
        const char* Name;
        std::string Typed;
        bool Shows;
    };
    const std::string wrong4 = code.substr(0, 3) + (code[3] == 'x' ? 'y' : 'x');
    const char wrong5 = code[4] == 'x' ? 'y' : 'x';
    const Case cases[] = {
        {"the five characters", code, true},
        {"four right, a wrong fifth, any sixth, the right seventh", code.substr(0, 4) + wrong5 + "q" + code[4], true},
        {"a wrong character among the first four", wrong4 + code.substr(4) + code, false},
        {"four right, then wrong fifths only", code.substr(0, 4) + wrong5 + "q" + wrong5, false},
    };
    for (const Case& c : cases) {
        GameDriver g;
        g.Start();
        TPondletWindow& w = g.W();
        const std::vector<uint8_t> storedText(w.AboutText, w.AboutText + 71);
        g.P.ClearLogs();
        for (char ch : c.Typed) {
            Event e{EventType::Char};
            e.Code = static_cast<unsigned char>(ch);
            g.P.Push(e);
        }
        g.RunUntilIdle();
        ASSERT_EQ(g.P.Boxes.size(), c.Shows ? 1u : 0u) << c.Name;
        if (c.Shows) {
            EXPECT_EQ(g.P.Boxes[0].Caption, "") << c.Name;
            EXPECT_FALSE(g.P.Boxes[0].Text.empty()) << c.Name;
            EXPECT_LE(g.P.Boxes[0].Text.size(), 70u) << c.Name;
        }
        // Both texts are stored scrambled again afterwards.
        EXPECT_EQ(std::vector<uint8_t>(w.AboutText, w.AboutText + 71), storedText) << c.Name;
        EXPECT_EQ(static_cast<char>(w.AboutCode[0] + 15), code[0]) << c.Name;
    }
}

TEST(TypedCode, ShowsTheMessageAtMostOncePerRun) {
    GameDriver g;
    g.Start();
    TPondletWindow& w = g.W();
    std::string code;
    for (int i = 0; i < 5; ++i) code += static_cast<char>(w.AboutCode[i] + 15);
    for (char ch : code + code + code) {
        Event e{EventType::Char};
        e.Code = static_cast<unsigned char>(ch);
        g.P.Push(e);
    }
    g.RunUntilIdle();
    EXPECT_EQ(g.P.Boxes.size(), 1u);
}

}  // namespace
}  // namespace pondlet
