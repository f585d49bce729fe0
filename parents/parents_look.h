// The colours of the parents' page: the game's cream panels, the board's
// warm outline and the dark blue-grey of its texts, and the three states of
// a fact, each with a mark of its own besides its colour.
#pragma once

#include "pictures/surface.h"

namespace pondlet::parents_look {

// The game's colours: the cream of its panels, the warm outline of the
// board, the dark blue-grey of its texts, the pale green of a card face.
inline constexpr Color kPanelFill = Rgb(255, 247, 228);
inline constexpr Color kOutline = Rgb(92, 52, 28);
inline constexpr Color kInk = Rgb(34, 53, 72);
inline constexpr Color kSoftInk = Rgb(88, 70, 56);      // captions and labels: 7:1 on the panel
inline constexpr Color kWarningInk = Rgb(150, 40, 16);  // the status line when the record is not kept
inline constexpr Color kDisabledInk = Rgb(140, 128, 116);
inline constexpr Color kDim = Rgb(24, 18, 14);
// The grid: not met yet (empty), practising (a dot), known (a tick).
inline constexpr Color kNotMetFill = Rgb(255, 255, 255);
inline constexpr Color kNotMetEdge = Rgb(196, 178, 150);
inline constexpr Color kPractisingFill = Rgb(255, 186, 92);
inline constexpr Color kPractisingMark = Rgb(92, 52, 28);
inline constexpr Color kKnownFill = Rgb(46, 125, 50);
inline constexpr Color kKnownMark = Rgb(255, 255, 255);
// The week chart and the dice scores (the dice table's baize and script).
inline constexpr Color kPlayedFill = Rgb(250, 214, 160);
inline constexpr Color kWonFill = Rgb(46, 125, 50);
inline constexpr Color kBaize = Rgb(36, 92, 58);
inline constexpr Color kChalk = Rgb(255, 240, 150);
// Cards and buttons.
inline constexpr Color kCardFace = Rgb(217, 241, 194);
inline constexpr Color kCardEdge = Rgb(91, 42, 20);
inline constexpr Color kButtonFill = Rgb(255, 216, 160);
inline constexpr Color kButtonDisabled = Rgb(240, 230, 214);

}  // namespace pondlet::parents_look
