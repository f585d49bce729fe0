// The keyboard's focus: the targets of each screen in the keys' order, where
// a key's click lands, the ring and its taking off.
#include "shell/keyboard_focus.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace pondlet {

namespace {

// The centre of an area with inclusive bounds.
constexpr Point Centre(const BoardRect& r) { return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }

// A ring a few pixels outside an area with inclusive bounds.
constexpr RingShape Around(const BoardRect& r, int margin, int radius) {
    return {r.Left - margin, r.Top - margin, r.Right - r.Left + 1 + 2 * margin, r.Bottom - r.Top + 1 + 2 * margin,
            radius};
}

}  // namespace

KeyboardFocus::KeyboardFocus(Platform& p, const int32_t& originX, const int32_t& originY)
    : P(p), BoardOriginX(originX), BoardOriginY(originY) {}

std::vector<FocusStop> KeyboardFocus::CardTableStops(const Hand& childHand) {
    std::vector<FocusStop> stops;
    for (int32_t s = 1; s <= 7; ++s)
        if (childHand[s].Count > 0) stops.push_back({FocusKind::Card, s});
    for (FocusKind k : {FocusKind::Deck, FocusKind::PurlaHead, FocusKind::HelpFish, FocusKind::ByeFish})
        stops.push_back({k, 0});
    return stops;
}

std::vector<FocusStop> KeyboardFocus::DiceTableStops() {
    std::vector<FocusStop> stops{{FocusKind::Cup, 0}};
    for (int32_t b = 1; b <= 9; ++b) stops.push_back({FocusKind::Box, b});
    stops.push_back({FocusKind::GoFishFish, 0});
    stops.push_back({FocusKind::DiceHelpFish, 0});
    return stops;
}

Point KeyboardFocus::ClickPoint(FocusStop stop) {
    switch (stop.Kind) {
        case FocusKind::Card:
            // The middle of the child's slot band, which the click tests.
            return {board::kSlotBandLeft + (stop.Index - 1) * board::kSlotBandStep + board::kSlotBandStep / 2,
                    Centre(board::kPlayerRow).Y};
        case FocusKind::Deck: return Centre(board::kDeckArea);
        case FocusKind::PurlaHead: return Centre(board::kPurlaHead);
        case FocusKind::HelpFish: return Centre(board::kHelpFish);
        case FocusKind::ByeFish: return Centre(board::kByeFish);
        // Inside both the cup's click area and its ring.
        case FocusKind::Cup: return Centre(board::kCupArea);
        case FocusKind::Box:
            return {board::kBoxLeft[stop.Index] + board::kBoxWidth / 2, board::kBoxTop + board::kBoxHeight / 2};
        case FocusKind::GoFishFish: return Centre(board::kDiceGoFishFish);
        case FocusKind::DiceHelpFish: return Centre(board::kDiceHelpFish);
    }
    return {0, 0};
}

RingShape KeyboardFocus::RingOf(FocusStop stop) {
    switch (stop.Kind) {
        case FocusKind::Card: {
            // On the card's own edge: the cards lie side by side and the
            // board ends below them.
            const Point at = board::kTablePositions[TablePosition(Side::Player, stop.Index)];
            return {at.X, at.Y, pictures::PlayerCard.Width, pictures::PlayerCard.Height, 8};
        }
        case FocusKind::Deck: return Around(board::kDeckArea, 4, 10);
        case FocusKind::PurlaHead: return Around(board::kPurlaHead, 2, 30);
        case FocusKind::HelpFish: return Around(board::kHelpFish, 3, 16);
        case FocusKind::ByeFish: return Around(board::kByeFish, 3, 16);
        case FocusKind::Cup: {
            // A circle around the cup's ring, on the baize clear of its golden rim.
            int left = board::kCupRing[0].X, right = left, top = board::kCupRing[0].Y, bottom = top;
            for (const Point& p : board::kCupRing) {
                left = std::min(left, p.X);
                right = std::max(right, p.X);
                top = std::min(top, p.Y);
                bottom = std::max(bottom, p.Y);
            }
            const int side = std::max(right - left, bottom - top) + 1 + 2 * 9;
            const int cx = (left + right + 1) / 2, cy = (top + bottom + 1) / 2;
            return {cx - side / 2, cy - side / 2, side, side, side / 2};
        }
        case FocusKind::Box:
            // Over the box's own edge: the boxes stand close together.
            return {board::kBoxLeft[stop.Index], board::kBoxTop, board::kBoxWidth, board::kBoxHeight, 6};
        case FocusKind::GoFishFish: return Around(board::kDiceGoFishFish, 3, 16);
        case FocusKind::DiceHelpFish: return Around(board::kDiceHelpFish, 3, 16);
    }
    return {};
}

