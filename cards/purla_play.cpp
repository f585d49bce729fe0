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
        switch (Rand() % 3 + 1) {
            case 1:
                Speak("gimme.wav", 2050);
                LastSpeech = SpeechGimme;
                break;
            case 2:
                Speak("cardwith.wav", 1820);
                LastSpeech = SpeechCardWith;
                break;
            default:
                Speak("cani.wav", 1750);
                LastSpeech = SpeechCardWith;
                break;
        }
        DelayMs(250);
        const int32_t answer = Problems[PurlaAsked].AnswerIndex;
        SpeakNumber(answer);
        LastSpokenAnswer = answer;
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
        if (Rand() % 2 == 0) {
            Speak("gofish.wav", 1000);
            LastSpeech = SpeechGoFish;
        } else {
            Speak("pickcard.wav", 1170);
            LastSpeech = SpeechPickCard;
        }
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
        Speak("comeon.wav", 2150);
        LastSpeech = SpeechComeOn;
        DelayMs(250);
        SpeakNumber(asked);
    } else {
        Speak("thats.wav", 870);
        DelayMs(250);
        SpeakNumber(Problems[PlayerHand[slot].Problem].AnswerIndex);
        DelayMs(500);
        Speak("gimme.wav", 2050);
        LastSpeech = SpeechGimme;
        DelayMs(250);
        SpeakNumber(asked);
    }
    LastSpokenAnswer = asked;
}

void TPondletWindow::GiveTurnToPlayer() {
    PlayerTurn = 1;
    PlayerAskPending = 0;
    if (Rand() % 2 == 0) {
        Speak("yourturn.wav", 930);
        LastSpeech = SpeechYourTurn;
    } else {
        Speak("turnnow.wav", 900);
        LastSpeech = SpeechTurnNow;
    }
}

void TPondletWindow::PlayerSaysGoFish() {
    const int32_t q = PurlaHand[PurlaAskedSlot].Problem;
    if (HandHolds(PlayerHand, q)) {
        // The child holds the card she asked for: no fishing.
        Speak("oops.wav", 1820);
        DelayMs(250);
        Speak("gimme.wav", 2050);
        LastSpeech = SpeechGimme;
        DelayMs(250);
        SpeakNumber(Problems[q].AnswerIndex);
        LastSpokenAnswer = Problems[q].AnswerIndex;
        return;
    }
    NoteChildDenied(Memory, q);
    PurlaDraw(1);
    DrawPurlaHand(1);
    CheckBooks(0);
    if (PurlaLastCard == PurlaAsked) {
        if (PurlaSlotsUsed != 0) {
            Speak("ipick.wav", 1390);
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
