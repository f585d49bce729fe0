// Purla's talking, looking, leaping, blinking and calling. Every line is
// played with a mouth-and-whisker animation that runs until a deadline fitted
// to the recording; all pacing is the shared busy wait on the tick count.
#include "cards/purla_face.h"

#include <string>

#include "cards/spoken_numbers.h"
#include "board/board_places.h"
#include "board/delays.h"

namespace pondlet {

namespace {
constexpr int kFrameMs = 200;

// The rectangles Purla is animated in (board coordinates).
constexpr int kFaceX = board::kTalkFace.X, kFaceY = board::kTalkFace.Y, kFaceW = pictures::TalkFace1.Width,
              kFaceH = pictures::TalkFace1.Height;
constexpr int kEyesX = board::kTalkEyes.X, kEyesY = board::kTalkEyes.Y, kEyesW = pictures::TalkEyes.Width,
              kEyesH = pictures::TalkEyes.Height;
constexpr int kMouthX = board::kMouth.X, kMouthY = board::kMouth.Y, kMouthW = pictures::MouthClosed.Width,
              kMouthH = pictures::MouthClosed.Height;
constexpr int kHeadX = board::kHead.X, kHeadY = board::kHead.Y, kHeadW = pictures::HeadLook1.Width,
              kHeadH = pictures::HeadLook1.Height;
using board::kLeapH;
using board::kLeapW;
using board::kLeapX;
using board::kLeapY;
constexpr int kLeapFrameW = pictures::Leap1.Width, kLeapFrameH = pictures::Leap1.Height;

// One frame of the talking cycle: the face and eyes pictures (none: the
// board's own) and the mouth picture.
struct TalkFrame {
    const PictureId *Face, *Eyes, *Mouth;
};
constexpr const PictureId* kFace1 = &pictures::TalkFace1;
constexpr const PictureId* kFace2 = &pictures::TalkFace2;
constexpr const PictureId* kEyes = &pictures::TalkEyes;
constexpr const PictureId* kClosed = &pictures::MouthClosed;
constexpr const PictureId* kHalf = &pictures::MouthHalfOpen;
constexpr const PictureId* kOpen = &pictures::MouthOpen;
constexpr TalkFrame kTalkCycle[9] = {
    {nullptr, nullptr, nullptr},  // unused
    {nullptr, nullptr, kClosed}, {kFace2, kEyes, kHalf}, {kFace1, nullptr, kOpen}, {kFace2, kEyes, kHalf},
    {nullptr, nullptr, kClosed}, {kFace1, nullptr, kOpen}, {kFace2, kEyes, kHalf}, {kFace1, nullptr, kOpen},
};
// Purla's head turned to her slots 1 to 7, and the leap's four frames.
constexpr PictureId kHeadLooks[7] = {pictures::HeadLook1, pictures::HeadLook2, pictures::HeadLook3,
                                     pictures::HeadLook4, pictures::HeadLook5, pictures::HeadLook6,
                                     pictures::HeadLook7};
constexpr PictureId kLeapFrames[4] = {pictures::Leap1, pictures::Leap2, pictures::Leap3, pictures::Leap4};
// Four whole cycles, then frames 4 to 8: the longest a line can animate.
constexpr int kMaxTalkFrames = 37;
int TalkFrameNumber(int i) { return i < 32 ? i % 8 + 1 : i - 32 + 4; }
}  // namespace

PurlaFace::PurlaFace(Platform& p, const PictureSet& pictures, const SoundBank& sounds, CardTableView& table,
                     SpeechBubble& bubble, const Hand& purlaHand, const AnswerTable& answers, const bool& diceMode)
    : P(p),
      Bitmaps(pictures),
      Sounds(sounds),
      Table(table),
      Bubble(bubble),
      PurlaHand(purlaHand),
      AnswerValues(answers),
      DiceMode(diceMode) {}

void PurlaFace::Speak(std::string_view sound, int32_t ms) {
    SpeechStart = static_cast<int32_t>(P.TickCount());
    SpeechDeadline = static_cast<int32_t>(static_cast<uint32_t>(SpeechStart) + static_cast<uint32_t>(ms));
    Bubble.BubbleSay(sound);
    PlayLoadedSound(sound);
    AnimateTalking();
    Bubble.BubbleSaid();
}

void PurlaFace::Say(Line line) {
    Speak(line->File, line->Ms);
    if (!line->ClickSays.empty()) LastSpeech = line;
}

void PurlaFace::Say(Line line, int32_t answerIndex) {
    Say(line);
    DelayMs(P, line->NumberPauseMs);
    SpeakNumber(answerIndex);
    if (!line->ClickSays.empty()) LastSpokenAnswer = answerIndex;
}

void PurlaFace::SpeakNumber(int32_t answerIndex) {
    SpeechStart = static_cast<int32_t>(P.TickCount());
    SpeechDeadline = static_cast<int32_t>(static_cast<uint32_t>(SpeechStart) +
                                          static_cast<uint32_t>(NumberSpeakingMs(answerIndex)));
    Bubble.BubbleSayNumber(answerIndex);
    PlayNumberSound(answerIndex);
    AnimateTalking();
    Bubble.BubbleSaid();
}

void PurlaFace::SayIntro() {
    constexpr Line intro("intro.wav");
    Bubble.BubbleSay(intro->File);
    P.PlaySoundFile(intro->File);
    SpeechStart = static_cast<int32_t>(P.TickCount());
    SpeechDeadline = static_cast<int32_t>(static_cast<uint32_t>(SpeechStart) + static_cast<uint32_t>(intro->Ms));
    AnimateTalking();
}

void PurlaFace::PlayNumberSound(int32_t answerIndex) {
    if (answerIndex < 1 || answerIndex > 40) return;
    // Each number is the file named by its value in the answer table.
    PlayLoadedSound(std::to_string(AnswerValues[answerIndex].Value) + ".wav");
}

void PurlaFace::AnimateTalking() {
    for (int i = 0; i < kMaxTalkFrames; ++i) {
        if (!(static_cast<int32_t>(P.TickCount()) < SpeechDeadline)) break;
        const TalkFrame& f = kTalkCycle[TalkFrameNumber(i)];
        if (f.Face) Table.BlitToBoard(Bitmaps[*f.Face], kFaceX, kFaceY, kFaceW, kFaceH);
        else Table.RestoreBoard(kFaceX, kFaceY, kFaceW, kFaceH);
        if (f.Eyes) Table.BlitToBoard(Bitmaps[*f.Eyes], kEyesX, kEyesY, kEyesW, kEyesH);
        else Table.RestoreBoard(kEyesX, kEyesY, kEyesW, kEyesH);
        Table.BlitToBoard(Bitmaps[*f.Mouth], kMouthX, kMouthY, kMouthW, kMouthH);
        DelayMs(P, kFrameMs);
    }
    // The rest face.
    Table.RestoreBoard(kFaceX, kFaceY, kFaceW, kFaceH);
    Table.RestoreBoard(kEyesX, kEyesY, kEyesW, kEyesH);
    Table.BlitToBoard(Bitmaps[pictures::MouthClosed], kMouthX, kMouthY, kMouthW, kMouthH);
}

void PurlaFace::RepeatLastSpeech() {
    // The line in the wording it is stored under, with its number after it.
    const Line again = ClickLineAfter(LastSpeech);
    if (again.IsNone()) return;
    Speak(again->File, again->Ms);
    if (LastSpeech->ClickPauseMs < 0) return;
    DelayMs(P, LastSpeech->ClickPauseMs);
    SpeakNumber(LastSpokenAnswer);
}

void PurlaFace::LookAtSlot(int32_t slot) {
    // Slot 0 is the rest head: the board picture's own.
    if (slot == 0) Table.RestoreBoard(kHeadX, kHeadY, kHeadW, kHeadH);
    else if (slot >= 1 && slot <= 7) Table.BlitToBoard(Bitmaps[kHeadLooks[slot - 1]], kHeadX, kHeadY, kHeadW, kHeadH);
}

void PurlaFace::LookSweep(int32_t target) {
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
        DelayMs(P, kFrameMs);
    }
}

