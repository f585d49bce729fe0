// The next-step sign's rule and its drawing: a chunky rounded arrow, warm
// yellow with a lit upper left and a shaded lower right, in the board's warm
// outline, drawn smooth over a piece of the clean board.
#include "shell/next_step_sign.h"

#include <algorithm>
#include <cmath>

namespace pondlet {

namespace {

constexpr Color kOutline = Rgb(92, 52, 28);
constexpr Color kFill = Rgb(255, 198, 52);
constexpr Color kLit = Rgb(255, 232, 130);
constexpr Color kShade = Rgb(226, 140, 28);
constexpr double kOutlineWidth = 2.5;

// Which way the arrow points (a unit vector), and where its tip is in step 0
// (board pixels).
struct Arrow {
    BoardRect Area;
    double DirX, DirY;
    double TipX, TipY;
    double Scale = 1;  // bigger on the wide dice table
};
// Each area holds the arrow and its shadow in both steps: step 1 is kBob
// pixels further on.
constexpr int kBob = 4;
constexpr double kLength = 42, kHeadLength = 20, kHeadHalf = 19, kShaftHalf = 9, kRound = 2.5;
constexpr double kDiagonal = 0.70710678118654752;
// The shadow falls down and to the right, softly darker.
constexpr double kShadowX = 2, kShadowY = 3, kShadowDarkness = 0.22;

Arrow ArrowOf(SignPlace place) {
    switch (place) {
        // Right of the deck, pointing at it; clear of Purla's plate.
        case SignPlace::Deck: return {{372, 280, 446, 328}, -1, 0, 376.5, 303};
        // Right of the deck, pointing down at the child's cards; its tip stays
        // above the edges of his stacked cards.
        case SignPlace::PlayerCards: return {{384, 278, 436, 331}, 0, 1, 408, 324.5};
        // The same, pointing down and to the left, when his cards all lie left of it.
        case SignPlace::PlayerCardsLeft: return {{372, 276, 446, 331}, -kDiagonal, kDiagonal, 380, 322};
        // Above the cup on the baize, pointing down into it.
        case SignPlace::Cup: return {{324, 184, 384, 240}, 0, 1, 354, 236.5, 1.15};
        // The same place, pointing up at the row of boxes.
        case SignPlace::Boxes: return {{324, 184, 384, 240}, 0, -1, 354, 189.5, 1.15};
        case SignPlace::None: break;
    }
    return {{0, 0, -1, -1}, 0, 1, 0, 0};
}

double SegmentBox(double px, double py, double left, double top, double right, double bottom) {
    const double qx = std::max({left - px, 0.0, px - right}), qy = std::max({top - py, 0.0, py - bottom});
    const double outside = std::sqrt(qx * qx + qy * qy);
    const double inside = std::min(std::max(left - px, px - right), 0.0);
    const double insideY = std::min(std::max(top - py, py - bottom), 0.0);
    return outside > 0 ? outside : std::max(inside, insideY);
}

double Triangle(double px, double py, const double (&v)[3][2]) {
    double best = 1e9;
    int positive = 0;
    for (int i = 0; i < 3; ++i) {
        const double ax = v[i][0], ay = v[i][1], bx = v[(i + 1) % 3][0], by = v[(i + 1) % 3][1];
        const double ex = bx - ax, ey = by - ay, wx = px - ax, wy = py - ay;
        const double t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0, 1.0);
        const double dx = wx - ex * t, dy = wy - ey * t;
        best = std::min(best, std::sqrt(dx * dx + dy * dy));
        positive += ex * wy - ey * wx > 0;
    }
    return positive == 3 || positive == 0 ? -best : best;
}

// Signed distance (negative inside) to the arrow with its tip at (tx, ty):
// a shaft and a head, their shapes drawn in by kRound and then rounded by it.
double ArrowDistance(double px, double py, const Arrow& a, double tx, double ty) {
    // In the arrow's own frame: along runs from the tail (0) to the tip (kLength).
    const double dx = (px - tx) / a.Scale, dy = (py - ty) / a.Scale;
    const double along = kLength + dx * a.DirX + dy * a.DirY;
    const double across = dx * a.DirY - dy * a.DirX;
    const double shaft = SegmentBox(across, along, -kShaftHalf + kRound, kRound, kShaftHalf - kRound,
                                    kLength - kHeadLength + 1);
    const double headBase = kLength - kHeadLength;
    const double head[3][2] = {{-kHeadHalf + 2 * kRound, headBase + kRound},
                               {kHeadHalf - 2 * kRound, headBase + kRound},
                               {0, kLength - 2 * kRound}};
    return (std::min(shaft, Triangle(across, along, head)) - kRound) * a.Scale;
}

Color Mix(Color a, Color b, double t) {  // t = 0: a, 1: b
    t = std::clamp(t, 0.0, 1.0);
    auto ch = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return Rgb(ch(RedOf(a), RedOf(b)), ch(GreenOf(a), GreenOf(b)), ch(BlueOf(a), BlueOf(b)));
}

}  // namespace

