// The card screen's parts joined: the rule state lent to the table, the
// bubble and Purla's face, and the table drawn over a freshly painted board.
#include "cards/card_screen.h"

#include <utility>

#include "board/delays.h"

namespace pondlet {

CardScreen::CardScreen(Platform& p, const PictureSet& pictures, const SoundBank& sounds, const int32_t& originX,
                       const int32_t& originY, const FontHandle& textFont, const ChildSettings& child,
                       bool& diceMode, std::function<void()> repaint, std::function<void()> leaveToDice)
    : Table(p, pictures, sounds, CardDeck, PlayerHand, PurlaHand, originX, originY, textFont, child),
      Bubble(p, Table, CardDeck, Turn, AnswerValues, diceMode),
      Face(p, pictures, sounds, Table, Bubble, PurlaHand, AnswerValues, diceMode),
      P(p),
      Sounds(sounds),
      Child(child),
      DiceMode(diceMode),
      Repaint(std::move(repaint)),
      LeaveToDice(std::move(leaveToDice)) {}

void CardScreen::DelayMs(int32_t ms) { pondlet::DelayMs(P, ms); }

void CardScreen::DelayMedia(int32_t ms) { pondlet::DelayMedia(P, ms); }

void CardScreen::DrawCardTable() {
    Table.DrawDeck();
    if (!Turn.PlayerTurn) Table.DrawGoFishLabel();
    Table.DrawBookPiles();
    Table.DrawNames();
    Table.DrawPurlaHand(true);
    ShowHand(Side::Player);
    Bubble.BubbleRepaint();
}

}  // namespace pondlet
