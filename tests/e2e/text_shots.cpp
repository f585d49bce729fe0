// Renders the moments of the docs pictures where Purla's words and the dice
// table's texts show, with the real pictures and fonts on the game's virtual
// clock: what the window presents at that moment, written as binary PPM
// files into OUT_DIR (request, request-standing, go-fish, dice-total,
// no-boxes, result).
//
// Usage: e2e_text_shots OUT_DIR   (runs on SDL's dummy video driver)
#include <cstdio>
#include <cstdlib>
#include <string>

#include "dice_fixture.h"
#include "support/chosen_random.h"
#include "support/real_text_platform.h"
#include "shot_tool.h"

namespace {

using namespace pondlet;

uint32_t SoundTime(const FakePlatform& p, const std::string& name) {
    for (const SoundLogEntry& s : p.Sounds)
        if (s.Name == name) return s.Time;
    return 0;
}

// The screen as it was shown at virtual time t: the last frame taken at or before it.
const Surface* FrameAt(const RealTextPlatform& p, uint32_t t) {
    const Surface* found = nullptr;
    for (const auto& [at, screen] : p.Frames)
        if (at <= t) found = &screen;
    return found;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out;
    if (!shots::StartShots(argc, argv, out)) return 2;
    bool ok = true;
    auto save = [&](const char* name, const Surface* s) {
        if (!s) {
            std::fprintf(stderr, "e2e_text_shots: no frame for %s\n", name);
            ok = false;
        } else if (!shots::WriteShot("e2e_text_shots", out + "/" + name + ".ppm", *s)) {
            ok = false;
        }
    };

    dicetest::DriverOn<RealTextPlatform> g;
    g.Start();
    TPondletWindow& w = g.W();

    // The child asks for a card Purla does not hold: "3 + 4?", then "Nope! Go fish!".
    w.Cards.CardDeck.Problems[1] = {3, 4, 8, {1, 1, 0, 0}};
    w.Cards.CardDeck.Problems[2] = {2, 3, 6, {1, 1, 0, 0}};
    w.Cards.PlayerHand.Slots.fill({});
    w.Cards.PurlaHand.Slots.fill({});
    w.Cards.PlayerHand[4] = {1, 1};
    w.Cards.PlayerHand[3] = {2, 1};
    w.Cards.PlayerHand.SlotsUsed = 2;
    w.Cards.PurlaHand[4] = {2, 1};
    w.Cards.PurlaHand.SlotsUsed = 1;
    w.Cards.Turn.PlayerTurn = 1;
    w.Paint();
    g.P.ClearLogs();
    g.P.Snap = true;
    ChooseRandom(g.P, w.Cards.CardDeck, 0);  // no "hmm", "Nope! Go fish!"
    w.Cards.HandCardClicked(4);
    save("go-fish", FrameAt(g.P, SoundTime(g.P, "gofish.wav") + 600));

    // Purla asks: the number said large after her words.
    g.P.Frames.clear();
    g.P.ClearLogs();
    ChooseRandom(g.P, w.Cards.CardDeck, 2);  // her third wording: "Can I please have a card with"
    w.Cards.PassTurnToPurla();
    save("request", FrameAt(g.P, SoundTime(g.P, "5.wav") + 200));
    g.P.Snap = false;
    // Then it stands, smaller, while she waits for the answer.
    w.Cards.Bubble.BubbleSettle();
    save("request-standing", &g.P.Screen());

    // The dice table: a throw being used, its total beside the dice.
    g.P.RandSource = nullptr;
    w.DiceMode = 1;
    w.Dice.StartDiceGame();
    for (int i = 1; i <= 9; ++i) w.Dice.Game.BoxClosed[i] = i == 3 || i == 8;
    w.Dice.Game.LandedThrows = 2;
    w.Dice.Game.Die1 = 4;
    w.Dice.Game.Die2 = 5;
    w.Dice.Game.DiceThrown = 1;
    w.Paint();
    save("dice-total", &g.P.Screen());

    // A throw no boxes make: the reason on the chalkboard, then the result show.
    for (int i = 1; i <= 9; ++i) w.Dice.Game.BoxClosed[i] = i != 1 && i != 9;
    // The dice have landed on 12; the cup click's test of the throw ends the game.
    w.Dice.Game.Die1 = 6;
    w.Dice.Game.Die2 = 6;
    w.Dice.Game.DiceThrown = 1;
    w.Dice.Game.LandedThrows = 0;
    w.Paint();
    g.P.ClearLogs();
    g.P.Frames.clear();
    g.P.Snap = true;
    w.Dice.ThrowDice();
    g.P.Snap = false;
    save("no-boxes", FrameAt(g.P, SoundTime(g.P, "note8.wav")));
    save("result", FrameAt(g.P, SoundTime(g.P, "whistle.wav") - 1));
    return ok ? 0 : 1;
}
