/*
 * Flattens the fake platform's separate logs into one string, so that a whole stretch of play can
 * be compared in one go. Entries are grouped by kind in a fixed order, not merged by time, and
 * within a group they keep the order in which they were logged. The running counters close the
 * text.
 */
#include "support/play_log.h"

#include <sstream>

namespace pondlet {

std::string PlayLog(const FakePlatform& p, uint32_t start) {
    std::ostringstream o;
    // Times are relative, so the same play begun at another clock value gives the same text: an
    // entry at 5200 with start 5000 prints 200.
    for (const SoundLogEntry& s : p.Sounds) o << "sound " << s.Time - start << " " << s.What << " " << s.Name << "\n";
    for (const BoxLogEntry& b : p.Boxes)
        o << "box " << b.Time - start << " " << b.Caption << ": " << b.Text << " " << static_cast<int>(b.Buttons) << "\n";
    for (const TimerLogEntry& t : p.Timers)
        o << "timer " << t.Time - start << (t.Set ? " set " : " kill ") << t.Id << " " << t.Period << "\n";
    for (const WaitLogEntry& w : p.Waits)
        o << "wait " << w.Time - start << " until " << w.Until - start << (w.Media ? " media" : " tick") << "\n";
    for (const CursorLogEntry& c : p.Cursors) o << "cursor " << c.Time - start << " " << c.Cursor << "\n";
    for (int d : p.DialogsRun) o << "dialog " << d << "\n";
    for (const auto& [command, keyword] : p.HelpCalls) o << "help " << static_cast<int>(command) << " " << keyword << "\n";
    for (const std::string& c : p.Calls) o << "call " << c << "\n";
    // Only texts marked as on screen count. The hex base sticks to the stream, so it is switched
    // back before the next number.
    for (const TextLogEntry& t : p.Texts)
        if (t.OnScreen)
            o << "text " << t.Time - start << " " << t.X << "," << t.Y << " " << t.Font << " " << std::hex << t.Ink
              << std::dec << " " << t.Text << "\n";
    o << "rand " << p.RandCalls << " flushes " << p.FlushCount << " cursor " << p.CurrentCursor << " changes "
      << p.CursorChanges << " paints asked " << p.InvalidateErase.size() << " presents " << p.Presents << "\n";
    return o.str();
}

}  // namespace pondlet
