// Purla's side of the game of cards: what she asks for, how she answers the
// child's requests, how she checks his answers and how she fishes.
#include "shell/pondlet_window.h"

namespace pondlet {

namespace {
bool HandHolds(const std::array<HandSlot, 8>& hand, int32_t problem) {
    for (int32_t s = 1; s <= 7; ++s)
        if (hand[s].Problem == problem && hand[s].Count > 0) return true;
    return false;
}
}  // namespace

void TPondletWindow::PurlaAsks() {
    const int32_t slot = ChoosePurlaSlot(CheckedSkill(PlayerSetup), PurlaHand, PurlaSlotsUsed,
                                         Memory, [this] { return Rand(); });
    PurlaAskedSlot = slot;
    PurlaAsked = slot > 0 ? PurlaHand[slot].Problem : 0;
    if (slot == 0 && CardsDrawn < 28) {
        // An empty hand draws before asking; the card lands in slot 4.
        PurlaDraw(1);
        DrawPurlaHand(1);
        PurlaAsked = PurlaHand[4].Problem;
        PurlaAskedSlot = 4;
    }
    if (PurlaAskedSlot > 0) {
        NotePurlaAsked(Memory, PurlaAsked);
        constexpr Line kRequests[3] = {"gimme.wav", "cardwith.wav", "cani.wav"};
        Say(kRequests[Rand() % 3], Problems[PurlaAsked].AnswerIndex);
    }
}

bool TPondletWindow::PurlaAnswers(int32_t p) {
    if (Rand() % 3 + 1 == 3) {
        PlayLoadedSound("hmm.wav");
        DelayMs(500);
    }
    int32_t found = 0, count = 0;
    for (int32_t s = 1; s <= 7; ++s)
        if (PurlaHand[s].Problem == p) {
            found = s;
            count = PurlaHand[s].Count;
            break;
        }
    LookSweep(found);
    if (found == 0) {
        LookAtSlot(0);
        Say(Rand() % 2 == 0 ? Line("gofish.wav") : Line("pickcard.wav"));
        return false;
    }
    if (count == 3) {
        // The child is about to complete the book: Purla leaps up first.
        LookBack(found);
        Leap();
        GiveToPlayer(p, 3);
    } else {
        GiveToPlayer(p, count);
        LookBack(found);
    }
    return true;
}

void TPondletWindow::PlayerAnswers(int32_t slot) {
    const int32_t q = PurlaHand[PurlaAskedSlot].Problem;
    if (PlayerHand[slot].Problem == q) {
        NoteChildHandedOver(Memory, q);
        GiveToPurla(q, PlayerHand[slot].Count);
        RemovePlayerSlot(slot);
        CheckBooks(0);
        if (PlayerSlotsUsed == 0 && CardsDrawn < 28) {
            PlayerDraw(1);
            DrawPlayerHand();
        }
        if (PurlaSlotsUsed == 0 && CardsDrawn < 28) {
            PurlaDraw(1);
            DrawPurlaHand(1);
            GiveTurnToPlayer();
        } else if (PlayerSlotsUsed > 0 || CardsDrawn < 28) {
            PassTurnToPurla();
        }
        return;
    }
    // A card of another problem: Purla objects and her request stands.
    NoteChildShowed(Memory, PlayerHand[slot].Problem);
    const int32_t asked = Problems[q].AnswerIndex;
    if (HandHolds(PlayerHand, q)) {
        Say("comeon.wav", asked);
    } else {
        Say("thats.wav", Problems[PlayerHand[slot].Problem].AnswerIndex);
        DelayMs(500);
        Say("gimme.wav", asked);
    }
}

void TPondletWindow::GiveTurnToPlayer() {
    PlayerTurn = 1;
    PlayerAskPending = 0;
    Say(Rand() % 2 == 0 ? Line("yourturn.wav") : Line("turnnow.wav"));
}

void TPondletWindow::PlayerSaysGoFish() {
    const int32_t q = PurlaHand[PurlaAskedSlot].Problem;
    if (HandHolds(PlayerHand, q)) {
        // The child holds the card she asked for: no fishing.
        Say("oops.wav");
        DelayMs(250);
        Say("gimme.wav", Problems[q].AnswerIndex);
        return;
    }
    NoteChildDenied(Memory, q);
    PurlaDraw(1);
    DrawPurlaHand(1);
    CheckBooks(0);
    if (PurlaLastCard == PurlaAsked) {
        if (PurlaSlotsUsed != 0) {
            Say("ipick.wav");
            DelayMs(500);
            PassTurnToPurla();
        }
    } else {
        GiveTurnToPlayer();
    }
    if (PurlaSlotsUsed == 0 && CardsDrawn < 28) {
        // Her drawn card completed a book and emptied her hand.
        PurlaDraw(1);
        DrawPurlaHand(1);
        GiveTurnToPlayer();
    }
}

}  // namespace pondlet
