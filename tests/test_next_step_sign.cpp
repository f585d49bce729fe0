// The next-step sign: which place each state asks for, that it comes only
// after a pause without a click and goes at the next one, where it is drawn
// (never over a card's face, a box, the cup or the plates), and that it
// adds no random number, no sound and no wait.
#include <gtest/gtest.h>

#include "shell/next_step_sign.h"
#include "support/game_driver.h"

namespace pondlet {
namespace {

bool Overlap(const BoardRect& a, const BoardRect& b) {
    return a.Left <= b.Right && b.Left <= a.Right && a.Top <= b.Bottom && b.Top <= a.Bottom;
}

TEST(NextStepSign, EachStateAsksForItsPlace) {
    Deck deck;
    Hand hand;
    hand[1] = {1, 1};
    hand.SlotsUsed = 1;
    CardTurn turn;
    turn.CardGameActive = true;
    turn.PlayerTurn = true;
    EXPECT_EQ(CardSign(turn, hand, deck), SignPlace::PlayerCardsLeft);  // he may ask; his cards lie left
    hand[5] = {2, 1};
    EXPECT_EQ(CardSign(turn, hand, deck), SignPlace::PlayerCards);  // and below
    turn.PlayerAsks(1);
    EXPECT_EQ(CardSign(turn, hand, deck), SignPlace::None);  // Purla is answering
    turn.PlayerMustFish = true;
    EXPECT_EQ(CardSign(turn, hand, deck), SignPlace::Deck);  // she sent him fishing
    turn.PassToPurla();
    turn.PlayerMustFish = false;
    EXPECT_EQ(CardSign(turn, hand, deck), SignPlace::None);  // her request stands in the bubble
    turn.GiveToPlayer();
    Hand empty;
    EXPECT_EQ(CardSign(turn, empty, deck), SignPlace::Deck);  // an empty hand draws
    deck.CardsDrawn = kDeckSize;
    EXPECT_EQ(CardSign(turn, empty, deck), SignPlace::None);
    turn.CardGameActive = false;
    EXPECT_EQ(CardSign(turn, hand, Deck{}), SignPlace::None);  // the game is over

    DiceGame dice;
    dice.Reset();
    EXPECT_EQ(DiceSign(dice), SignPlace::Cup);
    dice.DiceThrown = true;
    EXPECT_EQ(DiceSign(dice), SignPlace::Boxes);
    dice.NoMoveLeft = true;
    EXPECT_EQ(DiceSign(dice), SignPlace::None);
}

TEST(NextStepSign, ItCoversNothingTheChildMustSee) {
    const struct {
        const char* Name;
        BoardRect Area;
    } cardTable[] = {{"her cards", {35, 175, 599, 258}},      {"the deck", {277, 282, 369, 324}},
                     {"the child's cards", {1, 333, 631, 427}}, {"the child's plate", {107, 287, 273, 327}},
                     {"Purla's plate", {450, 287, 538, 327}},  {"the book piles", {10, 290, 101, 331}},
                     {"Purla's book pile", {540, 290, 631, 331}}},
      diceTable[] = {{"the boxes", {51, 33, 581, 157}},  {"the cup", {297, 242, 410, 355}},
                     {"the chalkboard", {37, 191, 284, 322}}, {"the landed dice", {470, 236, 546, 350}},
                     {"the throw's total", {552, 270, 605, 309}}, {"the fish", {65, 347, 212, 392}}};
    for (SignPlace place : {SignPlace::Deck, SignPlace::PlayerCards, SignPlace::PlayerCardsLeft})
        for (const auto& a : cardTable) EXPECT_FALSE(Overlap(SignArea(place), a.Area)) << a.Name;
    for (SignPlace place : {SignPlace::Cup, SignPlace::Boxes})
        for (const auto& a : diceTable) EXPECT_FALSE(Overlap(SignArea(place), a.Area)) << a.Name;
}

// The board rectangle's pixels on screen that differ from the given board picture.
int Changed(GameDriver& g, const Surface& board, const BoardRect& r) {
    int n = 0;
    const TPondletWindow& w = g.W();
    for (int y = r.Top; y <= r.Bottom; ++y)
        for (int x = r.Left; x <= r.Right; ++x)
            n += g.P.Screen().At(x + w.BoardOriginX, y + w.BoardOriginY) != board.At(x, y);
    return n;
}

TEST(NextStepSign, ComesAfterAPauseWithoutAClickAndGoesAtTheNext) {
    GameDriver g;
    g.Start();
    TPondletWindow& w = g.W();
    const Surface& board = w.Cards.Table.CleanBoardBitmap;
    ASSERT_TRUE(w.Cards.Turn.PlayerMayAsk());
    const SignPlace wanted = CardSign(w.Cards.Turn, w.Cards.PlayerHand, w.Cards.CardDeck);
    ASSERT_TRUE(wanted == SignPlace::PlayerCards || wanted == SignPlace::PlayerCardsLeft);
    const BoardRect cards = SignArea(wanted);
    // Nothing for almost three seconds after the game began.
    g.P.Advance(kSignPauseMs - 1);
    g.RunUntilIdle();
    EXPECT_EQ(w.SignShown, SignPlace::None);
    EXPECT_EQ(Changed(g, board, cards), 0);
    // Then it points at his cards, with no sound, wait or random number.
    g.P.ClearLogs();
    g.P.Advance(1);
    g.RunUntilIdle();
    EXPECT_EQ(w.SignShown, wanted);
    EXPECT_GT(Changed(g, board, cards), 300);
    EXPECT_TRUE(g.P.Sounds.empty());
    EXPECT_TRUE(g.P.Waits.empty());
    EXPECT_EQ(g.P.RandCalls, 0);
    // It bobs: the next step is drawn 450 ms later, and the one after is the first again.
    const Surface first = g.P.Screen();
    g.P.Advance(kSignBobMs);
    g.RunUntilIdle();
    EXPECT_NE(g.P.Screen().Pixels, first.Pixels);
    g.P.Advance(kSignBobMs);
    g.RunUntilIdle();
    EXPECT_EQ(g.P.Screen().Pixels, first.Pixels);
    // A click that does nothing (Purla's plate) takes it away and the pause begins again.
    g.Click(480, 300);
    EXPECT_EQ(w.SignShown, SignPlace::None);
    EXPECT_EQ(Changed(g, board, cards), 0);
    g.P.Advance(kSignPauseMs - 1);
    g.RunUntilIdle();
    EXPECT_EQ(w.SignShown, SignPlace::None);
    g.P.Advance(1);
    g.RunUntilIdle();
    EXPECT_EQ(w.SignShown, wanted);
    // A key takes it away too: a child who plays by the keys.
    g.P.PushKey(Key::Right);
    g.RunUntilIdle();
    EXPECT_EQ(w.SignShown, SignPlace::None);
    EXPECT_EQ(Changed(g, board, cards), 0);
}

TEST(NextStepSign, TheDeckAfterAWrongClickWhileHeMustFish) {
    GameDriver g;
    g.Start();
    TPondletWindow& w = g.W();
    // Purla has sent him fishing.
    w.Cards.Turn.PlayerAsks(w.Cards.PlayerHand[1].Problem);
    w.Cards.Turn.PlayerMustFish = true;
    w.Cards.Face.Say("gofish.wav");
    // He clicks a card instead of the deck: nothing happens, her words stay,
    // and three seconds later the sign points at the deck.
    g.P.ClearLogs();
    g.Click(1 + 45, 400);
    EXPECT_TRUE(g.P.SoundNames().empty());
    EXPECT_EQ(w.Cards.Bubble.Words, "Nope! Go fish!");
    g.P.Advance(kSignPauseMs);
    g.RunUntilIdle();
    EXPECT_EQ(w.SignShown, SignPlace::Deck);
    EXPECT_GT(Changed(g, w.Cards.Table.CleanBoardBitmap, SignArea(SignPlace::Deck)), 300);
    // Nothing on her turn: her request says what she wants.
    g.Click(320, 300);  // he draws; the turn goes to Purla or stays with him
    g.P.Advance(kSignPauseMs);
    g.RunUntilIdle();
    EXPECT_EQ(w.SignShown, CardSign(w.Cards.Turn, w.Cards.PlayerHand, w.Cards.CardDeck));
    if (!w.Cards.Turn.PlayerTurn) {
        EXPECT_EQ(w.SignShown, SignPlace::None);
    }
}

TEST(NextStepSign, TheCupBeforeEachThrowAndTheBoxesWhileItIsOpen) {
    GameDriver g;
    g.Start();
    TPondletWindow& w = g.W();
    w.Cards.Turn.CardGameActive = false;
    w.DiceMode = true;
    w.Cards.Bubble.BubbleForget();
    w.Dice.StartDiceGame();
    g.Click(600, 400);  // nothing there: the pause starts
    const Surface& board = w.Bitmaps[pictures::DiceTable];
    g.P.Advance(kSignPauseMs);
    g.RunUntilIdle();
    EXPECT_EQ(w.SignShown, SignPlace::Cup);
    EXPECT_GT(Changed(g, board, SignArea(SignPlace::Cup)), 300);
    g.Click(354, 295);  // the cup: the throw
    ASSERT_TRUE(w.Dice.Game.DiceThrown || w.Dice.Game.NoMoveLeft);
    EXPECT_EQ(Changed(g, board, SignArea(SignPlace::Cup)), 0);
    g.P.Advance(kSignPauseMs);
    g.RunUntilIdle();
    EXPECT_EQ(w.SignShown, w.DiceMode ? SignPlace::Boxes : SignPlace::None);
}

}  // namespace
}  // namespace pondlet
