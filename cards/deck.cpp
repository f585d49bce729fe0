// The deck's copies: marking them dealt and drawing a card at random.
#include "cards/deck.h"

namespace pondlet {

void Deck::Clear() {
    CardsDrawn = 0;
    for (Problem& p : Problems) {
        p.AnswerIndex = 0;
        p.Op = OpPlus;
        for (bool& dealt : p.CopyDealt) dealt = false;
    }
}

int32_t Deck::CopiesDealt(int32_t problem) const {
    int32_t n = 0;
    for (bool dealt : Problems[problem].CopyDealt) n += dealt ? 1 : 0;
    return n;
}

bool Deck::AnyCopyLeft() const {
    for (int32_t k = 1; k <= 7; ++k)
        if (!AllCopiesDealt(k)) return true;
    return false;
}

void Deck::SetCopiesDealt(int32_t problem, int32_t n) {
    for (int32_t c = 0; c < 4; ++c) Problems[problem].CopyDealt[c] = c < n;
}

int32_t Deck::TotalCopiesDealt() const {
    int32_t n = 0;
    for (int32_t k = 1; k <= 7; ++k) n += CopiesDealt(k);
    return n;
}

bool Deck::DealtInOrder() const {
    for (int32_t k = 1; k <= 7; ++k)
        for (int32_t c = 1; c < 4; ++c)
            if (Problems[k].CopyDealt[c] && !Problems[k].CopyDealt[c - 1]) return false;
    return true;
}

bool Deck::MarkCopyDealt(int32_t problem) {
    if (problem < 1 || problem > 7) return true;
    for (bool& dealt : Problems[problem].CopyDealt) {
        if (!dealt) {
            dealt = true;
            return true;
        }
    }
    return false;
}

int32_t Deck::PickUndealt(const std::function<int()>& rand) const {
    // With the flags out of step with CardsDrawn no copy may be left; the
    // draw then refuses instead of searching for ever.
    if (Empty() || !AnyCopyLeft()) return 0;
    int32_t k = rand() % 7 + 1;
    while (AllCopiesDealt(k)) k = rand() % 7 + 1;
    return k;
}

int32_t Deck::Draw(const std::function<int()>& rand) {
    const int32_t k = PickUndealt(rand);
    if (k == 0) return 0;
    MarkCopyDealt(k);
    ++CardsDrawn;
    return k;
}

}  // namespace pondlet
