// Purla's speech bubble: the words of the line she is saying, with its number
// large, in a white bubble in the sky beside her head. Her request stays
// shown, smaller, until the child answers it. The bubble is drawn over the
// bare board only, so taking it away restores the board exactly.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shell/board_rect.h"
#include "shell/surface.h"

namespace pondlet {

// The wording of one of Purla's recorded lines ("gofish.wav" -> "Nope! Go
// fish!"), from the one table of her lines; empty for a sound she does not say.
std::string_view PurlaWording(std::string_view sound);

struct Problem;
// How the child's own request reads in the bubble ("3 + 4?").
std::string ReadingText(const Problem& problem);

// The board area the bubble and its tail may use: the sky right of Purla's
// head, clear of her face, her cards, the fish buttons, the deck and the plates.
constexpr BoardRect kBubbleArea{440, 2, 629, 160};

struct SpeechBubble {
    enum class Kind { None, Line, Reading, Request };
    Kind Showing = Kind::None;   // what the bubble holds now
    std::string Sound;           // the line being said (Kind::Line)
    std::string Words;           // its wording
    std::string Number;          // the number after it, with its stop ("7?")
    bool AwaitsNumber = false;   // the wording ends where the game says a number
    // Purla's standing request: its words and number, while the child owes an answer.
    bool RequestStanding = false;
    std::string RequestWords, RequestNumber;
    // The board rectangle drawn last (nothing drawn when Width is 0).
    int DrawnX = 0, DrawnY = 0, DrawnW = 0, DrawnH = 0;
    // Bubble shapes over the clean board already worked out, by body left, top and width.
    std::vector<std::pair<std::array<int, 3>, Surface>> Shapes;
};

}  // namespace pondlet