void PurlaFace::LookBack(int32_t from) {
    if (from > 4 && from <= 7) {
        for (int32_t s = from; s >= 4; --s) {
            LookAtSlot(s);
            DelayMs(P, kFrameMs);
        }
    } else if (from >= 1 && from < 4) {
        for (int32_t s = from; s <= 4; ++s) {
            LookAtSlot(s);
            DelayMs(P, kFrameMs);
        }
    }
    LookAtSlot(0);
}

void PurlaFace::Leap() {
    Surface snapshot = Table.BoardSnapshot();

    Say("ohno.wav");
    PlayLoadedSound("boing.wav");

    // Purla's cards drawn over a picture in the snapshot, as her hand is drawn
    // on the table.
    auto handInto = [this](Surface& dst) {
        for (int s = 1; s <= 7; ++s)
            if (PurlaHand[s].Count > 0) Table.DrawCardStack(dst, 0, 0, Side::Purla, s);
    };
    for (int f = 1; f <= 4; ++f) {
        const Point at = f == 4 ? board::kLeapFrame4Up : board::kLeapFrame;
        const int x = at.X, y = at.Y;
        BitBlt(snapshot, x, y, kLeapFrameW, kLeapFrameH, Bitmaps[kLeapFrames[f - 1]], 0, 0);
        handInto(snapshot);
        Table.BlitToBoard(snapshot, kLeapX, kLeapY, kLeapW, kLeapH, kLeapX, kLeapY);
        DelayMs(P, 25);
    }
    DelayMs(P, 2000);
    for (int f = 4; f >= 1; --f) {
        const Point at = f == 4 ? board::kLeapFrame4Down : board::kLeapFrame;
        Table.BlitToBoard(Bitmaps[kLeapFrames[f - 1]], at.X, at.Y, kLeapFrameW, kLeapFrameH);
        if (f == 4) Table.DrawPurlaHand(false);
        DelayMs(P, 25);
    }
    Table.RestoreBoard(kLeapX, kLeapY, kLeapW, kLeapH);
    Table.DrawPurlaHand(false);
}

