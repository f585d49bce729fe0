// Feeds the child's record from the game of cards: turns the card screen's
// moments (cards/fact_events.h) into the tallies of record/child_record.h,
// noted in the store for the current child. It keeps what one request needs
// (whether the child's first click on Purla's request is still to come) and
// the game just finished until its dice score is known.
//
// A game of cards enters the record with the dice score that followed it,
// when the dice game ends; a dice game left early (the Go Fish fish), the
// next deal or the quit enters it with no dice score.
#pragma once

#include <optional>
#include <string>

#include "cards/fact_events.h"
#include "record/record_store.h"

namespace pondlet::record {

class RecordKeeper final : public CardFactEvents {
public:
    // today: the day a game is dated by (record::Today in the game).
    RecordKeeper(RecordStore& store, Day (*today)() = &Today) : Store(store), TodayFn(today) {}

    // The child now playing (the set-up dialog's choice): noted in the store;
    // a game finished by the previous child goes into his record first.
    void ChooseChild(const ChildSettings& settings);
    // The child whose facts are noted; empty when none is recorded.
    const std::string& ChildName() const { return Name; }
    // Today, by the clock the keeper was given.
    Day TodayNow() const { return TodayFn(); }

    // The finished game of cards whose dice score is still to come enters
    // the record now, without one (at the quit, or a new deal).
    void FinishPendingGame();

    // A moment to save has come (a game of cards or of dice ended, a child
    // was chosen): the window saves after the handler that set it, never
    // between a click and its first sound, and clears it.
    bool SaveWanted = false;

    // ---- CardFactEvents --------------------------------------------------
    void Dealt(MathLevel level, SkillLevel skill, const Deck& deck) override;
    void ChildAsked(const Problem& p) override;
    void PurlaAsked(const Problem& asked, bool childHolds) override;
    void ChildGaveAsked(const Problem& asked) override;
    void ChildGaveOther(const Problem& asked, const Problem& given) override;
    void ChildFishedHolding(const Problem& asked) override;
    void AnswerShown(const Problem& p) override;
    void CardGameOver(int32_t childBooks, int32_t purlaBooks) override;
    void DiceGameOver(int32_t score) override;

private:
    template <class F>
    void NoteFact(const Problem& p, F change);

    RecordStore& Store;
    Day (*TodayFn)();
    std::string Name;
    MathLevel Level = MathLevel::AdditionTo12;
    SkillLevel Skill = SkillLevel::Easy;
    // Purla's open request: its problem's operands, whether the child held
    // it when she asked, and whether his answer to it is still to come.
    FactKey Asked;
    bool AskedHeld = false;
    bool FirstAnswerDue = false;
    std::optional<GameEntry> Pending;
};

}  // namespace pondlet::record
