// What the game of cards tells a child's record: each moment a problem is met
// at the table. The card screen calls these at the places that feed Purla's
// memory, only when a record is attached (CardScreen::Facts), and they never
// draw, wait or call the random source: a game without a record plays the
// same, down to the random calls.
#pragma once

#include <cstdint>

#include "cards/child_settings.h"
#include "cards/deck.h"

namespace pondlet {

class CardFactEvents {
public:
    virtual ~CardFactEvents() = default;
    // A game of cards was dealt at the level, with the skill: the deck's seven problems.
    virtual void Dealt(MathLevel level, SkillLevel skill, const Deck& deck) = 0;
    // The child asked Purla for the problem.
    virtual void ChildAsked(const Problem& p) = 0;
    // Purla asked for the problem's answer; childHolds: the child holds a card of it.
    virtual void PurlaAsked(const Problem& asked, bool childHolds) = 0;
    // The child handed her the cards she asked for.
    virtual void ChildGaveAsked(const Problem& asked) = 0;
    // The child gave a card of another problem ("Come on" / "That's ...").
    virtual void ChildGaveOther(const Problem& asked, const Problem& given) = 0;
    // The child went fishing although he holds a card of the asked problem ("Oops").
    virtual void ChildFishedHolding(const Problem& asked) = 0;
    // The child right-clicked a card of the problem for its answer.
    virtual void AnswerShown(const Problem& p) = 0;
    // The last book is down: the books of each side.
    virtual void CardGameOver(int32_t childBooks, int32_t purlaBooks) = 0;
    // The dice game that followed ended with this score (boxes left open).
    virtual void DiceGameOver(int32_t score) = 0;
};

}  // namespace pondlet
