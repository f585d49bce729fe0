// The game's periodic timers as a platform keeps them: a period, the next
// due time on the platform's millisecond clock, and whether a tick is queued
// and not yet handed out. A timer has at most one tick queued; a tick handed
// out late starts a fresh period, so a long handler is followed by one tick,
// not by a burst. Platform-free: the platform passes its clock's time in.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <map>

#include "platform/platform.h"

namespace pondlet {

// Ms: the platform's clock type (integer or floating milliseconds).
template <typename Ms>
class PeriodicTimers {
public:
    // Starts or restarts a timer; a tick already queued stays queued.
    void Set(int id, uint32_t periodMs, Ms now) {
        Entry& t = Timers_[id];
        t.Period = std::max<uint32_t>(periodMs, 1);
        t.DueMs = now + t.Period;
    }
    // Forgets a timer and drops its queued tick.
    void Kill(int id, std::deque<Event>& queue) {
        Timers_.erase(id);
        std::erase_if(queue, [id](const Event& e) { return e.Type == EventType::Timer && e.Id == id; });
    }
    void Clear() { Timers_.clear(); }
    bool Empty() const { return Timers_.empty(); }

    // Queues a tick for each timer that is due and has none queued.
    void QueueDue(Ms now, std::deque<Event>& queue) {
        for (auto& [id, t] : Timers_) {
            if (t.Pending || now < t.DueMs) continue;
            t.Pending = true;
            t.DueMs += t.Period;
            if (t.DueMs <= now) t.DueMs = now + t.Period;
            Event e;
            e.Type = EventType::Timer;
            e.Id = id;
            queue.push_back(e);
        }
    }
    // The event handed out: a timer's tick frees its timer to tick again.
    void Delivered(const Event& e, Ms now) {
        if (e.Type != EventType::Timer) return;
        auto it = Timers_.find(e.Id);
        if (it == Timers_.end()) return;
        Entry& t = it->second;
        t.Pending = false;
        if (t.DueMs <= now) t.DueMs = now + t.Period;
    }
    // The wait until the next tick is due, at most `timeout` (-1: no limit
    // so far); -1 when nothing limits it.
    int WaitLimit(Ms now, int timeout) const {
        for (const auto& [id, t] : Timers_) {
            if (t.Pending) continue;
            int left = 0;
            if (t.DueMs > now) {
                const Ms d = t.DueMs - now;
                left = d >= static_cast<Ms>(1 << 30) ? (1 << 30) : static_cast<int>(std::ceil(static_cast<double>(d)));
            }
            timeout = timeout < 0 ? left : std::min(timeout, left);
        }
        return timeout;
    }

private:
    struct Entry {
        uint32_t Period = 0;
        Ms DueMs = 0;
        bool Pending = false;
    };
    std::map<int, Entry> Timers_;
};

}  // namespace pondlet
