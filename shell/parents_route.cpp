// The way from the game window to the parents' page and back.
#include "shell/pondlet_window.h"

namespace pondlet {

ParentsView TPondletWindow::ParentsViewNow() const {
    ParentsView view = EmptyParentsView(Child, P.CalendarTimeSeconds());
    // No record of the child is kept by this window: the page says so.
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
    // The deal practises the hard ones, or not, from the next game on.
    if (result.PracticeChanged) Cards.Practice.On = result.Practice;
    // The board is painted again from the game's state.
    P.Invalidate(false);
    // A close asked for while the page was open is asked again now.
    if (result.CloseRequested && P.WindowExists()) Dispatch(Event{EventType::Close});
    return result;
}

}  // namespace pondlet
