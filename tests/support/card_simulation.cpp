#include "support/card_simulation.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <tuple>
#include <vector>

#include "cards/problem_text.h"
#include "cards/spoken_numbers.h"
#include "support/game_driver.h"

namespace pondlet {

// The card count ties the hands to the deck: a book stands for four cards, so one book each and 12
// cards in the hands must match 4 * 2 + 12 = 20 cards drawn.
std::string CheckCardInvariants(const TPondletWindow& w) {
    auto checkHand = [&](const char* who, const Hand& hand, int used) -> std::string {
        if (used < 0 || used > 7) return std::string(who) + ": slot count out of range";
        // The first used entries of kFillOrder name the slots that must hold cards; with used at
        // 3, cards in any slot but those three are an error. The range test comes first because a
        // larger count would read past the seven slots.
        std::set<int> occupied(kFillOrder, kFillOrder + used);
        std::set<int> problems;
        for (int s = 1; s <= 7; ++s) {
            const HandSlot& h = hand[s];
            if ((h.Problem == 0) != (h.Count == 0)) return std::string(who) + ": problem/count mismatch";
            if (h.Count < 0 || h.Count > 4) return std::string(who) + ": count out of range";
            if ((h.Count > 0) != (occupied.count(s) > 0)) return std::string(who) + ": slots break the fill order";
            // Equal cards share one slot through Count, so the same problem in a second slot of
            // one hand is an error.
            if (h.Problem != 0 && !problems.insert(h.Problem).second) return std::string(who) + ": problem twice";
        }
        return "";
    };
    if (auto e = checkHand("player", w.Cards.PlayerHand, w.Cards.PlayerHand.SlotsUsed); !e.empty()) return e;
    if (auto e = checkHand("purla", w.Cards.PurlaHand, w.Cards.PurlaHand.SlotsUsed); !e.empty()) return e;
    int cards = 4 * (w.Cards.PlayerHand.Books + w.Cards.PurlaHand.Books);
    for (int s = 1; s <= 7; ++s) cards += w.Cards.PlayerHand[s].Count + w.Cards.PurlaHand[s].Count;
    if (cards != w.Cards.CardDeck.CardsDrawn) return "cards in hands and books differ from the cards drawn";
    if (!w.Cards.CardDeck.DealtInOrder()) return "dealt flags not a prefix";
    if (w.Cards.CardDeck.TotalCopiesDealt() != w.Cards.CardDeck.CardsDrawn) return "dealt flags differ from the cards drawn";
    if (w.Cards.CardDeck.CardsDrawn < 14 || w.Cards.CardDeck.CardsDrawn > 28) return "cards drawn out of range";
    return CheckHandsRefilled(w);
}

std::string CheckHandsRefilled(const TPondletWindow& w) {
    // Once all 28 cards are drawn there is nothing to refill from, and an empty hand is allowed.
    if (w.Cards.CardDeck.CardsDrawn >= 28) return "";
    if (w.Cards.PlayerHand.SlotsUsed == 0) return "the child's hand is empty while the deck has cards";
    if (w.Cards.PurlaHand.SlotsUsed == 0) return "Purla's hand is empty while the deck has cards";
    return "";
}

namespace {
// The number a sound says, or -1 when it is not a number.
int NumberOf(const std::string& sound) {
    // The shortest name that passes is one digit plus a four-character ending. std::stoi then
    // stops at the first non-digit, so "12.wav" gives 12.
    if (sound.size() < 5 || !std::isdigit(static_cast<unsigned char>(sound[0]))) return -1;
    return std::stoi(sound);
}
}  // namespace

// A number follows a line that names it (a request, an objection, a book,
// the right click), or it opens the reading of a card: the first operand,
// the level's sign, the second operand of the problem the child asked for.
std::string CheckNumbersSaid(const TPondletWindow& w, const std::vector<std::string>& said) {
    // The hands are read as they stand after the click, while the sounds were made during it. A
    // card named aloud may have left its hand since, which is why the checks below also accept a
    // booked answer.
    auto isAnswer = [&](int v) {
        for (int k = 1; k <= 7; ++k)
            if (w.Cards.AnswerValues[w.Cards.CardDeck.Problems[k].AnswerIndex].Value == v) return true;
        return false;
    };
    auto held = [&](const Hand& hand, int v) {
        for (int s = 1; s <= 7; ++s)
            if (hand[s].Count > 0 && w.Cards.AnswerValues[w.Cards.CardDeck.Problems[hand[s].Problem].AnswerIndex].Value == v)
                return true;
        return false;
    };
    // Worked out from absence: an answer of this game that neither hand holds counts as laid down.
    auto booked = [&](int v) { return isAnswer(v) && !held(w.Cards.PlayerHand, v) && !held(w.Cards.PurlaHand, v); };
    // The sign of problem 1 stands for the whole game, so any other sign spoken is an error.
    const std::string sign(OperationLine(w.Cards.CardDeck.Problems[1].Op)->File);
    std::string line;  // the last line that was not a number or a sound effect
    for (size_t i = 0; i < said.size(); ++i) {
        const std::string& s = said[i];
        const int v = NumberOf(s);
        if (v < 0) {
            // Sound effects leave the remembered line alone, so a number that follows "gimme.wav"
            // and a whizz is still judged as Purla's request.
            if (s.rfind("whizz", 0) != 0 && s != "rotate.wav") line = s;
            if ((s == "plus.wav" || s == "minus.wav" || s == "times.wav" || s == "dividedby.wav") && s != sign)
                return "the sign " + s + " at a level that reads " + sign;
            continue;
        }
        if (line == "gimme.wav" || line == "cardwith.wav" || line == "cani.wav") {
            // Purla asks for a problem she holds (or has just made a book of).
            if (!held(w.Cards.PurlaHand, v) && !booked(v)) return "Purla asked for " + s + ", which she does not hold";
        } else if (line == "comeon.wav" || line == "thats.wav") {
            if (!held(w.Cards.PlayerHand, v) && !booked(v)) return s + " said of a card the child does not hold";
        } else if (line == "ubookof.wav" || line == "ufour.wav" || line == "bookof.wav" || line == "ifour.wav") {
            if (!booked(v)) return "a book of " + s + " that is not laid down";
        } else {
            // With no naming line before it, a number must open a reading of three sounds: number,
            // sign, number. Adding 2 to i, rather than taking 2 from the size, keeps the unsigned
            // comparison right for lists shorter than two.
            if (i + 2 >= said.size() || said[i + 1] != sign || NumberOf(said[i + 2]) < 0)
                return "a number " + s + " said out of any line";
            const int b = NumberOf(said[i + 2]);
            const Problem& asked = w.Cards.CardDeck.Problems[w.Cards.Turn.PlayerAsked];
            if (asked.OperandA != v || asked.OperandB != b)
                return "read " + s + " " + said[i + 1] + " " + said[i + 2] + " for the card " + ProblemText(asked);
            // Steps over the sign and the second operand, already checked here; otherwise the
            // second operand would be taken for the start of another reading.
            i += 2;
        }
        // A line accounts for one number only. A second number straight after it has to open a
        // reading of its own.
        line.clear();
    }
    return "";
}

namespace {
// A point in the child's slot n.
int SlotX(int n) { return 1 + (n - 1) * 91 + 45; }
}  // namespace

// The bot draws from its own generator, apart from the seed given to the platform, so its choices
// use up none of the game's random numbers.
std::mt19937 BotGenerator(unsigned seed) {
    std::seed_seq mixed{seed, 0x626f74u};
    return std::mt19937(mixed);
}

CardTable::CardTable(const SimulationOptions& options) {
    G.P.Headless = options.Headless;
    G.P.DefaultYesNoAnswer = kIdNo;  // the Bye fish is answered No
    G.Start();
    TPondletWindow& w = G.W();
    w.Child.Skill = options.Skill;
    w.Child.Level = options.Level;
    // In the sky nothing reacts; after the click the idle timer runs, as it
    // does when a game has been played on the table.
    G.Click(600, 20);
}

std::string PlayCardGame(CardTable& table, Bot bot, unsigned seed, const SimulationOptions& options,
                         GameOutcome& outcome) {
    outcome = GameOutcome{};
    ++table.GamesPlayed;
    GameDriver& g = table.G;
    std::mt19937 choose = BotGenerator(seed);
    TPondletWindow& w = g.W();
    const std::string name = "seed " + std::to_string(seed);
    g.P.Srand(seed);
    w.DiceMode = 1;
    FactStandingTable* record = options.Record;
    if (record) w.Cards.Practice = DealPractice{true, record->Lookup()};
    w.Cards.NewCardGame();
    const Deck& deck = w.Cards.CardDeck;
    auto factOf = [&](int problem) { return std::make_pair(deck.Problems[problem].OperandA, deck.Problems[problem].OperandB); };
    auto misses = [&](int problem) {
        return record && std::find(options.MissedFacts.begin(), options.MissedFacts.end(), factOf(problem)) !=
                             options.MissedFacts.end();
    };
    auto standing = [&](int problem) -> FactStanding& {
        return record->At(w.Cards.DealtLevel, deck.Problems[problem].OperandA, deck.Problems[problem].OperandB);
    };
    if (record) {
        int32_t a[7], b[7];
        for (int k = 1; k <= 7; ++k) std::tie(a[k - 1], b[k - 1]) = factOf(k);
        record->NoteDeal(w.Cards.DealtLevel, a, b);
    }
    bool missedThisRequest = false;    // the missing bot has given a wrong answer to Purla's standing request
    std::set<int> rightClicked;        // the missing bot's right clicks this game, by problem
    g.RunUntilIdle();
    g.P.ClearLogs();
    const uint32_t start = g.P.Now;
    int clicks = 0;
    while (!w.DiceMode) {
        if (++clicks > 20000) return name + " did not end\n" + DumpState(w);
        const size_t soundsBefore = g.P.Sounds.size();
        // Purla waits for an answer to this request.
        const bool herRequestStands = w.Cards.Turn.PlayerTurn == 0;
        const int32_t herRequest = w.Cards.Turn.PurlaAsked, requestsBefore = w.Cards.Memory.Requests;
        if (bot == Bot::Random) {
            switch (choose() % 10) {
                case 0: case 1: case 2: case 3: g.Click(choose() % 640, 354 + choose() % 75); break;
                case 4: case 5: g.Click(277 + choose() % 93, 282 + choose() % 43); break;
                case 6: g.Click(238 + choose() % 151, 39 + choose() % 107); break;
                case 7: g.RightClick(choose() % 640, 340 + choose() % 90); break;
                case 8: g.Click(choose() % 632, choose() % 428); break;
                default: g.Click(choose() % 2 ? 40 : 100, choose() % 2 ? 80 : 30); break;  // the fish
            }
        } else if (w.Cards.Turn.PlayerTurn == 0) {
            // Purla waits: hand over the asked problem, or fish.
            const int asked = w.Cards.PurlaHand[w.Cards.Turn.PurlaAskedSlot].Problem;
            int slot = 0, other = 0;
            for (int s = 1; s <= 7; ++s) {
                if (w.Cards.PlayerHand[s].Problem == asked) slot = s;
                else if (w.Cards.PlayerHand[s].Count > 0) other = s;
            }
            if (slot && misses(asked) && !missedThisRequest) {
                // The missing bot gets it wrong first: another card, or the deck.
                missedThisRequest = true;
                NoteFactMissed(standing(asked));
                if (other) g.Click(SlotX(other), 400);
                else g.Click(320, 300);
            } else if (slot) {
                if (record && !missedThisRequest) NoteFactRight(standing(asked));
                missedThisRequest = false;
                g.Click(SlotX(slot), 400);
            } else {
                g.Click(320, 300);
            }
        } else if (w.Cards.Turn.PlayerMustFish || w.Cards.PlayerHand.SlotsUsed == 0) {
            g.Click(320, 300);
        } else if (const int s = [&] {
                       for (int s = 1; s <= 7; ++s)
                           if (w.Cards.PlayerHand[s].Count > 0 && misses(w.Cards.PlayerHand[s].Problem) &&
                               !rightClicked.count(w.Cards.PlayerHand[s].Problem))
                               return s;
                       return 0;
                   }()) {
            // The missing bot asks for the answer of a card it does not know.
            rightClicked.insert(w.Cards.PlayerHand[s].Problem);
            NoteFactMissed(standing(w.Cards.PlayerHand[s].Problem));
            g.RightClick(SlotX(s), 400);
        } else {
            int slot;
            do slot = 1 + static_cast<int>(choose() % 7);
            while (w.Cards.PlayerHand[slot].Count == 0);
            g.Click(SlotX(slot), 400);
        }
        ++outcome.Clicks;
        if (w.Cards.Memory.Requests > requestsBefore && w.Cards.Turn.PlayerTurn == 0 && !w.DiceMode) {
            // She asked anew in answer to this click: after the child handed the
            // problem over or denied it, asking for it again before he has drawn
            // (which would clear what she knows he lacks) is a sure miss,
            // unless it is all she holds.
            ++outcome.PurlaRequests;
            if (herRequestStands && w.Cards.Turn.PurlaAsked == herRequest && w.Cards.PurlaHand.SlotsUsed >= 2 &&
                w.Cards.Memory.ChildLacks[static_cast<size_t>(herRequest)])
                ++outcome.AskedAgainAtOnce;
        }
        std::vector<std::string> said;
        for (size_t i = soundsBefore; i < g.P.Sounds.size(); ++i)
            if (g.P.Sounds[i].What != SoundLogEntry::Stop && !g.P.Sounds[i].Name.empty())
                said.push_back(g.P.Sounds[i].Name);
        if (const std::string e = CheckNumbersSaid(w, said); !e.empty()) return name + ": " + e + "\n" + DumpState(w);
        if (const std::string e = CheckCardInvariants(w); !e.empty()) return name + ": " + e + "\n" + DumpState(w);
        for (const BoxLogEntry& b : g.P.Boxes)
            if (b.Caption != "Quit") return name + ": box \"" + b.Text + "\"";
    }
    // The game is over: both hands empty, the deck empty, seven books, the right winner line.
    if (w.Cards.PlayerHand.SlotsUsed != 0 || w.Cards.PurlaHand.SlotsUsed != 0 || w.Cards.CardDeck.CardsDrawn != 28 || w.Cards.PlayerHand.Books + w.Cards.PurlaHand.Books != 7)
        return name + " ended early\n" + DumpState(w);
    const std::vector<std::string> said = g.P.SoundNames();
    const bool playerWon = std::find(said.begin(), said.end(), "youwon.wav") != said.end();
    const bool purlaWon = std::find(said.begin(), said.end(), "iwon.wav") != said.end();
    if (playerWon == purlaWon || playerWon != (w.Cards.PlayerHand.Books >= 4)) return name + ": wrong winner line";
    outcome.PurlaWon = purlaWon;
    if (options.AtGameEnd) options.AtGameEnd(seed, g.P, start);
    return "";
}

std::string PlayCardGame(Bot bot, unsigned seed, const SimulationOptions& options, GameOutcome& outcome) {
    CardTable table(options);
    return PlayCardGame(table, bot, seed, options, outcome);
}

namespace {
// Plays the seed on the worker's table, renewed every kGamesPerWindow games.
// A failure after other games on the same table is played again on a fresh
// one: a game that fails only there was not decided by its seed alone.
std::string PlayOnTable(std::unique_ptr<CardTable>& table, Bot bot, unsigned seed, const SimulationOptions& options,
                        GameOutcome& outcome) {
    if (!table || table->GamesPlayed >= kGamesPerWindow) table = std::make_unique<CardTable>(options);
    std::string failure = PlayCardGame(*table, bot, seed, options, outcome);
    if (!failure.empty() && table->GamesPlayed > 1) {
        // The replay runs without the callback, so the seed is not reported a second time. Its
        // outcome goes to a separate object, and the caller keeps the clicks of the first run. If
        // the replay fails as well, the first failure text stands.
        SimulationOptions quiet = options;
        quiet.AtGameEnd = nullptr;
        GameOutcome alone;
        if (PlayCardGame(bot, seed, quiet, alone).empty())
            failure = NotDecidedBySeedAlone(seed, failure);
        table.reset();
    }
    return failure;
}
}  // namespace

SimulationResult Simulate(Bot bot, int games, unsigned firstSeed, const SimulationOptions& options) {
    SimulationResult result;
    std::unique_ptr<CardTable> table;
    for (int game = 0; game < games; ++game) {
        const unsigned seed = firstSeed + static_cast<unsigned>(game);
        GameOutcome outcome;
        result.Failure = PlayOnTable(table, bot, seed, options, outcome);
        result.Clicks += outcome.Clicks;
        result.PurlaRequests += outcome.PurlaRequests;
        result.AskedAgainAtOnce += outcome.AskedAgainAtOnce;
        if (!result.Failure.empty()) {
            result.Failure += "\nThis game alone: " + ReplayCommand(seed);
            return result;
        }
        result.PurlaWins += outcome.PurlaWon;
        ++result.Games;
    }
    return result;
}

SimulationResult SimulateInParallel(Bot bot, SeedRange seeds, const SimulationOptions& options) {
    std::atomic<int> games{0}, purlaWins{0};
    std::atomic<long> clicks{0}, requests{0}, again{0};
    std::mutex atGameEnd;
    SimulationOptions shared = options;
    if (options.AtGameEnd)
        shared.AtGameEnd = [&](unsigned seed, const FakePlatform& p, uint32_t start) {
            std::lock_guard<std::mutex> hold(atGameEnd);
            options.AtGameEnd(seed, p, start);
        };
    std::vector<std::unique_ptr<CardTable>> tables(static_cast<size_t>(Workers(seeds)));
    const std::optional<SeedFailure> failure = PlaySeeds(seeds, [&](int worker, unsigned seed) {
        GameOutcome outcome;
        std::string e = PlayOnTable(tables[static_cast<size_t>(worker)], bot, seed, shared, outcome);
        clicks += outcome.Clicks;
        requests += outcome.PurlaRequests;
        again += outcome.AskedAgainAtOnce;
        if (e.empty()) {
            ++games;
            purlaWins += outcome.PurlaWon;
        }
        return e;
    });
    SimulationResult r;
    r.Games = games;
    r.PurlaWins = purlaWins;
    r.Clicks = clicks;
    r.PurlaRequests = requests;
    r.AskedAgainAtOnce = again;
    if (failure) r.Failure = failure->What;
    return r;
}

}  // namespace pondlet
