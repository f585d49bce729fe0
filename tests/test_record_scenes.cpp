// The child's record fed from the table: one scene per recorded moment,
// driven by clicks on the fake platform; the record loaded before the set-up
// dialog and saved after a game and at the quit; and a game with a record
// played exactly as one without, down to the random calls.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "record/practice_standing.h"
#include "record/record_format.h"
#include "platform/bounded_file.h"
#include "support/card_simulation.h"
#include "support/card_table_fixture.h"
#include "support/record_samples.h"

namespace pondlet {
namespace {

using namespace record;

Day FixedToday() {
    Day d = 0;
    ParseDayText("2027-01-02", d);
    return d;
}

std::string ReadText(const std::string& path) { return ReadBoundedFile(path, kRecordFileBound).Bytes; }

class RecordSceneTest : public CardTableTest {
protected:
    TempFolder Temp;
    std::unique_ptr<RecordStore> Store;

    void SetUp() override {
        CardTableTest::SetUp();
        Store = std::make_unique<RecordStore>(Temp.Path + "/purlas-pondlet");
        w().AttachRecord(*Store, &FixedToday);
        w().ChildChosen();  // "Me", at the fixture's problems
    }

    std::string File() const { return Temp.Path + "/purlas-pondlet/record.txt"; }
    const ChildRecord& Me() const { return *Store->Child("Me"); }
    // The tally of the fixture's problem k (1..7) at the first level.
    FactTally Tally(int k) {
        const Problem& p = w().Cards.CardDeck.Problems[k];
        const auto& facts = Me().FactsOf(MathLevel::AdditionTo12);
        const auto it = facts.find(FactKey{static_cast<int16_t>(p.OperandA), static_cast<int16_t>(p.OperandB)});
        return it == facts.end() ? FactTally{} : it->second;
    }
    // The answers kept, oldest first, as 0 and 1.
    std::string Answers(int k) {
        const FactTally t = Tally(k);
        std::string s;
        for (int i = t.OutcomeCount - 1; i >= 0; --i) s += ((t.Outcomes >> i) & 1) ? '1' : '0';
        return s;
    }

