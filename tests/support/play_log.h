// What the fake platform logged of a stretch of play, as text to compare.
#pragma once

#include <cstdint>
#include <string>

#include "support/fake_platform.h"

namespace pondlet {

// Everything logged since the logs were cleared, one line an entry, times
// counted from `start`: sounds, boxes, timers, waits, cursor changes, dialogs, help
// calls, platform calls, the texts written on the screen, and the counts of
// random calls, mouse flushes, paint requests and presents.
std::string PlayLog(const FakePlatform& p, uint32_t start);

}  // namespace pondlet
