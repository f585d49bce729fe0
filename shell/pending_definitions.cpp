// Weak fallbacks for game operations whose real definitions live in cards/,
// dice/ and dialogs/; a real definition always wins at link time.
// TEMPORARY: removed once every operation is defined.
#include "shell/pondlet_window.h"

// GCC and Clang spelling. A strong definition of the same symbol replaces a weak one without a
// duplicate definition error. Linkers do not normally pull a member out of a static library just
// to replace a weak definition they already have, so the strong ones need to be linked as objects
// or be drawn in for another reason.
#define POND_WEAK __attribute__((weak))

namespace pondlet {
// A member can be defined outside its class only if the class declares it, so a signature changed
// in the header must be changed here too. The parameters are unnamed because the bodies ignore
// them.
POND_WEAK void TPondletWindow::InitAnswerValues() {}
POND_WEAK void TPondletWindow::DealNewGame() {}
POND_WEAK void TPondletWindow::MarkCopyDealt(int32_t) {}
POND_WEAK void TPondletWindow::PlayerDraw(int32_t) {}
POND_WEAK void TPondletWindow::PurlaDraw(int32_t) {}
POND_WEAK void TPondletWindow::GiveToPlayer(int32_t, int32_t) {}
POND_WEAK void TPondletWindow::GiveToPurla(int32_t, int32_t) {}
POND_WEAK void TPondletWindow::RemovePlayerSlot(int32_t) {}
POND_WEAK void TPondletWindow::RemovePurlaSlot(int32_t) {}
POND_WEAK void TPondletWindow::MoveToPlayer(int32_t) {}
POND_WEAK void TPondletWindow::MoveToPurla(int32_t) {}
POND_WEAK void TPondletWindow::MoveCard(int32_t, int32_t) {}
POND_WEAK void TPondletWindow::AnimateDeal(int32_t, int32_t) {}
POND_WEAK void TPondletWindow::CollectBook(int32_t, int32_t) {}
POND_WEAK void TPondletWindow::DrawDeck() {}
POND_WEAK void TPondletWindow::DrawGoFishLabel() {}
POND_WEAK void TPondletWindow::DrawBookPiles() {}
POND_WEAK void TPondletWindow::DrawPurlaHand(int32_t) {}
POND_WEAK void TPondletWindow::DrawPlayerHand() {}
POND_WEAK void TPondletWindow::DrawNames() {}
POND_WEAK void TPondletWindow::RestoreBoard(int, int, int, int) {}
POND_WEAK void TPondletWindow::BlitToBoard(const Surface&, int, int, int, int, int, int) {}
POND_WEAK void TPondletWindow::MaskedToBoard(const Surface&, const Surface&, int, int, int, int) {}
POND_WEAK void TPondletWindow::HandCardClicked(int32_t) {}
POND_WEAK void TPondletWindow::PondClicked() {}
POND_WEAK void TPondletWindow::SayCardAnswer(int32_t) {}
POND_WEAK void TPondletWindow::CheckBooks(int32_t) {}
POND_WEAK void TPondletWindow::CheckGameOver() {}
POND_WEAK void TPondletWindow::NewCardGame() {}
POND_WEAK void TPondletWindow::PassTurnToPurla() {}
POND_WEAK void TPondletWindow::PurlaAsks() {}
// A non-void fallback must return something, since running off its end would be undefined; callers
// take the false branch.
POND_WEAK bool TPondletWindow::PurlaAnswers(int32_t) { return false; }
POND_WEAK void TPondletWindow::PlayerAnswers(int32_t) {}
POND_WEAK void TPondletWindow::PlayerSaysGoFish() {}
POND_WEAK void TPondletWindow::Speak(std::string_view, int32_t) {}
POND_WEAK void TPondletWindow::SpeakNumber(int32_t) {}
POND_WEAK void TPondletWindow::AnimateTalking() {}
POND_WEAK void TPondletWindow::RepeatLastSpeech() {}
POND_WEAK void TPondletWindow::LookAtSlot(int32_t) {}
POND_WEAK void TPondletWindow::LookSweep(int32_t) {}
POND_WEAK void TPondletWindow::LookBack(int32_t) {}
POND_WEAK void TPondletWindow::Leap() {}
POND_WEAK void TPondletWindow::Blink() {}
POND_WEAK void TPondletWindow::IdleCall() {}
POND_WEAK void TPondletWindow::StartDiceGame() {}
POND_WEAK void TPondletWindow::DiceScreenClick(int32_t, int32_t) {}
POND_WEAK void TPondletWindow::ThrowDice() {}
POND_WEAK void TPondletWindow::ClickBox(int32_t) {}
POND_WEAK int32_t TPondletWindow::CheckNoMove() { return 0; }
POND_WEAK void TPondletWindow::ReturnDiceToCup() {}
POND_WEAK void TPondletWindow::EndDiceGame(int32_t) {}
// An empty string rather than a null pointer, so the result can be read as text. The literal lasts
// for the whole program and is not to be freed.
POND_WEAK const char* TPondletWindow::ResultMessage(int32_t) { return ""; }
// The const belongs to the signature and to the linked symbol, so it has to match the declaration.
POND_WEAK int32_t TPondletWindow::DiceScore() const { return 0; }
POND_WEAK void TPondletWindow::InitPipTable() {}
POND_WEAK void TPondletWindow::DrawDiceScreen() {}
POND_WEAK void TPondletWindow::DrawPips(int32_t, int32_t) {}
POND_WEAK void TPondletWindow::AnimateThrow() {}
POND_WEAK void TPondletWindow::AnimateBoxClose(int32_t) {}
POND_WEAK void TPondletWindow::AnimateBoxOpen(int32_t) {}
POND_WEAK void TPondletWindow::EraseLandedDice() {}
POND_WEAK void TPondletWindow::DrawCupDice() {}
POND_WEAK void TPondletWindow::DrawScorePanel(int32_t) {}
POND_WEAK void TPondletWindow::ShowDiceResult() {}
// Paint calls this first in the first paint. With the empty body no dialog appears, and Paint goes
// on with the values already in PlayerSetup.
POND_WEAK void TPondletWindow::RunPlayerSetup() {}
// EvLButtonDown calls this for the help fish, then flushes the mouse input and settles the bubble
// even if nothing was shown.
POND_WEAK void TPondletWindow::RunHelpMenu() {}
POND_WEAK void TPondletWindow::ShowHelpContents() {}
POND_WEAK void TPondletWindow::ShowAbout() {}
}  // namespace pondlet
