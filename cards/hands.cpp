// The deck and the two hands at the table: drawing a card, handing the cards
// of one problem to the other side, removing an emptied slot and refilling an
// emptied hand, and the first drawing of the child's hand after a deal,
// which lays down the deal's books. The hands' own rules are in
// cards/hand.cpp; here they are joined to the deck, the flights and the redraws.
#include "cards/card_screen.h"

namespace pondlet {

void CardScreen::MarkCopyDealt(int32_t problem) {
    // Draws only take problems with a copy left, so the box does not come in play.
    if (!CardDeck.MarkCopyDealt(problem)) P.MessageBox("all of this card used", "ERROR", MessageBoxButtons::Ok);
}

void CardScreen::DrawFromDeck(Side side, bool animate) {
    const int32_t k = CardDeck.PickUndealt([this] { return Rand(); });
    if (k == 0) {
        P.MessageBox("trying to draw from empty deck", "", MessageBoxButtons::Ok);
        return;
    }
    MarkCopyDealt(k);
    ++CardDeck.CardsDrawn;
    Hand& hand = HandOf(side);
    hand.LastCard = k;
    const int32_t slot = hand.AddCard(k);
    // One card is left, or none.
    if (CardDeck.Size() <= 1) Table.DrawDeck();
    if (animate) Table.AnimateDeal(side, slot);
}

void CardScreen::PlayerDraw(bool animate) {
    DrawFromDeck(Side::Player, animate);
    NoteChildDrew(Memory);
}

void CardScreen::PurlaDraw(bool animate) { DrawFromDeck(Side::Purla, animate); }

void CardScreen::Give(Side to, int32_t problem, int32_t count) {
    Hand& receiver = HandOf(to);
    receiver.LastCard = receiver.Receive(problem, count);
    MoveTo(to, problem);
    ShowHand(to);
}

void CardScreen::MoveTo(Side to, int32_t problem) {
    const Side from = Other(to);
    const int32_t p = HandOf(from).LastSlotHolding(problem);
    if (p == 0) return;  // the giver holds none of it: nothing to fly or remove
    Table.EraseCard(from, p);
    DelayMs(100);
    const int32_t landing = HandOf(to).LastCard;
    if (landing >= 1 && landing <= 7) Table.MoveCard(TablePosition(from, p), TablePosition(to, landing));
    RemoveSlot(from, p);
}

void CardScreen::RemoveSlot(Side side, int32_t slot) {
    // The child's cards lie face up and keep their order; Purla's lie face
    // down, so the slot occupied last simply fills the gap.
    const Hand::Gap gap = side == Side::Player ? Hand::Gap::KeepOrder : Hand::Gap::LastFills;
    if (!HandOf(side).RemoveSlot(slot, gap))
        P.MessageBox("Trying to get rid of card that doesn't exist", "ERROR", MessageBoxButtons::Ok);
    ShowHand(side);
}

void CardScreen::ShowHand(Side side) {
    Table.DrawHand(side);
    if (side != Side::Player || !Turn.DealBooksPending) return;
    // Cleared first: laying a book down redraws this hand, and that drawing
    // must not run the checks a second time.
    Turn.DealBooksPending = false;
    CheckBooks(Side::Player);
    CheckBooks(Side::Purla);
    P.SetTimer(kBlinkTimer, kBlinkPeriodMs);
    // Who starts, in writing: nothing else on the table says it.
    Bubble.BubbleNote(WhoStartsText(Child.Name, Turn.PlayerTurn));
}

bool CardScreen::RefillEmptyHand(Side side) {
    if (!MustRefill(HandOf(side), CardDeck)) return false;
    if (side == Side::Player) PlayerDraw(true);
    else PurlaDraw(true);
    ShowHand(side);
    return true;
}

}  // namespace pondlet