SignPlace CardSign(const CardTurn& turn, const Hand& playerHand, const Deck& deck) {
    if (!turn.CardGameActive || !turn.PlayerTurn) return SignPlace::None;
    if (turn.PlayerMayFish(playerHand)) return deck.Empty() ? SignPlace::None : SignPlace::Deck;
    if (!turn.PlayerMayAsk()) return SignPlace::None;
    // His cards lie from the left: with none beyond the fourth, they all lie
    // left of the arrow's place.
    for (int s = 5; s <= 7; ++s)
        if (playerHand[s].Count > 0) return SignPlace::PlayerCards;
    return SignPlace::PlayerCardsLeft;
}

SignPlace DiceSign(const DiceGame& game) {
    if (game.AllClosed()) return SignPlace::None;
    if (!game.DiceThrown) return SignPlace::Cup;
    return game.NoMoveLeft ? SignPlace::None : SignPlace::Boxes;
}

BoardRect SignArea(SignPlace place) { return ArrowOf(place).Area; }

Surface SignPiece(const Surface& board, SignPlace place, int step) {
    const Arrow a = ArrowOf(place);
    const int w = a.Area.Right - a.Area.Left + 1, h = a.Area.Bottom - a.Area.Top + 1;
    Surface piece(std::max(w, 0), std::max(h, 0));
    if (place == SignPlace::None) return piece;
    BitBlt(piece, 0, 0, w, h, board, a.Area.Left, a.Area.Top);
    const double tx = a.TipX + (step ? kBob * a.DirX : 0), ty = a.TipY + (step ? kBob * a.DirY : 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const double px = a.Area.Left + x + 0.5, py = a.Area.Top + y + 0.5;
            const double d = ArrowDistance(px, py, a, tx, ty);
            uint32_t& out = piece.Row(y)[x];
            if (d >= 0.5) {
                // Outside the arrow: its shadow on the board.
                const double shadow = ArrowDistance(px - kShadowX, py - kShadowY, a, tx, ty);
                if (shadow < 0.5) out = Mix(out, kBlack, kShadowDarkness * std::clamp(0.5 - shadow, 0.0, 1.0));
                continue;
            }
            // Lit where the shape ends a little up and to the left, shaded
            // where it ends down and to the right: the light comes from the top left.
            const double toLight = ArrowDistance(px + 3.5, py + 3.5, a, tx, ty);
            const double toShade = ArrowDistance(px - 3.5, py - 3.5, a, tx, ty);
            Color fill = kFill;
            fill = Mix(fill, kLit, toLight + 0.5);
            fill = Mix(fill, kShade, toShade + 0.5);
            // Outside in: the board, the outline, the fill; one pixel of blend at each edge.
            Color c = Mix(kOutline, out, d + 0.5);
            c = Mix(fill, c, d + kOutlineWidth + 0.5);
            out = c;
        }
    }
    return piece;
}

}  // namespace pondlet
