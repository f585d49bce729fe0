// The shared busy waits on the platform's clocks, for the parts that wait
// without a window of their own.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace pondlet {

void DelayMs(Platform& p, int32_t ms);     // on the tick count
void DelayMedia(Platform& p, int32_t ms);  // on the media clock

}  // namespace pondlet
