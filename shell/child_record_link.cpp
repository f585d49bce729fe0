// The window and the child's record: the set-up dialog opens on the
// children the record knows, the last who played first; the whole record is
// taken when a child is chosen; the card and dice screens feed it; it is
// saved after the handler that ended a game, and at the quit.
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
    LoadRecord();
    const bool otherChild = Child.Name != Keeper->ChildName();
    Keeper->ChooseChild(Child);
    // The game on the table was dealt before this child was chosen: it is his.
    if (otherChild && Cards.Turn.CardGameActive) Keeper->Dealt(Cards.DealtLevel, Child.Skill, Cards.CardDeck);
}

void TPondletWindow::SaveRecordIfWanted() {
    if (!Keeper || !Keeper->SaveWanted) return;
    Keeper->SaveWanted = false;
    if (Record->Dirty) Record->Save(Keeper->TodayNow());
}

void TPondletWindow::SaveRecordNow() {
    if (Keeper && Record->Dirty) Record->Save(Keeper->TodayNow());
}

void TPondletWindow::SaveRecordAtQuit() {
    if (!Keeper) return;
    Keeper->FinishPendingGame();
    Keeper->SaveWanted = false;
    if (Record->Dirty) Record->Save(Keeper->TodayNow());
}

}  // namespace pondlet