void KeyboardFocus::DrawRing(Surface& dst, int originX, int originY, const RingShape& ring) {
    if (dst.Empty() || ring.W <= 0 || ring.H <= 0) return;
    const double halfW = ring.W / 2.0, halfH = ring.H / 2.0;
    const double r = std::min<double>(ring.Radius, std::min(halfW, halfH));
    const int x0 = ring.X + originX, y0 = ring.Y + originY;
    for (int py = 0; py < ring.H; ++py) {
        const int y = y0 + py;
        if (y < 0 || y >= dst.Height) continue;
        // How deep inside the rounded box the pixel's centre lies.
        const double qy = std::abs(py + 0.5 - halfH) - (halfH - r);
        for (int px = 0; px < ring.W; ++px) {
            const int x = x0 + px;
            if (x < 0 || x >= dst.Width) continue;
            const double qx = std::abs(px + 0.5 - halfW) - (halfW - r);
            const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - r;
            const double depth = -outside;
            if (depth < 0 || depth >= kRingThickness) continue;
            const bool dark = depth < kRingDarkWidth || depth >= kRingDarkWidth + kRingBrightWidth;
            dst.At(x, y) = dark ? kRingDark : kRingBright;
        }
    }
    dst.MarkDirty(x0, y0, ring.W, ring.H);
}

void KeyboardFocus::Step(int by, const std::vector<FocusStop>& stops) {
    if (stops.empty()) return;
    const int n = static_cast<int>(stops.size());
    auto it = std::find(stops.begin(), stops.end(), Stop);
    const int at = it == stops.end() ? 0 : static_cast<int>(it - stops.begin());
    Stop = stops[static_cast<size_t>(((at + by) % n + n) % n)];
}

void KeyboardFocus::Remember(const Hand& childHand) {
    RememberedStop_ = Stop;
    RememberedProblem_ =
        !DiceScreen && Stop.Kind == FocusKind::Card && Stop.Index >= 1 && Stop.Index <= 7
            ? childHand[Stop.Index].Problem
            : 0;
}

void KeyboardFocus::Settle(bool diceScreen, const Hand& childHand) {
    if (diceScreen != DiceScreen) {
        // A new screen: its first target.
        DiceScreen = diceScreen;
        RememberedProblem_ = 0;
        Stop = diceScreen ? FocusStop{FocusKind::Cup, 0} : FocusStop{FocusKind::Card, 0};
    }
    if (diceScreen || Stop.Kind != FocusKind::Card) return;
    // The card the focus stood on, wherever the hand has put it now (unless
    // a key has moved the focus meanwhile).
    if (RememberedProblem_ != 0 && Stop == RememberedStop_) {
        if (const int32_t s = childHand.FirstSlotHolding(RememberedProblem_)) {
            Stop.Index = s;
            return;
        }
    }
    if (Stop.Index >= 1 && Stop.Index <= 7 && childHand[Stop.Index].Count > 0) return;
    // It has left the hand: the nearest card, or the deck.
    int32_t best = 0;
    for (int32_t s = 1; s <= 7; ++s) {
        if (childHand[s].Count <= 0) continue;
        if (best == 0 || std::abs(s - Stop.Index) < std::abs(best - Stop.Index)) best = s;
    }
    Stop = best ? FocusStop{FocusKind::Card, best} : FocusStop{FocusKind::Deck, 0};
}

void KeyboardFocus::PutOn() {
    if (!Shown || OnScreen_ || !P.Draws()) return;
    Surface& screen = P.Screen();
    if (screen.Empty()) return;
    const RingShape ring = RingOf(Stop);
    UnderX_ = ring.X + BoardOriginX;
    UnderY_ = ring.Y + BoardOriginY;
    Under_ = Surface(ring.W, ring.H);
    BitBlt(Under_, 0, 0, ring.W, ring.H, screen, UnderX_, UnderY_);
    ScreenAt_ = {screen.Width, screen.Height};
    DrawRing(screen, BoardOriginX, BoardOriginY, ring);
    OnScreen_ = true;
}

void KeyboardFocus::TakeOff() {
    if (!OnScreen_) return;
    OnScreen_ = false;
    Surface& screen = P.Screen();
    // A framebuffer of another size has been drawn anew (a paint follows).
    if (screen.Width != ScreenAt_.Width || screen.Height != ScreenAt_.Height) return;
    BitBlt(screen, UnderX_, UnderY_, Under_);
}

}  // namespace pondlet
