// The problems of each math level and their deal.
#include "cards/math_levels.h"

#include <algorithm>
#include <optional>

namespace pondlet {

// Builds the list afresh on each call by running through the operand ranges. Order counts in the
// pairs, so 2 + 5 and 5 + 2 are separate entries.
std::vector<LevelProblem> LevelProblems(MathLevel level) {
    std::vector<LevelProblem> out;
    auto add = [&](int32_t a, int32_t b, int32_t op, int32_t answer) { out.push_back({a, b, op, answer}); };
    switch (level) {
        case MathLevel::AdditionTo12:
            for (int a = 0; a <= 6; ++a)
                for (int b = 0; b <= 6; ++b) add(a, b, OpPlus, a + b);
            break;
        case MathLevel::SubtractionTo12:
            // b stops at a, so no answer falls below 0; 12 − 12 = 0 is still in.
            for (int a = 0; a <= 12; ++a)
                for (int b = 0; b <= a; ++b) add(a, b, OpMinus, a - b);
            break;
        case MathLevel::AdditionTo18:
            for (int a = 0; a <= 9; ++a)
                for (int b = 0; b <= 9; ++b) add(a, b, OpPlus, a + b);
            break;
        case MathLevel::SubtractionTo18:
            for (int a = 10; a <= 18; ++a)
                for (int b = 1; b <= 9; ++b) add(a, b, OpMinus, a - b);
            break;
        case MathLevel::MultiplicationTo5:
            // One factor may pass 5, but not both: 5 × 9 is in, 6 × 7 is not.
            for (int a = 1; a <= 9; ++a)
                for (int b = 1; b <= 9; ++b)
                    if (a <= 5 || b <= 5) add(a, b, OpTimes, a * b);
            break;
        case MathLevel::MultiplicationTo9:
            for (int a = 1; a <= 9; ++a)
                for (int b = 1; b <= 9; ++b) add(a, b, OpTimes, a * b);
            break;
        case MathLevel::DivisionTo5:
        case MathLevel::DivisionTo9: {
            const int first = level == MathLevel::DivisionTo5 ? 1 : 2, last = level == MathLevel::DivisionTo5 ? 5 : 9;
            // Built from divisor and quotient, so each division comes out even: d = 4, q = 6 gives
            // 24 ÷ 4 = 6.
            for (int d = first; d <= last; ++d)
                for (int q = 1; q <= 9; ++q) add(d * q, d, OpDivide, q);
            break;
        }
    }
    return out;
}

int32_t LevelTopAnswer(MathLevel level) {
    int32_t top = 0;
    for (const LevelProblem& p : LevelProblems(level)) top = std::max(top, p.Answer);
    return top;
}

// A lower bound only: the deal reserves this many picks for marked problems, and the later picks
// may be marked too.
int32_t LevelMinimumMarked(MathLevel level) {
    switch (level) {
        case MathLevel::AdditionTo18:
        case MathLevel::SubtractionTo18:
        case MathLevel::MultiplicationTo9: return 4;
        default: return 0;
    }
}

bool LevelMarks(MathLevel level, const LevelProblem& p) {
    switch (level) {
        case MathLevel::AdditionTo18: return p.Answer > 10;
        case MathLevel::SubtractionTo18: return p.Answer < 10;  // the subtraction crosses ten
        // Here the mark belongs to the problem, not to its answer: 12 is marked as 2 × 6 but not
        // as 3 × 4.
        case MathLevel::MultiplicationTo9: return p.A >= 6 || p.B >= 6;
        default: return false;
    }
}

// Entry 0 is never searched, so 0 can mean "not found".
int32_t AnswerIndexOfValue(const std::array<AnswerValue, 41>& table, int32_t value) {
    for (int32_t i = 1; i <= 40; ++i)
        if (table[i].Value == value) return i;
    return 0;
}

namespace {
// A number in [0, 1) from one random call.
double Uniform(const std::function<int()>& rand) {
    return static_cast<double>(static_cast<uint32_t>(rand()) & 0x7FFFFFFFu) / 2147483648.0;
}

// One of the choices at random by their weights (not all zero); the last
// choice with weight catches what rounding leaves over.
size_t ByWeight(const std::vector<double>& weight, const std::function<int()>& rand) {
    double total = 0;
    for (double w : weight) total += w;
    double target = Uniform(rand) * total;
    size_t last = 0;
    for (size_t i = 0; i < weight.size(); ++i) {
        if (weight[i] <= 0) continue;
        last = i;
        if (target < weight[i]) return i;
        target -= weight[i];
    }
    return last;
}

// The one choice with weight, when there is only one.
std::optional<size_t> OnlyChoice(const std::vector<double>& weight) {
    std::optional<size_t> only;
    for (size_t i = 0; i < weight.size(); ++i) {
        if (weight[i] <= 0) continue;
        if (only) return std::nullopt;
        only = i;
    }
    return only;
}
}  // namespace

std::array<LevelProblem, 7> DealLevelProblems(MathLevel level, std::array<AnswerValue, 41>& answers,
                                               const std::function<int()>& rand, const std::vector<double>& weights) {
    const std::vector<LevelProblem> problems = LevelProblems(level);
    const int32_t minimum = LevelMinimumMarked(level);
    auto weightOf = [&](size_t i) { return i < weights.size() ? weights[i] : 1.0; };

    // The answers not yet taken, in order, each with its problems' weights,
    // apart for the unmarked and the marked ones.
    struct Answer {
        int32_t Value;
        double Plain = 0, Marked = 0;
    };
    std::vector<Answer> open;
    for (size_t i = 0; i < problems.size(); ++i) {
        const LevelProblem& p = problems[i];
        if (answers[AnswerIndexOfValue(answers, p.Answer)].Taken) continue;
        auto it = std::find_if(open.begin(), open.end(), [&](const Answer& a) { return a.Value == p.Answer; });
        if (it == open.end()) it = open.insert(open.end(), Answer{p.Answer});
        (LevelMarks(level, p) ? it->Marked : it->Plain) += weightOf(i);
    }

    // Ways[j][c][m]: the weight of all ways to take c more problems from the
    // answers j.. on, m more of them marked (m counts down to 0 and stays).
    const size_t n = open.size();
    const int32_t mMax = minimum;
    std::vector<double> ways((n + 1) * 8 * static_cast<size_t>(mMax + 1), 0.0);
    auto at = [&](size_t j, int32_t c, int32_t m) -> double& {
        return ways[(j * 8 + static_cast<size_t>(c)) * static_cast<size_t>(mMax + 1) + static_cast<size_t>(m)];
    };
    at(n, 0, 0) = 1;
    for (size_t j = n; j-- > 0;)
        for (int32_t c = 0; c <= 7; ++c)
            for (int32_t m = 0; m <= mMax; ++m) {
                double w = at(j + 1, c, m);
                if (c > 0) w += open[j].Plain * at(j + 1, c - 1, m) + open[j].Marked * at(j + 1, c - 1, std::max(m - 1, 0));
                at(j, c, m) = w;
            }

    std::array<LevelProblem, 7> dealt;
    int32_t c = 7, m = mMax, k = 0;
    for (size_t j = 0; j < n && c > 0; ++j) {
        const std::vector<double> choice = {at(j + 1, c, m), open[j].Plain * at(j + 1, c - 1, m),
                                            open[j].Marked * at(j + 1, c - 1, std::max(m - 1, 0))};
        // Where only one way leads on, no random number is needed.
        const size_t pick = OnlyChoice(choice) ? *OnlyChoice(choice) : ByWeight(choice, rand);
        if (pick == 0) continue;
        const bool marked = pick == 2;
        std::vector<double> w;
        std::vector<const LevelProblem*> makers;  // the answer's problems of the kind taken
        for (size_t i = 0; i < problems.size(); ++i)
            if (problems[i].Answer == open[j].Value && LevelMarks(level, problems[i]) == marked) {
                makers.push_back(&problems[i]);
                w.push_back(weightOf(i));
            }
        dealt[static_cast<size_t>(k++)] = *makers[OnlyChoice(w) ? *OnlyChoice(w) : ByWeight(w, rand)];
        answers[AnswerIndexOfValue(answers, open[j].Value)].Taken = true;
        --c;
        if (marked) m = std::max(m - 1, 0);
    }
    // The walk takes the answers in order; shuffle the seven.
    for (int i = 6; i > 0; --i) std::swap(dealt[static_cast<size_t>(i)], dealt[static_cast<size_t>(rand()) % (i + 1)]);
    return dealt;
}

}  // namespace pondlet
