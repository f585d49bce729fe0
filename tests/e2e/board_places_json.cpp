// Prints the board's places (board/board_places.h) and the pictures
// (resources/pictures.h) as one JSON object, so that the end-to-end scripts
// read them from the game's own constants instead of repeating them:
//
//   {"board": [w, h],
//    "pictures": {"CardTable": {"number": 1, "width": 632, "height": 428}, ...},
//    "places": {"kDeck": [x, y], "kHelpFish": [left, top, right, bottom], ...},
//    "namePlate": [x, y, w, h],
//    "focus": {"Card1": {"ring": [x, y, w, h], "click": [x, y]}, ..., "Deck": ..., "Box9": ...},
//    "ringColours": {"bright": [r, g, b], "dark": [r, g, b]},
//    "ringBands": [dark, bright, dark]}  (their widths, from outside in)
//
// A point is [x, y], an area [left, top, right, bottom] with inclusive bounds.
// namePlate is the part of the card table that the faces tool cuts out with
// a name written on it.
//
// Usage: e2e_board_places
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "cards/speech_bubble.h"
#include "resources/pictures.h"
#include "board/board_places.h"
#include "shell/keyboard_focus.h"
#include "shell/next_step_sign.h"
#include "tests/e2e/name_plate.h"

namespace {

using namespace pondlet;

std::string Json(int v) { return std::to_string(v); }
std::string Json(const Point& p) { return "[" + Json(p.X) + ", " + Json(p.Y) + "]"; }
std::string Json(const BoardRect& r) {
    return "[" + Json(r.Left) + ", " + Json(r.Top) + ", " + Json(r.Right) + ", " + Json(r.Bottom) + "]";
}
std::string Json(const e2e::Cut& c) {
    return "[" + Json(c.X) + ", " + Json(c.Y) + ", " + Json(c.W) + ", " + Json(c.H) + "]";
}
template <typename T, size_t N>
std::string Json(const T (&items)[N]) {
    std::string out = "[";
    for (size_t i = 0; i < N; ++i) out += (i ? ", " : "") + Json(items[i]);
    return out + "]";
}

struct Writer {
    std::string Out;
    template <typename T>
    void Field(const char* name, const T& value) {
        Out += std::string(Out.empty() ? "" : ",\n") + "  \"" + name + "\": " + Json(value);
    }
};

}  // namespace

#define PLACE(name) places.Field(#name, board::name)

int main() {
    std::string pictures;
    for (const PictureId& p : pictures::kLoaded)
        pictures += std::string(pictures.empty() ? "" : ",\n") + "  \"" + p.Name + "\": {\"number\": " +
                    Json(p.Number) + ", \"width\": " + Json(p.Width) + ", \"height\": " + Json(p.Height) + "}";

    Writer places;
    // The card table.
    PLACE(kDeck);
    PLACE(kDeckArea);
    PLACE(kGoFishLabel);
    PLACE(kGoFishLabelOnLastCard);
    PLACE(kTablePositions);
    PLACE(kCardBand);
    PLACE(kStackEdgeStep);
    PLACE(kStackEdgeRows);
    PLACE(kPlayerPile);
    PLACE(kPurlaPile);
    PLACE(kName);
    PLACE(kTalkFace);
    PLACE(kTalkEyes);
    PLACE(kMouth);
    PLACE(kHead);
    PLACE(kLeftEye);
    PLACE(kRightEye);
    PLACE(kLeapFrame);
    PLACE(kLeapFrame4Up);
    PLACE(kLeapFrame4Down);
    PLACE(kByeFish);
    PLACE(kHelpFish);
    PLACE(kPurlaHead);
    PLACE(kPlayerRow);
    // The dice table.
    PLACE(kBoxLeft);
    PLACE(kBoxTop);
    PLACE(kStripTop);
    PLACE(kCup);
    PLACE(kFlight);
    PLACE(kBounce);
    PLACE(kLanded);
    PLACE(kLandedShifts);
    PLACE(kFirework);
    PLACE(kCupArea);
    PLACE(kDiceHelpFish);
    PLACE(kDiceGoFishFish);
    PLACE(kPips);
    // Purla's speech bubble and the next-step signs.
    places.Field("kBubbleArea", kBubbleArea);
    places.Field("kSignDeck", SignArea(SignPlace::Deck));
    places.Field("kSignPlayerCards", SignArea(SignPlace::PlayerCards));
    places.Field("kSignPlayerCardsLeft", SignArea(SignPlace::PlayerCardsLeft));
    places.Field("kSignCup", SignArea(SignPlace::Cup));
    places.Field("kSignBoxes", SignArea(SignPlace::Boxes));

    // The keyboard's targets: every card slot, then the other stops of both tables.
    std::string focus;
    std::vector<std::pair<std::string, FocusStop>> stops;
    for (int s = 1; s <= 7; ++s) stops.push_back({"Card" + Json(s), {FocusKind::Card, s}});
    const std::pair<const char*, FocusKind> others[] = {
        {"Deck", FocusKind::Deck},     {"PurlaHead", FocusKind::PurlaHead}, {"HelpFish", FocusKind::HelpFish},
        {"ByeFish", FocusKind::ByeFish}, {"Cup", FocusKind::Cup},         {"GoFishFish", FocusKind::GoFishFish},
        {"DiceHelpFish", FocusKind::DiceHelpFish}};
    for (const auto& [name, kind] : others) stops.push_back({name, {kind, 0}});
    for (int b = 1; b <= 9; ++b) stops.push_back({"Box" + Json(b), {FocusKind::Box, b}});
    for (const auto& [name, stop] : stops) {
        const RingShape r = KeyboardFocus::RingOf(stop);
        focus += std::string(focus.empty() ? "" : ",\n") + "  \"" + name + "\": {\"ring\": [" + Json(r.X) + ", " +
                 Json(r.Y) + ", " + Json(r.W) + ", " + Json(r.H) + "], \"click\": " +
                 Json(KeyboardFocus::ClickPoint(stop)) + "}";
    }
    auto rgb = [](Color c) {
        return "[" + Json(RedOf(c)) + ", " + Json(GreenOf(c)) + ", " + Json(BlueOf(c)) + "]";
    };

    std::printf("{\"board\": [%d, %d],\n\"pictures\": {\n%s\n},\n\"places\": {\n%s\n},\n\"namePlate\": %s,\n"
                "\"focus\": {\n%s\n},\n\"ringColours\": {\"bright\": %s, \"dark\": %s},\n"
                "\"ringBands\": [%d, %d, %d]}\n",
                kBoardWidth, kBoardHeight, pictures.c_str(), places.Out.c_str(), Json(e2e::kNamePlate).c_str(),
                focus.c_str(), rgb(kRingBright).c_str(), rgb(kRingDark).c_str(), kRingDarkWidth,
                kRingBrightWidth, kRingDarkWidth);
    return 0;
}
