// The window and the child's record: the set-up dialog opens on the
// children the record knows, the last who played first; the whole record is
// taken when a child is chosen; the card and dice screens feed it; it is
// saved after the handler that ended a game, and at the quit.
#include "record/practice_standing.h"
#include "shell/pondlet_window.h"

namespace pondlet {

void TPondletWindow::AttachRecord(record::RecordStore& store, record::Day (*today)()) {
    Record = &store;
    Keeper = std::make_unique<record::RecordKeeper>(store, today);
    Cards.Facts = Keeper.get();
    Dice.Finished = [this](int32_t score) { Keeper->DiceGameOver(score); };
}

void TPondletWindow::PeekRecord() {
    if (!Keeper || RecordLoaded) return;
    KnownChildren = Record->PeekChildren();
}

void TPondletWindow::LoadRecord() {
    if (!Keeper || RecordLoaded) return;
    RecordLoaded = true;
    Record->Load();
}

void TPondletWindow::ChildChosen() {
    if (!Keeper) return;
    const bool otherChild = Child.Name != Keeper->ChildName();
    ChooseRecordedChild();
    // The game on the table was dealt before this child was chosen: it is his.
    if (otherChild) NoteDealOnTable();
}

bool TPondletWindow::ChildChosenAtStart() {
    if (!Keeper) return false;
    ChooseRecordedChild();
    // A deal that practises: only when the record has met a fact of the level.
    if (!Cards.Practice.Active()) return false;
    const record::ChildRecord* child = Record->Child(Keeper->ChildName());
    return child && child->LevelGames[static_cast<size_t>(Child.Level)] > 0;
}

void TPondletWindow::NoteDealOnTable() {
    if (Keeper && Cards.Turn.CardGameActive) Keeper->Dealt(Cards.DealtLevel, Child.Skill, Cards.CardDeck);
}

void TPondletWindow::ChooseRecordedChild() {
    LoadRecord();
    Keeper->ChooseChild(Child);
    ApplyPractice();
}

void TPondletWindow::ApplyPractice() {
    const record::ChildRecord* child = Keeper ? Record->Child(Keeper->ChildName()) : nullptr;
    if (!child) {
        // No record kept for him: the level's plain deal.
        Cards.Practice = DealPractice{};
        return;
    }
    Cards.Practice.On = child->Practice;
    Cards.Practice.Standing = [this](MathLevel level, int32_t a, int32_t b) {
        const record::ChildRecord* c = Record->Child(Keeper->ChildName());
        return c ? record::StandingForDeal(*c, level, a, b) : FactStanding{};
    };
}

void TPondletWindow::SaveRecordIfWanted() {
    if (!Keeper || !Keeper->SaveWanted) return;
    Keeper->SaveWanted = false;
    if (Record->Dirty) Record->Save(Keeper->TodayNow());
}

void TPondletWindow::SaveRecordNow() {
    if (!Keeper) return;
    ApplyPractice();  // the page may have switched practice or the record off
    if (Record->Dirty) Record->Save(Keeper->TodayNow());
}

void TPondletWindow::SaveRecordAtQuit() {
    if (!Keeper) return;
    Keeper->FinishPendingGame();
    Keeper->SaveWanted = false;
    if (Record->Dirty) Record->Save(Keeper->TodayNow());
}

}  // namespace pondlet
