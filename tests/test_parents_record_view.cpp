// The parents' page's view filled from the child's record.
#include <gtest/gtest.h>

#include "parents/record_view.h"
#include "record/record_keeper.h"
#include "support/game_driver.h"
#include "support/parents_fake_data.h"
#include "support/record_samples.h"

namespace pondlet {
namespace {

struct RecordViewTest : ::testing::Test {
    TempFolder Temp;
    // Initialised from Temp.Path, so it has to stay declared after Temp.
    std::string Folder = Temp.Path + "/purlas-pondlet";
};

TEST_F(RecordViewTest, TheGridWeeksDiceAndPractiseNextComeFromTheRecord) {
    record::RecordStore store(Folder);
    store.Load();
    const ChildSettings lena{"Lena", SkillLevel::Easy, MathLevel::AdditionTo12};
    ASSERT_TRUE(store.ChooseChild(lena));
    const record::Day today = 20820;  // a day in January 2027
    store.Note("Lena", [&](record::ChildRecord& c) {
        auto& facts = c.FactsOf(MathLevel::AdditionTo12);
        // The two facts are set up to land in different states: 3 + 4 gets three right outcomes
        // and must read as Known, while 6 + 5 gets a single wrong one and must read as Practising.
        // 0 + 0 is never touched, so it stays NotMetYet.
        record::AddCount(facts[{3, 4}].Dealt);
        for (int i = 0; i < 3; ++i) record::PushOutcome(facts[{3, 4}], true);
        record::AddCount(facts[{6, 5}].Dealt);
        record::PushOutcome(facts[{6, 5}], false);
        // The results are opposite, 5 to 2 and 1 to 6, so two games are played and exactly one is
        // won. The last numbers, 7 and 12, must come back as the dice scores in the order pushed.
        c.Games.push_back({today, MathLevel::AdditionTo12, SkillLevel::Easy, 5, 2, 7});
        c.Games.push_back({today, MathLevel::AdditionTo12, SkillLevel::Easy, 1, 6, 12});
    });
    const ParentsView v = ParentsViewFromRecord(&store, lena, today);
    EXPECT_EQ(v.Grid.At(3, 4).State, FactState::Known);
    EXPECT_EQ(v.Grid.At(6, 5).State, FactState::Practising);
    EXPECT_EQ(v.Grid.At(0, 0).State, FactState::NotMetYet);
    EXPECT_EQ(v.Weeks.back().Played, 2);
    EXPECT_EQ(v.Weeks.back().Won, 1);
    EXPECT_EQ(v.DiceScores, (std::vector<int32_t>{7, 12}));
    // Only 6 + 5 qualifies, as 3 + 4 is already Known. This is an ASSERT because the next line
    // reads element 0.
    ASSERT_EQ(v.PractiseNext.size(), 1u);
    EXPECT_EQ(FactText(v.PractiseNext[0]), "6 + 5 = 11");
    EXPECT_EQ(v.Status, RecordStatus::Kept);
    EXPECT_TRUE(v.KeepRecord);
}

TEST_F(RecordViewTest, NoStoreSaysNothingCanBeKept) {
    const ParentsView v = ParentsViewFromRecord(nullptr, {"Lena", SkillLevel::Easy, MathLevel::DivisionTo9}, 20820);
    EXPECT_EQ(v.Status, RecordStatus::CannotWrite);
    EXPECT_FALSE(v.KeepRecord);
    // The grid takes its shape from the child's math level, so it has its rows even without a
    // record.
    EXPECT_EQ(v.Grid.Rows(), 8);
}

TEST(RecordViewDayLabel, AMondayAsTheChartWritesIt) {
    record::Day d = 0;
    ASSERT_TRUE(record::ParseDayText("2026-12-28", d));
    EXPECT_EQ(DayLabel(d), "28 Dec");
    ASSERT_TRUE(record::ParseDayText("2027-03-01", d));
    EXPECT_EQ(DayLabel(d), "1 Mar");
}

// Passed to AttachRecord as the source of today's date, which keeps these tests independent of the
// clock.
record::Day FixedToday() {
    record::Day d = 0;
    record::ParseDayText("2027-01-02", d);
    return d;
}

// The window with a record: the page reads it, and what the parent chose is
// in the record, written at once, and followed by the deal.
struct PageWithRecord : ::testing::Test {
    // Members are destroyed in reverse order: G goes first, while the Store its window was given
    // by reference still exists, and Temp goes last.
    TempFolder Temp;
    std::unique_ptr<record::RecordStore> Store;
    GameDriver G;
    void SetUp() override {
        G.Start();
        Store = std::make_unique<record::RecordStore>(Temp.Path + "/purlas-pondlet");
        G.W().AttachRecord(*Store, &FixedToday);
        G.W().ChildChosen();
    }
    // Lays the page out from the current view to find the button, then shifts its board
    // coordinates by the board's origin and aims 4 pixels inside the corner. The click is only
    // queued, so call this before OpenParentsPage.
    void Click(ParentsButton b) {
        // A separate platform does the measuring, so G.P's queue and logs are left alone.
        FakePlatform measure;
        const ParentsView v = G.W().ParentsViewNow();
        const BoardRect r = ParentsPage(measure, v).ButtonRect(b);
        G.P.PushClick(G.W().BoardOriginX + r.Left + 4, G.W().BoardOriginY + r.Top + 4);
    }
    // The record as the next start reads it.
    const record::ChildRecord* OnDisk(record::RecordStore& fresh) {
        fresh.Load();
        return fresh.Child("Me");
    }
};

TEST_F(PageWithRecord, ThePageShowsTheRecordAndItsSwitchesAreWrittenAtOnce) {
    const ParentsView v = G.W().ParentsViewNow();
    EXPECT_EQ(v.Status, RecordStatus::Kept);
    EXPECT_TRUE(v.KeepRecord);
    EXPECT_TRUE(v.Practice);
    Click(ParentsButton::Practice);
    // Queued behind the click, so the page handles the switch first and then closes.
    G.P.Push(Event{EventType::KeyDown, 0, 0, 0, 0, 0, 0, Key::Escape});
    const ParentsPageResult r = G.W().OpenParentsPage();
    EXPECT_TRUE(r.PracticeChanged);
    EXPECT_FALSE(G.W().Cards.Practice.On) << "the deal follows";
    // A second store on the same folder sees only what has reached the disk, while the first store
    // is still open.
    record::RecordStore fresh(Temp.Path + "/purlas-pondlet");
    const record::ChildRecord* me = OnDisk(fresh);
    ASSERT_NE(me, nullptr);
    EXPECT_FALSE(me->Practice);
    EXPECT_TRUE(me->KeepRecord);
}

TEST_F(PageWithRecord, ForgetConfirmedRemovesTheChildFromTheFile) {
    // No has to come first: both rounds share one record, and Yes removes the child that the No
    // round expects to find.
    for (int answer : {kIdNo, kIdYes}) {
        G.P.BoxAnswers = {answer};
        Click(ParentsButton::Forget);
        G.P.Push(Event{EventType::KeyDown, 0, 0, 0, 0, 0, 0, Key::Escape});
        const ParentsPageResult r = G.W().OpenParentsPage();
        EXPECT_EQ(r.Forget, answer == kIdYes);
        record::RecordStore fresh(Temp.Path + "/purlas-pondlet");
        if (answer == kIdNo) {
            // Nothing changed: nothing was written for the page.
            EXPECT_NE(Store->Child("Me"), nullptr);
        } else {
            EXPECT_EQ(OnDisk(fresh), nullptr);
            // The child must be gone from the open store too, not just from the file.
            EXPECT_EQ(Store->Child("Me"), nullptr);
        }
    }
}

}  // namespace
}  // namespace pondlet
