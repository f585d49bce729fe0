// Purla's talking, looking, leaping, blinking and calling. Every line is
// played with a mouth-and-whisker animation that runs until a deadline fitted
// to the recording; all pacing is the shared busy wait on the tick count.
#include "cards/spoken_numbers.h"
#include "shell/pondlet_window.h"

namespace pondlet {

namespace {
constexpr int kFrameMs = 200;

// The rectangles Purla is animated in (board coordinates).
constexpr int kFaceX = 193, kFaceY = 102, kFaceW = 240, kFaceH = 63;
constexpr int kEyesX = 265, kEyesY = 75, kEyesW = 91, kEyesH = 33;
constexpr int kMouthX = 287, kMouthY = 132, kMouthW = 52, kMouthH = 23;
constexpr int kHeadX = 194, kHeadY = 25, kHeadW = 238, kHeadH = 155;
constexpr int kLeapX = 196, kLeapY = 1, kLeapW = 242, kLeapH = 274;
constexpr int kLeapFrameW = 235, kLeapFrameH = 274;

// One frame of the talking cycle: the face and eyes pictures (0: the board's
// own) and the mouth picture.
struct TalkFrame {
    int Face, Eyes, Mouth;
};
constexpr TalkFrame kTalkCycle[9] = {
    {0, 0, 0},                                   // unused
    {0, 0, 14},  {8, 5, 15}, {7, 0, 16}, {8, 5, 15},
    {0, 0, 14},  {7, 0, 16}, {8, 5, 15}, {7, 0, 16},
};
// Four whole cycles, then frames 4 to 8: the longest a line can animate.
constexpr int kMaxTalkFrames = 37;
int TalkFrameNumber(int i) { return i < 32 ? i % 8 + 1 : i - 32 + 4; }
}  // namespace

void TPondletWindow::Speak(std::string_view sound, int32_t ms) {
    SpeechStart = static_cast<int32_t>(P.TickCount());
    SpeechDeadline = static_cast<int32_t>(static_cast<uint32_t>(SpeechStart) + static_cast<uint32_t>(ms));
    BubbleSay(sound);
    PlayLoadedSound(sound);
    AnimateTalking();
    BubbleSaid();
}

void TPondletWindow::Say(Line line) {
    Speak(line->File, line->Ms);
    if (!line->ClickSays.empty()) LastSpeech = line;
}

void TPondletWindow::Say(Line line, int32_t answerIndex) {
    Say(line);
    DelayMs(line->NumberPauseMs);
    SpeakNumber(answerIndex);
    if (!line->ClickSays.empty()) LastSpokenAnswer = answerIndex;
}

void TPondletWindow::SpeakNumber(int32_t answerIndex) {
    SpeechStart = static_cast<int32_t>(P.TickCount());
    SpeechDeadline = static_cast<int32_t>(static_cast<uint32_t>(SpeechStart) +
                                          static_cast<uint32_t>(NumberSpeakingMs(answerIndex)));
    BubbleSayNumber(answerIndex);
    PlayNumberSound(answerIndex);
    AnimateTalking();
    BubbleSaid();
}

void TPondletWindow::AnimateTalking() {
    for (int i = 0; i < kMaxTalkFrames; ++i) {
        if (!(static_cast<int32_t>(P.TickCount()) < SpeechDeadline)) break;
        const TalkFrame& f = kTalkCycle[TalkFrameNumber(i)];
        if (f.Face) BlitToBoard(Bitmaps[f.Face], kFaceX, kFaceY, kFaceW, kFaceH);
        else RestoreBoard(kFaceX, kFaceY, kFaceW, kFaceH);
        if (f.Eyes) BlitToBoard(Bitmaps[f.Eyes], kEyesX, kEyesY, kEyesW, kEyesH);
        else RestoreBoard(kEyesX, kEyesY, kEyesW, kEyesH);
        BlitToBoard(Bitmaps[f.Mouth], kMouthX, kMouthY, kMouthW, kMouthH);
        DelayMs(kFrameMs);
    }
    // The rest face.
    RestoreBoard(kFaceX, kFaceY, kFaceW, kFaceH);
    RestoreBoard(kEyesX, kEyesY, kEyesW, kEyesH);
    BlitToBoard(Bitmaps[14], kMouthX, kMouthY, kMouthW, kMouthH);
}

void TPondletWindow::RepeatLastSpeech() {
    // The line in the wording it is stored under, with its number after it.
    const Line again = ClickLineAfter(LastSpeech);
    if (again.IsNone()) return;
    Speak(again->File, again->Ms);
    if (LastSpeech->ClickPauseMs < 0) return;
    DelayMs(LastSpeech->ClickPauseMs);
    SpeakNumber(LastSpokenAnswer);
}

void TPondletWindow::LookAtSlot(int32_t slot) {
    // Slot 0 is the rest head: the board picture's own.
    if (slot == 0) RestoreBoard(kHeadX, kHeadY, kHeadW, kHeadH);
    else if (slot >= 1 && slot <= 7) BlitToBoard(Bitmaps[25 + slot], kHeadX, kHeadY, kHeadW, kHeadH);
}

void TPondletWindow::LookSweep(int32_t target) {
    int32_t list[16];
    int n = 0;
    if (target >= 5 && target <= 7) {
        for (int32_t s : {4, 3, 2, 1, 2, 3, 4}) list[n++] = s;
        for (int32_t s = 5; s <= target; ++s) list[n++] = s;
    } else if (target >= 1 && target <= 3) {
        for (int32_t s : {4, 5, 6, 7, 6, 5, 4}) list[n++] = s;
        for (int32_t s = 3; s >= target; --s) list[n++] = s;
    } else {
        for (int32_t s : {4, 3, 2, 1, 2, 3, 4, 5, 6, 7, 6, 5, 4}) list[n++] = s;
    }
    // Empty slots are passed over without a frame or a pause.
    for (int i = 0; i < n; ++i) {
        if (PurlaHand[list[i]].Problem == 0) continue;
        LookAtSlot(list[i]);
        DelayMs(kFrameMs);
    }
}

void TPondletWindow::LookBack(int32_t from) {
    if (from > 4 && from <= 7) {
        for (int32_t s = from; s >= 4; --s) {
            LookAtSlot(s);
            DelayMs(kFrameMs);
        }
    } else if (from >= 1 && from < 4) {
        for (int32_t s = from; s <= 4; ++s) {
            LookAtSlot(s);
            DelayMs(kFrameMs);
        }
    }
    LookAtSlot(0);
}

void TPondletWindow::Leap() {
    Surface& screen = ScreenDC();
    Surface snapshot = OffScreen(kBoardWidth, kBoardHeight);
    BitBlt(snapshot, 0, 0, kBoardWidth, kBoardHeight, screen, BoardOriginX, BoardOriginY);

    Say("ohno.wav");
    PlayLoadedSound("boing.wav");

    // Purla's cards drawn over a picture in the snapshot, as her hand is drawn
    // on the table.
    auto handInto = [this](Surface& dst) {
        for (int s = 1; s <= 7; ++s)
            if (PurlaHand[s].Count > 0) DrawCardStack(dst, 0, 0, Side::Purla, s);
    };
    for (int f = 1; f <= 4; ++f) {
        const int x = f == 4 ? 196 : 200, y = f == 4 ? 0 : 1;
        BitBlt(snapshot, x, y, kLeapFrameW, kLeapFrameH, Bitmaps[32 + f], 0, 0);
        handInto(snapshot);
        BlitToBoard(snapshot, kLeapX, kLeapY, kLeapW, kLeapH, kLeapX, kLeapY);
        DelayMs(25);
    }
    DelayMs(2000);
    for (int f = 4; f >= 1; --f) {
        BlitToBoard(Bitmaps[32 + f], f == 4 ? 196 : 200, 1, kLeapFrameW, kLeapFrameH);
        if (f == 4) DrawPurlaHand(false);
        DelayMs(25);
    }
    RestoreBoard(kLeapX, kLeapY, kLeapW, kLeapH);
    DrawPurlaHand(false);
}

void TPondletWindow::Blink() {
    BlitToBoard(Bitmaps[22], 265, 83, 36, 33);
    BlitToBoard(Bitmaps[24], 324, 83, 31, 33);
    DelayMs(500);
    BlitToBoard(Bitmaps[21], 265, 83, 36, 33);
    BlitToBoard(Bitmaps[23], 324, 83, 31, 33);
}

void TPondletWindow::IdleCall() {
    if (P.IsMinimised()) return;
    SpeechStart = static_cast<int32_t>(P.TickCount());
    const Line call = Rand() % 2 == 0 ? Line("wakeup.wav") : Line("comeback.wav");
    if (!DiceMode) BubbleSay(call->File);
    PlayLoadedSound(call->File);
    SpeechDeadline = static_cast<int32_t>(static_cast<uint32_t>(SpeechStart) + static_cast<uint32_t>(call->Ms));
    // On the dice board the call is heard but Purla is not there to move.
    if (!DiceMode) {
        AnimateTalking();
        BubbleSaid();
    }
}

}  // namespace pondlet
