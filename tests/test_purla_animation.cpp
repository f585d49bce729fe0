// Purla's talking, looking, leaping, blinking and idle calls, frame by frame
// on the virtual clock.
#include "cards_rig.h"

namespace pondlet {
namespace {

// What a board point shows: 0 the board, the picture's number, -1 anything else.
int Shown(CardRig& rig, int x, int y) {
    // The board's colour depends on the point, so it is tested first and for this very point.
    // After that the point's colour is looked up among the colours of the loaded pictures, which
    // is how one sampled pixel names a whole picture.
    const Color c = rig.At(x, y);
    if (c == BoardColor(x, y)) return 0;
    for (const PictureId& p : pictures::kLoaded)
        if (c == PictureColor(p)) return p.Number;
    return -1;
}

// Ordered by look, so look n lies at index n - 1; LookOf and the final check of the sweep test
// both rely on this order.
constexpr PictureId kHeadLooks[7] = {pictures::HeadLook1, pictures::HeadLook2, pictures::HeadLook3,
                                     pictures::HeadLook4, pictures::HeadLook5, pictures::HeadLook6,
                                     pictures::HeadLook7};
// The head look (1 to 7) that picture number n is; -n for any other picture.
int LookOf(int n) {
    for (int i = 0; i < 7; ++i)
        if (kHeadLooks[i].Number == n) return i + 1;
    return -n;
}

// One talking frame as three picture numbers from Shown, with 0 where the bare board shows
// through. Equality is needed to compare a frame with the cycle table, and the stream operator
// makes a failed comparison readable.
struct TalkFrame {
    int Face, Eyes, Mouth;
    bool operator==(const TalkFrame&) const = default;
};
std::ostream& operator<<(std::ostream& o, const TalkFrame& f) {
    return o << "{" << f.Face << "," << f.Eyes << "," << f.Mouth << "}";
}
// Sample points inside the face, eyes and mouth rectangles that no later
// rectangle of the frame covers.
TalkFrame FaceShown(CardRig& rig) {
    // The points are picked for overlap: (290, 135) lies in the mouth's rectangle, which starts at
    // (287, 132), and (270, 80) in the eyes' rectangle but above the mouth.
    return {Shown(rig, 200, 150), Shown(rig, 270, 80), Shown(rig, 290, 135)};
}
// The eight frames of the talking cycle.
constexpr int kFace1 = pictures::TalkFace1.Number, kFace2 = pictures::TalkFace2.Number;
constexpr int kEyes = pictures::TalkEyes.Number;
constexpr int kClosed = pictures::MouthClosed.Number, kHalfOpen = pictures::MouthHalfOpen.Number,
              kOpen = pictures::MouthOpen.Number;
// Entry 0 is an empty filler so that frames 1 to 8 can be used directly as indexes.
const TalkFrame kCycle[9] = {{},
                             {0, 0, kClosed},
                             {kFace2, kEyes, kHalfOpen},
                             {kFace1, 0, kOpen},
                             {kFace2, kEyes, kHalfOpen},
                             {0, 0, kClosed},
                             {kFace1, 0, kOpen},
                             {kFace2, kEyes, kHalfOpen},
                             {kFace1, 0, kOpen}};
// The rest face equals frames 1 and 5 of the cycle: the closed mouth over the bare board. A frame
// alone therefore cannot tell resting from talking; the number of waits does.
const TalkFrame kRest = {0, 0, kClosed};

// The two lists grow together: entry i of each belongs to the same wait.
struct Recorded {
    std::vector<uint32_t> Times;
    std::vector<TalkFrame> Frames;
};
// The hook runs at each wait, after the frame is drawn and before the clock moves on, so the first
// frame is recorded at time 0. It keeps references to the rig and the record, so both must outlive
// the last wait.
void RecordTalk(CardRig& rig, Recorded& r, uint32_t t0) {
    rig.P.AtWait = [&rig, &r, t0] {
        r.Times.push_back(rig.P.Now - t0);
        r.Frames.push_back(FaceShown(rig));
    };
}

TEST(Talking, ALineShowsAFrameEvery200msUntilItsDeadlineThenTheRestFace) {
    struct Case {
        const char* Sound;
        int32_t Ms;
        int Frames;
    };
    // The number of frames is the speaking time divided by 200, rounded up: 1000 ms gives 5
    // frames, but 1001 ms gives 6. The cap is met exactly at 7400 ms (37 * 200), and 20000 ms
    // shows that a longer line gets no more.
    const Case cases[] = {
        {nullptr, 450, 3},  // a number: frames at 0, 200 and 400
        {"gofish.wav", 1000, 5}, {"yougo.wav", 1001, 6}, {"gimme.wav", 2050, 11},
        {"ohno.wav", 7400, 37},  {"havefun.wav", 20000, 37},  // at most 37 frames
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Ms);
        CardRig rig;
        Recorded r;
        const uint32_t t0 = rig.P.Now;
        RecordTalk(rig, r, t0);
        if (c.Sound) rig.w().Cards.Face.Speak(c.Sound, c.Ms);
        else rig.w().Cards.Face.SpeakNumber(4);
        ASSERT_EQ(r.Frames.size(), static_cast<size_t>(c.Frames));
        for (int i = 0; i < c.Frames; ++i) {
            // Four whole cycles, then frames 4 to 8.
            const int frame = i < 32 ? i % 8 + 1 : i - 28;
            // Frame i = 31 ends the fourth cycle on frame 8; i = 32 then goes to frame 4 instead
            // of 1, so that the last one, i = 36, is frame 8 again.
            EXPECT_EQ(r.Frames[i], kCycle[frame]) << "frame " << i;
            EXPECT_EQ(r.Times[i], 200u * i);
        }
        // The last frame gets its full 200 ms even when the deadline falls inside it: the number's
        // 450 ms take 600 ms.
        EXPECT_EQ(rig.P.Now - t0, 200u * c.Frames);
        EXPECT_EQ(FaceShown(rig), kRest);
        EXPECT_TRUE(rig.Bare(193, 102, 240, 30));
        EXPECT_TRUE(rig.Bare(265, 75, 91, 33));
        EXPECT_TRUE(rig.Solid(287, 132, 52, 23, PictureColor(pictures::MouthClosed)));
        const auto played = rig.Played(t0);
        ASSERT_EQ(played.size(), 1u);
        EXPECT_EQ(played[0].first, 0u);
        // SpeakNumber is given one more than the number that is heard, so 4 plays "3.wav".
        EXPECT_EQ(played[0].second, c.Sound ? c.Sound : "3.wav");
        // Taking the frames' time off the present tick count gives the tick at which the line
        // began. The deadline is that start plus the full speaking time, neither rounded to whole
        // frames nor cut by the cap.
        EXPECT_EQ(static_cast<uint32_t>(rig.w().Cards.Face.SpeechDeadline), rig.P.TickCount() - 200u * c.Frames + c.Ms);
    }
}

TEST(Talking, PastTheDeadlineOnlyTheRestFaceIsDrawn) {
    CardRig rig;
    TPondletWindow& w = rig.w();
    rig.P.Advance(1000);
    // Paints over the board, so the bare areas checked below can only be right if the rest face
    // redraws them.
    rig.Screen().Fill(Rgb(1, 1, 1));
    int waits = 0;
    rig.P.AtWait = [&] { ++waits; };
    // A lateness of 0 is the boundary: a deadline equal to the present tick already counts as
    // passed.
    for (int32_t late : {0, 1, 700}) {
        w.Cards.Face.SpeechDeadline = static_cast<int32_t>(rig.P.TickCount()) - late;
        w.Cards.Face.AnimateTalking();
    }
    EXPECT_EQ(waits, 0);
    EXPECT_EQ(rig.P.Now, 1000u);
    EXPECT_EQ(FaceShown(rig), kRest);
    EXPECT_TRUE(rig.Bare(193, 102, 240, 30));
    EXPECT_TRUE(rig.Solid(287, 132, 52, 23, PictureColor(pictures::MouthClosed)));
    EXPECT_TRUE(rig.Bare(265, 75, 91, 33));
}

TEST(DelayMs, WaitsOnSigned32BitTickCounts) {
    struct Case {
        uint32_t TickBase;
        int32_t Ms;
        uint32_t Waited;
    };
    // The end is the start plus the delay as a signed 32-bit number. From 0x7FFFFFFF - 199, adding
    // 200 wraps to the most negative count, which already lies in the past, so there is no wait.
    // Crossing from negative to positive counts is harmless, and a delay of zero or less returns
    // at once.
    const Case cases[] = {
        {0, 200, 200},
        {0x7FFFFFFFu - 300, 200, 200},
        {0x7FFFFFFFu - 200, 200, 200},  // ends on the largest signed count
        {0x7FFFFFFFu - 199, 200, 0},    // the end would pass it
        {0x7FFFFFFFu - 100, 200, 0},
        {0xFFFFFFFFu - 100, 200, 200},  // from -101 to 99
        {5000, 0, 0},
        {5000, -40, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.TickBase << std::dec << " " << c.Ms);
        CardRig rig;
        rig.P.TickBase = c.TickBase;
        const uint32_t t0 = rig.P.Now;
        rig.w().DelayMs(c.Ms);
        // Measured on the virtual clock, which the shifted tick base does not affect.
        EXPECT_EQ(rig.P.Now - t0, c.Waited);
    }
}

TEST(LookSweep, TurnsOverTheHeldSlotsAndStopsAtTheTarget) {
    struct Case {
        std::vector<int> Held;
        int Target;
        std::vector<int> Frames;
    };
    // The sweep starts at the middle, look 4. For a target above 4 it goes down to the lowest held
    // slot, then up to the target; for one below 4 it goes up to the highest first. Target 0 or 4
    // visits both ends and comes back to 4. A turn at slot 1 or 7 shows that look once, at an
    // inner slot twice: held 3 to 5 with target 5 gives 4, 3, then 3, 4, 5.
    const Case cases[] = {
        {{1, 2, 3, 4, 5, 6, 7}, 7, {4, 3, 2, 1, 2, 3, 4, 5, 6, 7}},
        {{3, 4, 5}, 5, {4, 3, 3, 4, 5}},
        {{1, 2, 3, 4, 5, 6, 7}, 0, {4, 3, 2, 1, 2, 3, 4, 5, 6, 7, 6, 5, 4}},
        {{1, 2, 3, 4, 5, 6, 7}, 4, {4, 3, 2, 1, 2, 3, 4, 5, 6, 7, 6, 5, 4}},
        {{2, 3, 4, 5, 6}, 2, {4, 5, 6, 6, 5, 4, 3, 2}},
        {{3, 4}, 3, {4, 4, 3}},
        {{1, 2, 3, 4, 5, 6}, 6, {4, 3, 2, 1, 2, 3, 4, 5, 6}},
        {{4}, 0, {4, 4, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "target " << c.Target << ", " << c.Held.size() << " held");
        CardRig rig;
        rig.ClearTable();
        for (int s : c.Held) rig.w().Cards.PurlaHand[s] = {s, 1};
        std::vector<int> frames;
        std::vector<uint32_t> times;
        const uint32_t t0 = rig.P.Now;
        rig.P.AtWait = [&] {
            frames.push_back(LookOf(Shown(rig, 200, 30)));
            times.push_back(rig.P.Now - t0);
        };
        rig.w().Cards.Face.LookSweep(c.Target);
        EXPECT_EQ(frames, c.Frames);
        for (size_t i = 0; i < times.size(); ++i) EXPECT_EQ(times[i], 200u * i);
        EXPECT_EQ(rig.P.Now - t0, 200u * c.Frames.size());
        // The sweep leaves its last look on the screen; putting the rest head back is a separate
        // step, as LookBack does.
        EXPECT_TRUE(rig.Solid(194, 25, 238, 155, PictureColor(kHeadLooks[c.Frames.back() - 1])));
    }
}

TEST(LookBack, StepsBackToTheMiddleThenShowsTheRestHead) {
    struct Case {
        int From;
        std::vector<int> Frames;
    };
    // The starting look is shown again for one frame, and look 4 gets its own 200 ms before the
    // rest head. From 4 itself there is nothing to step through, so the rest head comes without a
    // wait.
    for (const Case& c : {Case{1, {1, 2, 3, 4}}, {3, {3, 4}}, {4, {}}, {6, {6, 5, 4}}, {7, {7, 6, 5, 4}}}) {
        SCOPED_TRACE(c.From);
        CardRig rig;
        // Called before the hook is set and the time is taken, so only the way back is recorded.
        rig.w().Cards.Face.LookAtSlot(c.From);
        std::vector<int> frames;
        rig.P.AtWait = [&] {
            frames.push_back(LookOf(Shown(rig, 200, 30)));
        };
        const uint32_t t0 = rig.P.Now;
        rig.w().Cards.Face.LookBack(c.From);
        EXPECT_EQ(frames, c.Frames);
        EXPECT_EQ(rig.P.Now - t0, 200u * c.Frames.size());
        EXPECT_TRUE(rig.Bare(194, 25, 238, 155)) << "the rest head";
    }
}

TEST(Blink, ClosesBothEyesFor500ms) {
    CardRig rig;
    std::vector<std::pair<int, int>> eyes;
    // The points are the bottom right corner of the left eye's rectangle and the top left corner
    // of the right eye's, so a closed eye drawn too small or out of place is noticed.
    rig.P.AtWait = [&] { eyes.emplace_back(Shown(rig, 265 + 35, 83 + 32), Shown(rig, 324, 83)); };
    const uint32_t t0 = rig.P.Now;
    rig.w().Cards.Face.Blink();
    ASSERT_EQ(eyes.size(), 1u);
    EXPECT_EQ(eyes[0], (std::pair<int, int>{pictures::LeftEyeClosed.Number, pictures::RightEyeClosed.Number}));
    EXPECT_EQ(rig.P.Now - t0, 500u);
    // Blinking ends with the open-eye pictures drawn, not with the bare board.
    EXPECT_TRUE(rig.Solid(265, 83, 36, 33, PictureColor(pictures::LeftEyeOpen)));
    EXPECT_TRUE(rig.Solid(324, 83, 31, 33, PictureColor(pictures::RightEyeOpen)));
    EXPECT_TRUE(rig.Bare(301, 83, 23, 33)) << "between the eyes";
    EXPECT_TRUE(rig.Played().empty());
}

TEST(IdleCall, CallsOutAndTalksOnlyOnTheCardTable) {
    struct Case {
        int Rand;
        bool Dice, Minimised;
        const char* Sound;  // nullptr: nothing happens
        int Frames;
    };
    // The waits tell talking from merely calling: 1500 ms round up to 8 frames and 1250 ms to 7,
    // while on the dice board the sound plays with no frame at all.
    const Case cases[] = {
        {0, false, false, "wakeup.wav", 8},   // 1500 ms
        {1, false, false, "comeback.wav", 7},  // 1250 ms
        {4, true, false, "wakeup.wav", 0},
        {3, true, false, "comeback.wav", 0},
        {0, false, true, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Rand << (c.Dice ? " dice" : " cards") << (c.Minimised ? " minimised" : ""));
        CardRig rig;
        TPondletWindow& w = rig.w();
        w.DiceMode = c.Dice;
        w.Cards.Face.LastSpeech = Line("yougo.wav");
        rig.P.Minimised = c.Minimised;
        // The idle call's one random number picks her line: even "wakeup", odd "comeback".
        rig.P.RandValues = {c.Rand};
        const Surface before = rig.Screen();
        int waits = 0;
        rig.P.AtWait = [&] { ++waits; };
        const uint32_t t0 = rig.P.Now;
        w.Cards.Face.IdleCall();
        EXPECT_EQ(waits, c.Frames);
        EXPECT_EQ(rig.P.Now - t0, 200u * c.Frames);
        // An idle call must not replace the remembered line, or a click on her head would repeat
        // the call instead of her last request or answer.
        EXPECT_EQ(w.Cards.Face.LastSpeech, Line("yougo.wav"));
        const auto played = rig.Played(t0);
        if (!c.Sound) {
            EXPECT_TRUE(played.empty());
            // When minimised, the call gives up before it draws a random number, so the random
            // sequence is left as it was.
            EXPECT_EQ(rig.P.RandCalls, 0);
            continue;
        }
        ASSERT_EQ(played.size(), 1u);
        EXPECT_EQ(played[0].second, c.Sound);
        if (c.Dice) EXPECT_EQ(rig.Screen().Pixels, before.Pixels) << "no face drawn on the dice board";
        else EXPECT_EQ(FaceShown(rig), kRest);
    }
}

TEST(RepeatLastSpeech, ReplaysTheStoredLineInItsOwnWording) {
    using Lines = std::vector<std::pair<uint32_t, std::string>>;
    // For "gimme.wav", 2050 ms make 11 frames, or 2200 ms; a pause of 250 ms puts the number at
    // 2450, and its three frames end at 3050. The book lines pause 500 ms instead: "ubookof.wav"
    // takes 1600 ms, so its number starts at 2100. Some wordings share a replay: "cani.wav" comes
    // back as "cardwith.wav", "ufour.wav" as "ubookof.wav" and "ifour.wav" as "bookof.wav".
    struct Case {
        Line Last;  // the line that set what a head click says
        Lines Said;
        uint32_t Ends;
    };
    // Lines last ceil(ms / 200) frames of 200 ms; a number three frames.
    const Case cases[] = {
        {"gimme.wav", {{0, "gimme.wav"}, {2450, "7.wav"}}, 3050},
        {"cardwith.wav", {{0, "cardwith.wav"}, {2250, "7.wav"}}, 2850},
        {"cani.wav", {{0, "cardwith.wav"}, {2250, "7.wav"}}, 2850},
        {"gofish.wav", {{0, "gofish.wav"}}, 1000},
        {"pickcard.wav", {{0, "pickcard.wav"}}, 1200},
        {"comeon.wav", {{0, "comeon.wav"}, {2700, "7.wav"}}, 3300},
        {"ubookof.wav", {{0, "ubookof.wav"}, {2100, "7.wav"}}, 2700},
        {"ufour.wav", {{0, "ubookof.wav"}, {2100, "7.wav"}}, 2700},
        {"bookof.wav", {{0, "bookof.wav"}, {1900, "7.wav"}}, 2500},
        {"ifour.wav", {{0, "bookof.wav"}, {1900, "7.wav"}}, 2500},
        {"yougo.wav", {{0, "yougo.wav"}}, 1000},
        {"yourturn.wav", {{0, "yourturn.wav"}}, 1000},
        {"turnnow.wav", {{0, "turnnow.wav"}}, 1000},
        {Line::None(), {}, 0},
        // A line that leaves the head click as it was never is the last; if it
        // were, the click says nothing.
        {"thats.wav", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Last);
        CardRig rig;
        TPondletWindow& w = rig.w();
        w.Cards.Face.LastSpeech = c.Last;
        // Stored as one more than the number, like the argument of SpeakNumber, so 8 is heard as
        // "7.wav".
        w.Cards.Face.LastSpokenAnswer = 8;
        const uint32_t t0 = rig.P.Now;
        w.Cards.Face.RepeatLastSpeech();
        EXPECT_EQ(rig.Played(t0), c.Said);
        EXPECT_EQ(rig.P.Now - t0, c.Ends);
        // Replaying changes neither the line nor the number, so further clicks on her head say the
        // same again.
        EXPECT_EQ(w.Cards.Face.LastSpeech, c.Last);
        EXPECT_EQ(w.Cards.Face.LastSpokenAnswer, 8);
    }
}

TEST(Leap, SpringsUpOverHerCardsHoldsAndComesBack) {
    CardRig rig;
    TPondletWindow& w = rig.w();
    rig.ClearTable();
    w.Cards.PurlaHand[4] = {1, 3};
    w.Cards.PurlaHand[3] = {2, 1};
    // The slots are filled directly here, so the count of used slots has to be set by hand to
    // match.
    w.Cards.PurlaHand.SlotsUsed = 2;
    w.Cards.Table.DrawPurlaHand(true);
    // Frame 4 tells its rows apart, to see where it is placed.
    Surface& frame4 = w.Bitmaps[pictures::Leap4];
    // Red and blue stay fixed to mark the picture, while green holds the row number. A single
    // pixel then tells both that frame 4 is shown and which of its rows lies there.
    for (int y = 0; y < frame4.Height; ++y)
        for (int x = 0; x < frame4.Width; ++x) frame4.At(x, y) = Rgb(0x44, y & 0xFF, 0x33);
    // Copied after her cards are drawn, so the last comparison also covers the cards that the leap
    // passes behind.
    const Surface before = rig.Screen();
    struct Look {
        uint32_t At;
        int Frame;          // the leap picture's number at (300, 60), Leap4's for the row pattern
        int Row;            // the pattern row shown at screen row 10
        bool CardOnTop;     // Purla's slot 4 card shows over the picture
    };
    std::vector<Look> looks;
    const uint32_t t0 = rig.P.Now;
    rig.P.AtWait = [&] {
        const Color c = rig.At(300, 60);
        int frame = Shown(rig, 300, 60);
        // The mask drops the green part, which differs from row to row; Shown cannot recognise the
        // repainted picture by its usual colour.
        if ((c & 0xFF00FF) == Rgb(0x44, 0, 0x33)) frame = pictures::Leap4.Number;
        const Color row = rig.At(300, 10);
        looks.push_back({rig.P.Now - t0, frame, (row & 0xFF00FF) == Rgb(0x44, 0, 0x33) ? GreenOf(row) : -1,
                         rig.At(300, 230) == PictureColor(pictures::PurlaCard)});
    };
    w.Cards.Face.Leap();
    const auto played = rig.Played(t0);
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0], (std::pair<uint32_t, std::string>{0, "ohno.wav"}));
    EXPECT_EQ(played[1], (std::pair<uint32_t, std::string>{2000, "boing.wav"}));
    // 10 talking frames, 4 frames up, the hold, 4 frames down.
    ASSERT_EQ(looks.size(), 19u);
    const int upFrames[4] = {pictures::Leap1.Number, pictures::Leap2.Number, pictures::Leap3.Number,
                             pictures::Leap4.Number};
    // The first ten looks belong to "ohno.wav", which talks for 2000 ms; the spring starts right
    // after it, with 25 ms for each frame.
    for (int i = 0; i < 4; ++i) {
        const Look& l = looks[10 + i];
        EXPECT_EQ(l.At, 2000u + 25 * i);
        EXPECT_EQ(l.Frame, upFrames[i]) << "up " << i;
        EXPECT_TRUE(l.CardOnTop) << "up " << i;
    }
    // Pattern row 10 at screen row 10 puts the picture's top at row 0. On the way down row 9 shows
    // there, so the top is at row 1.
    EXPECT_EQ(looks[13].Row, 10) << "frame 4 going up sits one row higher";
    EXPECT_EQ(looks[14].At, 2100u);
    EXPECT_EQ(looks[14].Frame, pictures::Leap4.Number) << "held at the top for 2000 ms";
    // The way down begins with frame 4 again, drawn at its lower place, so the hold and the first
    // step down differ only in position.
    const int downFrames[4] = {upFrames[3], upFrames[2], upFrames[1], upFrames[0]};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(looks[15 + i].At, 4100u + 25 * i);
        EXPECT_EQ(looks[15 + i].Frame, downFrames[i]) << "down " << i;
    }
    EXPECT_EQ(looks[15].Row, 9);
    EXPECT_TRUE(looks[15].CardOnTop);
    // 2000 ms of talk, 100 ms up, 2000 ms held and 100 ms down.
    EXPECT_EQ(rig.P.Now - t0, 4200u);
    // Her "Oh no!" stays in the bubble until the next click; without it the
    // board and her cards are as before.
    w.Cards.Bubble.HideBubble();
    // The whole screen is compared, so a strip left behind by any leap frame is found even away
    // from the sampled points.
    EXPECT_EQ(rig.Screen().Pixels, before.Pixels) << "the board and her cards as before";
}

}  // namespace
}  // namespace pondlet
