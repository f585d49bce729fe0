// Purla's speech bubble: the words and number of each kind of line while she
// says it, her request left standing until the child answers, the areas it
// never touches and the board it leaves behind.
#include <cstring>
#include <fstream>
#include <sstream>

#include "cards_rig.h"
#include "dialogs/dialog_records.h"
#include "support/dialog_script.h"
#include "support/card_table_fixture.h"
#include "board/board_rect.h"

namespace pondlet {
namespace {

// The areas the child must always see (board rectangles, inclusive): Purla's
// face and head, her card row with its stacking band, the fish buttons, the
// deck and the two name plates.
struct NamedArea {
    const char* Name;
    BoardRect Area;
};
const NamedArea kKeepClear[] = {
    {"her head", {194, 25, 431, 179}},       {"her face", {193, 102, 432, 164}},
    {"her cards", {35, 175, 599, 258}},      {"Bye fish", {76, 13, 137, 57}},
    {"Help fish", {16, 64, 77, 107}},        {"deck", {277, 282, 368, 323}},
    {"child's plate", {107, 287, 273, 327}}, {"Purla's plate", {450, 287, 538, 327}},
    {"child's cards", {1, 333, 631, 427}},
};

bool Overlap(const BoardRect& a, const BoardRect& b) {
    return a.Left <= b.Right && b.Left <= a.Right && a.Top <= b.Bottom && b.Top <= a.Bottom;
}

// The bubble's texts drawn since the logs were cleared: words and number.
struct BubbleText {
    std::vector<std::string> Words;
    std::string Number;
    bool Small = false;
};
BubbleText BubbleTexts(CardRig& rig, size_t from = 0) {
    const TPondletWindow& w = rig.w();
    BubbleText out;
    for (size_t i = from; i < rig.P.Texts.size(); ++i) {
        const TextLogEntry& t = rig.P.Texts[i];
        if (t.Font == w.Cards.Bubble.BubbleWordsFont || t.Font == w.Cards.Bubble.BubbleSmallWordsFont) {
            out.Words.push_back(t.Text);
            out.Small = t.Font == w.Cards.Bubble.BubbleSmallWordsFont;
        } else if (t.Font == w.Cards.Bubble.BubbleNumberFont || t.Font == w.Cards.Bubble.BubbleSmallNumberFont) {
            out.Number = t.Text;
            out.Small = t.Font == w.Cards.Bubble.BubbleSmallNumberFont;
        }
    }
    return out;
}
std::string Joined(const std::vector<std::string>& words) {
    std::string s;
    for (const std::string& w : words) s += (s.empty() ? "" : " ") + w;
    return s;
}

// Board pixels that differ from the bare board, and whether any lies outside the bubble's area.
struct Changes {
    int Inside = 0, Outside = 0;
    int White = 0;
};
Changes ChangedPixels(CardRig& rig) {
    Changes c;
    for (int y = 0; y < kBoardHeight; ++y)
        for (int x = 0; x < kBoardWidth; ++x) {
            const Color p = rig.At(x, y);
            if (p == BoardColor(x, y)) continue;
            if (kBubbleArea.Contains(x, y)) ++c.Inside;
            else ++c.Outside;
            c.White += p == kWhite;
        }
    return c;
}

TEST(SpeechBubble, ItsAreaKeepsClearOfWhatTheChildMustSee) {
    for (const NamedArea& a : kKeepClear) EXPECT_FALSE(Overlap(kBubbleArea, a.Area)) << a.Name;
    EXPECT_LT(kBubbleArea.Right, kBoardWidth);
    EXPECT_GE(kBubbleArea.Top, 0);
}

TEST(SpeechBubble, WordsComeFromTheTableOfHerLines) {
    std::ifstream in(std::string(PONDLET_SOURCE_DIR) + "/tools/sounds/lines.tsv");
    ASSERT_TRUE(in) << "lines.tsv";
    std::string line;
    int checked = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string file, ms, wording;
        std::getline(fields, file, '\t');
        std::getline(fields, ms, '\t');
        std::getline(fields, wording, '\t');
        EXPECT_EQ(PurlaWording(file + ".wav"), wording) << file;
        ++checked;
    }
    EXPECT_GT(checked, 30);
    EXPECT_EQ(PurlaWording("boing.wav"), "");
    Problem p;
    p.OperandA = 3;
    p.OperandB = 4;
    EXPECT_EQ(ReadingText(p), "3 + 4?");
}

// Each kind of line, said as the game says it: the words while she says them,
// then the number large after them, and nothing drawn outside the bubble's area.
TEST(SpeechBubble, EachKindOfLineShowsItsWordsAndItsNumber) {
    struct Case {
        const char* Sound;
        int32_t Ms;
        int32_t Answer;  // answer index of the number after it; 0: none
        const char* Words;
        const char* Number;
    };
    const Case cases[] = {
        {"cani.wav", 1750, 8, "Can I please have a card with", "7?"},
        {"gimme.wav", 2050, 13, "Please, can you give me a card with", "12?"},
        {"cardwith.wav", 1820, 1, "I would like to have a card with", "0?"},
        {"thats.wav", 870, 10, "That card is", "9."},
        {"ubookof.wav", 1500, 13, "Yay! You have a book of", "12!"},
        {"comeon.wav", 2150, 6, "Come on, you have a card with", "5!"},
        {"gofish.wav", 1000, 0, "Nope! Go fish!", ""},
        {"yourturn.wav", 930, 0, "It's your turn!", ""},
        {"youwon.wav", 1550, 0, "Hooray! You won the game!", ""},
    };
    for (const Case& c : cases) {
        CardRig rig;
        TPondletWindow& w = rig.w();
        w.Cards.Turn.PlayerTurn = 1;  // no request waits for an answer
        BubbleText whileSaying;
        Changes changes;
        rig.P.AtWait = [&] {
            if (whileSaying.Words.empty()) whileSaying = BubbleTexts(rig);
            changes = ChangedPixels(rig);
        };
        w.Cards.Face.Speak(c.Sound, c.Ms);
        rig.P.AtWait = nullptr;
        EXPECT_EQ(Joined(whileSaying.Words), c.Words) << c.Sound;
        EXPECT_EQ(whileSaying.Number, "") << c.Sound << ": the number comes when it is said";
        EXPECT_GT(changes.White, 1500) << c.Sound << ": a white bubble";
        if (c.Answer) {
            const size_t before = rig.P.Texts.size();
            w.DelayMs(250);
            w.Cards.Face.SpeakNumber(c.Answer);
            const BubbleText after = BubbleTexts(rig, before);
            EXPECT_EQ(after.Number, c.Number) << c.Sound;
            EXPECT_EQ(Joined(after.Words), c.Words) << c.Sound;
            EXPECT_FALSE(after.Small) << c.Sound;
        }
        // The talking frames change her face, outside the bubble; without them
        // (rest face) only the bubble differs from the bare board.
        w.Cards.Table.RestoreBoard(193, 102, 240, 63);
        w.Cards.Table.RestoreBoard(287, 132, 52, 23);
        const Changes end = ChangedPixels(rig);
        EXPECT_EQ(end.Outside, 0) << c.Sound;
        EXPECT_GT(end.Inside, 2000) << c.Sound;
        // The line stays until the child's next click on the table; then the board is bare again.
        w.Cards.Bubble.BubbleClearLine();
        EXPECT_EQ(ChangedPixels(rig).Inside, 0) << c.Sound;
    }
}

TEST(SpeechBubble, TheChildsRequestReadsAsTheProblem) {
    CardRig rig;
    TPondletWindow& w = rig.w();
    rig.ClearTable();
    w.Cards.CardDeck.Problems[2] = {3, 4, 8, {1, 0, 0, 0}};
    w.Cards.PlayerHand[4] = {2, 1};
    w.Cards.PlayerHand.SlotsUsed = 1;
    w.Cards.PurlaHand[4] = {3, 1};
    w.Cards.PurlaHand.SlotsUsed = 1;
    w.Cards.Turn.PlayerTurn = 1;
    std::vector<std::string> numbers;
    rig.P.AtWait = [&] {
        const BubbleText t = BubbleTexts(rig);
        if (!t.Number.empty() && (numbers.empty() || numbers.back() != t.Number)) numbers.push_back(t.Number);
    };
    rig.Choose(0);  // no "hmm", then "Nope! Go fish!"
    w.Cards.HandCardClicked(4);
    // "3 + 4?" while she reads it, plus and all; no other number comes into the bubble.
    ASSERT_FALSE(numbers.empty());
    EXPECT_EQ(numbers.front(), "3 + 4?");
    EXPECT_EQ(numbers.size(), 1u);
    EXPECT_EQ(w.Cards.Bubble.Words, "Nope! Go fish!");
    // A number or sign said on its own changes nothing.
    w.Cards.Face.Speak("plus.wav", 550);
    w.Cards.Face.Speak("dividedby.wav", 850);
    w.Cards.Face.Speak("7.wav", 450);
    EXPECT_EQ(w.Cards.Bubble.Words, "Nope! Go fish!");

    // Another level's problem reads with its own sign, and the sign said
    // between the numbers stays out of the bubble.
    rig.ClearTable();
    w.Cards.CardDeck.Problems[2] = {24, 6, 5, {1, 0, 0, 0}, OpDivide};
    w.Cards.PlayerHand[4] = {2, 1};
    w.Cards.PlayerHand.SlotsUsed = 1;
    w.Cards.PurlaHand[4] = {3, 1};
    w.Cards.PurlaHand.SlotsUsed = 1;
    w.Cards.Turn.PlayerTurn = 1;
    w.Cards.Turn.PlayerAskPending = 0;
    numbers.clear();
    w.Cards.HandCardClicked(4);
    ASSERT_FALSE(numbers.empty());
    EXPECT_EQ(numbers.front(), "24 \u00F7 6?");
    EXPECT_EQ(numbers.size(), 1u);
}

// Purla asks, the line ends and her request stays, smaller, through anything
// else she says, until the child gives her the card.
TEST(SpeechBubble, HerRequestStaysSmallerUntilTheChildAnswers) {
    CardRig rig;
    TPondletWindow& w = rig.w();
    rig.ClearTable();
    for (int k = 1; k <= 7; ++k) w.Cards.CardDeck.Problems[k] = {k, 1, k + 2, {1, 1, 0, 0}};
    rig.Dealt(1, 4);  // the deck holds no more of what she asks for
    rig.Dealt(2, 1);
    w.Cards.PurlaHand[4] = {1, 1};
    w.Cards.PurlaHand.SlotsUsed = 1;
    w.Cards.PlayerHand[3] = {2, 1};
    w.Cards.PlayerHand.SlotsUsed = 1;
    w.Cards.CardDeck.CardsDrawn = 5;
    w.Cards.Turn.CardGameActive = 1;
    w.Cards.Turn.PlayerTurn = 0;
    rig.Choose(2);  // her third wording: "Can I please have a card with"
    w.Cards.PurlaAsks();
    w.Cards.Bubble.BubbleSettle();
    const size_t afterAsk = rig.P.Texts.size();
    EXPECT_EQ(w.Cards.Bubble.Showing, SpeechBubble::Kind::Request);
    // Redrawn small: the last texts drawn are the small request.
    {
        BubbleText t;
        for (size_t i = afterAsk; i-- > 0;) {
            const TextLogEntry& e = rig.P.Texts[i];
            if (e.Font == w.Cards.Bubble.BubbleSmallNumberFont) {
                t.Number = e.Text;
                break;
            }
        }
        EXPECT_EQ(t.Number, "2?");
    }
    w.Cards.Table.RestoreBoard(287, 132, 52, 23);  // her rest mouth is a picture of its own here
    const Changes small = ChangedPixels(rig);
    EXPECT_EQ(small.Outside, 0);
    EXPECT_GT(small.Inside, 1000);

    // A right click on a card: "That card is 3.", then the request again.
    rig.P.ClearLogs();
    w.EvRButtonDown(1 + 2 * 91 + 45, 400);
    EXPECT_EQ(w.Cards.Bubble.Showing, SpeechBubble::Kind::Request);
    EXPECT_EQ(BubbleTexts(rig).Number, "2?");
    EXPECT_TRUE(BubbleTexts(rig).Small);

    // A click elsewhere (Purla's plate) leaves it standing.
    w.EvLButtonDown(480, 300);
    EXPECT_EQ(w.Cards.Bubble.Showing, SpeechBubble::Kind::Request);

    // The child holds none and says "Go fish" with the deck: she fishes,
    // the turn passes to him and her request goes.
    rig.Choose(0);
    w.EvLButtonDown(320, 300);
    EXPECT_EQ(w.Cards.Turn.PlayerTurn, 1);
    EXPECT_FALSE(w.Cards.Bubble.RequestStanding);
    EXPECT_EQ(w.Cards.Bubble.Showing, SpeechBubble::Kind::Line);
    EXPECT_EQ(w.Cards.Bubble.Words, "It's your turn!");
}

TEST(SpeechBubble, TheBoardUnderItIsRestoredExactly) {
    CardRig rig;
    TPondletWindow& w = rig.w();
    w.Cards.Turn.PlayerTurn = 1;
    const Surface before = rig.Screen();
    // A long line, a number line, a short one: each replaces the last.
    w.Cards.Face.Speak("iwon.wav", 1990);
    w.Cards.Face.Speak("thats.wav", 870);
    w.Cards.Face.SpeakNumber(13);
    w.Cards.Face.Speak("gofish.wav", 1000);
    w.Cards.Table.RestoreBoard(193, 102, 240, 63);
    w.Cards.Table.RestoreBoard(287, 132, 52, 23);
    w.Cards.Bubble.BubbleClearLine();
    EXPECT_EQ(rig.Screen().Pixels, before.Pixels);
    // The same on a window larger than the board.
    rig.P.SetClientSize(800, 600);
    w.ComputeOriginAlways();
    rig.Screen().Fill(Rgb(1, 2, 3));
    rig.LayBareBoard();
    const Surface large = rig.Screen();
    w.Cards.Face.Speak("gimme.wav", 2050);
    w.Cards.Face.SpeakNumber(40);  // 81: the widest number
    EXPECT_EQ(BubbleTexts(rig).Number, "81?");
    w.Cards.Table.RestoreBoard(193, 102, 240, 63);
    w.Cards.Table.RestoreBoard(287, 132, 52, 23);
    w.Cards.Bubble.BubbleClearLine();
    EXPECT_EQ(rig.Screen().Pixels, large.Pixels);
}

TEST(SpeechBubble, DrawingItAddsNoTimeAndNoSound) {
    CardRig rig;
    TPondletWindow& w = rig.w();
    const uint32_t t0 = rig.P.Now;
    w.Cards.Face.Speak("gimme.wav", 2050);
    w.Cards.Face.SpeakNumber(8);
    EXPECT_EQ(rig.P.Now - t0, 2200u + 600u);  // 11 frames, then 3
    w.Cards.Bubble.BubbleSettle();
    w.Cards.Bubble.BubbleClearLine();
    w.Cards.Bubble.BubbleRepaint();
    EXPECT_EQ(rig.P.Now - t0, 2800u);
    EXPECT_EQ(rig.Played(t0).size(), 2u);
}

TEST(SpeechBubble, TheDiceScreenForgetsIt) {
    CardRig rig;
    TPondletWindow& w = rig.w();
    w.Cards.Face.Speak("havefun.wav", 1800);
    w.DiceMode = 1;
    w.Cards.Bubble.BubbleForget();
    EXPECT_EQ(w.Cards.Bubble.Showing, SpeechBubble::Kind::None);
    EXPECT_EQ(w.Cards.Bubble.DrawnW, 0);
    // On the dice screen nothing goes into a bubble.
    w.Cards.Bubble.BubbleSay("wakeup.wav");
    EXPECT_EQ(w.Cards.Bubble.Showing, SpeechBubble::Kind::None);
}

// What the bubble holds at a wait.
struct Seen {
    SpeechBubble::Kind Kind;
    std::string Words, Number, RequestNumber;
};

// A table where Purla holds 3 cards of problem 1 and one of problem 2, the
// child one of problem 1 and one of 3, and Purla has asked for problem 1 ("2?").
void HerRequestForOne(CardRig& rig) {
    TPondletWindow& w = rig.w();
    rig.ClearTable();
    for (int k = 1; k <= 7; ++k) w.Cards.CardDeck.Problems[k] = {k, 1, k + 2, {1, 1, 0, 0}};
    rig.Dealt(1, 4);
    rig.Dealt(2, 1);
    rig.Dealt(3, 1);
    w.Cards.PurlaHand[4] = {1, 3};
    w.Cards.PurlaHand[3] = {2, 1};
    w.Cards.PurlaHand.SlotsUsed = 2;
    w.Cards.PlayerHand[1] = {1, 1};
    w.Cards.PlayerHand[2] = {3, 1};
    w.Cards.PlayerHand.SlotsUsed = 2;
    w.Cards.CardDeck.CardsDrawn = 6;
    w.Cards.Turn.CardGameActive = 1;
    w.Cards.Turn.PlayerTurn = 0;
    w.Cards.Turn.PurlaAsks(w.Cards.PurlaHand, 4);
    rig.Choose(0);
    w.Cards.Face.Say("gimme.wav", w.Cards.CardDeck.Problems[1].AnswerIndex);
    w.Cards.Bubble.BubbleSettle();
    ASSERT_EQ(w.Cards.Bubble.Showing, SpeechBubble::Kind::Request);
    ASSERT_EQ(w.Cards.Bubble.RequestNumber, "2?");
}

// Every wait of a click: what the bubble held then.
std::vector<Seen> DuringClick(CardRig& rig, int x, int y) {
    std::vector<Seen> seen;
    const SpeechBubble& b = rig.w().Cards.Bubble;
    rig.P.AtWait = [&] { seen.push_back({b.Showing, b.Words, b.Number, b.RequestNumber}); };
    rig.w().EvLButtonDown(x, y);
    rig.P.AtWait = nullptr;
    seen.push_back({b.Showing, b.Words, b.Number, b.RequestNumber});
    return seen;
}

// Her old request ("2?") is shown at none of the waits.
void ExpectOldRequestNeverShown(const std::vector<Seen>& seen) {
    for (size_t i = 0; i < seen.size(); ++i)
        EXPECT_FALSE(seen[i].Kind == SpeechBubble::Kind::Request && seen[i].RequestNumber == "2?")
            << "wait " << i << " shows her answered request again";
}

TEST(SpeechBubble, AnAnsweredRequestLeavesForGood) {
    {
        SCOPED_TRACE("her book after the child handed the card over");
        CardRig rig;
        HerRequestForOne(rig);
        rig.Choose(0);
        const std::vector<Seen> seen = DuringClick(rig, 1 + 45, 400);
        EXPECT_EQ(rig.w().Cards.PurlaHand.Books, 1);
        ExpectOldRequestNeverShown(seen);
        // Her book stayed up through its flight, and she asked again.
        bool book = false;
        for (const Seen& s : seen) book = book || (s.Kind == SpeechBubble::Kind::Line && s.Number == "2!");
        EXPECT_TRUE(book);
        EXPECT_EQ(rig.w().Cards.Bubble.Showing, SpeechBubble::Kind::Request);
        EXPECT_EQ(rig.w().Cards.Bubble.RequestNumber, "3?");
        // ... with her book small above it until the child's next click.
        EXPECT_TRUE(rig.w().Cards.Bubble.BookStanding);
        rig.w().EvLButtonDown(300, 60);  // her head: she asks again
        EXPECT_FALSE(rig.w().Cards.Bubble.BookStanding);
        EXPECT_EQ(rig.w().Cards.Bubble.Showing, SpeechBubble::Kind::Request);
    }
    {
        SCOPED_TRACE("\"I picked the one I wanted!\"");
        CardRig rig;
        HerRequestForOne(rig);
        TPondletWindow& w = rig.w();
        // The child has none of problem 1: his card of it goes, and she fishes one.
        w.Cards.PlayerHand[1] = w.Cards.PlayerHand[2];
        w.Cards.PlayerHand[2] = {};
        w.Cards.PlayerHand.SlotsUsed = 1;
        w.Cards.PurlaHand[4] = {1, 1};
        rig.Dealt(1, 1);
        rig.Choose(0, {1});
        const std::vector<Seen> seen = DuringClick(rig, 320, 300);
        ExpectOldRequestNeverShown(seen);
        bool picked = false;
        for (const Seen& s : seen) picked = picked || s.Words == PurlaWording("ipick.wav");
        EXPECT_TRUE(picked);
    }
    {
        SCOPED_TRACE("\"Hooray! You won the game!\"");
        CardRig rig;
        HerRequestForOne(rig);
        TPondletWindow& w = rig.w();
        // The last cards: her three and his one of problem 1, the deck empty.
        w.Cards.PurlaHand[3] = {};
        w.Cards.PurlaHand.SlotsUsed = 1;
        w.Cards.PlayerHand[2] = {};
        w.Cards.PlayerHand.SlotsUsed = 1;
        w.Cards.CardDeck.CardsDrawn = kDeckSize;
        w.Cards.PlayerHand.Books = 5;
        w.Cards.PurlaHand.Books = 1;
        const std::vector<Seen> seen = DuringClick(rig, 1 + 45, 400);
        EXPECT_TRUE(w.DiceMode);
        ExpectOldRequestNeverShown(seen);
        // From "Hooray!" on, the last words stand at every wait until the dice come.
        size_t won = 0;
        while (won < seen.size() && seen[won].Words != PurlaWording("youwon.wav")) ++won;
        ASSERT_LT(won, seen.size());
        for (size_t i = won; i + 1 < seen.size(); ++i) {
            EXPECT_EQ(seen[i].Kind, SpeechBubble::Kind::Line) << "wait " << i;
            EXPECT_TRUE(seen[i].Words == PurlaWording("youwon.wav") || seen[i].Words == PurlaWording("havefun.wav"))
                << seen[i].Words;
        }
    }
}

TEST(SpeechBubble, AWrongClickWhileFishingShowsHerWordsAgain) {
    CardRig rig;
    TPondletWindow& w = rig.w();
    rig.ClearTable();
    for (int k = 1; k <= 7; ++k) w.Cards.CardDeck.Problems[k] = {k, 1, k + 2, {1, 1, 0, 0}};
    rig.Dealt(1, 1);
    rig.Dealt(2, 1);
    w.Cards.PlayerHand[1] = {1, 1};
    w.Cards.PlayerHand.SlotsUsed = 1;
    w.Cards.PurlaHand[1] = {2, 1};
    w.Cards.PurlaHand.SlotsUsed = 1;
    w.Cards.CardDeck.CardsDrawn = 2;
    w.Cards.Turn.CardGameActive = 1;
    w.Cards.Turn.PlayerTurn = 1;
    rig.Choose(0);  // no "hmm", and "Nope! Go fish!"
    w.EvLButtonDown(1 + 45, 400);
    ASSERT_TRUE(w.Cards.Turn.PlayerMustFish);
    EXPECT_EQ(w.Cards.Bubble.Words, "Nope! Go fish!");
    // A card instead of the deck: no sound, her words stay in the bubble.
    rig.P.ClearLogs();
    w.EvLButtonDown(1 + 45, 400);
    EXPECT_TRUE(rig.Played().empty());
    EXPECT_EQ(w.Cards.Bubble.Showing, SpeechBubble::Kind::Line);
    EXPECT_EQ(w.Cards.Bubble.Words, "Nope! Go fish!");
    EXPECT_EQ(Joined(BubbleTexts(rig).Words), "Nope! Go fish!");
    // A right click says the card's answer; the next wrong click brings her words back.
    w.EvRButtonDown(1 + 45, 400);
    EXPECT_EQ(w.Cards.Bubble.Words, "That card is");
    w.EvLButtonDown(1 + 45, 400);
    EXPECT_EQ(w.Cards.Bubble.Words, "Nope! Go fish!");
}

TEST(SpeechBubble, SheHandedTheCardsOverSoTheBubbleSaysGoAgain) {
    CardRig rig;
    TPondletWindow& w = rig.w();
    rig.ClearTable();
    for (int k = 1; k <= 7; ++k) w.Cards.CardDeck.Problems[k] = {k, 1, k + 2, {1, 1, 0, 0}};
    rig.Dealt(1, 2);
    rig.Dealt(2, 1);
    w.Cards.PlayerHand[1] = {1, 1};
    w.Cards.PlayerHand.SlotsUsed = 1;
    w.Cards.PurlaHand[1] = {1, 1};
    w.Cards.PurlaHand[2] = {2, 1};
    w.Cards.PurlaHand.SlotsUsed = 2;
    w.Cards.CardDeck.CardsDrawn = 3;
    w.Cards.Turn.CardGameActive = 1;
    w.Cards.Turn.PlayerTurn = 1;
    rig.Choose(0);
    w.EvLButtonDown(1 + 45, 400);
    EXPECT_TRUE(w.Cards.Turn.PlayerMayAsk());
    EXPECT_EQ(w.Cards.Bubble.Showing, SpeechBubble::Kind::Line);
    EXPECT_EQ(w.Cards.Bubble.Words, PurlaWording("yougo.wav"));
}

TEST(SpeechBubble, TheStartOfEachGameSaysWhoStarts) {
    EXPECT_EQ(WhoStartsText("Mia", true), "Mia starts");
    EXPECT_EQ(WhoStartsText("Mia", false), "Purla starts");
    GameDriver g;
    g.P.DialogHandler = [](const DialogTemplate& d, uint8_t* transfer, size_t size) {
        if (d.ResourceId == 101 && size == sizeof(PlayerSetupRecord)) {
            PlayerSetupRecord r;
            std::memcpy(&r, transfer, size);
            std::memset(r.PlayerName, 0, sizeof r.PlayerName);
            std::memcpy(r.PlayerName, "Mia", 3);
            std::memcpy(transfer, &r, size);
        }
        return kDialogOk;
    };
    g.Start();
    EXPECT_EQ(g.W().Cards.Bubble.Showing, SpeechBubble::Kind::Line);
    EXPECT_EQ(g.W().Cards.Bubble.Words, "Mia starts");
    // And again when a new game is dealt after the dice.
    g.W().Cards.Bubble.BubbleForget();
    g.W().Cards.NewCardGame();
    EXPECT_EQ(g.W().Cards.Bubble.Words, "Mia starts");
}

TEST(SpeechBubble, ALevelChangedDuringAGameStartsWithTheNextGame) {
    GameDriver g;
    DialogScript script(g.P);
    script.Then({Press(DialogKey::Enter)});                    // the set-up dialog at the start
    script.Then({ClickOn(105), Press(DialogKey::Enter)});      // the help menu: Change Levels
    script.Then({ClickOn(116), Press(DialogKey::Enter)});      // Subtraction (0 - 12)
    g.Start();
    g.Click(40, 80);  // the Help fish
    EXPECT_EQ(g.W().Child.Level, MathLevel::SubtractionTo12);
    EXPECT_EQ(g.W().Cards.DealtLevel, MathLevel::AdditionTo12);
    EXPECT_EQ(g.W().Cards.Bubble.Words, std::string(kNewLevelNextGame));
}

}  // namespace
}  // namespace pondlet
