// What Purla says at the other math levels: a card read with its own sign
// and each number's own speaking time, and the larger answers in her
// requests, the right click and the book announcement.
#include "support/card_table_fixture.h"

namespace pondlet {
namespace {

using Names = std::vector<std::string>;

class LevelSpeechTest : public CardTableTest {
protected:
    // Problem k becomes a op b with the given answer index.
    void SetProblem(int k, int a, int op, int b, int answerIndex) {
        Problem& p = w().Cards.CardDeck.Problems[k];
        p.OperandA = a;
        p.OperandB = b;
        p.Op = op;
        p.AnswerIndex = answerIndex;
    }
    // The mouth moves in 200 ms frames until the speaking time is up.
    static uint32_t Frames(uint32_t ms) { return (ms + 199) / 200 * 200; }
};

TEST_F(LevelSpeechTest, ACardIsReadWithItsSignAndEachNumbersOwnTime) {
    struct Case {
        int A, Op, B, AnswerIndex;
        const char* First;
        uint32_t FirstMs;
        const char* Sign;
        uint32_t SignMs;
        const char* Second;
        uint32_t SecondMs;
    };
    const Case cases[] = {
        {3, OpPlus, 4, 8, "3.wav", 450, "plus.wav", 550, "4.wav", 450},
        {17, OpMinus, 9, 9, "17.wav", 850, "minus.wav", 550, "9.wav", 450},
        {6, OpTimes, 9, 35, "6.wav", 450, "times.wav", 600, "9.wav", 450},
        {72, OpDivide, 8, 10, "72.wav", 1000, "dividedby.wav", 850, "8.wav", 450},
        {64, OpDivide, 8, 9, "64.wav", 800, "dividedby.wav", 850, "8.wav", 450},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.First);
        SetProblem(2, c.A, c.Op, c.B, c.AnswerIndex);
        SetHands({{4, {2, 1}}, {3, {1, 1}}}, {{4, {3, 1}}, {3, {4, 1}}});
        SetTurn(1, 0, 0);
        FirstChoices();  // no "hmm", then "gofish.wav"
        ClickSlot(4);
        const std::vector<Said> said = Spoken();
        ASSERT_GE(said.size(), 4u);
        const uint32_t sign = Frames(c.FirstMs) + 150, second = sign + Frames(c.SignMs) + 150;
        EXPECT_EQ(said[0], (Said{0, c.First}));
        EXPECT_EQ(said[1], (Said{sign, c.Sign}));
        EXPECT_EQ(said[2], (Said{second, c.Second}));
        EXPECT_EQ(said[3].Sound, "gofish.wav");
        // 500 ms after the second number she looks over her cards (1000 ms) first.
        EXPECT_GE(said[3].At, second + Frames(c.SecondMs) + 500);
        EXPECT_EQ(w().Cards.Face.LastSpokenAnswer, c.AnswerIndex);
    }
}

TEST_F(LevelSpeechTest, TheRightClickSaysTheAnswerForItsOwnTime) {
    SetProblem(2, 9, OpTimes, 8, 39);  // 72
    SetHands({{4, {2, 1}}}, {{4, {3, 1}}});
    SetTurn(1, 0, 0);
    RightClickBoard(SlotX(4), 400);
    const std::vector<Said> said = Spoken();
    ASSERT_EQ(said.size(), 2u);
    EXPECT_EQ(said[0].Sound, "thats.wav");
    EXPECT_EQ(said[1].Sound, "72.wav");
    EXPECT_EQ(g.P.Now - ClickTime, said[1].At + Frames(1000));
}

TEST_F(LevelSpeechTest, PurlasRequestAndABookSayTheLargerAnswers) {
    SetProblem(3, 56, OpDivide, 7, 9);   // answer 8
    SetProblem(4, 7, OpTimes, 9, 37);    // answer 63
    // She holds 63 alone; the child gives three 56 ÷ 7 and she asks for 63.
    SetHands({{4, {2, 1}}}, {{4, {4, 1}}});
    SetTurn(0, 0, 0);
    FirstChoices();  // her first wording
    w().Cards.PurlaAsks();
    std::vector<std::string> lines = Lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 1], "63.wav");
    // The child lays down a book of 7 x 9.
    SetHands({{4, {4, 4}}}, {{4, {3, 1}}});
    g.P.ClearLogs();
    FirstChoices();  // "ubookof.wav"
    w().Cards.CheckBooks(Side::Player);
    lines = Lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "ubookof.wav");
    EXPECT_EQ(lines[1], "63.wav");
    EXPECT_EQ(w().Cards.Face.LastSpokenAnswer, 37);
    // A click on her head repeats it with the same number.
    SetTurn(1, 0, 0);
    ClickHead();
    EXPECT_EQ(Lines(), (Names{"ubookof.wav", "63.wav"}));
}

}  // namespace
}  // namespace pondlet
