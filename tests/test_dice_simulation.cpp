// Whole games of dice on the virtual clock: a random clicker and a player who
// always closes a valid set, over many seeded games, with the game's
// invariants checked after every click and the ending of every game checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <memory>
#include <random>
#include <thread>

#include "dice_fixture.h"

namespace pondlet {
namespace {

using namespace dicetest;

constexpr int kGamesPerPlayer = 5000;

// FakePlatform with a cheaper generator (no scripted values) and text that is
// logged but not painted: thousands of games then run in seconds. The game
// code is the same.
struct SimPlatform : FakePlatform {
    uint64_t State = 1;
    int Rand() override {
        State = State * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<int>(State >> 33);
    }
    void Srand(unsigned seed) override { State = seed; }
    void DrawText(Surface&, FontHandle font, int x, int y, std::string_view text, Color color) override {
        Texts.push_back({Now, x, y, std::string(text), color, font});
    }
};
constexpr int kMaxClicksPerGame = 20000;

// Bit i - 1 of a mask stands for box i.
int OpenMask(const TPondletWindow& w) {
    int m = 0;
    for (int i = 1; i <= 9; ++i)
        if (!w.BoxClosed[i]) m |= 1 << (i - 1);
    return m;
}

int SumOf(int mask) {
    int s = 0;
    for (int i = 1; i <= 9; ++i)
        if (mask & (1 << (i - 1))) s += i;
    return s;
}

// The sets of one to four boxes out of `open` that add up to `target`.
std::vector<int> SetsMaking(int open, int target) {
    std::vector<int> out;
    for (int m = 1; m < 512; ++m)
        if ((m & ~open) == 0 && std::popcount(static_cast<unsigned>(m)) <= 4 && SumOf(m) == target)
            out.push_back(m);
    return out;
}

// Empty when the state is sound, else what is wrong.
std::string Broken(const TPondletWindow& w) {
    int pending = 0;
    for (int i = 1; i <= 9; ++i) {
        if (w.BoxPending[i] && !w.BoxClosed[i]) return "box " + std::to_string(i) + " pending but open";
        if (w.BoxPending[i]) pending |= 1 << (i - 1);
    }
    if (!w.DiceThrown && pending) return "a box pending while no throw is in play";
    const int open = OpenMask(w);
    if (w.DiceThrown && open != 0) {
        const int t = w.Die1 + w.Die2;
        if (SumOf(pending) >= t) return "pending boxes reach the throw";
        if (SetsMaking(open, t - SumOf(pending)).empty()) return "the rest of the throw cannot be made";
    }
    if (w.DiceScore() != SumOf(open)) return "score is not the sum of the open boxes";
    if (w.ShownScore != SumOf(open)) return "the panel shows " + std::to_string(w.ShownScore);
    if (w.Die1 < 1 || w.Die1 > 6 || w.Die2 < 1 || w.Die2 > 6) return "a die shows no face";
    return "";
}

std::string Boxes(const std::array<bool, 10>& closed, const std::array<bool, 10>& pending) {
    std::string s;
    for (int i = 1; i <= 9; ++i) s += closed[i] ? (pending[i] ? 'p' : 'x') : static_cast<char>('0' + i);
    return s;
}

struct Tally {
    int Games = 0, AllClosed = 0, NoMove = 0, GoFish = 0;
    long Clicks = 0;
};

// What the end of a game left behind: the closing sequence with the right
// pause and message, or (after the Go Fish fish) none of it.
void CheckEnding(const TPondletWindow& w, const FakePlatform& p, int seed, Tally& tally) {
    ASSERT_EQ(w.DiceMode, 0) << "seed " << seed;
    ASSERT_EQ(w.CardGameActive, 1) << "seed " << seed;
    const uint32_t backgame = TimeOfSound(p, "backgame.wav");
    if (backgame == UINT32_MAX) {
        ++tally.GoFish;
        return;
    }
    const int open = OpenMask(w);
    const uint32_t pause = backgame - (TimeOfSound(p, "firework.wav") + kFireworkMs + 500);
    if (open == 0) {
        ++tally.AllClosed;
        ASSERT_EQ(pause, 1000u) << "seed " << seed;
    } else {
        ++tally.NoMove;
        ASSERT_EQ(pause, 100u) << "seed " << seed;
        ASSERT_TRUE(SetsMaking(open, w.Die1 + w.Die2).empty()) << "seed " << seed;
    }
    const char* message = TPondletWindow::ResultMessage(SumOf(open));
    ASSERT_EQ(TimesShown(p, message), 30) << "seed " << seed;
}

// A point the random clicker picks: mostly boxes and the cup, sometimes the
// ring around the cup, the Help fish or anywhere, and the Go Fish fish rarely.
Point RandomPoint(std::mt19937& rng, const TPondletWindow& w) {
    auto in = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const int pick = in(0, 999);
    if (pick < 450) {
        const int b = in(1, 9);
        return {in(w.BoxLeft[b], w.BoxLeft[b] + 56), in(33, 158)};
    }
    if (pick < 700) return {in(300, 408), in(242, 348)};
    if (pick < 750) return {in(297, 410), in(242, 355)};
    if (pick < 780) return {in(154, 212), in(347, 392)};
    if (pick < 781) return {in(65, 124), in(347, 391)};
    while (true) {
        const Point p{in(0, 631), in(0, 427)};
        if (!(p.X >= 65 && p.X <= 124 && p.Y >= 347 && p.Y <= 391)) return p;
    }
}

// A player who always closes a box of a set that makes the rest of the throw,
// the set with the biggest box first.
Point GoodPoint(const TPondletWindow& w) {
    if (!w.DiceThrown) return kCupCentre;
    int pending = 0;
    for (int i = 1; i <= 9; ++i)
        if (w.BoxPending[i]) pending += i;
    const std::vector<int> sets = SetsMaking(OpenMask(w), w.Die1 + w.Die2 - pending);
    int best = sets.front();
    for (int m : sets)
        if (std::bit_width(static_cast<unsigned>(m)) > std::bit_width(static_cast<unsigned>(best))) best = m;
    return BoxCentre(w, std::bit_width(static_cast<unsigned>(best)));
}

// Plays the games of seeds [firstSeed, firstSeed + games) on one window.
template <typename Chooser>
void PlaySeeds(DriverOn<SimPlatform>& g, int firstSeed, int games, Chooser choose, Tally& tally) {
    TPondletWindow& w = g.W();
    for (int seed = firstSeed; seed < firstSeed + games; ++seed) {
        g.P.Srand(static_cast<unsigned>(seed));
        std::mt19937 rng(static_cast<unsigned>(seed));
        w.DiceMode = 1;
        w.StartDiceGame();
        g.P.ClearLogs();
        EXPECT_EQ(Broken(w), "") << "seed " << seed << " at the start";
        int clicks = 0;
        while (w.DiceMode && clicks < kMaxClicksPerGame) {
            const Point at = choose(rng, w);
            const auto closed = w.BoxClosed, pendingBefore = w.BoxPending;
            const int thrown = w.DiceThrown, d1 = w.Die1, d2 = w.Die2;
            w.EvLButtonDown(at.X + w.BoardOriginX, at.Y + w.BoardOriginY);
            ++clicks;
            if (!w.DiceMode) break;
            const std::string broken = Broken(w);
            if (!broken.empty()) {
                ADD_FAILURE() << broken << "; seed " << seed << " click " << clicks << " at (" << at.X
                              << "," << at.Y << ")\nbefore: " << Boxes(closed, pendingBefore) << " thrown " << thrown
                              << " dice " << d1 << "+" << d2 << "\nafter:\n" << DumpState(w);
                return;
            }
        }
        if (clicks >= kMaxClicksPerGame) {
            ADD_FAILURE() << "seed " << seed << " never ended";
            return;
        }
        CheckEnding(w, g.P, seed, tally);
        if (::testing::Test::HasFatalFailure()) return;
        ++tally.Games;
        tally.Clicks += clicks;
    }
}

// The seeds are shared out over a few windows that play side by side, each
// on its own platform; every game depends on its seed alone.
template <typename Chooser>
Tally Play(int firstSeed, int games, Chooser choose) {
    const int workers = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    std::vector<std::unique_ptr<DriverOn<SimPlatform>>> drivers;
    for (int i = 0; i < workers; ++i) {
        drivers.push_back(std::make_unique<DriverOn<SimPlatform>>());
        StartOnDiceScreen(*drivers.back());
    }
    std::vector<Tally> tallies(workers);
    std::vector<std::thread> threads;
    const int share = (games + workers - 1) / workers;
    for (int i = 0; i < workers; ++i) {
        const int from = firstSeed + i * share, count = std::min(share, firstSeed + games - from);
        threads.emplace_back([&, i, from, count] { PlaySeeds(*drivers[i], from, count, choose, tallies[i]); });
    }
    for (std::thread& t : threads) t.join();
    Tally total;
    for (const Tally& t : tallies) {
        total.Games += t.Games;
        total.AllClosed += t.AllClosed;
        total.NoMove += t.NoMove;
        total.GoFish += t.GoFish;
        total.Clicks += t.Clicks;
    }
    return total;
}

TEST(DiceSimulation, RandomClickerKeepsTheRulesAndEveryGameEnds) {
    const Tally t = Play(1, kGamesPerPlayer, [](std::mt19937& rng, const TPondletWindow& w) {
        return RandomPoint(rng, w);
    });
    EXPECT_EQ(t.Games, kGamesPerPlayer);
    // Every way out happens.
    EXPECT_GT(t.AllClosed, 0);
    EXPECT_GT(t.NoMove, 0);
    EXPECT_GT(t.GoFish, 0);
    std::printf("random clicker: %d games, %ld clicks; all closed %d, no move %d, Go Fish %d\n", t.Games,
                t.Clicks, t.AllClosed, t.NoMove, t.GoFish);
}

TEST(DiceSimulation, GoodPlayerClosesValidSetsUntilTheGameEnds) {
    const Tally t = Play(100001, kGamesPerPlayer, [](std::mt19937&, const TPondletWindow& w) {
        return GoodPoint(w);
    });
    EXPECT_EQ(t.Games, kGamesPerPlayer);
    EXPECT_EQ(t.GoFish, 0);
    EXPECT_GT(t.AllClosed, 0);
    std::printf("good player: %d games, %ld clicks; all closed %d, no move %d\n", t.Games, t.Clicks,
                t.AllClosed, t.NoMove);
}

}  // namespace
}  // namespace pondlet
