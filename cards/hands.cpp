// The deck and the two hands: drawing a card, handing the cards of one problem
// to the other side, and removing an emptied slot. A hand has seven slots, one
// per problem held, occupied in the fill order 4, 3, 5, 2, 6, 1, 7 so that it
// stays centred on slot 4.
#include "shell/pondlet_window.h"

namespace pondlet {

namespace {

bool AllCopiesDealt(const Problem& p) {
    return p.CopyDealt[0] && p.CopyDealt[1] && p.CopyDealt[2] && p.CopyDealt[3];
}

// Puts one card of problem k into the hand and returns the slot it lands in.
// The slot is worked out first (the first slot holding k, else the next slot
// of the fill order) and the card then joins the matching slot among the
// occupied ones, or opens the next slot of the fill order.
int32_t AddCardToHand(std::array<HandSlot, 8>& hand, int32_t& slotsUsed, int32_t k) {
    int32_t landing = 0;
    for (int s = 1; s <= 7; ++s)
        if (hand[s].Problem == k) {
            landing = s;
            break;
        }
    if (landing == 0 && slotsUsed < 7) landing = kFillOrder[slotsUsed];

    for (int i = 0; i < slotsUsed && i < 7; ++i) {
        HandSlot& slot = hand[kFillOrder[i]];
        if (slot.Problem == k) {
            ++slot.Count;
            return landing;
        }
    }
    if (slotsUsed < 7) {
        hand[kFillOrder[slotsUsed]] = HandSlot{k, 1};
        ++slotsUsed;
    }
    return landing;
}

int32_t FirstSlotHolding(const std::array<HandSlot, 8>& hand, int32_t problem) {
    for (int s = 1; s <= 7; ++s)
        if (hand[s].Problem == problem) return s;
    return 0;
}

int32_t LastSlotHolding(const std::array<HandSlot, 8>& hand, int32_t problem) {
    int32_t found = 0;
    for (int s = 1; s <= 7; ++s)
        if (hand[s].Problem == problem) found = s;
    return found;
}

// Receives count cards of problem into the hand: the slot already holding it,
// or (should the receiver not hold it) the next slot of the fill order, so
// that no card is lost. Returns the receiving slot, 0 when the hand is full.
int32_t ReceiveCards(std::array<HandSlot, 8>& hand, int32_t& slotsUsed, int32_t problem,
                     int32_t count) {
    int32_t s = FirstSlotHolding(hand, problem);
    if (s == 0) {
        if (slotsUsed >= 7) return 0;
        s = kFillOrder[slotsUsed];
        hand[s] = HandSlot{problem, 0};
        ++slotsUsed;
    }
    hand[s].Count += count;
    return s;
}

}  // namespace

void TPondletWindow::DrawFromDeck(int32_t side, int32_t animate) {
    if (CardsDrawn >= 28) {
        P.MessageBox("trying to draw from empty deck", "", MessageBoxButtons::Ok);
        return;
    }
    // With the deck's flags out of step with CardsDrawn no copy may be left;
    // the draw then reports an empty deck instead of searching for ever.
    bool anyLeft = false;
    for (int k = 1; k <= 7; ++k) anyLeft = anyLeft || !AllCopiesDealt(Problems[k]);
    if (!anyLeft) {
        P.MessageBox("trying to draw from empty deck", "", MessageBoxButtons::Ok);
        return;
    }
    // Every problem with a card left is equally likely, however many are left.
    int32_t k = Rand() % 7 + 1;
    while (AllCopiesDealt(Problems[k])) k = Rand() % 7 + 1;
    MarkCopyDealt(k);
    const bool player = side == 1;
    (player ? PlayerLastCard : PurlaLastCard) = k;
    const int32_t slot = player ? AddCardToHand(PlayerHand, PlayerSlotsUsed, k)
                                : AddCardToHand(PurlaHand, PurlaSlotsUsed, k);
    ++CardsDrawn;
    if (CardsDrawn == 27 || CardsDrawn == 28) DrawDeck();
    if (animate != 0) AnimateDeal(side, slot);
}

void TPondletWindow::PlayerDraw(int32_t animate) {
    DrawFromDeck(1, animate);
    NoteChildDrew(Memory);
}

void TPondletWindow::PurlaDraw(int32_t animate) { DrawFromDeck(0, animate); }

void TPondletWindow::GiveToPlayer(int32_t problem, int32_t count) {
    PlayerLastCard = ReceiveCards(PlayerHand, PlayerSlotsUsed, problem, count);
    MoveToPlayer(problem);
    DrawPlayerHand();
}

void TPondletWindow::MoveToPlayer(int32_t problem) {
    const int32_t p = LastSlotHolding(PurlaHand, problem);
    if (p == 0) return;  // Purla holds none of it: nothing to fly or remove
    const Point& at = TablePositions[p];
    BlitToBoard(SlotSaveBitmap[p], at.X, at.Y - board::kCardBand, board::kPurlaSlotW, board::kPurlaSlotH);
    DelayMs(100);
    if (PlayerLastCard >= 1 && PlayerLastCard <= 7) MoveCard(p, PlayerLastCard + 7);
    RemovePurlaSlot(p);
    DrawPurlaHand(1);
}

void TPondletWindow::GiveToPurla(int32_t problem, int32_t count) {
    PurlaLastCard = ReceiveCards(PurlaHand, PurlaSlotsUsed, problem, count);
    MoveToPurla(problem);
    DrawPurlaHand(1);
}

void TPondletWindow::MoveToPurla(int32_t problem) {
    const int32_t p = LastSlotHolding(PlayerHand, problem);
    if (p == 0) return;
    const Point& at = TablePositions[p + 7];
    BlitToBoard(SlotSaveBitmap[p + 7], at.X, at.Y - board::kCardBand, board::kPlayerSlotW, board::kPlayerSlotH);
    DelayMs(100);
    if (PurlaLastCard >= 1 && PurlaLastCard <= 7) MoveCard(p + 7, PurlaLastCard);
}

void TPondletWindow::RemovePlayerSlot(int32_t slot) {
    const int32_t d = PlayerSlotsUsed;
    if (d <= 0) {
        P.MessageBox("Trying to get rid of card that doesn't exist", "ERROR", MessageBoxButtons::Ok);
        PlayerHand[4] = HandSlot{};
        DrawPlayerHand();
        return;
    }
    // Removing a slot that holds nothing would empty an occupied one and lose
    // its cards: report it and change nothing.
    if (slot < 1 || slot > 7 || PlayerHand[slot].Count == 0) {
        P.MessageBox("Trying to get rid of card that doesn't exist", "ERROR", MessageBoxButtons::Ok);
        DrawPlayerHand();
        return;
    }
    // The slot occupied last empties; the cards between it and the removed
    // slot move one place towards the removed one and keep their order.
    const int32_t v = kFillOrder[d - 1];
    if (v > slot) {
        for (int32_t s = slot; s < v; ++s) PlayerHand[s] = PlayerHand[s + 1];
    } else if (v < slot) {
        for (int32_t s = slot; s > v; --s) PlayerHand[s] = PlayerHand[s - 1];
    }
    PlayerHand[v] = HandSlot{};
    --PlayerSlotsUsed;
    DrawPlayerHand();
}

void TPondletWindow::RemovePurlaSlot(int32_t slot) {
    const int32_t d = PurlaSlotsUsed;
    if (d <= 0) {
        P.MessageBox("Trying to get rid of card that doesn't exist", "ERROR", MessageBoxButtons::Ok);
        PurlaHand[4] = HandSlot{};
        DrawPurlaHand(1);
        return;
    }
    if (slot < 1 || slot > 7 || PurlaHand[slot].Count == 0) {
        P.MessageBox("Trying to get rid of card that doesn't exist", "ERROR", MessageBoxButtons::Ok);
        DrawPurlaHand(1);
        return;
    }
    // Purla's cards lie face down, so the slot occupied last simply fills the gap.
    const int32_t v = kFillOrder[d - 1];
    if (slot != v) PurlaHand[slot] = PurlaHand[v];
    PurlaHand[v] = HandSlot{};
    --PurlaSlotsUsed;
    DrawPurlaHand(1);
}

}  // namespace pondlet
