// The answer table and the deal: seven problems with seven different sums,
// four copies of each in the deck, seven cards dealt to each side.
#include <set>

#include "cards_rig.h"

namespace pondlet {
namespace {

TEST(AnswerValues, HoldEveryNumberTo18ThenTheLargerProducts) {
    CardRig rig;
    const auto& v = rig.w().Cards.AnswerValues;
    struct Case {
        int Index, Value;
    };
    for (const Case& c : {Case{1, 0}, {13, 12}, {19, 18}, {20, 20}, {21, 21}, {22, 24}, {30, 40},
                          {34, 49}, {37, 63}, {40, 81}})
        EXPECT_EQ(v[c.Index].Value, c.Value) << "index " << c.Index;
    for (int i = 2; i <= 40; ++i) EXPECT_LT(v[i - 1].Value, v[i].Value) << i;
}

// Checks what holds after every deal and returns the seven sums.
std::set<int> CheckDeal(TPondletWindow& w) {
    std::set<int> sums;
    for (int k = 1; k <= 7; ++k) {
        const Problem& p = w.Cards.CardDeck.Problems[k];
        const int sum = p.OperandA + p.OperandB;
        EXPECT_GE(p.OperandA, 0);
        EXPECT_LE(p.OperandA, 6);
        EXPECT_GE(p.OperandB, 0);
        EXPECT_LE(p.OperandB, 6);
        EXPECT_EQ(p.AnswerIndex, sum + 1);
        EXPECT_EQ(w.Cards.AnswerValues[p.AnswerIndex].Value, sum);
        sums.insert(sum);
        int held = 0;
        for (int s = 1; s <= 7; ++s) {
            if (w.Cards.PlayerHand[s].Problem == k) held += w.Cards.PlayerHand[s].Count;
            if (w.Cards.PurlaHand[s].Problem == k) held += w.Cards.PurlaHand[s].Count;
        }
        EXPECT_EQ(held, w.Cards.CardDeck.CopiesDealt(k)) << "problem " << k;
    }
    EXPECT_EQ(sums.size(), 7u);
    for (int i = 0; i <= 40; ++i) {
        const bool isSum = i >= 1 && sums.count(i - 1) && i <= 13;
        EXPECT_EQ(w.Cards.AnswerValues[i].Taken, isSum ? 1 : 0) << "answer index " << i;
    }
    // Copies leave the deck in flag order, so the set flags form a prefix.
    EXPECT_TRUE(w.Cards.CardDeck.DealtInOrder());
    EXPECT_EQ(w.Cards.CardDeck.TotalCopiesDealt(), 14);
    EXPECT_EQ(w.Cards.CardDeck.CardsDrawn, 14);
    for (const auto* side : {&w.Cards.PlayerHand, &w.Cards.PurlaHand}) {
        const int used = side == &w.Cards.PlayerHand ? w.Cards.PlayerHand.SlotsUsed : w.Cards.PurlaHand.SlotsUsed;
        EXPECT_GE(used, 2);
        EXPECT_LE(used, 7);
        int cards = 0;
        for (int i = 0; i < 7; ++i) {
            const HandSlot& slot = (*side)[kFillOrder[i]];
            EXPECT_EQ(slot.Problem != 0, i < used) << "fill position " << i;
            EXPECT_EQ(slot.Count != 0, slot.Problem != 0);
            cards += slot.Count;
        }
        EXPECT_EQ(cards, 7);
    }
    EXPECT_EQ(w.Cards.Turn.PlayerTurn, 1);
    EXPECT_EQ(w.Cards.Turn.CardGameActive, 1);
    EXPECT_EQ(w.Cards.Turn.DealBooksPending, 1);
    EXPECT_EQ(w.DiceMode, 0);
    return sums;
}

TEST(DealNewGame, EverySeedGivesSevenSumsAndTwoHandsOfSeven) {
    CardRig rig;
    TPondletWindow& w = rig.w();
    std::set<int> seen;
    for (unsigned seed = 1; seed <= 400; ++seed) {
        // Leftovers of a previous game must not survive the deal.
        w.Cards.PlayerHand.Books = w.Cards.PurlaHand.Books = 3;
        w.Cards.PlayerHand.PileShown = w.Cards.PurlaHand.PileShown = 1;
        w.Cards.Turn.PlayerAskPending = w.Cards.Turn.PlayerMustFish = 1;
        w.Cards.Face.LastSpeech = Line("gofish.wav");
        w.Cards.Face.LastSpokenAnswer = 5;
        w.DiceMode = 1;
        w.Cards.Turn.PlayerTurn = 0;
        rig.P.Srand(seed);
        w.Cards.DealNewGame();
        const std::set<int> sums = CheckDeal(w);
        seen.insert(sums.begin(), sums.end());
        EXPECT_EQ(w.Cards.PlayerHand.Books + w.Cards.PurlaHand.Books + w.Cards.PlayerHand.PileShown + w.Cards.PurlaHand.PileShown, 0);
        EXPECT_EQ(w.Cards.Turn.PlayerAskPending + w.Cards.Turn.PlayerMustFish + w.Cards.Face.LastSpokenAnswer, 0);
        EXPECT_EQ(w.Cards.Face.LastSpeech, Line::None());
        if (HasFailure()) {
            ADD_FAILURE() << "seed " << seed << "\n" << DumpState(w);
            break;
        }
    }
    // Over many deals every sum from 0 to 12 turns up; 0 and 1 only from first tries.
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_TRUE(rig.P.Boxes.empty());
}

// The problems of a deal are made from random numbers, and that making is
// what this checks: the script gives the problems' numbers only; the deal's
// draws that follow take the fixed generator's.
TEST(DealNewGame, FirstTriesTakeZeroToSixAndRetriesOneToSix) {
    struct Case {
        const char* Name;
        std::deque<int> Rand;  // problem values only
        int Operands[8][2];
    };
    const Case cases[] = {
        {"all first tries",
         {0, 0, 0, 1, 6, 6, 2, 3, 4, 4, 1, 1, 0, 3},
         {{}, {0, 0}, {0, 1}, {6, 6}, {2, 3}, {4, 4}, {1, 1}, {0, 3}}},
        // Problem 2 repeats 2 + 5 = 7: the retry values 6 and 13 give 6 % 6 + 1 = 1 and 13 % 6 + 1 = 2.
        {"retry after a taken sum",
         {2, 5, 5, 2, 6, 13, 0, 0, 1, 0, 4, 4, 6, 6, 9, 10},
         {{}, {2, 5}, {1, 2}, {0, 0}, {1, 0}, {4, 4}, {6, 6}, {2, 3}}},
        // Retries that hit taken sums again; the values 0 and 12 would make an
        // addend 0 or 5 if a retry drew from 0..6.
        {"several retries",
         {3, 3, 0, 6, 5, 5, 0, 6, 0, 0, 2, 4, 12, 12, 6, 7, 1, 0, 0, 1, 0, 1, 2, 2, 3, 0, 4, 4},
         {{}, {3, 3}, {6, 6}, {1, 1}, {1, 2}, {1, 0}, {4, 1}, {4, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        CardRig rig;
        rig.P.RandValues = c.Rand;
        rig.P.Srand(1);
        rig.w().Cards.DealNewGame();
        for (int k = 1; k <= 7; ++k) {
            EXPECT_EQ(rig.w().Cards.CardDeck.Problems[k].OperandA, c.Operands[k][0]) << "problem " << k;
            EXPECT_EQ(rig.w().Cards.CardDeck.Problems[k].OperandB, c.Operands[k][1]) << "problem " << k;
        }
        CheckDeal(rig.w());
    }
}

// Marking a dealt copy is the window's operation: a fifth copy of one
// problem is refused with the game's error box, and the flags stay.
TEST(MarkCopyDealt, AFifthCopyShowsItsBoxAndChangesNothing) {
    CardRig rig;
    TPondletWindow& w = rig.w();
    w.Cards.CardDeck.Clear();
    rig.P.ClearLogs();
    for (int n = 1; n <= 4; ++n) w.Cards.MarkCopyDealt(3);
    EXPECT_TRUE(rig.P.Boxes.empty());
    w.Cards.MarkCopyDealt(3);
    ASSERT_EQ(rig.P.Boxes.size(), 1u);
    EXPECT_EQ(rig.P.Boxes[0].Text, "all of this card used");
    EXPECT_EQ(rig.P.Boxes[0].Caption, "ERROR");
    EXPECT_EQ(w.Cards.CardDeck.CopiesDealt(3), 4);
    EXPECT_EQ(w.Cards.CardDeck.TotalCopiesDealt(), 4);
}

// The deal's draws from the deck are what this checks, so the random numbers
// are scripted in the deal's own order: the problems first, then each draw.
TEST(DealNewGame, DealsInTurnsPlayerFirstSkippingUsedProblems) {
    CardRig rig;
    std::deque<int> script = {0, 0, 0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6};  // sums 0..6
    // Player 1, Purla 2, four times; then a 0 that finds problem 1 used up; then 3 and 4.
    for (int i = 0; i < 4; ++i) script.insert(script.end(), {0, 1});
    script.insert(script.end(), {0, 2, 3, 2, 3, 2, 3});
    rig.P.RandValues = script;
    rig.w().Cards.DealNewGame();
    TPondletWindow& w = rig.w();
    EXPECT_EQ(w.Cards.PlayerHand[4].Problem, 1);
    EXPECT_EQ(w.Cards.PlayerHand[4].Count, 4);
    EXPECT_EQ(w.Cards.PlayerHand[3].Problem, 3);
    EXPECT_EQ(w.Cards.PlayerHand[3].Count, 3);
    EXPECT_EQ(w.Cards.PurlaHand[4].Problem, 2);
    EXPECT_EQ(w.Cards.PurlaHand[4].Count, 4);
    EXPECT_EQ(w.Cards.PurlaHand[3].Problem, 4);
    EXPECT_EQ(w.Cards.PurlaHand[3].Count, 3);
    EXPECT_EQ(w.Cards.PlayerHand.SlotsUsed, 2);
    EXPECT_EQ(w.Cards.PurlaHand.SlotsUsed, 2);
    EXPECT_EQ(w.Cards.PlayerHand.LastCard, 3);
    EXPECT_EQ(w.Cards.PurlaHand.LastCard, 4);
    EXPECT_TRUE(rig.P.RandValues.empty());
    // Nothing is drawn or flown by the deal itself.
    EXPECT_TRUE(rig.Played().empty());
}

}  // namespace
}  // namespace pondlet
