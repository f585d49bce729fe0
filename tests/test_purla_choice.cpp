// What Purla asks for at each skill: the choice on hands laid out by hand,
// and whole scenes on the card table where her memory comes from the clicks.
//
// Problems of the card-table scenes (CardTableTest): 1: 1+2, 2: 3+4, 3: 0+5,
// 4: 2+2, 5: 6+6, 6: 1+0, 7: 3+5.
#include <algorithm>
#include <deque>
#include <random>
#include <set>

#include "dialogs/dialog_records.h"
#include "support/card_table_fixture.h"
#include "support/dialog_script.h"

namespace pondlet {
namespace {

// ===== The choice itself ===============================================================

// A hand from {problem, count} pairs, laid into the slots in the fill order.
std::array<HandSlot, 8> Hand(std::initializer_list<std::pair<int, int>> cards) {
    std::array<HandSlot, 8> hand{};
    int used = 0;
    for (auto [problem, count] : cards) hand[kFillOrder[used++]] = {problem, count};
    return hand;
}
int Used(const std::array<HandSlot, 8>& hand) {
    int n = 0;
    for (int s = 1; s <= 7; ++s) n += hand[s].Count > 0;
    return n;
}

// A random source that hands out the given numbers and counts its calls. The
// choice function alone reads it, so how a random number picks her slot is
// what these tests script.
struct ScriptedRand {
    std::deque<int> Values;
    int Calls = 0;
    std::function<int()> Source() {
        return [this] {
            ++Calls;
            if (Values.empty()) return 0;
            const int v = Values.front();
            Values.pop_front();
            return v;
        };
    }
};

int Asks(SkillLevel skill, const std::array<HandSlot, 8>& hand, const PurlaMemory& m, ScriptedRand& rand) {
    const int slot = ChoosePurlaSlot(skill, hand, Used(hand), m, rand.Source());
    return slot ? hand[slot].Problem : 0;
}

TEST(PurlaChoice, EasyTakesOneRandomNumberForTwoOrMoreSlotsAndIgnoresTheMemory) {
    PurlaMemory m;
    NoteChildAsked(m, 2);  // remembered, but Easy does not listen
    struct Case {
        int Slots, Rand, Slot;
    } cases[] = {{0, 9, 0}, {1, 9, 4}, {2, 1, 4}, {3, 2, 5}, {4, 3, 5}, {7, 6, 7}, {7, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Slots);
        std::array<HandSlot, 8> hand{};
        for (int i = 0; i < c.Slots; ++i) hand[kFillOrder[i]] = {i + 1, 1};
        ScriptedRand rand{{c.Rand}};
        EXPECT_EQ(ChoosePurlaSlot(SkillLevel::Easy, hand, c.Slots, m, rand.Source()), c.Slot);
        EXPECT_EQ(rand.Calls, c.Slots >= 2 ? 1 : 0);
    }
}

TEST(PurlaChoice, MediumAsksForTheLatestOfTheLastThreeRequestsSheHolds) {
    struct Case {
        const char* Name;
        std::vector<int> Requests;  // the child's, in order
        int Asked;
    } cases[] = {
        {"nothing remembered: the most held", {}, 1},
        {"a remembered request beats the most held", {2}, 2},
        {"the most recent first", {2, 3}, 3},
        {"the most recent first, older asked again", {3, 2}, 2},
        {"a request she does not hold is passed over", {2, 6}, 2},
        {"the fourth request back is forgotten", {2, 6, 7, 5}, 1},
        {"the third request back is remembered", {3, 6, 7}, 3},
    };
    const std::array<HandSlot, 8> hand = Hand({{1, 3}, {2, 1}, {3, 1}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        PurlaMemory m;
        for (int p : c.Requests) NoteChildAsked(m, p);
        ScriptedRand rand;
        EXPECT_EQ(Asks(SkillLevel::Medium, hand, m, rand), c.Asked);
        EXPECT_EQ(rand.Calls, 0);
    }
}

TEST(PurlaChoice, MediumBreaksTiesOfTheMostHeldAtRandom) {
    const std::array<HandSlot, 8> hand = Hand({{1, 1}, {4, 2}, {3, 2}, {5, 2}});
    for (int r = 0; r < 3; ++r) {
        PurlaMemory m;
        ScriptedRand rand{{r}};
        // The tied 4, 3 and 5 lie in slots 3, 5 and 2: slot order gives 5, 4, 3.
        EXPECT_EQ(Asks(SkillLevel::Medium, hand, m, rand), (std::array{5, 4, 3})[r]);
        EXPECT_EQ(rand.Calls, 1);
    }
}

TEST(PurlaChoice, MediumNeverAsksAtOnceForWhatHeHasJustHandedOverOrSaidHeLacks) {
    const std::array<HandSlot, 8> hand = Hand({{4, 3}, {3, 2}, {1, 1}});
    PurlaMemory m;
    NoteChildAsked(m, 4);
    NoteChildHandedOver(m, 4);  // remembered and the most held, but just handed over
    ScriptedRand rand;
    EXPECT_EQ(Asks(SkillLevel::Medium, hand, m, rand), 3);
    NotePurlaAsked(m, 3);  // after one request of hers, 4 may be asked for again
    EXPECT_EQ(Asks(SkillLevel::Medium, hand, m, rand), 4);
    NoteChildDenied(m, 4);
    NoteChildDrew(m);  // his draw ends it as well
    EXPECT_EQ(Asks(SkillLevel::Medium, hand, m, rand), 4);
    EXPECT_EQ(rand.Calls, 0);
}

TEST(PurlaChoice, HardAsksForWhatTheChildIsKnownToHoldTheLatestSeenFirst) {
    const std::array<HandSlot, 8> hand = Hand({{1, 3}, {2, 1}, {3, 1}, {6, 1}});
    struct Case {
        const char* Name;
        std::function<void(PurlaMemory&)> Seen;
        int Asked;
    } cases[] = {
        {"nothing seen: the most held", [](PurlaMemory&) {}, 1},
        {"a request shows he holds it", [](PurlaMemory& m) { NoteChildAsked(m, 2); }, 2},
        {"long ago, past three requests",
         [](PurlaMemory& m) { for (int p : {2, 5, 7, 5, 7}) NoteChildAsked(m, p); }, 2},
        {"the latest seen first", [](PurlaMemory& m) { NoteChildAsked(m, 2); NoteChildAsked(m, 3); }, 3},
        {"a card shown in a wrong answer",
         [](PurlaMemory& m) { NoteChildAsked(m, 2); NotePurlaAsked(m, 1); NoteChildShowed(m, 6); }, 6},
        {"handing over shows he holds it no longer",
         [](PurlaMemory& m) { NoteChildAsked(m, 2); NoteChildHandedOver(m, 2); }, 1},
        {"a draw does not bring it back",
         [](PurlaMemory& m) { NoteChildAsked(m, 3); NoteChildHandedOver(m, 3); NoteChildDrew(m); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        PurlaMemory m;
        c.Seen(m);
        ScriptedRand rand;
        EXPECT_EQ(Asks(SkillLevel::Hard, hand, m, rand), c.Asked);
        EXPECT_EQ(rand.Calls, 0);
    }
}

TEST(PurlaChoice, HardLeavesOutWhatHeLacksUntilHeDrawsAndBreaksTiesByTheOldestRequest) {
    const std::array<HandSlot, 8> hand = Hand({{1, 2}, {4, 2}, {3, 1}});
    PurlaMemory m;
    NotePurlaAsked(m, 4);
    NotePurlaAsked(m, 1);
    ScriptedRand rand;
    EXPECT_EQ(Asks(SkillLevel::Hard, hand, m, rand), 4);  // 1 and 4 tied: 4 was asked for longer ago
    NoteChildDenied(m, 4);
    EXPECT_EQ(Asks(SkillLevel::Hard, hand, m, rand), 1);
    NoteChildDenied(m, 1);
    EXPECT_EQ(Asks(SkillLevel::Hard, hand, m, rand), 3);  // the only one he has not said he lacks
    NoteChildHandedOver(m, 3);
    // He lacks all three: she still asks, for the one he said he lacked longest ago.
    EXPECT_EQ(Asks(SkillLevel::Hard, hand, m, rand), 4);
    NoteChildDenied(m, 4);
    EXPECT_EQ(Asks(SkillLevel::Hard, hand, m, rand), 1) << "4 just denied, 1 denied before 3 was handed over";
    NoteChildDrew(m);
    NotePurlaAsked(m, 4);
    EXPECT_EQ(Asks(SkillLevel::Hard, hand, m, rand), 1);  // after his draw: 1 asked for longer ago than 4
    EXPECT_EQ(rand.Calls, 0);

    // Tied in count and in never having been asked for: at random.
    for (int r = 0; r < 2; ++r) {
        PurlaMemory fresh;
        ScriptedRand pick{{r}};
        EXPECT_EQ(Asks(SkillLevel::Hard, hand, fresh, pick), r == 0 ? 4 : 1);  // 4 in slot 3, 1 in slot 4
        EXPECT_EQ(pick.Calls, 1);
    }
}

// Whatever she has seen and holds, at Hard she never asks at once for the
// problem he has just handed over or denied while she holds another one.
TEST(PurlaChoice, HardNeverAsksAtOnceForWhatHeHasJustHandedOverOrDenied) {
    std::mt19937 rng(24);
    int allLacking = 0;
    for (int trial = 0; trial < 20000; ++trial) {
        PurlaMemory m;
        std::array<HandSlot, 8> hand{};
        const int used = 2 + static_cast<int>(rng() % 6);
        std::vector<int> problems = {1, 2, 3, 4, 5, 6, 7};
        std::shuffle(problems.begin(), problems.end(), rng);
        for (int i = 0; i < used; ++i) hand[kFillOrder[i]] = {problems[static_cast<size_t>(i)], 1 + static_cast<int>(rng() % 3)};
        for (int step = 0, steps = static_cast<int>(rng() % 12); step < steps; ++step) {
            const int p = 1 + static_cast<int>(rng() % 7);
            switch (rng() % 6) {
                case 0: NoteChildAsked(m, p); break;
                case 1: NotePurlaAsked(m, p); break;
                case 2: NoteChildHandedOver(m, p); break;
                case 3: NoteChildShowed(m, p); break;
                case 4: NoteChildDenied(m, p); break;
                default: if (rng() % 3 == 0) NoteChildDrew(m); break;
            }
        }
        // What he last answered, she holds: the case that matters.
        const int just = problems[rng() % static_cast<size_t>(used)];
        NotePurlaAsked(m, just);
        if (rng() % 2) NoteChildDenied(m, just);
        else NoteChildHandedOver(m, just);
        bool lacksAll = true;
        for (int i = 0; i < used; ++i) lacksAll = lacksAll && m.ChildLacks[problems[static_cast<size_t>(i)]];
        allLacking += lacksAll;
        ScriptedRand rand{{static_cast<int>(rng() % 1000)}};
        EXPECT_NE(Asks(SkillLevel::Hard, hand, m, rand), just) << "trial " << trial;
        if (HasFailure()) return;
    }
    EXPECT_GT(allLacking, 100);  // the case of the fallback came up often enough
}

TEST(PurlaChoice, EverySkillAsksForTheOnlyProblemAndNothingFromAnEmptyHand) {
    for (SkillLevel skill : {SkillLevel::Easy, SkillLevel::Medium, SkillLevel::Hard}) {
        PurlaMemory m;
        NoteChildDenied(m, 5);
        ScriptedRand rand;
        EXPECT_EQ(Asks(skill, Hand({{5, 2}}), m, rand), 5);
        EXPECT_EQ(Asks(skill, Hand({}), m, rand), 0);
        EXPECT_EQ(rand.Calls, 0);
    }
}

TEST(PurlaChoice, TheCheckedButtonGivesTheSkill) {
    struct Case {
        uint32_t Checks[3];
        SkillLevel Skill;
    } cases[] = {{{1, 0, 0}, SkillLevel::Easy}, {{0, 1, 0}, SkillLevel::Medium}, {{0, 0, 1}, SkillLevel::Hard}, {{0, 0, 0}, SkillLevel::Easy}};
    for (const Case& c : cases) {
        PlayerSetupRecord r;
        for (int s = 0; s < 3; ++s) r.SkillChecks[s] = c.Checks[s];
        EXPECT_EQ(CheckedSkill(r), c.Skill);
    }
}

// ===== Scenes on the card table ========================================================

class PurlaChoiceScene : public CardTableTest {
protected:
    void Skill(SkillLevel skill) {
        w().Child.Skill = skill;
    }
    // A scripted deal at the child's turn; Purla has seen nothing yet.
    void Deal(const std::map<int, std::pair<int, int>>& player, const std::map<int, std::pair<int, int>>& purla) {
        SetHands(player, purla);
        SetTurn(1, 0, 0);
        ForgetTable(w().Cards.Memory);
    }
    int ChildSlotOf(int problem) {
        for (int s = 1; s <= 7; ++s)
            if (w().Cards.PlayerHand[s].Count > 0 && w().Cards.PlayerHand[s].Problem == problem) return s;
        ADD_FAILURE() << "the child holds no " << problem;
        return 0;
    }
    // The child asks for a problem Purla does not hold and fishes another one;
    // then Purla asks, and the problem she asks for is returned.
    int ChildAsksAndFishes(int problem, int draws) {
        ClickSlot(ChildSlotOf(problem));
        EXPECT_EQ(w().Cards.Turn.PlayerMustFish, 1) << "Purla held " << problem;
        ChooseRandom(g.P, w().Cards.CardDeck, kGeneratedChoices, {draws});
        ClickDeck();
        EXPECT_EQ(w().Cards.Turn.PlayerTurn, 0);
        return w().Cards.Turn.PurlaAsked;
    }
    // The child has none of the asked problem: Purla fishes the given one.
    void ChildSaysGoFish(int herDraw) {
        ChooseRandom(g.P, w().Cards.CardDeck, kGeneratedChoices, {herDraw});
        ClickDeck();
    }
    // The child hands over the asked problem; Purla asks again.
    int ChildHandsOver() {
        ClickSlot(ChildSlotOf(w().Cards.Turn.PurlaAsked));
        EXPECT_EQ(w().Cards.Turn.PlayerTurn, 0);
        return w().Cards.Turn.PurlaAsked;
    }
};

TEST_F(PurlaChoiceScene, MediumAndHardAskForARequestTheChildMadeBeforeSheDrewIt) {
    for (SkillLevel skill : {SkillLevel::Medium, SkillLevel::Hard}) {
        SCOPED_TRACE(static_cast<int>(skill));
        Skill(skill);
        Deal({{4, {2, 1}}, {3, {3, 1}}, {5, {6, 1}}}, {{4, {1, 3}}});
        EXPECT_EQ(ChildAsksAndFishes(2, 5), 1);  // all she holds
        ChildSaysGoFish(2);                       // she fishes a 2, which he asked for
        EXPECT_EQ(w().Cards.Turn.PlayerTurn, 1);
        // She holds three 1s and one 2: the request wins over the most held.
        EXPECT_EQ(ChildAsksAndFishes(3, 5), 2);
        EXPECT_EQ(Lines().back(), NumberSound(7));
        EXPECT_EQ(ChildHandsOver(), 1);
    }
}

TEST_F(PurlaChoiceScene, MediumForgetsTheFourthRequestBackWhileHardStillKnowsHeHoldsIt) {
    struct Case {
        SkillLevel Skill;
        int LastAsked;
    } cases[] = {{SkillLevel::Medium, 1}, {SkillLevel::Hard, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Skill));
        Skill(c.Skill);
        Deal({{4, {2, 1}}, {3, {3, 1}}, {5, {6, 1}}, {2, {7, 1}}}, {{4, {1, 3}}});
        EXPECT_EQ(ChildAsksAndFishes(2, 5), 1);
        ChildSaysGoFish(4);
        EXPECT_EQ(ChildAsksAndFishes(3, 5), 1);  // three 1s, one 4
        ChildSaysGoFish(4);
        EXPECT_EQ(ChildAsksAndFishes(6, 4), 1);  // three 1s, two 4s
        ChildSaysGoFish(2);                       // now she holds a 2
        EXPECT_EQ(ChildAsksAndFishes(7, 4), c.LastAsked);
    }
}

TEST_F(PurlaChoiceScene, HardDoesNotAskAgainWhatHeLacksUntilHeHasDrawnAndTiesGoToTheOldestRequest) {
    Skill(SkillLevel::Hard);
    Deal({{4, {4, 1}}, {3, {6, 1}}, {5, {2, 1}}}, {{4, {1, 2}}, {3, {4, 2}}, {5, {3, 1}}});
    SetTurn(0, 0, 0, 4);  // she has asked for her 1s
    NotePurlaAsked(w().Cards.Memory, 1);
    ChildSaysGoFish(1);  // and fishes a 1: she goes again
    EXPECT_EQ(w().Cards.PurlaHand[4].Count, 3);
    EXPECT_EQ(w().Cards.Turn.PurlaAsked, 4) << "he has just said he has no 1";
    EXPECT_EQ(ChildHandsOver(), 3) << "no 1 since he said so, no 4 since he handed them over";
    ChildSaysGoFish(7);
    EXPECT_EQ(w().Cards.Turn.PlayerTurn, 1);
    // He draws: now anything may be asked again. Three 1s, three 4s, one 3, one 7:
    // the 1s were asked for before the 4s.
    EXPECT_EQ(ChildAsksAndFishes(6, 5), 1);
    EXPECT_EQ(Lines().back(), NumberSound(3));
}

// Purla holds 1, 2 and 3; the child hands over his 1 and his 2 and says he
// has no 3; she draws a 3. He is known to lack everything she holds, and 3
// is what she holds most of; yet she asks for the 1, which he has lacked the
// longest, and for no 3 before he draws.
TEST_F(PurlaChoiceScene, HardKnowingHeLacksAllSheHoldsAsksForWhatHeLackedLongestAgoNotWhatHeJustDenied) {
    Skill(SkillLevel::Hard);
    Deal({{4, {1, 1}}, {3, {2, 1}}, {5, {4, 1}}}, {{4, {1, 1}}, {3, {2, 1}}, {5, {3, 2}}});
    NoteChildAsked(w().Cards.Memory, 2);  // he asked for a 2 earlier: she knows he holds one
    SetTurn(0, 0, 0, 4);                  // she has asked for her 1s
    NotePurlaAsked(w().Cards.Memory, 1);
    EXPECT_EQ(ChildHandsOver(), 2) << "he is known to hold a 2";
    EXPECT_EQ(ChildHandsOver(), 3) << "the one she holds that he has not said he lacks";
    std::vector<int> asked;
    ChildSaysGoFish(3);  // she fishes the 3 she asked for and goes again
    EXPECT_EQ(w().Cards.Turn.PlayerTurn, 0);
    asked.push_back(w().Cards.Turn.PurlaAsked);
    EXPECT_EQ(asked.back(), 1) << "he handed over the 1 first";
    EXPECT_EQ(Lines().back(), NumberSound(3));
    // He has no 1 either; she fishes another 1 and asks again: the 2, still no 3.
    ChildSaysGoFish(1);
    asked.push_back(w().Cards.Turn.PurlaAsked);
    EXPECT_EQ(asked.back(), 2);
    ChildSaysGoFish(6);  // not what she asked for: his turn
    EXPECT_EQ(w().Cards.Turn.PlayerTurn, 1);
    EXPECT_EQ(std::count(asked.begin(), asked.end(), 3), 0);
}

TEST_F(PurlaChoiceScene, MediumDoesNotAskAtOnceForWhatSheWasJustHandedButForgetsADenial) {
    Skill(SkillLevel::Medium);
    Deal({{4, {4, 1}}, {3, {6, 1}}, {5, {2, 1}}}, {{4, {1, 2}}, {3, {4, 2}}, {5, {3, 1}}});
    SetTurn(0, 0, 0, 4);
    NotePurlaAsked(w().Cards.Memory, 1);
    ChildSaysGoFish(1);
    EXPECT_EQ(w().Cards.Turn.PurlaAsked, 4) << "not at once the 1 he has just said he lacks";
    // Handed his 4, she holds three 4s and three 1s: not the 4s at once, and the 1s again.
    EXPECT_EQ(ChildHandsOver(), 1);
}

TEST_F(PurlaChoiceScene, MediumAndHardBreakTiesAtRandomWhenNothingTellsThemApart) {
    for (SkillLevel skill : {SkillLevel::Medium, SkillLevel::Hard}) {
        SCOPED_TRACE(static_cast<int>(skill));
        Skill(skill);
        std::set<int> asked;
        for (unsigned seed = 1; seed <= 40; ++seed) {
            g.P.Srand(seed);
            Deal({{4, {3, 1}}}, {{4, {1, 2}}, {3, {4, 2}}, {5, {6, 1}}});
            asked.insert(ChildAsksAndFishes(3, 5));
        }
        EXPECT_EQ(asked, (std::set<int>{1, 4}));
    }
}

// She can only know what a player at the table sees and hears: deals that
// differ only in the child's cards she has never seen give the same choice,
// down to the random numbers drawn.
TEST_F(PurlaChoiceScene, UnseenCardsDoNotChangeHerChoice) {
    using Layout = std::map<int, std::pair<int, int>>;
    const Layout purla = {{4, {1, 2}}, {3, {4, 2}}, {5, {6, 1}}};
    const Layout childA = {{4, {3, 1}}, {3, {1, 1}}, {5, {2, 2}}};
    const Layout childB = {{4, {3, 1}}, {3, {4, 1}}, {5, {7, 1}}, {2, {6, 2}}};
    for (SkillLevel skill : {SkillLevel::Easy, SkillLevel::Medium, SkillLevel::Hard}) {
        SCOPED_TRACE(static_cast<int>(skill));
        Skill(skill);
        for (unsigned seed = 1; seed <= 20; ++seed) {
            std::pair<int, int> choice[2];
            for (int deal = 0; deal < 2; ++deal) {
                g.P.Srand(seed);
                Deal(deal == 0 ? childA : childB, purla);
                g.P.RandCalls = 0;
                choice[deal] = {ChildAsksAndFishes(3, 5), g.P.RandCalls};
            }
            EXPECT_EQ(choice[0], choice[1]) << "seed " << seed;
        }
    }
}

// Changed in the set-up dialog during a game, the skill holds from her next request.
TEST_F(PurlaChoiceScene, ASkillChosenDuringTheGameHoldsFromHerNextRequest) {
    constexpr int kChangeLevels = 105, kMedium = 113, kOk = 1;
    std::set<int> asked;
    for (unsigned seed = 1; seed <= 10; ++seed) {
        g.P.Srand(seed);
        Skill(SkillLevel::Easy);
        Deal({{4, {3, 1}}}, {{4, {1, 1}}, {3, {4, 3}}});
        DialogScript script(g.P);
        script.Then({ClickOn(kChangeLevels), ClickOn(kOk)});
        script.Then({ClickOn(kMedium), Press(DialogKey::Enter)});
        ClickBoard(46, 85);  // the Help fish
        ASSERT_EQ(w().Child.Skill, SkillLevel::Medium);
        asked.insert(ChildAsksAndFishes(3, 5));
    }
    EXPECT_EQ(asked, std::set<int>{4});  // the most held, every time; at Easy half the time the 1
}

}  // namespace
}  // namespace pondlet
