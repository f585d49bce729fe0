// The way from the game window to the parents' page and back.
#include "parents/record_view.h"
#include "record/record_keeper.h"
#include "record/record_store.h"
#include "shell/pondlet_window.h"

namespace pondlet {

ParentsView TPondletWindow::ParentsViewNow() const {
    if (Record && Keeper) return ParentsViewFromRecord(Record, Child, Keeper->TodayNow());
    // No store lent to this window (the tests' windows): nothing is kept, and the page says so.
    ParentsView view = EmptyParentsView(Child, P.CalendarTimeSeconds());
    view.KeepRecord = false;
    view.Status = RecordStatus::Off;
    view.Practice = Cards.Practice.On;
    return view;
}

ParentsPageResult TPondletWindow::OpenParentsPage() { return OpenParentsPage(ParentsViewNow()); }

ParentsPageResult TPondletWindow::OpenParentsPage(const ParentsView& view) {
    ParentsPageHost host;
    host.BoardOrigin = [this] { return Point{BoardOriginX, BoardOriginY}; };
    host.Resized = [this](int, int) { ComputeOriginAlways(); };
    host.DrawAround = [this] { DrawSurround(); };
    host.Face = &IconPicture;
    const ParentsPageResult result = RunParentsPage(P, view, host);
    if (Record && Keeper && (result.KeepRecordChanged || result.PracticeChanged || result.Forget)) {
        // The record keeps what the parent chose, written at once; the deal follows it.
        if (result.Forget) {
            Record->Forget(view.ChildName);
        } else {
            if (result.KeepRecordChanged) Record->SetKeepRecord(view.ChildName, result.KeepRecord);
            if (result.PracticeChanged) Record->SetPractice(view.ChildName, result.Practice);
        }
        SaveRecordNow();
    } else if (result.PracticeChanged) {
        // No record: the deal practises the hard ones, or not, from the next game on.
        Cards.Practice.On = result.Practice;
    }
    // The board is painted again from the game's state.
    P.Invalidate(false);
    // A close asked for while the page was open is asked again now.
    if (result.CloseRequested && P.WindowExists()) Dispatch(Event{EventType::Close});
    return result;
}

}  // namespace pondlet
