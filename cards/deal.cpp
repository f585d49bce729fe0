// Card values and the deal: the answer table, the seven problems of a game
// with their dealt-copy flags (together they are the deck), and the start of
// a new game of cards.
#include "cards/math_levels.h"
#include "cards/spoken_numbers.h"
#include "shell/pondlet_window.h"

namespace pondlet {

void TPondletWindow::InitAnswerValues() {
    AnswerValues[0].Value = 0;
    for (int i = 1; i <= 40; ++i) AnswerValues[i].Value = kAnswerValueOf[i];
}

void TPondletWindow::DealNewGame() {
    ForgetTable(Memory);
    PlayerHand = Hand{};
    PurlaHand = Hand{};
    CardsDrawn = 0;
    PlayerAskPending = false;
    PlayerMustFish = false;
    LastSpeech = Line::None();
    LastSpokenAnswer = 0;

    // The level is read here, so a level changed during a game counts from
    // the next deal. The whole table is cleared: a deal of a higher level
    // may have taken answers above the new level's top.
    const MathLevel level = LevelFromChecks(PlayerSetup);
    DealtLevel = level;
    TopAnswerIndex = AnswerIndexOfValue(AnswerValues, LevelTopAnswer(level));
    for (AnswerValue& v : AnswerValues) v.Taken = false;

    for (int n = 0; n <= 7; ++n) {
        Problems[n].AnswerIndex = 0;
        Problems[n].Op = OpPlus;
        for (bool& dealt : Problems[n].CopyDealt) dealt = false;
    }

    if (level == AdditionTo12) {
        // The first try of a problem takes addends 0..6; a retry, needed when
        // the sum is already taken, takes 1..6 so that at most six of the
        // eleven sums 2..12 can be taken and the retries always end.
        for (int k = 1; k <= 7; ++k) {
            Problem& p = Problems[k];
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
        const std::array<LevelProblem, 7> dealt =
            DealLevelProblems(level, AnswerValues, [this] { return Rand(); });
        for (int k = 1; k <= 7; ++k) {
            Problem& p = Problems[k];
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

    PlayerTurn = true;
    CardGameActive = true;
    DealBooksPending = true;
    DiceMode = false;
}

void TPondletWindow::MarkCopyDealt(int32_t problem) {
    if (problem < 1 || problem > 7) return;
    for (bool& dealt : Problems[problem].CopyDealt) {
        if (!dealt) {
            dealt = true;
            return;
        }
    }
    P.MessageBox("all of this card used", "ERROR", MessageBoxButtons::Ok);
}

}  // namespace pondlet
