// Whole games of cards on the virtual clock: a bot that clicks anywhere at
// random and a bot that plays correctly, over many seeded games, checking
// the deck and hand invariants after every click.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <set>
#include <thread>
#include <algorithm>

#include "cards/problem_text.h"
#include "cards/spoken_numbers.h"
#include "support/game_driver.h"

namespace pondlet {
namespace {

// Empty when the invariants hold, else what is wrong.
std::string CheckInvariants(const TPondletWindow& w) {
    auto checkHand = [&](const char* who, const std::array<HandSlot, 8>& hand, int used) -> std::string {
        if (used < 0 || used > 7) return std::string(who) + ": slot count out of range";
        std::set<int> occupied(kFillOrder, kFillOrder + used);
        std::set<int> problems;
        for (int s = 1; s <= 7; ++s) {
            const HandSlot& h = hand[s];
            if ((h.Problem == 0) != (h.Count == 0)) return std::string(who) + ": problem/count mismatch";
            if (h.Count < 0 || h.Count > 4) return std::string(who) + ": count out of range";
            if ((h.Count > 0) != (occupied.count(s) > 0)) return std::string(who) + ": slots break the fill order";
            if (h.Problem != 0 && !problems.insert(h.Problem).second) return std::string(who) + ": problem twice";
        }
        return "";
    };
    if (auto e = checkHand("player", w.PlayerHand, w.PlayerSlotsUsed); !e.empty()) return e;
    if (auto e = checkHand("purla", w.PurlaHand, w.PurlaSlotsUsed); !e.empty()) return e;
    int cards = 4 * (w.PlayerBooks + w.PurlaBooks);
    for (int s = 1; s <= 7; ++s) cards += w.PlayerHand[s].Count + w.PurlaHand[s].Count;
    if (cards != w.CardsDrawn) return "cards in hands and books differ from the cards drawn";
    int dealt = 0;
    for (int k = 1; k <= 7; ++k)
        for (int c = 0; c < 4; ++c) {
            if (w.Problems[k].CopyDealt[c] && c > 0 && !w.Problems[k].CopyDealt[c - 1]) return "dealt flags not a prefix";
            dealt += w.Problems[k].CopyDealt[c];
        }
    if (dealt != w.CardsDrawn) return "dealt flags differ from the cards drawn";
    if (w.CardsDrawn < 14 || w.CardsDrawn > 28) return "cards drawn out of range";
    return "";
}

// The number a sound says, or -1 when it is not a number.
int NumberOf(const std::string& sound) {
    if (sound.size() < 5 || !std::isdigit(static_cast<unsigned char>(sound[0]))) return -1;
    return std::stoi(sound);
}

// Empty when every number said during one click matches the state after it,
// else what is wrong. A number follows a line that names it (a request, an
// objection, a book, the right click), or it opens the reading of a card:
// first operand, the level's sign, second operand of a problem of the game.
std::string CheckNumbersSaid(const TPondletWindow& w, const std::vector<std::string>& said) {
    auto isAnswer = [&](int v) {
        for (int k = 1; k <= 7; ++k)
            if (w.AnswerValues[w.Problems[k].AnswerIndex].Value == v) return true;
        return false;
    };
    auto held = [&](const std::array<HandSlot, 8>& hand, int v) {
        for (int s = 1; s <= 7; ++s)
            if (hand[s].Count > 0 && w.AnswerValues[w.Problems[hand[s].Problem].AnswerIndex].Value == v)
                return true;
        return false;
    };
    auto booked = [&](int v) { return isAnswer(v) && !held(w.PlayerHand, v) && !held(w.PurlaHand, v); };
    const std::string sign(OperationLine(w.Problems[1].Op).Sound);
    std::string line;  // the last line that was not a number or a sound effect
    for (size_t i = 0; i < said.size(); ++i) {
        const std::string& s = said[i];
        const int v = NumberOf(s);
        if (v < 0) {
            if (s.rfind("whizz", 0) != 0 && s != "rotate.wav") line = s;
            if ((s == "plus.wav" || s == "minus.wav" || s == "times.wav" || s == "dividedby.wav") && s != sign)
                return "the sign " + s + " at a level that reads " + sign;
            continue;
        }
        if (line == "gimme.wav" || line == "cardwith.wav" || line == "cani.wav") {
            // Purla asks for a problem she holds (or has just made a book of).
            if (!held(w.PurlaHand, v) && !booked(v)) return "Purla asked for " + s + ", which she does not hold";
        } else if (line == "comeon.wav" || line == "thats.wav") {
            if (!held(w.PlayerHand, v) && !booked(v)) return s + " said of a card the child does not hold";
        } else if (line == "ubookof.wav" || line == "ufour.wav" || line == "bookof.wav" || line == "ifour.wav") {
            if (!booked(v)) return "a book of " + s + " that is not laid down";
        } else {
            // The reading of a card: this number, the sign, the other number.
            if (i + 2 >= said.size() || said[i + 1] != sign || NumberOf(said[i + 2]) < 0)
                return "a number " + s + " said out of any line";
            const int b = NumberOf(said[i + 2]);
            const Problem& asked = w.Problems[w.PlayerAsked];
            if (asked.OperandA != v || asked.OperandB != b)
                return "read " + s + " " + said[i + 1] + " " + said[i + 2] + " for the card " + ProblemText(asked);
            i += 2;
        }
        line.clear();
    }
    return "";
}

enum class Bot { Random, Correct };

struct SimulationResult {
    int Games = 0;
    long Clicks = 0;
    std::string Failure;
};

// A point in the child's slot n.
int SlotX(int n) { return 1 + (n - 1) * 91 + 45; }

// Plays the games with seeds firstSeed .. firstSeed + games - 1 on one game window.
SimulationResult Simulate(Bot bot, int games, unsigned firstSeed, MathLevel level = AdditionTo12) {
    SimulationResult result;
    GameDriver g;
    g.Start();
    for (int i = 0; i < 8; ++i) g.W().PlayerSetup.LevelChecks[i] = i == level ? 1 : 0;
    g.P.DefaultYesNoAnswer = kIdNo;  // the Bye fish is answered No
    std::mt19937 choose(firstSeed);
    for (int game = 0; game < games; ++game) {
        g.P.Srand(firstSeed + static_cast<unsigned>(game));
        TPondletWindow& w = g.W();
        w.DiceMode = 1;
        w.NewCardGame();
        g.RunUntilIdle();
        g.P.ClearLogs();
        int clicks = 0;
        while (!w.DiceMode) {
            if (++clicks > 20000) {
                result.Failure = "seed " + std::to_string(firstSeed + game) + " did not end\n" + DumpState(w);
                return result;
            }
            const size_t saidBefore = g.P.Sounds.size();
            if (bot == Bot::Random) {
                switch (choose() % 10) {
                    case 0: case 1: case 2: case 3: g.Click(choose() % 640, 354 + choose() % 75); break;
                    case 4: case 5: g.Click(277 + choose() % 93, 282 + choose() % 43); break;
                    case 6: g.Click(238 + choose() % 151, 39 + choose() % 107); break;
                    case 7: g.RightClick(choose() % 640, 340 + choose() % 90); break;
                    case 8: g.Click(choose() % 632, choose() % 428); break;
                    default: g.Click(choose() % 2 ? 40 : 100, choose() % 2 ? 80 : 30); break;  // the fish
                }
            } else if (w.PlayerTurn == 0) {
                // Purla waits: hand over the asked problem, or fish.
                const int asked = w.PurlaHand[w.PurlaAskedSlot].Problem;
                int slot = 0;
                for (int s = 1; s <= 7; ++s)
                    if (w.PlayerHand[s].Problem == asked) slot = s;
                if (slot) g.Click(SlotX(slot), 400);
                else g.Click(320, 300);
            } else if (w.PlayerMustFish || w.PlayerSlotsUsed == 0) {
                g.Click(320, 300);
            } else {
                int slot;
                do slot = 1 + static_cast<int>(choose() % 7);
                while (w.PlayerHand[slot].Count == 0);
                g.Click(SlotX(slot), 400);
            }
            ++result.Clicks;
            std::vector<std::string> said;
            for (size_t i = saidBefore; i < g.P.Sounds.size(); ++i)
                if (g.P.Sounds[i].What != SoundLogEntry::Stop && !g.P.Sounds[i].Name.empty())
                    said.push_back(g.P.Sounds[i].Name);
            if (const std::string e = CheckNumbersSaid(w, said); !e.empty()) {
                result.Failure = "seed " + std::to_string(firstSeed + game) + ": " + e + "\n" + DumpState(w);
                return result;
            }
            if (const std::string e = CheckInvariants(w); !e.empty()) {
                result.Failure = "seed " + std::to_string(firstSeed + game) + ": " + e + "\n" + DumpState(w);
                return result;
            }
            for (const BoxLogEntry& b : g.P.Boxes)
                if (b.Caption != "Quit") {
                    result.Failure = "seed " + std::to_string(firstSeed + game) + ": box \"" + b.Text + "\"";
                    return result;
                }
        }
        // The game is over: both hands empty, the deck empty, seven books, the right winner line.
        if (w.PlayerSlotsUsed != 0 || w.PurlaSlotsUsed != 0 || w.CardsDrawn != 28 ||
            w.PlayerBooks + w.PurlaBooks != 7) {
            result.Failure = "seed " + std::to_string(firstSeed + game) + " ended early\n" + DumpState(w);
            return result;
        }
        const std::vector<std::string> said = g.P.SoundNames();
        const bool playerWon = std::find(said.begin(), said.end(), "youwon.wav") != said.end();
        const bool purlaWon = std::find(said.begin(), said.end(), "iwon.wav") != said.end();
        if (playerWon == purlaWon || playerWon != (w.PlayerBooks >= 4)) {
            result.Failure = "seed " + std::to_string(firstSeed + game) + ": wrong winner line";
            return result;
        }
        ++result.Games;
    }
    return result;
}

class CardSimulation : public ::testing::TestWithParam<Bot> {};

TEST_P(CardSimulation, TenThousandGamesKeepTheInvariantsAndEnd) {
    constexpr int kGames = 10000;
    const auto start = std::chrono::steady_clock::now();
    // Independent games share out over a few threads, each with its own window and platform.
    const int workers = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    std::vector<SimulationResult> results(workers);
    std::vector<std::thread> threads;
    const unsigned base = GetParam() == Bot::Random ? 1000u : 50000u;
    for (int i = 0; i < workers; ++i) {
        const int first = kGames * i / workers, last = kGames * (i + 1) / workers;
        threads.emplace_back([&, i, first, last] {
            results[i] = Simulate(GetParam(), last - first, base + static_cast<unsigned>(first));
        });
    }
    for (std::thread& t : threads) t.join();
    SimulationResult r;
    for (const SimulationResult& part : results) {
        r.Games += part.Games;
        r.Clicks += part.Clicks;
        if (r.Failure.empty()) r.Failure = part.Failure;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_EQ(r.Failure, "");
    EXPECT_EQ(r.Games, kGames);
    std::printf("%s bot: %d games, %ld clicks, %.1f s\n", GetParam() == Bot::Random ? "random" : "correct",
                r.Games, r.Clicks, seconds);
}

INSTANTIATE_TEST_SUITE_P(Bots, CardSimulation, ::testing::Values(Bot::Random, Bot::Correct),
                         [](const auto& info) { return info.param == Bot::Random ? "Random" : "Correct"; });

// Every other level: five hundred games for each bot, with the same checks.
class LevelSimulation : public ::testing::TestWithParam<std::tuple<MathLevel, Bot>> {};

TEST_P(LevelSimulation, FiveHundredGamesKeepTheInvariantsAndSayTheLevelsNumbers) {
    const auto [level, bot] = GetParam();
    constexpr int kGames = 500;
    const unsigned base = 200000u + 10000u * static_cast<unsigned>(level) + (bot == Bot::Random ? 0u : 5000u);
    const int workers = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
    std::vector<SimulationResult> results(workers);
    std::vector<std::thread> threads;
    for (int i = 0; i < workers; ++i) {
        const int first = kGames * i / workers, last = kGames * (i + 1) / workers;
        threads.emplace_back([&, i, first, last] {
            results[i] = Simulate(bot, last - first, base + static_cast<unsigned>(first), level);
        });
    }
    for (std::thread& t : threads) t.join();
    int games = 0;
    for (const SimulationResult& part : results) {
        ASSERT_EQ(part.Failure, "");
        games += part.Games;
    }
    EXPECT_EQ(games, kGames);
}

std::string LevelSimulationName(const ::testing::TestParamInfo<std::tuple<MathLevel, Bot>>& info) {
    static const char* const names[8] = {"AdditionTo12",      "SubtractionTo12",   "AdditionTo18",
                                         "SubtractionTo18",   "MultiplicationTo5", "DivisionTo5",
                                         "MultiplicationTo9", "DivisionTo9"};
    return std::string(names[std::get<0>(info.param)]) +
           (std::get<1>(info.param) == Bot::Random ? "Random" : "Correct");
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelSimulation,
                         ::testing::Combine(::testing::Values(SubtractionTo12, AdditionTo18, SubtractionTo18,
                                                              MultiplicationTo5, DivisionTo5, MultiplicationTo9,
                                                              DivisionTo9),
                                            ::testing::Values(Bot::Random, Bot::Correct)),
                         LevelSimulationName);

}  // namespace
}  // namespace pondlet