void PurlaFace::Blink() {
    using board::kLeftEye, board::kRightEye;
    Table.BlitToBoard(Bitmaps[pictures::LeftEyeClosed], kLeftEye.X, kLeftEye.Y);
    Table.BlitToBoard(Bitmaps[pictures::RightEyeClosed], kRightEye.X, kRightEye.Y);
    DelayMs(P, 500);
    Table.BlitToBoard(Bitmaps[pictures::LeftEyeOpen], kLeftEye.X, kLeftEye.Y);
    Table.BlitToBoard(Bitmaps[pictures::RightEyeOpen], kRightEye.X, kRightEye.Y);
}

void PurlaFace::IdleCall() {
    if (P.IsMinimised()) return;
    SpeechStart = static_cast<int32_t>(P.TickCount());
    const Line call = P.Rand() % 2 == 0 ? Line("wakeup.wav") : Line("comeback.wav");
    if (!DiceMode) Bubble.BubbleSay(call->File);
    PlayLoadedSound(call->File);
    SpeechDeadline = static_cast<int32_t>(static_cast<uint32_t>(SpeechStart) + static_cast<uint32_t>(call->Ms));
    // On the dice board the call is heard but Purla is not there to move.
    if (!DiceMode) {
        AnimateTalking();
        Bubble.BubbleSaid();
    }
}

}  // namespace pondlet
