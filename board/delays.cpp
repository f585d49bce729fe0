// The shared busy waits. The deadline is formed as a signed 32-bit number:
// when it does not lie after the start (a zero or negative delay, or a
// deadline past the largest signed count) the wait returns at once. The
// platform sleeps to the deadline instead of spinning, keeping the window
// alive without handling any of its messages.
#include "board/delays.h"

namespace pondlet {

namespace {
template <typename Clock, typename Wait>
void WaitOn(int32_t ms, Clock clock, Wait waitUntil) {
    const int32_t start = static_cast<int32_t>(clock());
    const int32_t end = static_cast<int32_t>(static_cast<uint32_t>(start) + static_cast<uint32_t>(ms));
    if (!(end > start)) return;
    while (static_cast<int32_t>(clock()) < end) waitUntil(static_cast<uint32_t>(end));
}
}  // namespace

void DelayMs(Platform& p, int32_t ms) {
    WaitOn(ms, [&p] { return p.TickCount(); }, [&p](uint32_t d) { p.WaitUntilTick(d); });
}

void DelayMedia(Platform& p, int32_t ms) {
    WaitOn(ms, [&p] { return p.MediaTime(); }, [&p](uint32_t d) { p.WaitUntilMedia(d); });
}

}  // namespace pondlet
