#include "record/record_keeper.h"

namespace pondlet::record {

namespace {

FactKey KeyOf(const Problem& p) { return FactKey{static_cast<int16_t>(p.OperandA), static_cast<int16_t>(p.OperandB)}; }

}  // namespace

template <class F>
void RecordKeeper::NoteFact(const Problem& p, F change) {
    if (Name.empty()) return;
    const FactKey key = KeyOf(p);
    const MathLevel level = Level;
    Store.Note(Name, [&](ChildRecord& c) { change(c.FactsOf(level)[key]); });
}

void RecordKeeper::ChooseChild(const ChildSettings& settings) {
    FinishPendingGame();
    FirstAnswerDue = false;
    Name = Store.ChooseChild(settings) ? settings.Name : std::string();
    SaveWanted = true;
}

void RecordKeeper::FinishPendingGame() {
    if (!Pending) return;
    const GameEntry g = *Pending;
    Pending.reset();
    if (Name.empty()) return;
    Store.Note(Name, [&](ChildRecord& c) { c.Games.push_back(g); });
}

void RecordKeeper::Dealt(MathLevel level, SkillLevel skill, const Deck& deck) {
    FinishPendingGame();
    Level = level;
    Skill = skill;
    FirstAnswerDue = false;
    if (Name.empty()) return;
    std::array<FactKey, 7> keys;
    for (int k = 1; k <= 7; ++k) keys[static_cast<size_t>(k - 1)] = KeyOf(deck.Problems[k]);
    Store.Note(Name, [&](ChildRecord& c) { NoteDeal(c, level, keys); });
}

void RecordKeeper::ChildAsked(const Problem& p) {
    NoteFact(p, [](FactTally& t) { AddCount(t.ChildAsked); });
}

void RecordKeeper::PurlaAsked(const Problem& asked, bool childHolds) {
    Asked = KeyOf(asked);
    AskedHeld = childHolds;
    FirstAnswerDue = true;
}

void RecordKeeper::ChildGaveAsked(const Problem& asked) {
    // Right at the first click: an answer right. After a wrong one the
    // wrong answer was noted already.
    if (FirstAnswerDue && AskedHeld && KeyOf(asked) == Asked)
        NoteFact(asked, [](FactTally& t) {
            AddCount(t.RightFirst);
            PushOutcome(t, true);
        });
    FirstAnswerDue = false;
}

void RecordKeeper::ChildGaveOther(const Problem& asked, const Problem& given) {
    const FactKey card = KeyOf(given);
    const bool first = FirstAnswerDue;
    NoteFact(asked, [&](FactTally& t) {
        AddCount(t.Wrong);
        AddWrongCard(t, card);
        // He held the asked card and missed it: a wrong answer to it, once a request.
        if (first && AskedHeld) PushOutcome(t, false);
    });
    // He took the card he gave for the asked answer: a wrong answer to it.
    NoteFact(given, [](FactTally& t) { PushOutcome(t, false); });
    FirstAnswerDue = false;
}

void RecordKeeper::ChildFishedHolding(const Problem& asked) {
    const bool first = FirstAnswerDue;
    NoteFact(asked, [&](FactTally& t) {
        AddCount(t.FishedHolding);
        if (first) PushOutcome(t, false);
    });
    FirstAnswerDue = false;
}

void RecordKeeper::AnswerShown(const Problem& p) {
    NoteFact(p, [](FactTally& t) {
        AddCount(t.AnswerShown);
        PushOutcome(t, false);
    });
}

void RecordKeeper::CardGameOver(int32_t childBooks, int32_t purlaBooks) {
    FirstAnswerDue = false;
    if (Name.empty()) return;
    GameEntry g;
    g.Date = TodayFn();
    g.Level = Level;
    g.Skill = Skill;
    g.ChildBooks = childBooks;
    g.PurlaBooks = purlaBooks;
    Pending = g;
    // The facts of the game are saved now, the game itself with its dice score.
    SaveWanted = true;
}

void RecordKeeper::DiceGameOver(int32_t score) {
    if (!Pending) return;
    Pending->DiceScore = score;
    FinishPendingGame();
    SaveWanted = true;
}

}  // namespace pondlet::record
