// A hand's slots: where a card lands, receiving cards and closing the gap of
// an emptied slot.
#include "cards/hand.h"

namespace pondlet {

int32_t Hand::FirstSlotHolding(int32_t problem) const {
    for (int32_t s = 1; s <= 7; ++s)
        if (Slots[s].Problem == problem) return s;
    return 0;
}

int32_t Hand::LastSlotHolding(int32_t problem) const {
    int32_t found = 0;
    for (int32_t s = 1; s <= 7; ++s)
        if (Slots[s].Problem == problem) found = s;
    return found;
}

bool Hand::Holds(int32_t problem) const {
    for (int32_t s = 1; s <= 7; ++s)
        if (Slots[s].Problem == problem && Slots[s].Count > 0) return true;
    return false;
}

int32_t Hand::AddCard(int32_t problem) {
    // The landing slot is worked out first (the first slot holding the
    // problem, else the next slot of the fill order); the card then joins the
    // matching slot among the occupied ones, or opens the next one.
    int32_t landing = FirstSlotHolding(problem);
    if (landing == 0 && SlotsUsed < 7) landing = kFillOrder[SlotsUsed];

    for (int i = 0; i < SlotsUsed && i < 7; ++i) {
        HandSlot& slot = Slots[kFillOrder[i]];
        if (slot.Problem == problem) {
            ++slot.Count;
            return landing;
        }
    }
    if (SlotsUsed < 7) {
        Slots[kFillOrder[SlotsUsed]] = HandSlot{problem, 1};
        ++SlotsUsed;
    }
    return landing;
}

int32_t Hand::Receive(int32_t problem, int32_t count) {
    int32_t s = FirstSlotHolding(problem);
    if (s == 0) {
        if (SlotsUsed >= 7) return 0;
        s = kFillOrder[SlotsUsed];
        Slots[s] = HandSlot{problem, 0};
        ++SlotsUsed;
    }
    Slots[s].Count += count;
    return s;
}

bool Hand::RemoveSlot(int32_t slot, Gap gap) {
    const int32_t d = SlotsUsed;
    if (d <= 0) {
        Slots[4] = HandSlot{};
        return false;
    }
    if (slot < 1 || slot > 7 || Slots[slot].Count == 0) return false;
    // The slot occupied last empties.
    const int32_t v = kFillOrder[d - 1];
    if (gap == Gap::LastFills) {
        if (slot != v) Slots[slot] = Slots[v];
    } else if (v > slot) {
        // The cards between it and the removed slot move one place towards
        // the removed one and keep their order.
        for (int32_t s = slot; s < v; ++s) Slots[s] = Slots[s + 1];
    } else if (v < slot) {
        for (int32_t s = slot; s > v; --s) Slots[s] = Slots[s - 1];
    }
    Slots[v] = HandSlot{};
    --SlotsUsed;
    return true;
}

}  // namespace pondlet
