// The play of the card game that the simulations alone do not hold down: an
// emptied hand is refilled from the deck, Purla's easy choice reaches every
// slot she holds, her head is at rest when she sends the child fishing, and
// the deck takes no click on her turn once it is empty. The scenes are laid
// out by hand and played for many seeds instead of scripting random numbers.
//
// Problems of the scenes (CardTableTest): 1: 1+2, 2: 3+4, 3: 0+5, 4: 2+2,
// 5: 6+6, 6: 1+0, 7: 3+5.
#include "support/card_simulation.h"
#include "support/card_table_fixture.h"

namespace pondlet {
namespace {

constexpr unsigned kSeeds = 24;

class PinnedPlay : public CardTableTest {};

TEST_F(PinnedPlay, AHandEmptiedByAHandOverOrABookIsRefilledWhileTheDeckHasCards) {
    enum Click { Deck = 0 };
    struct Scene {
        const char* Name;
        std::map<int, std::pair<int, int>> Player, Purla;
        int PlayerBooks, PurlaBooks;
        std::vector<int> Booked;
        int PlayerTurn, MustFish, AskedSlot, PlayerAsked;
        int Click;      // the child's slot, or the deck
        bool PlayersHand;   // whose hand empties
        bool Always;    // every seed empties it; else only the seeds whose draw does
        int TurnAfter;  // PlayerTurn once the click is over
    };
    const Scene scenes[] = {
        {"she hands over her only cards", {{4, {2, 1}}, {3, {1, 1}}}, {{4, {2, 1}}}, 0, 0, {}, 1, 0, 0, 0, 4, false,
         true, 1},
        {"her cards make his book of his only cards", {{4, {2, 1}}}, {{4, {2, 3}}, {3, {4, 1}}}, 0, 0, {}, 1, 0, 0, 0,
         4, true, true, 0},
        {"his fished card makes a book of his only cards", {{4, {2, 3}}}, {{4, {3, 1}}}, 0, 4, {1, 4, 5, 7}, 1, 1, 0, 2,
         Deck, true, false, 0},
        {"he hands over his only cards", {{4, {3, 1}}}, {{4, {3, 1}}, {3, {4, 1}}}, 0, 0, {}, 0, 0, 4, 0, 4, true,
         true, 0},
        {"his cards make her book of her only cards", {{4, {3, 1}}, {3, {1, 1}}}, {{4, {3, 3}}}, 0, 0, {}, 0, 0, 4, 0,
         4, false, true, 1},
        {"her fished card makes a book of her only cards", {{4, {2, 1}}}, {{4, {3, 3}}}, 4, 0, {1, 4, 5, 7}, 0, 0, 4,
         0, Deck, false, false, 1},
    };
    for (const Scene& s : scenes) {
        int emptied = 0;
        for (unsigned seed = 1; seed <= kSeeds; ++seed) {
            SCOPED_TRACE(testing::Message() << s.Name << ", seed " << seed);
            g.P.Srand(seed);
            SetHands(s.Player, s.Purla, s.PlayerBooks, s.PurlaBooks, s.Booked);
            SetTurn(s.PlayerTurn, s.MustFish, s.MustFish, s.AskedSlot);
            w().Cards.Turn.PlayerAsked = s.PlayerAsked;
            const int booksBefore = s.PlayersHand ? w().Cards.PlayerHand.Books : w().Cards.PurlaHand.Books;
            if (s.Click == Deck) ClickDeck();
            else ClickSlot(s.Click);
            ASSERT_LT(w().Cards.CardDeck.CardsDrawn, 28);
            EXPECT_EQ(CheckHandsRefilled(w()), "") << DumpState(w());
            EXPECT_GE(s.PlayersHand ? w().Cards.PlayerHand.SlotsUsed : w().Cards.PurlaHand.SlotsUsed, 1) << DumpState(w());
            EXPECT_TRUE(g.P.Boxes.empty());
            EXPECT_EQ(w().Cards.Turn.PlayerTurn, s.TurnAfter);
            const int books = s.PlayersHand ? w().Cards.PlayerHand.Books : w().Cards.PurlaHand.Books;
            if (s.Always || books > booksBefore) ++emptied;
        }
        EXPECT_GT(emptied, 0) << s.Name << ": no seed emptied the hand";
    }
}

TEST(PinnedPurlaChoice, EasyReachesEverySlotSheHoldsOnceForEachRandomNumber) {
    // For each number of slots she holds, the random numbers 0 .. n - 1 pick
    // each of her slots once, from left to right, and n + r picks what r does.
    for (int n = 1; n <= 7; ++n) {
        SCOPED_TRACE(n);
        std::array<HandSlot, 8> hand{};
        std::vector<int> held;
        for (int i = 0; i < n; ++i) hand[kFillOrder[i]] = {i + 1, 1};
        for (int s = 1; s <= 7; ++s)
            if (hand[s].Count) held.push_back(s);
        std::vector<int> picked;
        for (int r = 0; r < n; ++r) {
            int calls = 0;
            auto rand = [&calls, r] {
                ++calls;
                return r;
            };
            picked.push_back(ChoosePurlaSlot(SkillLevel::Easy, hand, n, PurlaMemory{}, rand));
            EXPECT_EQ(calls, n >= 2 ? 1 : 0);
            EXPECT_EQ(ChoosePurlaSlot(SkillLevel::Easy, hand, n, PurlaMemory{}, [r, n] { return r + 3 * n; }), picked.back());
        }
        EXPECT_EQ(picked, held);
    }
}

TEST_F(PinnedPlay, HerHeadIsAtRestWhenSheSendsTheChildFishing) {
    // She lacks what he asks for: her head sweeps her cards, comes back to
    // rest, and only then does she say "gofish" or "pickcard".
    const int hx = 194, hy = 25, hw = 238, hh = 155;
    for (unsigned seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        g.P.Srand(seed);
        SetHands({{4, {2, 1}}}, {{4, {3, 1}}, {3, {4, 1}}, {5, {5, 1}}});
        SetTurn(1, 0, 0);
        int checked = 0;
        g.P.Journal = [&](const std::string& line) {
            if (line.find("sound play gofish.wav") == std::string::npos &&
                line.find("sound play pickcard.wav") == std::string::npos)
                return;
            ++checked;
            const Surface& screen = g.P.Screen();
            int differing = 0;
            for (int y = hy; y < hy + hh; ++y)
                for (int x = hx; x < hx + hw; ++x)
                    differing += screen.At(x + w().BoardOriginX, y + w().BoardOriginY) != w().Cards.Table.CleanBoardBitmap.At(x, y);
            EXPECT_EQ(differing, 0) << "pixels of her head not at rest";
        };
        ClickSlot(4);
        g.P.Journal = nullptr;
        EXPECT_EQ(checked, 1);
    }
}

TEST_F(PinnedPlay, TheEmptyDeckTakesNoClickOnHerTurnEither) {
    // The deck is empty: he holds the rest of what she asked for. A click on
    // the deck changes nothing, says nothing, draws nothing.
    SetHands({{4, {2, 1}}, {3, {3, 2}}}, {{4, {2, 3}}, {3, {3, 2}}}, 3, 2, {1, 4, 5, 6, 7});
    ASSERT_EQ(w().Cards.CardDeck.CardsDrawn, 28);
    SetTurn(0, 0, 0, 4);
    const std::string before = DumpState(w());
    ClickDeck();
    EXPECT_TRUE(SpokenNames().empty());
    EXPECT_TRUE(g.P.Boxes.empty());
    EXPECT_EQ(DumpState(w()), before);
    EXPECT_EQ(g.P.RandCalls, 0);
    EXPECT_EQ(g.P.Now, ClickTime);
}

}  // namespace
}  // namespace pondlet
