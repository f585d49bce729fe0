// The deck and the turn state on their own, without a window: marking copies
// dealt, drawing until the deck is empty, how often each problem comes up,
// when an emptied hand is refilled and when the game is over, and how the
// turn passes between the sides.
#include <gtest/gtest.h>

#include <deque>
#include <random>

#include "cards/card_turn.h"
#include "cards/deck.h"

namespace pondlet {
namespace {

// Random numbers in the order given; the test fails on a call past the end.
struct Scripted {
    // Used up from the front, so a test can check that the list is empty afterwards to prove that
    // every scripted number was asked for.
    std::deque<int> Values;
    int Calls = 0;
    std::function<int()> Rand() {
        // The returned function holds a pointer to this object, not a copy. The object must
        // outlive the function and stay where it is, and values and call count can be read from it
        // after the draw.
        return [this] {
            // Counted before the test for an empty list, so a call past the end is counted too and
            // a zero proves that no random number was asked for.
            ++Calls;
            if (Values.empty()) {
                ADD_FAILURE() << "more random calls than scripted";
                return 0;
            }
            const int v = Values.front();
            Values.pop_front();
            return v;
        };
    }
};

// A deck with the given numbers of copies dealt of problems 1..7, CardsDrawn their sum.
Deck DeckWithDealt(std::array<int, 7> dealt) {
    Deck d;
    for (int k = 1; k <= 7; ++k) {
        // Setting the flags leaves the count of cards drawn alone, so the next line adds to it.
        // Without that the deck would report more cards left than its flags allow.
        d.SetCopiesDealt(k, dealt[k - 1]);
        d.CardsDrawn += dealt[k - 1];
    }
    return d;
}

TEST(Deck, MarkCopyDealtSetsTheFlagsInOrderAndRefusesAFifthCopy) {
    Deck d;
    const Problem& p = d.Problems[5];
    for (int n = 1; n <= 4; ++n) {
        EXPECT_TRUE(d.MarkCopyDealt(5));
        // After n marks the first n flags are set: n = 2 gives true, true, false, false.
        for (int c = 0; c < 4; ++c) EXPECT_EQ(p.CopyDealt[c], c < n) << n;
    }
    EXPECT_FALSE(d.MarkCopyDealt(5));
    EXPECT_EQ(d.CopiesDealt(5), 4);
    for (int k = 1; k <= 7; ++k) EXPECT_EQ(d.CopiesDealt(k), k == 5 ? 4 : 0) << k;
    EXPECT_TRUE(d.DealtInOrder());
    EXPECT_EQ(d.TotalCopiesDealt(), 4);
    // Written past the deck's own methods to get flags 0 1 0 0. The total counts set flags
    // wherever they stand, so it goes from 4 to 5 while the order check fails.
    d.Problems[2].CopyDealt[1] = true;  // a second copy without the first
    EXPECT_FALSE(d.DealtInOrder());
    EXPECT_EQ(d.TotalCopiesDealt(), 5);
    // A problem outside 1..7 changes nothing.
    EXPECT_TRUE(d.MarkCopyDealt(0));
    // True here does not mean that a card was marked. The false result is kept for a problem whose
    // four copies are all dealt.
    EXPECT_TRUE(d.MarkCopyDealt(8));
    EXPECT_EQ(d.CopiesDealt(0), 0);
    EXPECT_EQ(d.TotalCopiesDealt(), 5);
}

TEST(Deck, DrawsEveryCopyOnceUntilEmptyThenRefusesWithoutARandomCall) {
    std::mt19937 gen(7);
    int calls = 0;
    auto rand = [&] {
        ++calls;
        return static_cast<int>(gen() % 32768);
    };
    Deck d;
    int drawn[8] = {};
    for (int n = 1; n <= kDeckSize; ++n) {
        EXPECT_FALSE(d.Empty());
        // One draw may take several random numbers once some problems are used up, so the calls
        // are not compared with n.
        const int32_t k = d.Draw(rand);
        ASSERT_GE(k, 1);
        ASSERT_LE(k, 7);
        ++drawn[k];
        EXPECT_EQ(d.CardsDrawn, n);
        EXPECT_EQ(d.Size(), kDeckSize - n);
        EXPECT_EQ(d.CopiesDealt(k), drawn[k]);
    }
    for (int k = 1; k <= 7; ++k) EXPECT_EQ(drawn[k], 4) << k;
    EXPECT_TRUE(d.Empty());
    EXPECT_FALSE(d.AnyCopyLeft());
    const int before = calls;
    // 0 is no problem number, so it can stand for "no card". The refusal has to come before the
    // first random number, since a search of an empty deck would find nothing to stop at.
    EXPECT_EQ(d.Draw(rand), 0);
    EXPECT_EQ(calls, before);
    EXPECT_EQ(d.CardsDrawn, kDeckSize);
}

TEST(Deck, ADrawRetriesUsedUpProblemsInTheOrderOfTheRandomCalls) {
    Deck d = DeckWithDealt({0, 0, 4, 4, 4, 4, 4});
    // A random value r names problem r % 7 + 1: 2 gives 3, 6 gives 7, 13 gives 7 and 1 gives 2.
    // The refused tries do not count as cards, so the count goes from 20 to 21.
    Scripted r{{2, 6, 13, 1}};  // problems 3, 7, 7: used up; then 2
    EXPECT_EQ(d.Draw(r.Rand()), 2);
    EXPECT_TRUE(r.Values.empty());
    EXPECT_EQ(d.CopiesDealt(2), 1);
    EXPECT_EQ(d.CardsDrawn, 21);
}

TEST(Deck, AProblemWithOneCardLeftIsAsLikelyAsOneWithFour) {
    std::mt19937 gen(1);
    auto rand = [&] { return static_cast<int>(gen() % 32768); };
    int drawn[8] = {};
    const int trials = 3000;
    for (int t = 0; t < trials; ++t) {
        Deck d = DeckWithDealt({3, 0, 4, 4, 4, 4, 4});  // one card of problem 1 left, four of problem 2
        ++drawn[d.Draw(rand)];
    }
    EXPECT_EQ(drawn[1] + drawn[2], trials);
    // The draw picks a problem, not a card. If it picked among the five cards left, problem 1
    // would come up about 600 times in 3000; the range accepted here is 1500 give or take 300.
    EXPECT_NEAR(drawn[1], trials / 2, trials / 10);
}

TEST(Deck, FlagsOutOfStepWithTheCountRefuseInsteadOfSearchingForEver) {
    Deck d = DeckWithDealt({4, 4, 4, 4, 4, 4, 4});
    // By the count eight cards are left, by the flags none. Draw must look at the flags before it
    // starts its search.
    d.CardsDrawn = 20;  // wrong: every copy is already dealt
    Scripted r;
    EXPECT_EQ(d.Draw(r.Rand()), 0);
    EXPECT_EQ(r.Calls, 0);
    EXPECT_EQ(d.CardsDrawn, 20);
}

TEST(Deck, ClearTakesEveryCardBackAndForgetsTheProblems) {
    Deck d = DeckWithDealt({4, 3, 2, 1, 0, 4, 4});
    // Fields other than the flags are given values too, so that the loop below can see Clear reset
    // the answer index and the operation.
    d.Problems[2] = {24, 6, 5, {true, true, false, false}, OpDivide};
    d.Clear();
    EXPECT_EQ(d.CardsDrawn, 0);
    EXPECT_EQ(d.Size(), kDeckSize);
    for (int k = 0; k <= 7; ++k) {
        EXPECT_EQ(d.CopiesDealt(k), 0) << k;
        EXPECT_EQ(d.Problems[k].AnswerIndex, 0) << k;
        EXPECT_EQ(d.Problems[k].Op, OpPlus) << k;
    }
}

TEST(Deck, AnEmptiedHandIsRefilledWhileTheDeckHasCardsAndTheGameEndsWithAllEmpty) {
    Hand empty, holding;
    holding.AddCard(3);
    // The second deck has 27 of its 28 cards dealt, the smallest deck that still calls for a
    // refill.
    const Deck full, lastCard = DeckWithDealt({4, 4, 4, 4, 4, 4, 3}), none = DeckWithDealt({4, 4, 4, 4, 4, 4, 4});
    struct Case {
        const char* Name;
        const Hand& Player;
        const Hand& Purla;
        const Deck& D;
        bool PlayerRefills, PurlaRefills, Over;
    };
    const Case cases[] = {
        {"both hold, full deck", holding, holding, full, false, false, false},
        {"child emptied, full deck", empty, holding, full, true, false, false},
        {"Purla emptied, one card left", holding, empty, lastCard, false, true, false},
        {"both emptied, one card left", empty, empty, lastCard, true, true, false},
        {"child emptied, empty deck", empty, holding, none, false, false, false},
        {"both emptied, empty deck", empty, empty, none, false, false, true},
    };
    for (const Case& c : cases) {
        // Each hand is judged alone against the deck as it is now. With one card left both emptied
        // hands are told to refill, and the answer for the second changes once the first has drawn
        // that card.
        EXPECT_EQ(MustRefill(c.Player, c.D), c.PlayerRefills) << c.Name;
        EXPECT_EQ(MustRefill(c.Purla, c.D), c.PurlaRefills) << c.Name;
        EXPECT_EQ(CardGameOver(c.Player, c.Purla, c.D), c.Over) << c.Name;
    }
}

TEST(CardTurn, ARequestIsOpenUntilTheTurnPassesEitherWay) {
    CardTurn t;
    t.StartGame();
    EXPECT_TRUE(t.PlayerMayAsk());
    t.PlayerAsks(3);
    EXPECT_EQ(t.PlayerAsked, 3);
    EXPECT_FALSE(t.PlayerMayAsk()) << "one request at a time";
    t.PassToPurla();
    EXPECT_FALSE(t.PlayerTurn);
    EXPECT_FALSE(t.PlayerAskPending);
    EXPECT_FALSE(t.PlayerMayAsk()) << "not while Purla asks";
    // Set again by hand, so that the next call has an open request to close by itself.
    t.PlayerAskPending = true;
    t.GiveToPlayer();
    EXPECT_TRUE(t.PlayerMayAsk());
    EXPECT_EQ(t.PlayerAsked, 3) << "the last request stays known";
}

TEST(CardTurn, TheChildFishesWhenSentOrWithAnEmptyHand) {
    CardTurn t;
    Hand empty, holding;
    holding.AddCard(1);
    // A new turn state has not sent the child fishing, so a hand with cards gives no right to
    // fish. Either reason alone is enough.
    EXPECT_FALSE(t.PlayerMayFish(holding));
    EXPECT_TRUE(t.PlayerMayFish(empty));
    t.PlayerMustFish = true;
    EXPECT_TRUE(t.PlayerMayFish(holding));
}

TEST(CardTurn, PurlaAsksForWhatHerSlotHoldsAndNothingFromSlotZero) {
    Hand purla;
    purla.AddCard(6);
    purla.AddCard(2);  // slot 4 holds 6, slot 3 holds 2
    CardTurn t;
    t.PurlaAsks(purla, 3);
    EXPECT_EQ(t.PurlaAskedSlot, 3);
    EXPECT_EQ(t.PurlaAsked, 2);
    // The request before this one named slot 3 and problem 2, so both zeros show that the old
    // request is overwritten and not left standing.
    t.PurlaAsks(purla, 0);
    EXPECT_EQ(t.PurlaAskedSlot, 0);
    EXPECT_EQ(t.PurlaAsked, 0);
}

TEST(CardTurn, ANewDealClearsTheChildsRequestAndStartsTheGame) {
    CardTurn t;
    t.PlayerTurn = false;
    t.PlayerAskPending = t.PlayerMustFish = true;
    t.PurlaAskedSlot = 5;
    t.ClearRequests();
    EXPECT_FALSE(t.PlayerAskPending);
    EXPECT_FALSE(t.PlayerMustFish);
    // Clearing the requests does not start play; this call hands the turn to the child and sets
    // the two game flags.
    t.StartGame();
    EXPECT_TRUE(t.PlayerTurn);
    EXPECT_TRUE(t.CardGameActive);
    EXPECT_TRUE(t.DealBooksPending);
    EXPECT_EQ(t.PurlaAskedSlot, 5) << "her request is only replaced by her next one";
}

}  // namespace
}  // namespace pondlet
