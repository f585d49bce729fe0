// Purla's side of the game of cards: what she asks for, how she answers the
// child's requests, how she checks his answers and how she fishes.
#include "cards/card_screen.h"

namespace pondlet {

void CardScreen::PurlaAsks() {
    const int32_t slot = ChoosePurlaSlot(Child.Skill, PurlaHand.Slots, PurlaHand.SlotsUsed,
                                         Memory, [this] { return Rand(); });
    Turn.PurlaAsks(PurlaHand, slot);
    // An empty hand draws before asking; the card lands in slot 4.
    if (slot == 0 && RefillEmptyHand(Side::Purla)) Turn.PurlaAsks(PurlaHand, 4);
    if (Turn.PurlaAskedSlot > 0) {
        NotePurlaAsked(Memory, Turn.PurlaAsked);
        if (Facts) Facts->PurlaAsked(CardDeck.Problems[Turn.PurlaAsked], PlayerHand.Holds(Turn.PurlaAsked));
        constexpr Line kRequests[3] = {"gimme.wav", "cardwith.wav", "cani.wav"};
        Face.Say(kRequests[Rand() % 3], CardDeck.Problems[Turn.PurlaAsked].AnswerIndex);
    }
}

bool CardScreen::PurlaAnswers(int32_t p) {
    if (Rand() % 3 + 1 == 3) {
        PlayLoadedSound("hmm.wav");
        DelayMs(500);
    }
    const int32_t found = PurlaHand.FirstSlotHolding(p);
    const int32_t count = found ? PurlaHand[found].Count : 0;
    Face.LookSweep(found);
    if (found == 0) {
        Face.LookAtSlot(0);
        Face.Say(Rand() % 2 == 0 ? Line("gofish.wav") : Line("pickcard.wav"));
        return false;
    }
    if (count == 3) {
        // The child is about to complete the book: Purla leaps up first.
        Face.LookBack(found);
        Face.Leap();
        Give(Side::Player, p, 3);
    } else {
        Give(Side::Player, p, count);
        Face.LookBack(found);
    }
    return true;
}

void CardScreen::PlayerAnswers(int32_t slot) {
    const int32_t q = PurlaHand[Turn.PurlaAskedSlot].Problem;
    if (PlayerHand[slot].Problem == q) {
        NoteChildHandedOver(Memory, q);
        Bubble.BubbleRequestAnswered();
        if (Facts) Facts->ChildGaveAsked(CardDeck.Problems[q]);
        Give(Side::Purla, q, PlayerHand[slot].Count);
        CheckBooks(Side::Purla);
        RefillEmptyHand(Side::Player);
        if (RefillEmptyHand(Side::Purla)) GiveTurnToPlayer();
        else if (!PlayerHand.Empty() || !CardDeck.Empty()) PassTurnToPurla();
        return;
    }
    // A card of another problem: Purla objects and her request stands.
    NoteChildShowed(Memory, PlayerHand[slot].Problem);
    if (Facts) Facts->ChildGaveOther(CardDeck.Problems[q], CardDeck.Problems[PlayerHand[slot].Problem]);
    const int32_t asked = CardDeck.Problems[q].AnswerIndex;
    if (PlayerHand.Holds(q)) {
        Face.Say("comeon.wav", asked);
    } else {
        Face.Say("thats.wav", CardDeck.Problems[PlayerHand[slot].Problem].AnswerIndex);
        DelayMs(500);
        Face.Say("gimme.wav", asked);
    }
}

void CardScreen::GiveTurnToPlayer() {
    Turn.GiveToPlayer();
    Face.Say(Rand() % 2 == 0 ? Line("yourturn.wav") : Line("turnnow.wav"));
}

void CardScreen::PlayerSaysGoFish() {
    const int32_t q = PurlaHand[Turn.PurlaAskedSlot].Problem;
    if (PlayerHand.Holds(q)) {
        // The child holds the card she asked for: no fishing.
        if (Facts) Facts->ChildFishedHolding(CardDeck.Problems[q]);
        Face.Say("oops.wav");
        DelayMs(250);
        Face.Say("gimme.wav", CardDeck.Problems[q].AnswerIndex);
        return;
    }
    NoteChildDenied(Memory, q);
    Bubble.BubbleRequestAnswered();
    PurlaDraw(true);
    Table.DrawPurlaHand(true);
    CheckBooks(Side::Purla);
    if (PurlaHand.LastCard == Turn.PurlaAsked) {
        if (!PurlaHand.Empty()) {
            Face.Say("ipick.wav");
            DelayMs(500);
            PassTurnToPurla();
        }
    } else {
        GiveTurnToPlayer();
    }
    // Her drawn card completed a book and emptied her hand.
    if (RefillEmptyHand(Side::Purla)) GiveTurnToPlayer();
}

}  // namespace pondlet
