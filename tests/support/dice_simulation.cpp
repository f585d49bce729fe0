#include "support/dice_simulation.h"

#include <algorithm>
#include <bit>
#include <mutex>
#include <vector>

namespace pondlet {

using namespace dicetest;

namespace {

constexpr int kMaxClicksPerGame = 20000;

// Bit i - 1 of a mask stands for box i.
int OpenMask(const TPondletWindow& w) {
    int m = 0;
    for (int i = 1; i <= 9; ++i)
        if (!w.Dice.Game.BoxClosed[i]) m |= 1 << (i - 1);
    return m;
}

constexpr int SumOf(int mask) {
    int s = 0;
    for (int i = 1; i <= 9; ++i)
        if (mask & (1 << (i - 1))) s += i;
    return s;
}

// The sum and the number of boxes of every mask, worked out once: the sets
// making a throw are looked for at every click.
struct MaskFacts {
    int Sum[512], Boxes[512];
};
constexpr MaskFacts kMasks = [] {
    MaskFacts f{};
    for (int m = 0; m < 512; ++m) {
        f.Sum[m] = SumOf(m);
        f.Boxes[m] = std::popcount(static_cast<unsigned>(m));
    }
    return f;
}();

// The sets of one to four boxes out of `open` that add up to `target`, in
// increasing order of their masks.
std::vector<int> SetsMaking(int open, int target) {
    std::vector<int> out;
    // Every non-empty subset of the open boxes, from the biggest mask down.
    for (int m = open; m != 0; m = (m - 1) & open)
        if (kMasks.Boxes[m] <= 4 && kMasks.Sum[m] == target) out.push_back(m);
    std::reverse(out.begin(), out.end());
    return out;
}

// Empty when the state is sound, else what is wrong.
std::string Broken(const TPondletWindow& w) {
    int pending = 0;
    for (int i = 1; i <= 9; ++i) {
        if (w.Dice.Game.BoxPending[i] && !w.Dice.Game.BoxClosed[i]) return "box " + std::to_string(i) + " pending but open";
        if (w.Dice.Game.BoxPending[i]) pending |= 1 << (i - 1);
    }
    if (!w.Dice.Game.DiceThrown && pending) return "a box pending while no throw is in play";
    const int open = OpenMask(w);
    if (w.Dice.Game.DiceThrown && open != 0) {
        const int t = w.Dice.Game.Die1 + w.Dice.Game.Die2;
        if (SumOf(pending) >= t) return "pending boxes reach the throw";
        if (SetsMaking(open, t - SumOf(pending)).empty()) return "the rest of the throw cannot be made";
    }
    if (w.Dice.Game.DiceScore() != SumOf(open)) return "score is not the sum of the open boxes";
    if (w.Dice.Table.ShownScore != SumOf(open)) return "the panel shows " + std::to_string(w.Dice.Table.ShownScore);
    if (w.Dice.Game.Die1 < 1 || w.Dice.Game.Die1 > 6 || w.Dice.Game.Die2 < 1 || w.Dice.Game.Die2 > 6) return "a die shows no face";
    return "";
}

std::string Boxes(const std::array<bool, 10>& closed, const std::array<bool, 10>& pending) {
    std::string s;
    for (int i = 1; i <= 9; ++i) s += closed[i] ? (pending[i] ? 'p' : 'x') : static_cast<char>('0' + i);
    return s;
}

// What the end of a game left behind: the closing sequence with the right
// pause and message, or (after the Go Fish fish) none of it.
std::string CheckEnding(const TPondletWindow& w, const FakePlatform& p, DiceTally& tally) {
    if (w.DiceMode != 0) return "the game ended on the dice screen";
    if (w.Cards.Turn.CardGameActive != 1) return "no game of cards after the dice";
    const uint32_t backgame = TimeOfSound(p, "backgame.wav");
    if (backgame == UINT32_MAX) {
        ++tally.GoFish;
        return "";
    }
    const int open = OpenMask(w);
    const uint32_t pause = backgame - (TimeOfSound(p, "firework.wav") + kFireworkMs + 500);
    if (open == 0) {
        ++tally.AllClosed;
        if (pause != 1000u) return "a pause of " + std::to_string(pause) + " ms after all boxes closed";
    } else {
        ++tally.NoMove;
        if (pause != 100u) return "a pause of " + std::to_string(pause) + " ms when no move was left";
        if (!SetsMaking(open, w.Dice.Game.Die1 + w.Dice.Game.Die2).empty()) return "the game ended with a move left";
    }
    const char* message = DiceGame::ResultMessage(SumOf(open));
    if (const int shown = TimesShown(p, message); shown != 30)
        return std::string("\"") + message + "\" shown " + std::to_string(shown) + " times";
    return "";
}

// A point the random clicker picks: mostly boxes and the cup, sometimes the
// ring around the cup, the Help fish or anywhere, and the Go Fish fish rarely.
Point RandomPoint(std::mt19937& rng, const TPondletWindow& w) {
    auto in = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const int pick = in(0, 999);
    if (pick < 450) {
        const int b = in(1, 9);
        return {in(w.Dice.Game.BoxLeft[b], w.Dice.Game.BoxLeft[b] + 56), in(33, 158)};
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
    if (!w.Dice.Game.DiceThrown) return kCupCentre;
    int pending = 0;
    for (int i = 1; i <= 9; ++i)
        if (w.Dice.Game.BoxPending[i]) pending += i;
    const std::vector<int> sets = SetsMaking(OpenMask(w), w.Dice.Game.Die1 + w.Dice.Game.Die2 - pending);
    int best = sets.front();
    for (int m : sets)
        if (std::bit_width(static_cast<unsigned>(m)) > std::bit_width(static_cast<unsigned>(best))) best = m;
    return BoxCentre(w, std::bit_width(static_cast<unsigned>(best)));
}

}  // namespace

DiceTable::DiceTable(bool headless) {
    G.P.Headless = headless;
    StartOnDiceScreen(G);
    // In the corner nothing reacts; after the click the idle timer runs, as
    // it does when a game has been played on the table.
    G.W().EvLButtonDown(G.W().BoardOriginX + 10, G.W().BoardOriginY + 10);
}

std::string PlayDiceGame(DiceTable& table, DicePlayer player, unsigned seed, DiceTally& tally,
                         const std::function<void(const FakePlatform&, uint32_t start)>& atGameEnd) {
    ++table.GamesPlayed;
    auto& g = table.G;
    TPondletWindow& w = g.W();
    const std::string name = "seed " + std::to_string(seed);
    g.P.Srand(seed);
    std::mt19937 rng(seed);
    w.DiceMode = 1;
    w.Dice.StartDiceGame();
    g.P.ClearLogs();
    const uint32_t start = g.P.Now;
    if (const std::string broken = Broken(w); !broken.empty()) return name + " at the start: " + broken;
    int clicks = 0;
    while (w.DiceMode && clicks < kMaxClicksPerGame) {
        const Point at = player == DicePlayer::Random ? RandomPoint(rng, w) : GoodPoint(w);
        const auto closed = w.Dice.Game.BoxClosed, pendingBefore = w.Dice.Game.BoxPending;
        const int thrown = w.Dice.Game.DiceThrown, d1 = w.Dice.Game.Die1, d2 = w.Dice.Game.Die2;
        w.EvLButtonDown(at.X + w.BoardOriginX, at.Y + w.BoardOriginY);
        ++clicks;
        if (!w.DiceMode) break;
        if (const std::string broken = Broken(w); !broken.empty())
            return broken + "; " + name + " click " + std::to_string(clicks) + " at (" + std::to_string(at.X) + "," +
                   std::to_string(at.Y) + ")\nbefore: " + Boxes(closed, pendingBefore) + " thrown " +
                   std::to_string(thrown) + " dice " + std::to_string(d1) + "+" + std::to_string(d2) +
                   "\nafter:\n" + DumpState(w);
    }
    if (clicks >= kMaxClicksPerGame) return name + " never ended";
    if (const std::string e = CheckEnding(w, g.P, tally); !e.empty()) return name + ": " + e;
    if (atGameEnd) atGameEnd(g.P, start);
    ++tally.Games;
    tally.Clicks += clicks;
    return "";
}

DiceRun SimulateDice(DicePlayer player, SeedRange seeds, bool headless) {
    const int workers = Workers(seeds);
    std::vector<std::unique_ptr<DiceTable>> tables(static_cast<size_t>(workers));
    std::vector<DiceTally> tallies(static_cast<size_t>(workers));
    const std::optional<SeedFailure> failure = PlaySeeds(seeds, [&](int worker, unsigned seed) {
        std::unique_ptr<DiceTable>& table = tables[static_cast<size_t>(worker)];
        if (!table || table->GamesPlayed >= kGamesPerWindow) table = std::make_unique<DiceTable>(headless);
        std::string failure = PlayDiceGame(*table, player, seed, tallies[static_cast<size_t>(worker)]);
        if (!failure.empty() && table->GamesPlayed > 1) {
            // A failure after other games is played again on a fresh window.
            DiceTable fresh(headless);
            DiceTally ignored;
            if (PlayDiceGame(fresh, player, seed, ignored).empty())
                failure = NotDecidedBySeedAlone(seed, failure);
            table.reset();
        }
        return failure;
    });
    DiceRun run;
    for (const DiceTally& t : tallies) {
        run.Tally.Games += t.Games;
        run.Tally.AllClosed += t.AllClosed;
        run.Tally.NoMove += t.NoMove;
        run.Tally.GoFish += t.GoFish;
        run.Tally.Clicks += t.Clicks;
    }
    if (failure) run.Failure = failure->What;
    return run;
}

}  // namespace pondlet
