// The eight math levels: which problems each one deals, and the deal of
// seven problems with seven different answers for every level but the first
// (AdditionTo12 keeps its own deal, in cards/deal.cpp, unless the child's
// record asks for practice).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "cards/answer_value.h"
#include "cards/deck.h"
#include "cards/child_settings.h"

namespace pondlet {

// A problem a level can deal: A op B = Answer (for a division A is the dividend).
struct LevelProblem {
    int32_t A = 0;
    int32_t B = 0;
    int32_t Op = OpPlus;
    int32_t Answer = 0;
};

// Every problem of the level, each once.
std::vector<LevelProblem> LevelProblems(MathLevel level);

// The largest answer the level can produce.
int32_t LevelTopAnswer(MathLevel level);

// Levels that ask for at least four problems of a kind ("above ten", "a
// factor of six or more") mark that kind; other levels mark nothing.
int32_t LevelMinimumMarked(MathLevel level);
bool LevelMarks(MathLevel level, const LevelProblem& problem);

// The answer index (1..40) whose value is the given number; 0 when none is.
int32_t AnswerIndexOfValue(const std::array<AnswerValue, 41>& table, int32_t value);

// Seven problems of the level with seven different answers, kept apart by
// the answers' Taken flags (cleared by the caller, set here), with at least
// the rule's minimum of marked problems. Every such deal is as likely as the
// product of its problems' weights (weights[i] for LevelProblems(level)[i],
// each above zero; all one when weights is empty, so that every deal that
// keeps the rules is equally likely). The answers are walked in order, each
// taken or passed over by the weight of the deals that follow from it; then
// each answer taken gets one of its problems by weight, and the seven are
// shuffled. rand() gives 0..2^31-1.
std::array<LevelProblem, 7> DealLevelProblems(MathLevel level, std::array<AnswerValue, 41>& answers,
                                               const std::function<int()>& rand,
                                               const std::vector<double>& weights = {});

}  // namespace pondlet
