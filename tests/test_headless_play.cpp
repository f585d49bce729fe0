// Drawing switched off changes nothing of the play: seeded games of cards and
// of dice, played with drawing and without, log the same sounds at the same
// virtual times, the same boxes, timers, cursors, texts and random calls,
// game by game, and without drawing no surface of the window holds a pixel.
// And a game is decided by its seed alone: it plays the same after other
// games on the same window as on a fresh one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/card_simulation.h"
#include "support/dice_simulation.h"
#include "support/play_log.h"

namespace pondlet {
namespace {

std::vector<std::string> CardLogs(Bot bot, unsigned firstSeed, int games, bool headless) {
    std::vector<std::string> logs;
    SimulationOptions options;
    options.Headless = headless;
    options.AtGameEnd = [&](unsigned, const FakePlatform& p, uint32_t start) { logs.push_back(PlayLog(p, start)); };
    const SimulationResult r = Simulate(bot, games, firstSeed, options);
    EXPECT_EQ(r.Failure, "");
    return logs;
}

std::vector<std::string> DiceLogs(DicePlayer player, unsigned firstSeed, int games, bool headless) {
    std::vector<std::string> logs;
    DiceTable table(headless);
    DiceTally tally;
    for (unsigned seed = firstSeed; seed < firstSeed + static_cast<unsigned>(games); ++seed)
        EXPECT_EQ(PlayDiceGame(table, player, seed, tally, [&](const FakePlatform& p, uint32_t start) { logs.push_back(PlayLog(p, start)); }),
                  "");
    return logs;
}

// Compared game by game, so that a failure names the first game that differs.
void ExpectSameGames(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i], b[i]) << "game " << i;
}

TEST(HeadlessPlay, CardGamesPlayAsDrawnOnes) {
    ExpectSameGames(CardLogs(Bot::Random, 7000, 40, true), CardLogs(Bot::Random, 7000, 40, false));
    ExpectSameGames(CardLogs(Bot::Correct, 9000, 60, true), CardLogs(Bot::Correct, 9000, 60, false));
}

TEST(HeadlessPlay, DiceGamesPlayAsDrawnOnes) {
    ExpectSameGames(DiceLogs(DicePlayer::Random, 1, 40, true), DiceLogs(DicePlayer::Random, 1, 40, false));
    ExpectSameGames(DiceLogs(DicePlayer::Good, 100001, 40, true), DiceLogs(DicePlayer::Good, 100001, 40, false));
}

// Without drawing, the firework's fade discards its random numbers; the
// simulations' generator jumps over them and must land where drawing them
// one by one does, with the same count of calls.
TEST(HeadlessPlay, DiscardedRandomNumbersMoveTheGeneratorAsDrawnOnes) {
    for (int count : {0, 1, 2, 3, 5, 64, 1000, 131071, 200000}) {
        for (unsigned seed : {1u, 2u, 100001u}) {
            SimPlatform drawn, discarded;
            drawn.Srand(seed);
            discarded.Srand(seed);
            for (int i = 0; i < count; ++i) drawn.Rand();
            discarded.DiscardRand(count);
            EXPECT_EQ(discarded.RandCalls, count);
            EXPECT_EQ(discarded.Rand(), drawn.Rand()) << count << " after seed " << seed;
        }
    }
}

// Every surface the window draws with, the framebuffer included.
std::vector<const Surface*> Surfaces(TPondletWindow& w) {
    std::vector<const Surface*> all{&w.ScreenDC(),   &w.Cards.Table.BoardBitmap, &w.Cards.Table.CleanBoardBitmap, &w.TileBitmap,
                                    &w.Cards.Table.DeckSaveBitmap, &w.IconPicture, &w.Dice.Table.CupPatch,
                                    &w.Dice.Table.FlightPatch, &w.Dice.Table.BouncePatch, &w.Dice.Table.LandedPatch, &w.Dice.Table.ScratchBox};
    for (const PictureId& p : pictures::kLoaded) all.push_back(&w.Bitmaps[p]);
    for (const Surface& s : w.Cards.Table.SlotSaveBitmap) all.push_back(&s);
    for (const Surface& s : w.Dice.Table.BoxPatch) all.push_back(&s);
    for (const auto& shape : w.Cards.Bubble.Shapes) all.push_back(&shape.second);
    return all;
}

TEST(HeadlessPlay, NoSurfaceHoldsAPixelWithoutDrawing) {
    SimulationOptions options;
    options.Headless = true;
    CardTable cards(options);
    GameOutcome outcome;
    for (unsigned seed = 7000; seed < 7010; ++seed) ASSERT_EQ(PlayCardGame(cards, Bot::Random, seed, options, outcome), "");
    DiceTable dice(true);
    DiceTally tally;
    for (unsigned seed = 1; seed < 11; ++seed) ASSERT_EQ(PlayDiceGame(dice, DicePlayer::Random, seed, tally), "");
    for (TPondletWindow* w : {&cards.G.W(), &dice.G.W()})
        for (const Surface* s : Surfaces(*w)) EXPECT_TRUE(s->Pixels.empty());
    // Drawn, the same surfaces are full of pictures: the check above can fail.
    options.Headless = false;
    CardTable drawn(options);
    ASSERT_EQ(PlayCardGame(drawn, Bot::Random, 7000, options, outcome), "");
    int withPixels = 0;
    for (const Surface* s : Surfaces(drawn.G.W())) withPixels += !s->Pixels.empty();
    EXPECT_GT(withPixels, 100);
}

TEST(HeadlessPlay, ACardGameIsDecidedByItsSeedAlone) {
    for (Bot bot : {Bot::Random, Bot::Correct}) {
        std::vector<std::string> alone;
        for (unsigned seed = 7000; seed < 7030; ++seed) {
            SimulationOptions options;
            options.Headless = true;
            options.AtGameEnd = [&](unsigned, const FakePlatform& p, uint32_t start) { alone.push_back(PlayLog(p, start)); };
            GameOutcome outcome;
            ASSERT_EQ(PlayCardGame(bot, seed, options, outcome), "");
        }
        ExpectSameGames(CardLogs(bot, 7000, 30, true), alone);
    }
}

TEST(HeadlessPlay, ADiceGameIsDecidedByItsSeedAlone) {
    for (DicePlayer player : {DicePlayer::Random, DicePlayer::Good}) {
        std::vector<std::string> alone;
        for (unsigned seed = 1; seed < 31; ++seed) alone.push_back(DiceLogs(player, seed, 1, true).front());
        ExpectSameGames(DiceLogs(player, 1, 30, true), alone);
    }
}

}  // namespace
}  // namespace pondlet
