// The window and the child's record: the record is loaded before the set-up
// dialog opens, on the last child who played; the card and dice screens
// feed it; it is saved after each game and at the quit, after the handler
// that ended the game.
#include "shell/pondlet_window.h"
#include "shell/text_encoding.h"

namespace pondlet {

namespace {

// The dialog's record holds the name in Windows-1252, at most 8 bytes.
void PutSettings(PlayerSetupRecord& setup, const ChildSettings& s) {
    std::string name = Utf8ToCp1252(s.Name);
    if (name.size() > 8) name.resize(8);
    char buf[9] = {0};
    name.copy(buf, 8);
    std::copy(buf, buf + 9, setup.PlayerName);
    CheckSkill(setup, s.Skill);
    CheckLevel(setup, s.Level);
}

ChildSettings SettingsOf(const PlayerSetupRecord& setup) {
    ChildSettings s;
    s.Name = Cp1252ToUtf8(PlayerNameOf(setup));
    s.Skill = CheckedSkill(setup);
    s.Level = LevelFromChecks(setup);
    return s;
}

}  // namespace

void TPondletWindow::AttachRecord(record::RecordStore& store, record::Day (*today)()) {
    Record = &store;
    Keeper = std::make_unique<record::RecordKeeper>(store, today);
    Cards.Facts = Keeper.get();
    Dice.Finished = [this](int32_t score) { Keeper->DiceGameOver(score); };
}

void TPondletWindow::PeekRecord() {
    if (!Keeper || RecordLoaded) return;
    if (const std::optional<ChildSettings> last = Record->PeekLastChild()) PutSettings(PlayerSetup, *last);
}

void TPondletWindow::LoadRecord() {
    if (!Keeper || RecordLoaded) return;
    RecordLoaded = true;
    Record->Load();
}

void TPondletWindow::ChildChosen() {
    if (!Keeper) return;
    LoadRecord();
    const ChildSettings chosen = SettingsOf(PlayerSetup);
    const bool otherChild = chosen.Name != Keeper->ChildName();
    Keeper->ChooseChild(chosen);
    // The game on the table was dealt before this child was chosen: it is his.
    if (otherChild && Cards.Turn.CardGameActive)
        Keeper->Dealt(Cards.DealtLevel, CheckedSkill(PlayerSetup), Cards.CardDeck);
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
