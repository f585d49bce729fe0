// The child's turn, Purla's play and the course of a game of cards, driven
// through clicks on FakePlatform; Choose() settles her choices and the cards
// drawn, whatever the order of the random calls.
#include "support/card_table_fixture.h"

namespace pondlet {
namespace {

using Names = std::vector<std::string>;

TEST_F(CardTableTest, RequestReadsTheCardAloudWithItsPauses) {
    SetHands({{4, {2, 1}}, {3, {1, 1}}}, {{4, {3, 1}}, {3, {4, 1}}});
    SetTurn(1, 0, 0);
    FirstChoices();  // no "hmm", then "gofish.wav"
    ClickSlot(4);  // problem 2: 3 + 4
    const std::vector<Said> said = Spoken();
    ASSERT_GE(said.size(), 4u);
    // number (3 frames of 200 ms), 150 ms, "plus" (550 ms: 3 frames), 150 ms, number, 500 ms.
    EXPECT_EQ(said[0], (Said{0, "3.wav"}));
    EXPECT_EQ(said[1], (Said{750, "plus.wav"}));
    EXPECT_EQ(said[2], (Said{1500, "4.wav"}));
    EXPECT_EQ(said[3].Sound, "gofish.wav");
    EXPECT_GT(said[3].At, 2600u);  // after the 500 ms pause and her look over the cards
    EXPECT_EQ(w().Cards.Face.LastSpokenAnswer, 8);
    EXPECT_EQ(ClickLineAfter(w().Cards.Face.LastSpeech), Line("gofish.wav"));
}

// One row per line of the state table: state, input, what is said, next state.
TEST_F(CardTableTest, PlayerToAskPurlaHoldsTheProblemHandsItOver) {
    SetHands({{4, {2, 1}}, {3, {1, 1}}}, {{4, {2, 2}}, {3, {4, 1}}});
    SetTurn(1, 0, 0);
    FirstChoices();  // no "hmm"
    ClickSlot(4);
    EXPECT_EQ(Lines(), (Names{"3.wav", "plus.wav", "4.wav"}));  // nothing said after the give
    EXPECT_EQ(w().Cards.PlayerHand[4].Count, 3);
    EXPECT_EQ(w().Cards.PurlaHand.SlotsUsed, 1);
    EXPECT_EQ(w().Cards.PurlaHand[4].Problem, 4);  // her slot 3 moved into the emptied slot 4
    EXPECT_EQ(w().Cards.Turn.PlayerTurn, 1);
    EXPECT_EQ(w().Cards.Turn.PlayerAskPending, 0);
    EXPECT_EQ(ClickLineAfter(w().Cards.Face.LastSpeech), Line("yougo.wav"));
    ClickHead();  // a later click on her head says "yougo.wav"
    EXPECT_EQ(Lines(), (Names{"yougo.wav"}));
}

TEST_F(CardTableTest, PlayerToAskPurlaHoldsNoneSendsHimFishing) {
    SetHands({{4, {2, 1}}}, {{4, {3, 1}}});
    SetTurn(1, 0, 0);
    Choose(5);  // case 2 of three: "hmm.wav"; case 1 of two: "pickcard.wav"
    ClickSlot(4);
    EXPECT_EQ(Lines(), (Names{"3.wav", "plus.wav", "4.wav", "hmm.wav", "pickcard.wav"}));
    EXPECT_EQ(w().Cards.Turn.PlayerMustFish, 1);
    EXPECT_EQ(w().Cards.Turn.PlayerAskPending, 1);
    EXPECT_EQ(w().Cards.Turn.PlayerTurn, 1);
    // Player to draw: his cards do nothing now.
    const std::string before = DumpState(w());
    ClickSlot(4);
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(DumpState(w()), before);
}

TEST_F(CardTableTest, PlayerToAskDeckDoesNothingWhileHeHoldsCards) {
    SetHands({{4, {2, 1}}}, {{4, {3, 1}}});
    SetTurn(1, 0, 0);
    const std::string before = DumpState(w());
    ClickDeck();
    EXPECT_TRUE(SpokenNames().empty());
    EXPECT_EQ(DumpState(w()), before);
}

TEST_F(CardTableTest, PlayerToDrawDrawsTheAskedProblemAndKeepsTheTurn) {
    // The deck holds only problem 2: the others are held or booked.
    SetHands({{4, {2, 1}}, {3, {3, 3}}}, {{4, {3, 1}}}, 2, 3, {1, 4, 5, 6, 7});
    SetTurn(1, 1, 1);
    w().Cards.Turn.PlayerAsked = 2;
    ClickDeck();
    EXPECT_EQ(Lines(), (Names{"yougo.wav"}));
    EXPECT_EQ(w().Cards.PlayerHand[4].Count, 2);
    EXPECT_EQ(w().Cards.Turn.PlayerTurn, 1);
    EXPECT_EQ(w().Cards.Turn.PlayerAskPending, 0);
    EXPECT_EQ(w().Cards.Turn.PlayerMustFish, 0);
    EXPECT_EQ(ClickLineAfter(w().Cards.Face.LastSpeech), Line("yougo.wav"));
}

TEST_F(CardTableTest, PlayerToDrawDrawsAnotherProblemAndPurlaAsks) {
    SetHands({{4, {2, 1}}}, {{4, {3, 1}}, {3, {4, 1}}});
    SetTurn(1, 1, 1);
    w().Cards.Turn.PlayerAsked = 2;
    // He draws problem 6; of her two slots she asks the second (4), in her third wording ("cani.wav").
    Choose(5, {6});
    ClickDeck();
    EXPECT_EQ(w().Cards.Turn.PlayerTurn, 0);
    EXPECT_EQ(w().Cards.Turn.PurlaAskedSlot, 4);
    EXPECT_EQ(w().Cards.Turn.PurlaAsked, 3);
    EXPECT_EQ(Lines(), (Names{"cani.wav", "5.wav"}));
    EXPECT_EQ(ClickLineAfter(w().Cards.Face.LastSpeech), Line("cardwith.wav"));
    EXPECT_EQ(w().Cards.Face.LastSpokenAnswer, 6);
    // A head click repeats a "cani.wav" request in the "cardwith.wav" wording.
    ClickHead();
    EXPECT_EQ(Lines(), (Names{"cardwith.wav", "5.wav"}));
}

TEST_F(CardTableTest, PlayerToAnswerWithTheAskedCardPurlaAsksAgain) {
    SetHands({{4, {3, 1}}, {3, {1, 1}}}, {{4, {3, 1}}, {3, {4, 1}}});
    SetTurn(0, 0, 0, 4);
    FirstChoices();  // she asks her slot 3 ("gimme.wav")
    ClickSlot(4);
    EXPECT_EQ(w().Cards.PurlaHand[4].Count, 2);
    EXPECT_EQ(w().Cards.PlayerHand.SlotsUsed, 1);
    EXPECT_EQ(w().Cards.Turn.PlayerTurn, 0);
    EXPECT_EQ(w().Cards.Turn.PurlaAskedSlot, 3);
    EXPECT_EQ(Lines(), (Names{"gimme.wav", "4.wav"}));
}

TEST_F(CardTableTest, PlayerToAnswerWithAWrongCardGetsAnObjection) {
    struct Case {
        const char* Name;
        std::map<int, std::pair<int, int>> Player;
        Names Expected;
        Line LastSpeech;  // what a head click says then
    };
    const Case cases[] = {
        // He holds the asked problem 3 (sum 5) but clicks problem 1 (sum 3).
        {"holds it", {{4, {3, 1}}, {3, {1, 1}}}, {"comeon.wav", "5.wav"}, "comeon.wav"},
        {"lacks it", {{4, {2, 1}}, {3, {1, 1}}}, {"thats.wav", "3.wav", "gimme.wav", "5.wav"}, "gimme.wav"},
    };
    for (const Case& c : cases) {
        SetHands(c.Player, {{4, {3, 1}}});
        SetTurn(0, 0, 0, 4);
        const std::string before = DumpState(w());
        ClickSlot(3);
        EXPECT_EQ(Lines(), c.Expected) << c.Name;
        EXPECT_EQ(ClickLineAfter(w().Cards.Face.LastSpeech), c.LastSpeech) << c.Name;
        EXPECT_EQ(w().Cards.Face.LastSpokenAnswer, 6) << c.Name;
        EXPECT_EQ(DumpState(w()), before) << c.Name;  // no card moved, the request stands
    }
}

TEST_F(CardTableTest, ObjectionPausesAreExact) {
    SetHands({{4, {2, 1}}, {3, {1, 1}}}, {{4, {3, 1}}});
    SetTurn(0, 0, 0, 4);
    ClickSlot(3);
    // "thats" 870 ms = 5 frames (1000), 250, number (600), 500, "gimme" 2050 = 11 frames, 250, number.
    const std::vector<Said> expected = {{0, "thats.wav"}, {1250, "3.wav"}, {2350, "gimme.wav"}, {4800, "5.wav"}};
    EXPECT_EQ(Spoken(), expected);
}

TEST_F(CardTableTest, PlayerToAnswerDeckWhileHoldingTheProblemSaysOops) {
    SetHands({{4, {3, 1}}}, {{4, {3, 1}}});
    SetTurn(0, 0, 0, 4);
    const int drawn = w().Cards.CardDeck.CardsDrawn;
    ClickDeck();
    EXPECT_EQ(Lines(), (Names{"oops.wav", "gimme.wav", "5.wav"}));
    EXPECT_EQ(w().Cards.CardDeck.CardsDrawn, drawn);
    EXPECT_EQ(ClickLineAfter(w().Cards.Face.LastSpeech), Line("gimme.wav"));
}

TEST_F(CardTableTest, PlayerToAnswerDeckPurlaFishes) {
    struct Case {
        const char* Name;
        std::vector<int> Draws;  // hers
        Names Expected;
        int32_t PlayerTurn;
    };
    const Case cases[] = {
        // She draws problem 5, not the asked 3: the turn passes with "yourturn.wav".
        {"not asked", {5}, {"yourturn.wav"}, 1},
        // She draws the asked problem 3: "ipick.wav" and she asks again (the first of slots 3 and 4, "gimme").
        {"asked", {3}, {"ipick.wav", "gimme.wav", "1.wav"}, 0},
    };
    for (const Case& c : cases) {
        SetHands({{4, {2, 1}}}, {{4, {3, 1}}, {3, {6, 1}}});
        SetTurn(0, 0, 0, 4);
        Choose(0, c.Draws);
        ClickDeck();
        EXPECT_EQ(Lines(), c.Expected) << c.Name;
        EXPECT_EQ(w().Cards.Turn.PlayerTurn, c.PlayerTurn) << c.Name;
    }
}

TEST_F(CardTableTest, RightClickSaysTheAnswerAndLeavesTheRequestStanding) {
    SetHands({{4, {2, 1}}}, {{4, {3, 1}}});
    SetTurn(0, 0, 0, 4);
    w().Cards.Face.LastSpeech = Line("gimme.wav");
    w().Cards.Face.LastSpokenAnswer = 6;
    const std::string before = DumpState(w());
    RightClickBoard(SlotX(4), 400);
    EXPECT_EQ(Spoken(), (std::vector<Said>{{0, "thats.wav"}, {1250, "7.wav"}}));
    EXPECT_EQ(DumpState(w()), before);
    EXPECT_EQ(ClickLineAfter(w().Cards.Face.LastSpeech), Line("gimme.wav"));
    EXPECT_EQ(w().Cards.Face.LastSpokenAnswer, 6);
    EXPECT_EQ(g.P.FlushCount, 1);  // clicks queued while she spoke are dropped
}

TEST_F(CardTableTest, SlotBandEdges) {
    // Slots 1..7 hold problems 1..7, so the spoken number tells the band.
    SetHands({{1, {1, 1}}, {2, {2, 1}}, {3, {3, 1}}, {4, {4, 1}}, {5, {5, 1}}, {6, {6, 1}}, {7, {7, 1}}},
             {{4, {1, 1}}});
    struct Case {
        int X, Y;
        const char* Number;  // "" for no slot
    };
    const Case cases[] = {{91, 400, "3.wav"}, {92, 400, "7.wav"}, {600, 400, "8.wav"},
                          {1, 354, "3.wav"},  {637, 428, "8.wav"}, {300, 353, ""}, {0, 400, ""}};
    for (const Case& c : cases) {
        RightClickBoard(c.X, c.Y);
        if (*c.Number) EXPECT_EQ(SpokenNames(), (Names{"thats.wav", c.Number})) << c.X << "," << c.Y;
        else EXPECT_TRUE(SpokenNames().empty()) << c.X << "," << c.Y;
    }
}

TEST_F(CardTableTest, EmptySlotClickChangesNothing) {
    SetHands({{4, {2, 1}}}, {{4, {3, 1}}});
    SetTurn(1, 0, 0);
    const std::string before = DumpState(w());
    ClickSlot(1);
    EXPECT_TRUE(SpokenNames().empty());
    EXPECT_EQ(DumpState(w()), before);
}

TEST_F(CardTableTest, LeapComesOnlyForThreeCards) {
    for (int count : {1, 2, 3}) {
        SetHands({{4, {2, 1}}}, {{4, {2, count}}, {3, {4, 1}}});
        SetTurn(1, 0, 0);
        FirstChoices();
        ClickSlot(4);
        const Names lines = Lines();
        const bool leapt = std::find(lines.begin(), lines.end(), "ohno.wav") != lines.end();
        EXPECT_EQ(leapt, count == 3) << count;
        if (count == 3) {
            // "ohno" and "boing" come before the card flies.
            const Names all = SpokenNames();
            const auto ohno = std::find(all.begin(), all.end(), "ohno.wav");
            ASSERT_NE(ohno + 1, all.end());
            EXPECT_EQ(*(ohno + 1), "boing.wav");
            EXPECT_LT(ohno - all.begin(), std::find(all.begin(), all.end(), "rotate.wav") - all.begin());
        }
    }
}

TEST_F(CardTableTest, BookFromARequestEmptyingTheHandDrawsAndPassesTheTurn) {
    // He holds 1 card of problem 2, Purla 3: the book empties his hand.
    SetHands({{4, {2, 1}}}, {{4, {2, 3}}, {3, {4, 1}}});
    SetTurn(1, 0, 0);
    // No "hmm", book line "ubookof"; he draws problem 5; she holds slot 4 only
    // (problem 4 after the removal) and asks for it in her first wording.
    Choose(0, {5});
    ClickSlot(4);
    EXPECT_EQ(w().Cards.PlayerHand.Books, 1);
    EXPECT_EQ(w().Cards.PlayerHand.PileShown, 1);
    EXPECT_EQ(w().Cards.PlayerHand.SlotsUsed, 1);
    EXPECT_EQ(w().Cards.PlayerHand[4].Problem, 5);
    EXPECT_EQ(w().Cards.Turn.PlayerTurn, 0);
    EXPECT_EQ(Lines(), (Names{"3.wav", "plus.wav", "4.wav", "ohno.wav", "boing.wav", "ubookof.wav",
                              "7.wav", "gimme.wav", "4.wav"}));
    EXPECT_EQ(ClickLineAfter(w().Cards.Face.LastSpeech), Line("gimme.wav"));
}

TEST_F(CardTableTest, DrawingTheAskedProblemIntoABookThatEmptiesTheHand) {
    SetHands({{4, {2, 3}}}, {{4, {3, 1}}});
    SetTurn(1, 1, 1);
    w().Cards.Turn.PlayerAsked = 2;
    // He draws problem 2, book line "ufour"; the emptied hand draws problem 6; she
    // asks her one slot in her second wording, "cardwith".
    Choose(1, {2, 6});
    ClickDeck();
    EXPECT_EQ(w().Cards.PlayerHand.Books, 1);
    EXPECT_EQ(Lines(), (Names{"ufour.wav", "7.wav", "cardwith.wav", "5.wav"}));  // no "yougo.wav"
    EXPECT_EQ(w().Cards.Turn.PlayerTurn, 0);
    EXPECT_EQ(w().Cards.PlayerHand[4].Problem, 6);
}

TEST_F(CardTableTest, HerFishedCardCompletesABookAndEmptiesHerHand) {
    // She asked for problem 3 (slot 4, 3 cards); the child lacks it; she draws the fourth.
    SetHands({{4, {2, 1}}}, {{4, {3, 3}}});
    SetTurn(0, 0, 0, 4);
    // She draws problem 3, book line "bookof"; the emptied hand draws problem 6; turn line "yourturn".
    Choose(0, {3, 6});
    ClickDeck();
    EXPECT_EQ(w().Cards.PurlaHand.Books, 1);
    EXPECT_EQ(w().Cards.PurlaHand.SlotsUsed, 1);
    EXPECT_EQ(w().Cards.PurlaHand[4].Problem, 6);
    EXPECT_EQ(w().Cards.Turn.PlayerTurn, 1);
    // She drew the asked problem but her hand is empty: no "ipick.wav", and the turn line once.
    EXPECT_EQ(Lines(), (Names{"bookof.wav", "5.wav", "yourturn.wav"}));
}

TEST_F(CardTableTest, HerFishedOtherCardCompletesABookWhileSheKeepsTheAskedOne) {
    // She asked for problem 3 (1 card); she draws problem 6, her fourth card of it.
    SetHands({{4, {2, 1}}}, {{4, {3, 1}}, {3, {6, 3}}});
    SetTurn(0, 0, 0, 4);
    Choose(0, {6});  // she draws problem 6; "bookof"; "yourturn"
    ClickDeck();
    EXPECT_EQ(w().Cards.PurlaHand.Books, 1);
    EXPECT_EQ(w().Cards.PurlaHand.SlotsUsed, 1);
    EXPECT_EQ(w().Cards.Turn.PlayerTurn, 1);
    EXPECT_EQ(Lines(), (Names{"bookof.wav", "1.wav", "yourturn.wav"}));
}

TEST_F(CardTableTest, EmptyDeckTakesNoClick) {
    SetHands({{4, {2, 1}}}, {{4, {2, 3}}}, 3, 3, {1, 3, 4, 5, 6, 7});
    ASSERT_EQ(w().Cards.CardDeck.CardsDrawn, 28);
    SetTurn(1, 1, 1);
    const std::string before = DumpState(w());
    ClickDeck();
    EXPECT_TRUE(SpokenNames().empty());
    EXPECT_EQ(DumpState(w()), before);
}

TEST_F(CardTableTest, LastBookEndsTheGameAndStartsTheDice) {
    struct Case {
        int PlayerBooks;
        const char* Winner;
    };
    for (const Case& c : {Case{3, "youwon.wav"}, Case{2, "iwon.wav"}}) {
        std::vector<int> booked = {1, 3, 4, 5, 6, 7};
        SetHands({{4, {2, 1}}}, {{4, {2, 3}}}, c.PlayerBooks, 6 - c.PlayerBooks, booked);
        SetTurn(1, 0, 0);
        w().Cards.Turn.CardGameActive = 1;
        FirstChoices();
        ClickSlot(4);
        EXPECT_EQ(w().Cards.Turn.CardGameActive, 0);
        EXPECT_EQ(w().DiceMode, 1);
        const Names lines = Lines();
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[lines.size() - 2], c.Winner);
        EXPECT_EQ(lines.back(), "havefun.wav");
        // The blink timer stops with the game.
        bool killed = false;
        for (const TimerLogEntry& t : g.P.Timers) killed |= !t.Set && t.Id == kBlinkTimer;
        EXPECT_TRUE(killed);
        w().DiceMode = 0;
    }
}

TEST_F(CardTableTest, NoToQuitOnTheDiceScreenDealsAndShowsTheCards) {
    w().Cards.Turn.CardGameActive = 0;
    w().DiceMode = 1;
    g.P.BoxAnswers = {kIdNo};
    g.P.Push({EventType::Close});
    g.RunUntilIdle();
    EXPECT_EQ(w().DiceMode, 0);
    EXPECT_EQ(w().Cards.Turn.CardGameActive, 1);
    EXPECT_EQ(w().Cards.CardDeck.CardsDrawn, 14);
    EXPECT_TRUE(g.P.WindowExists());
}

}  // namespace
}  // namespace pondlet

namespace pondlet {

TEST_F(CardTableTest, TenQueuedRightClicksGiveOneAnswer) {
    SetHands({{4, {2, 1}}}, {{4, {3, 1}}});
    SetTurn(1, 0, 0);
    g.P.ClearLogs();
    ClickTime = g.P.Now;
    for (int i = 0; i < 10; ++i)
        g.P.PushRightClick(SlotX(4) + w().BoardOriginX, 400 + w().BoardOriginY);
    g.RunUntilIdle();
    EXPECT_EQ(Spoken(), (std::vector<Said>{{0, "thats.wav"}, {1250, "7.wav"}}));
    EXPECT_EQ(g.P.Now - ClickTime, 1850u);
}

TEST_F(CardTableTest, RightClicksOnTheDiceTableDropNothing) {
    w().DiceMode = 1;
    g.P.ClearLogs();
    g.P.PushRightClick(SlotX(4) + w().BoardOriginX, 400 + w().BoardOriginY);
    g.P.PushRightClick(SlotX(4) + w().BoardOriginX, 400 + w().BoardOriginY);
    g.RunUntilIdle();
    EXPECT_EQ(g.P.FlushCount, 0);
}

}  // namespace pondlet