    // The child draws problem 6 after asking for problem 2, and Purla asks
    // for problem 3 (0 + 5), which he holds in his slot 3.
    void PurlaAsksForProblemThree() {
        SetHands({{4, {2, 1}}, {3, {3, 1}}}, {{4, {3, 1}}, {3, {4, 1}}});
        SetTurn(1, 1, 1);
        w().Cards.Turn.PlayerAsked = 2;
        Choose(5, {6});
        ClickDeck();
        ASSERT_EQ(w().Cards.Turn.PurlaAsked, 3);
        ASSERT_EQ(w().Cards.PlayerHand[3].Problem, 3);
    }
};

TEST_F(RecordSceneTest, TheDealIsNotedForEachProblem) {
    // The game on the table when the child was chosen counts as his.
    for (int k = 1; k <= 7; ++k) EXPECT_EQ(Tally(k).Dealt, 1u) << k;
    w().Cards.DealNewGame();
    for (int k = 1; k <= 7; ++k) EXPECT_GE(Tally(k).Dealt, 1u) << k;
    uint32_t dealt = 0;
    for (const auto& [key, t] : Me().FactsOf(MathLevel::AdditionTo12)) dealt += t.Dealt;
    EXPECT_EQ(dealt, 14u);
}

TEST_F(RecordSceneTest, TheChildAskingForACardIsNoted) {
    SetHands({{4, {2, 1}}}, {{4, {3, 1}}});
    SetTurn(1, 0, 0);
    FirstChoices();
    ClickSlot(4);
    EXPECT_EQ(Tally(2).ChildAsked, 1u);
    EXPECT_EQ(Answers(2), "");  // asking is no answer
}

TEST_F(RecordSceneTest, TheRightCardAtTheFirstClickIsARightAnswer) {
    PurlaAsksForProblemThree();
    FirstChoices();
    ClickSlot(3);
    EXPECT_EQ(Tally(3).RightFirst, 1u);
    EXPECT_EQ(Answers(3), "1");
    EXPECT_EQ(Tally(3).Wrong, 0u);
}

TEST_F(RecordSceneTest, AWrongCardIsNotedWithTheCardGiven) {
    PurlaAsksForProblemThree();
    ClickSlot(4);  // problem 2 (3 + 4): "Come on"
    EXPECT_EQ(Tally(3).Wrong, 1u);
    ASSERT_EQ(Tally(3).WrongCards.size(), 1u);
    EXPECT_EQ(Tally(3).WrongCards[0], (WrongCard{{3, 4}, 1}));
    EXPECT_EQ(Answers(3), "0");
    EXPECT_EQ(Answers(2), "0");  // he took 3 + 4 for five
    // The right card after a wrong one is no right answer at the first click.
    FirstChoices();
    ClickSlot(3);
    EXPECT_EQ(Tally(3).RightFirst, 0u);
    EXPECT_EQ(Answers(3), "0");
}

TEST_F(RecordSceneTest, FishingWhileHoldingTheCardIsNoted) {
    PurlaAsksForProblemThree();
    ClickDeck();  // "Oops"
    ASSERT_FALSE(Lines().empty());
    EXPECT_EQ(Lines().front(), "oops.wav");
    EXPECT_EQ(Tally(3).FishedHolding, 1u);
    EXPECT_EQ(Answers(3), "0");
    ClickDeck();  // again: counted, but one wrong answer a request
    EXPECT_EQ(Tally(3).FishedHolding, 2u);
    EXPECT_EQ(Answers(3), "0");
}

TEST_F(RecordSceneTest, ARightClickForTheAnswerIsNoted) {
    SetHands({{4, {2, 1}}}, {{4, {3, 1}}});
    SetTurn(0, 0, 0, 4);
    RightClickBoard(SlotX(4), 400);
    EXPECT_EQ(Tally(2).AnswerShown, 1u);
    EXPECT_EQ(Answers(2), "0");
}

TEST_F(RecordSceneTest, AFinishedGameIsSavedWithItsDiceScore) {
    // The last book: he asks for problem 7 and Purla hands over her card of it.
    SetHands({{4, {7, 3}}}, {{4, {7, 1}}}, 3, 3, {1, 2, 3, 4, 5, 6});
    SetTurn(1, 0, 0);
    FirstChoices();
    ClickSlot(4);
    ASSERT_TRUE(w().DiceMode);
    // Saved after the click's handler: the facts, the game still waiting for its dice score.
    FamilyRecord onDisk;
    ASSERT_TRUE(ParseRecordText(ReadText(File()), onDisk).Ok());
    ASSERT_NE(onDisk.Find("Me"), nullptr);
    EXPECT_TRUE(onDisk.Find("Me")->Games.empty());
    EXPECT_EQ(onDisk.Find("Me")->FactsOf(MathLevel::AdditionTo12).at(FactKey{3, 5}).ChildAsked, 1u);
    // The dice game ends by its rules with some boxes open; the cards are dealt anew.
    w().Dice.Game.BoxClosed[1] = w().Dice.Game.BoxClosed[2] = true;
    const int32_t score = w().Dice.Game.DiceScore();
    w().Dice.EndDiceGame(100);
    ASSERT_FALSE(w().DiceMode);
    ASSERT_EQ(Me().Games.size(), 1u);
    EXPECT_EQ(Me().Games[0], (GameEntry{FixedToday(), MathLevel::AdditionTo12, SkillLevel::Easy, 4, 3, score}));
    g.Click(600, 20);  // the save follows the handler
    ASSERT_TRUE(ParseRecordText(ReadText(File()), onDisk).Ok());
    ASSERT_EQ(onDisk.Find("Me")->Games.size(), 1u);
    EXPECT_EQ(onDisk.Find("Me")->Games[0].DiceScore, score);
}

TEST_F(RecordSceneTest, TheQuitSavesTheGameJustPlayed) {
    SetHands({{4, {7, 3}}}, {{4, {7, 1}}}, 3, 3, {1, 2, 3, 4, 5, 6});
    SetTurn(1, 0, 0);
    FirstChoices();
    ClickSlot(4);
    ASSERT_TRUE(w().DiceMode);
    g.P.DefaultYesNoAnswer = kIdYes;
    ASSERT_TRUE(w().CanClose());
    FamilyRecord onDisk;
    ASSERT_TRUE(ParseRecordText(ReadText(File()), onDisk).Ok());
    ASSERT_EQ(onDisk.Find("Me")->Games.size(), 1u);
    EXPECT_EQ(onDisk.Find("Me")->Games[0].DiceScore, -1);  // the dice game was not finished
    EXPECT_EQ(onDisk.LastChild, "Me");
}

TEST(RecordStartUp, TheSetUpDialogOpensOnTheKnownChildrenTheLastFirst) {
    TempFolder temp;
    const std::string folder = temp.Path + "/purlas-pondlet";
    {
        RecordStore earlier(folder);
        earlier.Load();
        earlier.ChooseChild(ChildSettings{"Mia"});
        earlier.ChooseChild(ChildSettings{"Zoë", SkillLevel::Hard, MathLevel::MultiplicationTo5});
        ASSERT_TRUE(earlier.Save(FixedToday()));
    }
    RecordStore store(folder);
    GameDriver g;
    g.App.Record = &store;
    std::vector<ChildSettings> known;
    g.P.DialogHandler = [&](const DialogTemplate&, uint8_t*, size_t) {
        known = g.W().KnownChildren;  // what the dialog is built on
        return kDialogOk;
    };
    g.Start();
    ASSERT_EQ(known.size(), 2u);
    EXPECT_EQ(known[0], (ChildSettings{"Zoë", SkillLevel::Hard, MathLevel::MultiplicationTo5}));
    EXPECT_EQ(known[1].Name, "Mia");
    // OK at once takes the child it opened on.
    EXPECT_EQ(g.W().Child, known[0]);
    EXPECT_EQ(g.W().Cards.DealtLevel, MathLevel::MultiplicationTo5);
    // His first game's problems are noted at the level chosen.
    uint32_t dealt = 0;
    for (const auto& [key, t] : store.Child("Zoë")->FactsOf(MathLevel::MultiplicationTo5)) dealt += t.Dealt;
    EXPECT_EQ(dealt, 7u);
}

TEST(RecordStartUp, WithoutAStoreTheGameStartsAtTheDefaults) {
    GameDriver g;
    g.Start();
    EXPECT_EQ(g.W().Keeper, nullptr);
    EXPECT_EQ(g.W().Cards.Facts, nullptr);
    EXPECT_TRUE(g.W().KnownChildren.empty() || g.W().KnownChildren.front().Name == "Me");
    EXPECT_EQ(g.W().Child, ChildSettings{});
}

TEST_F(RecordSceneTest, TheDealPractisesFromTheChildsRecord) {
    // The child chosen has a record: the deal reads his standings.
    ASSERT_TRUE(w().Cards.Practice.Active());
    const Problem& p = w().Cards.CardDeck.Problems[3];  // 0 + 5, dealt once
    FactStanding s = w().Cards.Practice.Standing(MathLevel::AdditionTo12, p.OperandA, p.OperandB);
    EXPECT_TRUE(s.Met);
    EXPECT_EQ(s.Misses, 0);
    EXPECT_EQ(s.GamesSinceDealt, 0);
    // A miss shows in the standing at once.
    PurlaAsksForProblemThree();
    ClickDeck();  // fishing although he holds it
    s = w().Cards.Practice.Standing(MathLevel::AdditionTo12, p.OperandA, p.OperandB);
    EXPECT_EQ(s.Misses, 1);
    EXPECT_TRUE(Practising(s));
    EXPECT_FALSE(w().Cards.Practice.Standing(MathLevel::AdditionTo12, 6, 5).Met);  // never dealt
    // The parents switch practice off, then the record: the plain deal.
    Store->SetPractice("Me", false);
    w().SaveRecordNow();
    EXPECT_FALSE(w().Cards.Practice.Active());
    Store->SetPractice("Me", true);
    w().SaveRecordNow();
    EXPECT_TRUE(w().Cards.Practice.Active());
    Store->SetKeepRecord("Me", false);
    w().SaveRecordNow();
    w().ChildChosen();
    EXPECT_FALSE(w().Cards.Practice.Active());
}

TEST(RecordPractice, StandingsComeFromTheTallies) {
    ChildRecord c;
    const std::array<FactKey, 7> deal{{{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {2, 2}}};
    const std::array<FactKey, 7> other{{{3, 3}, {3, 1}, {3, 2}, {3, 4}, {3, 5}, {3, 6}, {4, 4}}};
    NoteDeal(c, MathLevel::AdditionTo12, deal);
    NoteDeal(c, MathLevel::AdditionTo12, other);
    NoteDeal(c, MathLevel::AdditionTo12, other);
    FactTally& t = c.FactsOf(MathLevel::AdditionTo12)[FactKey{1, 2}];
    for (const char* a = "111001"; *a; ++a) PushOutcome(t, *a == '1');  // known, then missed twice
    const FactStanding s = StandingForDeal(c, MathLevel::AdditionTo12, 1, 2);
    EXPECT_TRUE(s.Met);
    EXPECT_EQ(s.Misses, 2);
    EXPECT_EQ(s.RightStreak, 1);
    EXPECT_EQ(s.GamesSinceDealt, 2);
    EXPECT_TRUE(Practising(s));
    EXPECT_EQ(StandingForDeal(c, MathLevel::AdditionTo12, 3, 3).GamesSinceDealt, 0);
    EXPECT_FALSE(StandingForDeal(c, MathLevel::AdditionTo12, 0, 0).Met);
    EXPECT_FALSE(StandingForDeal(c, MathLevel::SubtractionTo12, 1, 2).Met);
}

// What the fake platform logged of a game: every sound with its time, the
// random calls, the waits and the clock.
std::string PlayLog(const FakePlatform& p) {
    std::string s = "rand " + std::to_string(p.RandCalls) + " now " + std::to_string(p.Now) + " waits " +
                    std::to_string(p.Waits.size()) + "\n";
    for (const SoundLogEntry& e : p.Sounds) s += std::to_string(e.Time) + " " + e.Name + "\n";
    for (const std::string& c : p.Calls) s += c + "\n";
    return s;
}

// Recording adds nothing to the play: with practice switched off (the deal
// then is the level's plain one) a game with a record plays exactly as one
// without.
TEST(RecordStartUp, AGameWithARecordPlaysExactlyAsOneWithout) {
    TempFolder temp;
    RecordStore store(temp.Path + "/purlas-pondlet");
    for (Bot bot : {Bot::Random, Bot::Correct}) {
        SimulationOptions options;
        std::string plain, recorded;
        options.AtGameEnd = [&](unsigned, const FakePlatform& p, uint32_t) { plain += PlayLog(p); };
        CardTable without(options);
        for (unsigned seed = 1; seed <= 15; ++seed) {
            GameOutcome o;
            ASSERT_EQ(PlayCardGame(without, bot, seed, options, o), "");
        }
        options.AtGameEnd = [&](unsigned, const FakePlatform& p, uint32_t) { recorded += PlayLog(p); };
        CardTable with(options);
        with.G.W().AttachRecord(store, &FixedToday);
        with.G.W().ChildChosen();
        store.SetPractice("Me", false);
        with.G.W().ApplyPractice();
        ASSERT_FALSE(with.G.W().Cards.Practice.Active());
        for (unsigned seed = 1; seed <= 15; ++seed) {
            GameOutcome o;
            ASSERT_EQ(PlayCardGame(with, bot, seed, options, o), "");
        }
        EXPECT_EQ(recorded, plain);
        ASSERT_FALSE(plain.empty());
    }
    // And the record did fill: thirty games, each with its seven problems.
    const ChildRecord* me = store.Child("Me");
    ASSERT_NE(me, nullptr);
    EXPECT_GE(me->Games.size(), 28u);  // each table's last game still waits for its dice score
    uint32_t dealt = 0, answered = 0;
    for (const auto& [key, t] : me->FactsOf(MathLevel::AdditionTo12)) {
        dealt += t.Dealt;
        answered += t.RightFirst + t.Wrong + t.FishedHolding;
    }
    EXPECT_GE(dealt, 30u * 7);
    EXPECT_GT(answered, 30u);
}

}  // namespace
}  // namespace pondlet
