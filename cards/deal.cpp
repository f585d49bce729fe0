// Card values and the deal: the answer table and the start of a new game of
// cards, whose seven problems the math levels make and the deck holds.
#include "cards/card_screen.h"

#include "cards/math_levels.h"
#include "cards/practice.h"
#include "cards/spoken_numbers.h"

namespace pondlet {

void CardScreen::InitAnswerValues() {
    AnswerValues[0].Value = 0;
    for (int i = 1; i <= 40; ++i) AnswerValues[i].Value = kAnswerValueOf[i];
}

void CardScreen::DealNewGame() {
    ForgetTable(Memory);
    PlayerHand = Hand{};
    PurlaHand = Hand{};
    CardDeck.Clear();
    Turn.ClearRequests();
    Face.LastSpeech = Line::None();
    Face.LastSpokenAnswer = 0;

    // The level is read here, so a level changed during a game counts from
    // the next deal. The whole table is cleared: a deal of a higher level
    // may have taken answers above the new level's top.
    const MathLevel level = Child.Level;
    DealtLevel = level;
    TopAnswerIndex = AnswerIndexOfValue(AnswerValues, LevelTopAnswer(level));
    for (AnswerValue& v : AnswerValues) v.Taken = false;

    // A child's record with practice on weights the facts by his standings;
    // without, every level but the first deals every rule-keeping deal
    // equally often, and the first keeps its own deal.
    const bool practise = Practice.Active();
    if (level == MathLevel::AdditionTo12 && !practise) {
        // The first try of a problem takes addends 0..6; a retry, needed when
        // the sum is already taken, takes 1..6 so that at most six of the
        // eleven sums 2..12 can be taken and the retries always end.
        for (int k = 1; k <= 7; ++k) {
            Problem& p = CardDeck.Problems[k];
            p.OperandA = Rand() % 7;
            p.OperandB = Rand() % 7;
            p.AnswerIndex = AnswerIndexOfValue(AnswerValues, p.OperandA + p.OperandB);
            while (AnswerValues[p.AnswerIndex].Taken) {
                p.OperandA = Rand() % 6 + 1;
                p.OperandB = Rand() % 6 + 1;
                p.AnswerIndex = AnswerIndexOfValue(AnswerValues, p.OperandA + p.OperandB);
            }
            AnswerValues[p.AnswerIndex].Taken = true;
        }
    } else {
        std::vector<double> weights;
        if (practise)
            for (const LevelProblem& p : LevelProblems(level))
                weights.push_back(PracticeWeight(Practice.Standing(level, p.A, p.B)));
        const std::array<LevelProblem, 7> dealt =
            DealLevelProblems(level, AnswerValues, [this] { return Rand(); }, weights);
        for (int k = 1; k <= 7; ++k) {
            Problem& p = CardDeck.Problems[k];
            const LevelProblem& d = dealt[k - 1];
            p.OperandA = d.A;
            p.OperandB = d.B;
            p.Op = d.Op;
            p.AnswerIndex = AnswerIndexOfValue(AnswerValues, d.Answer);
        }
    }

    for (int round = 0; round < 7; ++round) {
        PlayerDraw(false);
        PurlaDraw(false);
    }

    Turn.StartGame();
    DiceMode = false;
    if (Facts) Facts->Dealt(level, Child.Skill, CardDeck);
}

}  // namespace pondlet
