// The problems of each math level and their deal.
#include "cards/math_levels.h"

#include <algorithm>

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

std::array<LevelProblem, 7> DealLevelProblems(MathLevel level, std::array<AnswerValue, 41>& answers,
                                               const std::function<int()>& rand) {
    const std::vector<LevelProblem> problems = LevelProblems(level);
    const int32_t minimum = LevelMinimumMarked(level);
    std::array<LevelProblem, 7> dealt;
    for (int k = 0; k < 7; ++k) {
        const bool forMinimum = k < minimum;
        auto fits = [&](const LevelProblem& p) { return !forMinimum || LevelMarks(level, p); };
        // The answers not yet taken that a fitting problem gives, each once.
        std::vector<int32_t> open;
        // Listing each answer once gives all open answers the same chance: in AdditionTo18 the ten
        // sums making 9 weigh no more than the single 9 + 9.
        for (const LevelProblem& p : problems)
            if (fits(p) && !answers[AnswerIndexOfValue(answers, p.Answer)].Taken &&
                std::find(open.begin(), open.end(), p.Answer) == open.end())
                open.push_back(p.Answer);
        // open must not be empty here, or the remainder divides by zero. This relies on cleared
        // Taken flags and a table entry for each of the level's answers.
        const int32_t answer = open[static_cast<size_t>(rand()) % open.size()];
        answers[AnswerIndexOfValue(answers, answer)].Taken = true;
        std::vector<const LevelProblem*> ways;
        // The mark is tested again, since an answer opened by 2 × 6 could otherwise be dealt as 3
        // × 4.
        for (const LevelProblem& p : problems)
            if (p.Answer == answer && fits(p)) ways.push_back(&p);
        dealt[k] = *ways[static_cast<size_t>(rand()) % ways.size()];
    }
    // The problems drawn for the minimum come first; shuffle them in.
    for (int k = 6; k > 0; --k) std::swap(dealt[k], dealt[static_cast<size_t>(rand()) % (k + 1)]);
    return dealt;
}

}  // namespace pondlet
