// The math levels: each level's deal over many seeds, against the rules of
// the level written out here on their own; the first level's deal exactly as
// before; the level read when a deal starts; the card faces' text.
#include <cstdio>
#include <map>
#include <random>
#include <set>
#include <tuple>

#include "dialogs/dialog_records.h"
#include "cards/math_levels.h"
#include "cards/practice.h"
#include "cards/problem_text.h"
#include "cards_rig.h"
#include "dialog_engine/dialog_template.h"

namespace pondlet {
namespace {

void ChooseLevel(TPondletWindow& w, MathLevel level) {
    w.Child.Level = level;
}

struct LevelRule {
    MathLevel Level;
    const char* Name;
    int32_t Op;
    int32_t MinAnswer, MaxAnswer;
    int32_t TopAnswerIndex;
    // Whether A op B is a problem of the level (the operands' ranges).
    bool (*Allowed)(int32_t a, int32_t b);
    // The "at least four of the seven" rule, or nullptr.
    bool (*Marked)(int32_t a, int32_t b, int32_t answer);
};

void PrintTo(const LevelRule& rule, std::ostream* os) { *os << rule.Name; }

const LevelRule kRules[] = {
    {MathLevel::AdditionTo12, "AdditionTo12", OpPlus, 0, 12, 13,
     [](int32_t a, int32_t b) { return a >= 0 && a <= 6 && b >= 0 && b <= 6; }, nullptr},
    {MathLevel::SubtractionTo12, "SubtractionTo12", OpMinus, 0, 12, 13,
     [](int32_t a, int32_t b) { return b >= 0 && b <= a && a <= 12; }, nullptr},
    {MathLevel::AdditionTo18, "AdditionTo18", OpPlus, 0, 18, 19,
     [](int32_t a, int32_t b) { return a >= 0 && a <= 9 && b >= 0 && b <= 9; },
     [](int32_t, int32_t, int32_t answer) { return answer > 10; }},
    {MathLevel::SubtractionTo18, "SubtractionTo18", OpMinus, 1, 17, 18,
     [](int32_t a, int32_t b) { return a >= 10 && a <= 18 && b >= 1 && b <= 9; },
     [](int32_t, int32_t, int32_t answer) { return answer < 10; }},
    {MathLevel::MultiplicationTo5, "MultiplicationTo5", OpTimes, 1, 45, 32,
     [](int32_t a, int32_t b) {
         return a >= 1 && a <= 9 && b >= 1 && b <= 9 && (a <= 5 || b <= 5);
     },
     nullptr},
    {MathLevel::DivisionTo5, "DivisionTo5", OpDivide, 1, 9, 10,
     [](int32_t a, int32_t b) { return b >= 1 && b <= 5 && a % b == 0 && a / b >= 1 && a / b <= 9; },
     nullptr},
    {MathLevel::MultiplicationTo9, "MultiplicationTo9", OpTimes, 1, 81, 40,
     [](int32_t a, int32_t b) { return a >= 1 && a <= 9 && b >= 1 && b <= 9; },
     [](int32_t a, int32_t b, int32_t) { return a >= 6 || b >= 6; }},
    {MathLevel::DivisionTo9, "DivisionTo9", OpDivide, 1, 9, 10,
     [](int32_t a, int32_t b) { return b >= 2 && b <= 9 && a % b == 0 && a / b >= 1 && a / b <= 9; },
     nullptr},
};

// The answer of a problem worked out here; nullopt-like -1000 when a
// division does not come out whole.
int32_t Worked(const Problem& p) {
    switch (p.Op) {
        case OpPlus: return p.OperandA + p.OperandB;
        case OpMinus: return p.OperandA - p.OperandB;
        case OpTimes: return p.OperandA * p.OperandB;
        case OpDivide:
            return p.OperandB != 0 && p.OperandA % p.OperandB == 0 ? p.OperandA / p.OperandB : -1000;
    }
    return -1000;
}

// The level's problems written out from the rule: {a, b, answer, marked}.
struct RuleProblem {
    int32_t A, B, Answer;
    bool Marked;
};
std::vector<RuleProblem> ProblemsOf(const LevelRule& rule) {
    std::vector<RuleProblem> out;
    for (int a = 0; a <= 81; ++a)
        for (int b = 0; b <= 18; ++b) {
            if (!rule.Allowed(a, b)) continue;
            Problem p;
            p.OperandA = a;
            p.OperandB = b;
            p.Op = rule.Op;
            const int32_t answer = Worked(p);
            out.push_back({a, b, answer, rule.Marked && rule.Marked(a, b, answer)});
        }
    return out;
}

// A child's record of random standings over the level's facts: some not met,
// some known and long not dealt, some missed and being practised.
FactStandingTable RandomStandings(const LevelRule& rule, std::mt19937& rng) {
    FactStandingTable table;
    for (const RuleProblem& p : ProblemsOf(rule)) {
        const unsigned kind = rng() % 10;
        if (kind < 3) continue;  // not met
        FactStanding& s = table.At(rule.Level, p.A, p.B);
        s.Met = true;
        s.GamesSinceDealt = static_cast<int32_t>(rng() % 16);
        if (kind == 9) NoteFactMissed(s);
    }
    return table;
}

// With practice off the deal keeps the rules as it always has; with practice
// on and a record of random standings (new ones every hundred deals, each
// deal noted in it) it keeps them just the same.
class LevelDeal : public ::testing::TestWithParam<std::tuple<LevelRule, bool>> {};

TEST_P(LevelDeal, ManySeedsGiveSevenDifferentAnswersOfTheLevelAndEveryProblemTurnsUp) {
    const auto& [rule, practice] = GetParam();
    CardRig rig;
    TPondletWindow& w = rig.w();
    ChooseLevel(w, rule.Level);
    constexpr int kDeals = 3000;
    std::map<int32_t, int> answerCount;
    std::map<std::pair<int32_t, int32_t>, int> problemCount;
    std::mt19937 rng(static_cast<unsigned>(rule.Level) + 1);
    FactStandingTable standings;
    for (unsigned seed = 1; seed <= kDeals; ++seed) {
        rig.P.Srand(seed);
        if (practice && seed % 100 == 1) {
            standings = RandomStandings(rule, rng);
            w.Cards.Practice.Standing = standings.Lookup();
        }
        w.Cards.DealNewGame();
        if (practice) {
            // The record notes the deal, as it would after the game.
            int32_t a[7], b[7];
            for (int k = 1; k <= 7; ++k) a[k - 1] = w.Cards.CardDeck.Problems[k].OperandA, b[k - 1] = w.Cards.CardDeck.Problems[k].OperandB;
            standings.NoteDeal(rule.Level, a, b);
        }
        std::set<int32_t> answers;
        int marked = 0;
        for (int k = 1; k <= 7; ++k) {
            const Problem& p = w.Cards.CardDeck.Problems[k];
            const int32_t answer = Worked(p);
            EXPECT_EQ(p.Op, rule.Op);
            EXPECT_TRUE(rule.Allowed(p.OperandA, p.OperandB)) << p.OperandA << "," << p.OperandB;
            EXPECT_GE(answer, rule.MinAnswer);
            EXPECT_LE(answer, rule.MaxAnswer);
            ASSERT_GE(p.AnswerIndex, 1);
            ASSERT_LE(p.AnswerIndex, rule.TopAnswerIndex);
            EXPECT_EQ(w.Cards.AnswerValues[p.AnswerIndex].Value, answer);
            answers.insert(answer);
            if (rule.Marked && rule.Marked(p.OperandA, p.OperandB, answer)) ++marked;
            ++answerCount[answer];
            ++problemCount[{p.OperandA, p.OperandB}];
        }
        EXPECT_EQ(answers.size(), 7u);
        if (rule.Marked) {
            EXPECT_GE(marked, 4);
        }
        EXPECT_EQ(w.Cards.TopAnswerIndex, rule.TopAnswerIndex);
        // Taken marks exactly the seven answers, wherever they lie in the table.
        for (int i = 0; i <= 40; ++i)
            EXPECT_EQ(w.Cards.AnswerValues[i].Taken, i >= 1 && answers.count(w.Cards.AnswerValues[i].Value) ? 1 : 0) << i;
        EXPECT_EQ(w.Cards.CardDeck.CardsDrawn, 14);
        EXPECT_EQ(w.Cards.PlayerHand.SlotsUsed > 0 && w.Cards.PurlaHand.SlotsUsed > 0, true);
        if (HasFailure()) {
            ADD_FAILURE() << "seed " << seed << "\n" << DumpState(w);
            return;
        }
    }
    // Every problem of the level, and so every answer, turns up.
    int problems = 0;
    for (int a = 0; a <= 81; ++a)
        for (int b = 0; b <= 18; ++b) {
            if (!rule.Allowed(a, b)) continue;
            ++problems;
            EXPECT_GT(problemCount[std::make_pair(a, b)], 0) << a << " " << OperationSign(rule.Op) << " " << b;
        }
    EXPECT_EQ(static_cast<int>(problemCount.size()), problems);
    for (int32_t v = rule.MinAnswer; v <= rule.MaxAnswer; ++v) {
        bool possible = false;
        for (const auto& [ab, n] : problemCount) {
            Problem p;
            p.OperandA = ab.first;
            p.OperandB = ab.second;
            p.Op = rule.Op;
            possible = possible || Worked(p) == v;
        }
        if (possible) {
            EXPECT_GT(answerCount[v], 0) << "answer " << v;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelDeal, ::testing::Combine(::testing::ValuesIn(kRules), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).Name) +
                                    (std::get<1>(info.param) ? "Practising" : "");
                         });

// Each problem's share of deals (the deals it is in, over all deals) if every
// deal that keeps the level's rules were equally likely, counted exactly: the
// deals are the products over the answers of (1 + u x + m x y), with u and m
// the answer's plain and marked problems; x counts the problems and y the
// marked ones.
std::map<std::pair<int32_t, int32_t>, double> ReferenceShares(const LevelRule& rule) {
    const std::vector<RuleProblem> problems = ProblemsOf(rule);
    const int minimum = rule.Marked ? 4 : 0;
    std::map<int32_t, std::pair<uint64_t, uint64_t>> byAnswer;  // plain, marked
    for (const RuleProblem& p : problems) ++(p.Marked ? byAnswer[p.Answer].second : byAnswer[p.Answer].first);
    using Poly = std::array<std::array<uint64_t, 8>, 8>;  // [problems][marked]
    auto product = [&](int32_t without) {
        Poly poly{};
        poly[0][0] = 1;
        for (const auto& [answer, um] : byAnswer) {
            if (answer == without) continue;
            Poly next = poly;
            for (int c = 0; c < 7; ++c)
                for (int j = 0; j <= c; ++j) {
                    next[c + 1][j] += poly[c][j] * um.first;
                    if (j < 7) next[c + 1][j + 1] += poly[c][j] * um.second;
                }
            poly = next;
        }
        return poly;
    };
    const Poly all = product(-1);
    uint64_t deals = 0;
    for (int j = minimum; j <= 7; ++j) deals += all[7][j];
    std::map<std::pair<int32_t, int32_t>, double> share;
    for (const RuleProblem& p : problems) {
        const Poly rest = product(p.Answer);
        uint64_t with = 0;
        for (int j = std::max(0, minimum - (p.Marked ? 1 : 0)); j <= 6; ++j) with += rest[6][j];
        share[{p.A, p.B}] = static_cast<double>(with) / static_cast<double>(deals);
    }
    return share;
}

// The text padded with spaces to the width, in letters (the signs take more than one byte).
std::string Padded(std::string text, size_t width) {
    size_t letters = 0;
    for (char c : text) letters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    if (letters < width) text.append(width - letters, ' ');
    return text;
}

// Every level but the first deals each problem about as often as it would be
// dealt if every rule-keeping deal were equally likely: within 0.7x to 1.3x of
// that share over 20,000 seeds. (A deal that first draws seven answers evenly
// gives 12 - 0, the one way to make 12, in every second game.) The first
// level keeps its own deal; its row is printed for comparison only.
TEST(LevelDealVariety, EveryProblemIsDealtItsFairShare) {
    constexpr int kDeals = 20000;
    std::printf("%-18s | %-30s | %-31s | %s\n", "level", "most dealt: share (fair share)",
                "least dealt: share (fair share)", "dealt / fair, lowest to highest");
    for (const LevelRule& rule : kRules) {
        const auto reference = ReferenceShares(rule);
        CardRig rig;
        TPondletWindow& w = rig.w();
        ChooseLevel(w, rule.Level);
        std::map<std::pair<int32_t, int32_t>, int> dealt;
        for (unsigned seed = 1; seed <= kDeals; ++seed) {
            rig.P.Srand(seed);
            w.Cards.DealNewGame();
            for (int k = 1; k <= 7; ++k) ++dealt[{w.Cards.CardDeck.Problems[k].OperandA, w.Cards.CardDeck.Problems[k].OperandB}];
        }
        std::pair<int32_t, int32_t> most{}, least{};
        double lo = 1e9, hi = 0, mostShare = -1, leastShare = 2;
        for (const auto& [ab, fair] : reference) {
            const double share = static_cast<double>(dealt[ab]) / kDeals;
            if (share > mostShare) mostShare = share, most = ab;
            if (share < leastShare) leastShare = share, least = ab;
            lo = std::min(lo, share / fair);
            hi = std::max(hi, share / fair);
            if (rule.Level != MathLevel::AdditionTo12) {
                EXPECT_GE(share, 0.7 * fair) << rule.Name << " " << ab.first << " " << OperationSign(rule.Op) << " " << ab.second;
                EXPECT_LE(share, 1.3 * fair) << rule.Name << " " << ab.first << " " << OperationSign(rule.Op) << " " << ab.second;
            }
        }
        auto cell = [&](std::pair<int32_t, int32_t> ab, double share) {
            char text[64];
            std::snprintf(text, sizeof text, "%d %s %d: %.1f%% (%.1f%%)", ab.first, std::string(OperationSign(rule.Op)).c_str(), ab.second,
                          100 * share, 100 * reference.at(ab));
            return std::string(text);
        };
        std::printf("%-18s | %s | %s | %.2f - %.2f\n", rule.Name, Padded(cell(most, mostShare), 30).c_str(),
                    Padded(cell(least, leastShare), 31).c_str(), lo, hi);
    }
}

// Within one answer, every way of making it is equally likely: for 6 at
// SubtractionTo12, 6 - 0 comes up as often as 12 - 6.
TEST(LevelDealFairness, TheProblemsOfOneAnswerComeUpEvenly) {
    for (MathLevel level : {MathLevel::SubtractionTo12, MathLevel::MultiplicationTo5, MathLevel::DivisionTo9}) {
        SCOPED_TRACE(static_cast<int>(level));
        CardRig rig;
        TPondletWindow& w = rig.w();
        ChooseLevel(w, level);
        std::map<int32_t, std::map<std::pair<int32_t, int32_t>, int>> byAnswer;
        for (unsigned seed = 1; seed <= 4000; ++seed) {
            rig.P.Srand(seed);
            w.Cards.DealNewGame();
            for (int k = 1; k <= 7; ++k) {
                const Problem& p = w.Cards.CardDeck.Problems[k];
                ++byAnswer[Worked(p)][{p.OperandA, p.OperandB}];
            }
        }
        for (const auto& [answer, ways] : byAnswer) {
            int lo = 1 << 30, hi = 0, total = 0;
            for (const auto& [ab, n] : ways) {
                lo = std::min(lo, n);
                hi = std::max(hi, n);
                total += n;
            }
            const double mean = static_cast<double>(total) / static_cast<double>(ways.size());
            if (mean < 100) continue;  // too few to judge
            EXPECT_GT(lo, 0.75 * mean) << "answer " << answer;
            EXPECT_LT(hi, 1.25 * mean) << "answer " << answer;
        }
    }
}

// The first level deals exactly as it always has: the same problems from the
// same random numbers, and the same number of them used.
TEST(LevelDeal, AdditionTo12KeepsItsDealAndItsRandomCalls) {
    CardRig rig;
    TPondletWindow& w = rig.w();
    for (unsigned seed = 1; seed <= 500; ++seed) {
        // The deal as written for the first level, on a twin generator.
        FakePlatform twin;
        twin.Srand(seed);
        int sums[8] = {};
        std::set<int> taken;
        for (int k = 1; k <= 7; ++k) {
            int a = twin.Rand() % 7, b = twin.Rand() % 7;
            while (taken.count(a + b)) {
                a = twin.Rand() % 6 + 1;
                b = twin.Rand() % 6 + 1;
            }
            taken.insert(a + b);
            sums[k] = a * 100 + b;
        }
        // A game at another level in between must leave nothing behind.
        ChooseLevel(w, seed % 2 ? MathLevel::MultiplicationTo9 : MathLevel::AdditionTo12);
        rig.P.Srand(seed + 7777);
        w.Cards.DealNewGame();
        ChooseLevel(w, MathLevel::AdditionTo12);
        rig.P.Srand(seed);
        w.Cards.DealNewGame();
        for (int k = 1; k <= 7; ++k) {
            const Problem& p = w.Cards.CardDeck.Problems[k];
            EXPECT_EQ(p.OperandA * 100 + p.OperandB, sums[k]) << "seed " << seed << " problem " << k;
            EXPECT_EQ(p.Op, OpPlus);
            EXPECT_EQ(p.AnswerIndex, p.OperandA + p.OperandB + 1);
        }
        EXPECT_EQ(w.Cards.TopAnswerIndex, 13);
        for (int i = 14; i <= 40; ++i) EXPECT_EQ(w.Cards.AnswerValues[i].Taken, 0) << i;
        if (HasFailure()) return;
    }
}

TEST(LevelDeal, TheLevelCountsFromTheNextDeal) {
    CardRig rig;
    TPondletWindow& w = rig.w();
    rig.P.Srand(3);
    w.Cards.DealNewGame();
    const auto before = w.Cards.CardDeck.Problems;
    ChooseLevel(w, MathLevel::DivisionTo9);  // the set-up dialog changed it during the game
    for (int k = 1; k <= 7; ++k) {
        EXPECT_EQ(w.Cards.CardDeck.Problems[k].OperandA, before[k].OperandA);
        EXPECT_EQ(w.Cards.CardDeck.Problems[k].Op, OpPlus);
    }
    w.Cards.DealNewGame();
    for (int k = 1; k <= 7; ++k) EXPECT_EQ(w.Cards.CardDeck.Problems[k].Op, OpDivide);
}

// The window deals its first game before the set-up dialog asks for a level;
// a level chosen there deals that game again before any of it is shown, and
// the default level keeps the first deal (and its random numbers).
TEST(LevelDeal, TheLevelChosenAtStartUpDealsTheFirstGame) {
    for (MathLevel level : {MathLevel::AdditionTo12, MathLevel::SubtractionTo18, MathLevel::DivisionTo5}) {
        SCOPED_TRACE(static_cast<int>(level));
        GameDriver g;
        g.P.DialogHandler = [&](const DialogTemplate&, uint8_t* transfer, size_t size) {
            EXPECT_EQ(size, sizeof(PlayerSetupRecord));
            auto* record = reinterpret_cast<PlayerSetupRecord*>(transfer);
            for (int i = 0; i < 8; ++i) record->LevelChecks[i] = i == static_cast<int>(level) ? 1 : 0;
            return kDialogOk;
        };
        g.Start(false);
        const auto before = g.W().Cards.CardDeck.Problems;
        g.RunUntilIdle();  // the first paint: the dialog, the introduction, the cards
        TPondletWindow& w = g.W();
        EXPECT_EQ(w.Cards.DealtLevel, level);
        for (int k = 1; k <= 7; ++k) {
            EXPECT_EQ(w.Cards.CardDeck.Problems[k].Op, level == MathLevel::AdditionTo12  ? OpPlus
                                                 : level == MathLevel::DivisionTo5 ? OpDivide
                                                                                   : OpMinus);
            if (level == MathLevel::AdditionTo12) {
                EXPECT_EQ(w.Cards.CardDeck.Problems[k].OperandA, before[k].OperandA);
                EXPECT_EQ(w.Cards.CardDeck.Problems[k].OperandB, before[k].OperandB);
            }
        }
        EXPECT_EQ(w.Cards.CardDeck.CardsDrawn, 14);
        EXPECT_EQ(w.Cards.PlayerHand.SlotsUsed + w.Cards.PurlaHand.SlotsUsed > 0, true);
    }
}

TEST(LevelDeal, EndsWithSevenAnswersWhateverTheRandomNumbers) {
    for (int value : {0, 1, 2147483647}) {
        for (const LevelRule& rule : kRules) {
            if (rule.Level == MathLevel::AdditionTo12) continue;
            SCOPED_TRACE(rule.Name);
            CardRig rig;
            ChooseLevel(rig.w(), rule.Level);
            // The random numbers are what this varies: a run of one value, the worst case for retries.
            rig.P.RandValues = std::deque<int>(200, value);
            rig.w().Cards.DealNewGame();
            std::set<int> answers;
            for (int k = 1; k <= 7; ++k) answers.insert(rig.w().Cards.CardDeck.Problems[k].AnswerIndex);
            EXPECT_EQ(answers.size(), 7u) << value;
        }
    }
}

TEST(LevelFromChecks, TheFirstFlagSetNamesTheLevelAndNoneMeansTheFirst) {
    PlayerSetupRecord setup;
    EXPECT_EQ(LevelFromChecks(setup), MathLevel::AdditionTo12);  // as the window starts
    for (int j = 0; j < 8; ++j) setup.LevelChecks[j] = 0;
    EXPECT_EQ(LevelFromChecks(setup), MathLevel::AdditionTo12);
    for (int i = 0; i < 8; ++i) {
        for (int j = 0; j < 8; ++j) setup.LevelChecks[j] = 0;
        setup.LevelChecks[i] = 1;
        EXPECT_EQ(LevelFromChecks(setup), static_cast<MathLevel>(i));
    }
}

TEST(ProblemText, WritesTheOperandsWithTheTrueSigns) {
    struct Case {
        int32_t A, B, Op;
        const char* Text;
    };
    for (const Case& c : {Case{3, 4, OpPlus, "3 + 4"}, Case{6, 0, OpPlus, "6 + 0"},
                          Case{17, 9, OpMinus, "17 \u2212 9"}, Case{6, 4, OpTimes, "6 \u00D7 4"},
                          Case{24, 6, OpDivide, "24 \u00F7 6"}}) {
        Problem p;
        p.OperandA = c.A;
        p.OperandB = c.B;
        p.Op = c.Op;
        EXPECT_EQ(ProblemText(p), c.Text);
    }
}

}  // namespace
}  // namespace pondlet
