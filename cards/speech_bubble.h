// Purla's speech bubble: the words of the line she is saying, with its number
// large, in a white bubble in the sky beside her head. It shows what stands
// now: her request, smaller, until the child answers it and never after; her
// "Go fish!" while the child still has to fish; her book, small above what
// she says next, until the child's next click; a note of the game's own
// (who starts, a level that starts with the next game). The bubble is drawn
// over the bare board only, so taking it away restores the board exactly.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cards/answer_value.h"
#include "cards/card_table_view.h"
#include "cards/card_turn.h"
#include "cards/deck.h"
#include "board/board_rect.h"
#include "platform/platform.h"
#include "pictures/surface.h"

namespace pondlet {

// The wording of one of Purla's recorded lines ("gofish.wav" -> "Nope! Go
// fish!"), from the one table of her lines; empty for a sound she does not say.
std::string_view PurlaWording(std::string_view sound);

// The note at the start of a game: "Mia starts" or "Purla starts".
std::string WhoStartsText(std::string_view childName, bool childStarts);
// The note when the level is changed during a game.
constexpr std::string_view kNewLevelNextGame = "The new level starts with the next game.";

struct Problem;
// How the child's own request reads in the bubble ("3 + 4?").
std::string ReadingText(const Problem& problem);

// The board area the bubble and its tail may use: the sky right of Purla's
// head, clear of her face, her cards, the fish buttons, the deck and the plates.
constexpr BoardRect kBubbleArea{440, 2, 629, 160};

// The bubble's state and its showing: it reads the turn, the deal's problems
// and the answer table through const references, and draws over the card
// table's clean board. Nothing of it shows on the dice screen.
class SpeechBubble {
public:
    SpeechBubble(Platform& p, CardTableView& table, const Deck& deck, const CardTurn& turn,
                 const AnswerTable& answers, const bool& diceMode);
    SpeechBubble(const SpeechBubble&) = delete;
    SpeechBubble& operator=(const SpeechBubble&) = delete;

    enum class Kind { None, Line, Reading, Request };
    Kind Showing = Kind::None;   // what the bubble holds now
    std::string Sound;           // the line being said (Kind::Line)
    std::string Words;           // its wording
    std::string Number;          // the number after it, with its stop ("7?")
    bool AwaitsNumber = false;   // the wording ends where the game says a number
    // Purla's standing request: its words and number, while the child owes an answer.
    bool RequestStanding = false;
    std::string RequestWords, RequestNumber;
    // The line that sent the child fishing, shown again while he has not drawn.
    std::string FishSound;
    // Purla's book, kept (small, above what follows) until the child's next click.
    bool BookStanding = false;
    std::string BookWords, BookNumber;
    // The board rectangle drawn last (nothing drawn when Width is 0).
    int DrawnX = 0, DrawnY = 0, DrawnW = 0, DrawnH = 0;
    // Bubble shapes over the clean board already worked out, by body left, top and width.
    std::vector<std::pair<std::array<int, 3>, Surface>> Shapes;
    FontHandle BubbleWordsFont = -1, BubbleNumberFont = -1;
    FontHandle BubbleSmallWordsFont = -1, BubbleSmallNumberFont = -1;

    void BubbleSay(std::string_view sound);     // a line starts: its words are shown
    void BubbleSayNumber(int32_t answerIndex);  // the number after the line
    void BubbleSaid();                          // a line or its number has been said
    void BubbleShowReading(int32_t problem);    // the child's request read aloud
    void BubbleNote(std::string_view words);  // words of the game's own, not said: they stay until a click
    void BubbleRequestAnswered();  // the child handed the card over or Purla fished: her request is gone
    void BubbleClearLine();  // a click on the table: a finished line goes, the request stays
    void BubbleSettle();     // end of a click: the request and the fishing line stand or go
    void BubbleRepaint();    // after the board was painted afresh
    void BubbleForget();     // the board was drawn over (the dice screen)
    void DrawBubble();
    void HideBubble();

private:
    Platform& P;
    CardTableView& Table;
    const Deck& CardDeck;
    const CardTurn& Turn;
    const AnswerTable& AnswerValues;
    const bool& DiceMode;
};

}  // namespace pondlet
