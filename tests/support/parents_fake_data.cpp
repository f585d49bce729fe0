/*
 * Builds ParentsView values out of invented play, for a child who has not played, one with a
 * single fixed game, and one with any number of simulated games. The two played cases deal
 * problems, collect the answers to each fact in a map, and pass it to FromHistory, which derives
 * the grid and the practise list on top of FakeNewChild's view. Week counts and dice scores do not
 * come from that map, so the callers fill them in afterwards. The generators have explicit seeds,
 * so a build repeats its results for the same arguments.
 */
#include "support/parents_fake_data.h"

#include <algorithm>
#include <map>
#include <random>
#include <tuple>

namespace pondlet {

namespace {

using FactKey = std::tuple<int32_t, int32_t, int32_t>;
// The answer is left out and operand order counts: 3 + 4 and 4 + 3 keep separate histories.
FactKey KeyOf(const LevelProblem& p) { return {p.A, p.B, p.Op}; }

struct FactHistory {
    std::vector<bool> Answers;  // right or wrong, in order
    // Zero-based game number of the latest slip; -1 means never wrong, which FromHistory tests
    // for.
    int LastWrongGame = -1;
};

// Only the last three answers decide: right, wrong, right, right is still Practising, and one more
// right makes it Known.
FactState StateOf(const FactHistory* h) {
    if (!h || h->Answers.empty()) return FactState::NotMetYet;
    const size_t n = h->Answers.size();
    if (n >= 3 && h->Answers[n - 1] && h->Answers[n - 2] && h->Answers[n - 3]) return FactState::Known;
    return FactState::Practising;
}

// A stand-in child: the bigger the numbers, the likelier a slip.
double RightChance(const LevelProblem& p) {
    // Division is sized by quotient plus divisor, so 42 / 6 counts as 7 + 6 = 13; the max keeps a
    // zero divisor from dividing by zero.
    const int size = p.Op == OpDivide ? p.A / std::max(1, p.B) + p.B : p.A + p.B;
    const bool hard = p.Op == OpTimes || p.Op == OpDivide ? (p.A >= 6 && p.B >= 6) || size >= 13 : size >= 11;
    return hard ? 0.62 : 0.93;
}

// Seven problems with seven different answers, as a level's deal gives them.
std::vector<LevelProblem> Deal(MathLevel level, std::mt19937& rng) {
    std::vector<LevelProblem> all = LevelProblems(level);
    std::shuffle(all.begin(), all.end(), rng);
    std::vector<LevelProblem> out;
    for (const LevelProblem& p : all) {
        // The first problem in shuffled order claims its answer: after 3 + 4, a 2 + 5 is passed
        // over. A level with fewer than seven different answers gives a shorter deal.
        if (std::any_of(out.begin(), out.end(), [&](const LevelProblem& q) { return q.Answer == p.Answer; })) continue;
        out.push_back(p);
        if (out.size() == 7) break;
    }
    return out;
}

ParentsView FromHistory(const ChildSettings& child, int64_t nowSeconds, const std::map<FactKey, FactHistory>& facts) {
    ParentsView v = FakeNewChild(child, nowSeconds);
    v.Grid = BuildFactGrid(child.Level, [&](const LevelProblem& p) {
        auto it = facts.find(KeyOf(p));
        return StateOf(it == facts.end() ? nullptr : &it->second);
    });
    // Practise next: the facts not known with the most wrong answers, the latest slip first.
    std::vector<std::pair<LevelProblem, const FactHistory*>> hard;
    for (const LevelProblem& p : LevelProblems(child.Level)) {
        auto it = facts.find(KeyOf(p));
        // A fact answered only rightly, but fewer than three times, is Practising yet has no slip
        // to work on, so it is left out.
        if (it == facts.end() || StateOf(&it->second) == FactState::Known || it->second.LastWrongGame < 0) continue;
        hard.emplace_back(p, &it->second);
    }
    auto wrongs = [](const FactHistory* h) { return std::count(h->Answers.begin(), h->Answers.end(), false); };
    // Full ties keep the order of LevelProblems, because the sort is stable.
    std::stable_sort(hard.begin(), hard.end(), [&](const auto& a, const auto& b) {
        if (wrongs(a.second) != wrongs(b.second)) return wrongs(a.second) > wrongs(b.second);
        return a.second->LastWrongGame > b.second->LastWrongGame;
    });
    for (size_t i = 0; i < hard.size() && i < kParentsPractiseNext; ++i) v.PractiseNext.push_back(hard[i].first);
    return v;
}

}  // namespace

ParentsView FakeNewChild(const ChildSettings& child, int64_t nowSeconds) {
    ParentsView v = EmptyParentsView(child, nowSeconds);
    v.KeepRecord = true;
    v.Practice = true;
    v.Status = RecordStatus::Kept;
    return v;
}

ParentsView FakeAfterOneGame(const ChildSettings& child, int64_t nowSeconds) {
    std::mt19937 rng(3);
    std::map<FactKey, FactHistory> facts;
    const std::vector<LevelProblem> dealt = Deal(child.Level, rng);
    for (size_t i = 0; i < dealt.size(); ++i) {
        FactHistory& h = facts[KeyOf(dealt[i])];
        // The third fact is the only slip, so it alone reaches PractiseNext; no fact gets three
        // answers, so none is Known yet.
        h.Answers.push_back(i != 2);
        if (i == 2) h.LastWrongGame = 0;
        if (i == 4) h.Answers.push_back(true);
    }
    ParentsView v = FromHistory(child, nowSeconds, facts);
    v.Weeks.back().Played = 1;
    v.Weeks.back().Won = 1;
    v.DiceScores = {9};
    return v;
}

ParentsView FakeAfterGames(const ChildSettings& child, int64_t nowSeconds, int games, uint32_t seed) {
    // One generator feeds the deals, answers, wins and dice in turn, so an added or removed draw
    // changes everything after it.
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    std::map<FactKey, FactHistory> facts;
    std::array<WeekGames, kParentsWeeks> weeks{};
    std::vector<int32_t> dice;
    for (int g = 0; g < games; ++g) {
        for (const LevelProblem& p : Deal(child.Level, rng)) {
            FactHistory& h = facts[KeyOf(p)];
            // Each fact is asked for once to three times in a game.
            const int asked = 1 + static_cast<int>(rng() % 3);
            for (int k = 0; k < asked; ++k) {
                // Practice helps: every right answer so far makes the next likelier.
                const double right = std::min(0.98, RightChance(p) + 0.03 * std::count(h.Answers.begin(), h.Answers.end(), true));
                // A hard fact with four right answers has a chance of 0.62 + 0.12 = 0.74; an easy
                // one meets the 0.98 cap after two.
                const bool ok = chance(rng) < right;
                h.Answers.push_back(ok);
                if (!ok) h.LastWrongGame = g;
            }
        }
        // The games spread over the last six weeks, more of them lately.
        const int week = kParentsWeeks - 6 + std::min(5, g * 6 / std::max(1, games));
        weeks[week].Played += 1;
        if (chance(rng) < 0.4 + 0.3 * g / std::max(1, games)) weeks[week].Won += 1;
        // The centre falls from 24 towards 10 as games pass, with a spread of 8 either way.
        dice.push_back(static_cast<int32_t>(std::max(0.0, 24 - 14.0 * g / games + (chance(rng) - 0.5) * 16)));
    }
    ParentsView v = FromHistory(child, nowSeconds, facts);
    for (int i = 0; i < kParentsWeeks; ++i) {
        v.Weeks[i].Played = weeks[i].Played;
        v.Weeks[i].Won = weeks[i].Won;
    }
    // Keeps the newest scores; without the size check, end() minus the limit could point before
    // the start.
    if (dice.size() > kParentsDiceScores) dice.erase(dice.begin(), dice.end() - kParentsDiceScores);
    v.DiceScores = dice;
    return v;
}

}  // namespace pondlet
