// A 256-entry logical palette. On a true-colour display it has no visible
// effect; it is kept so that each screen's drawing names its colours.
#pragma once

#include <array>
#include <cstdint>

#include "shell/platform.h"

namespace pondlet {

constexpr uint8_t kPcReserved = 1;
constexpr uint8_t kPcNoCollapse = 4;

struct Palette {
    uint16_t Version = 0x300;
    std::array<PaletteEntry, 256> Entries{};
};

}  // namespace pondlet
