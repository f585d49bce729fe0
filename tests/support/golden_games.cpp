#include "support/golden_games.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdio>
#include <cstring>
#include <random>
#include <thread>

#include "dialogs/dialog_records.h"
#include "dialog_engine/dialog_template.h"
#include "support/game_driver.h"

namespace pondlet {

namespace {

constexpr int kMaxClicks = 20000;
constexpr int kSetupDialogId = 101;

// 64-bit FNV-1a, fed line by line.
struct Fnv {
    uint64_t H = 1469598103934665603ull;
    void Byte(uint8_t b) { H = (H ^ b) * 1099511628211ull; }
    void Text(const std::string& s) {
        for (char c : s) Byte(static_cast<uint8_t>(c));
        Byte('\n');
    }
};

// The two halves of a game's journal. The screens' half is what only shows:
// the screen after every click, the texts drawn, presents, cursors, fonts,
// paint requests and the timers of the next-step sign and the box flash. Everything else is the rules' half: the clicks and
// the other events, the sounds with their times, the waits, the timers, the
// random calls, the boxes and dialogs, and the state of the game after every
// click. A changed picture changes the screens' half alone; a changed rule,
// sound or pause changes the rules' half.
bool IsScreenLine(const std::string& line) {
    // Every line is "<virtual time> <what>".
    const size_t at = line.find(' ');
    if (at == std::string::npos) return false;
    const std::string_view what = std::string_view(line).substr(at + 1);
    // The next-step sign's and the box flash's timers only ever draw: they
    // belong with the screens.
    for (int timer : {kSignTimer, kBoxFlashTimer}) {
        const std::string id = " " + std::to_string(timer);
        for (std::string_view kind : {"set timer", "kill timer"})
            if (what.substr(0, kind.size() + id.size()) == std::string(kind) + id &&
                (what.size() == kind.size() + id.size() || what[kind.size() + id.size()] == ' '))
                return true;
        if (what.substr(0, 12) == "event timer " && what.find(" id" + id + " ") != std::string_view::npos)
            return true;
    }
    for (std::string_view kind : {"screen ", "text ", "present", "cursor ", "cursor arrow", "create cursor ",
                                  "destroy cursor ", "create font ", "destroy font ", "invalidate", "event paint"})
        if (what.substr(0, kind.size()) == kind) return true;
    return false;
}

std::string Hex(uint64_t v) {
    char s[20];
    std::snprintf(s, sizeof s, "%016llx", static_cast<unsigned long long>(v));
    return s;
}

// What the screen shows, as a 64-bit hash of every pixel's colour: two
// pixels a word, in four independent lanes so that the multiplies overlap.
uint64_t ScreenHash(const Surface& screen) {
    constexpr uint64_t kPrime = 1099511628211ull;
    uint64_t lane[4] = {1469598103934665603ull, 2, 3, 4};
    const std::vector<Color>& px = screen.Pixels;
    const size_t n = px.size();
    size_t i = 0;
    for (; i + 8 <= n; i += 8)
        for (int l = 0; l < 4; ++l) {
            const uint64_t word = (px[i + 2 * l] & 0xFFFFFFu) | static_cast<uint64_t>(px[i + 2 * l + 1] & 0xFFFFFFu) << 32;
            lane[l] = (lane[l] ^ word) * kPrime;
        }
    for (; i < n; ++i) lane[0] = (lane[0] ^ (px[i] & 0xFFFFFFu)) * kPrime;
    uint64_t h = static_cast<uint64_t>(screen.Width) << 32 | static_cast<uint32_t>(screen.Height);
    for (uint64_t l : lane) h = (h ^ l) * kPrime ^ (h >> 29);
    return h;
}

// --- What the seed decides --------------------------------------------------
Size ClientOf(unsigned seed) { return seed % 4 == 3 ? Size{700, 500} : Size{632, 428}; }

struct Settings {
    SkillLevel Skill = SkillLevel::Easy;
    MathLevel Level = MathLevel::AdditionTo12;
    const char* Name = "Me";
};
// Seven games in ten keep the default settings; the others pick a skill and a level.
Settings SettingsOf(GoldenKind kind, unsigned seed) {
    Settings s;
    if (kind == GoldenKind::Dice || seed % 10 < 7) return s;
    s.Skill = seed % 10 == 7 ? SkillLevel::Medium : seed % 10 == 8 ? SkillLevel::Hard : SkillLevel::Easy;
    s.Level = static_cast<MathLevel>((seed / 10) % 8);
    s.Name = "mia";
    return s;
}
const char* const kSkillNames[3] = {"easy", "medium", "hard"};

// The first 500 seeds of each kind are played by the random clicker, the others by the good player.
bool RandomBot(unsigned seed) { return seed <= 500; }

// --- The card bots ----------------------------------------------------------
int SlotX(int n) { return 1 + (n - 1) * 91 + 45; }

// Random clicks anywhere on the table, mostly on the cards, the deck and her head.
Point RandomCardClick(std::mt19937& rng, bool& right) {
    right = false;
    switch (rng() % 10) {
        case 0: case 1: case 2: case 3: return {static_cast<int>(rng() % 640), static_cast<int>(354 + rng() % 75)};
        case 4: case 5: return {static_cast<int>(277 + rng() % 93), static_cast<int>(282 + rng() % 43)};
        case 6: return {static_cast<int>(238 + rng() % 151), static_cast<int>(39 + rng() % 107)};
        case 7: right = true; return {static_cast<int>(rng() % 640), static_cast<int>(340 + rng() % 90)};
        case 8: return {static_cast<int>(rng() % 632), static_cast<int>(rng() % 428)};
        default: {
            const int x = rng() % 2 ? 40 : 100;  // the Help fish or the Bye fish
            return {x, rng() % 2 ? 80 : 30};
        }
    }
}

// A child who answers Purla correctly and asks for one of his cards at random.
Point CorrectCardClick(std::mt19937& rng, const TPondletWindow& w) {
    if (w.Cards.Turn.PlayerTurn == 0) {
        const int asked = w.Cards.PurlaHand[w.Cards.Turn.PurlaAskedSlot].Problem;
        for (int s = 1; s <= 7; ++s)
            if (w.Cards.PlayerHand[s].Problem == asked && asked != 0) return {SlotX(s), 400};
        return {320, 300};
    }
    if (w.Cards.Turn.PlayerMustFish || w.Cards.PlayerHand.SlotsUsed == 0) return {320, 300};
    int slot;
    do slot = 1 + static_cast<int>(rng() % 7);
    while (w.Cards.PlayerHand[slot].Count == 0);
    return {SlotX(slot), 400};
}

// --- The dice bots ----------------------------------------------------------
int OpenMask(const TPondletWindow& w) {
    int m = 0;
    for (int i = 1; i <= 9; ++i)
        if (!w.Dice.Game.BoxClosed[i]) m |= 1 << (i - 1);
    return m;
}
int SumOf(int mask) {
    int s = 0;
    for (int i = 1; i <= 9; ++i)
        if (mask & (1 << (i - 1))) s += i;
    return s;
}

// Mostly the boxes and the cup, sometimes the ring, the Help fish or anywhere,
// the Go Fish fish rarely.
Point RandomDicePoint(std::mt19937& rng, const TPondletWindow& w) {
    auto in = [&](int lo, int hi) { return lo + static_cast<int>(rng() % static_cast<unsigned>(hi - lo + 1)); };
    const int pick = in(0, 999);
    if (pick < 450) {
        const int b = in(1, 9);
        return {in(w.Dice.Game.BoxLeft[b], w.Dice.Game.BoxLeft[b] + 56), in(33, 158)};
    }
    if (pick < 700) return {in(300, 408), in(242, 348)};
    if (pick < 750) return {in(297, 410), in(242, 355)};
    if (pick < 780) return {in(154, 212), in(347, 392)};
    if (pick < 781) return {in(65, 124), in(347, 391)};
    while (true) {
        const Point p{in(0, 631), in(0, 427)};
        if (!(p.X >= 65 && p.X <= 124 && p.Y >= 347 && p.Y <= 391)) return p;
    }
}

// Always closes a box of a set that makes the rest of the throw, the set with
// the biggest box first; throws when no throw is in play.
Point GoodDicePoint(const TPondletWindow& w) {
    if (!w.Dice.Game.DiceThrown) return {354, 295};
    int pending = 0;
    for (int i = 1; i <= 9; ++i)
        if (w.Dice.Game.BoxPending[i]) pending += i;
    const int open = OpenMask(w), target = w.Dice.Game.Die1 + w.Dice.Game.Die2 - pending;
    int best = 0;
    for (int m = 1; m < 512; ++m)
        if ((m & ~open) == 0 && std::popcount(static_cast<unsigned>(m)) <= 4 && SumOf(m) == target &&
            std::bit_width(static_cast<unsigned>(m)) > std::bit_width(static_cast<unsigned>(best)))
            best = m;
    if (best == 0) return {354, 295};  // nothing makes it: the cup
    const int box = std::bit_width(static_cast<unsigned>(best));
    return {w.Dice.Game.BoxLeft[box] + 28, 95};
}

// The game's state in one line: both hands, the deck, the books, the turn
// flags and the boxes.
std::string StateLine(const TPondletWindow& w) {
    std::string s = DumpState(w);
    std::replace(s.begin(), s.end(), '\n', ';');
    return s;
}

}  // namespace

GoldenResult PlayGoldenGame(GoldenKind kind, unsigned seed, bool keepTrace) {
    GoldenResult result;
    Fnv rulesHash, screensHash;
    long rulesLines = 0, screensLines = 0;
    GameDriver g;
    g.P.Journal = [&](const std::string& line) {
        if (IsScreenLine(line)) {
            screensHash.Text(line);
            ++screensLines;
        } else {
            rulesHash.Text(line);
            ++rulesLines;
        }
        if (keepTrace) result.Trace.push_back(line);
    };
    g.P.CalendarSeconds = seed;
    g.P.Client = ClientOf(seed);
    g.P.DefaultYesNoAnswer = kIdNo;  // the Bye fish is answered No
    const Settings settings = SettingsOf(kind, seed);
    g.P.DialogHandler = [&](const DialogTemplate& dialog, uint8_t* transfer, size_t size) {
        if (dialog.ResourceId == kSetupDialogId && size == sizeof(PlayerSetupRecord)) {
            PlayerSetupRecord r;
            std::memcpy(&r, transfer, size);
            std::memset(r.PlayerName, 0, sizeof r.PlayerName);
            std::memcpy(r.PlayerName, settings.Name, std::strlen(settings.Name));
            CheckSkill(r, settings.Skill);
            CheckLevel(r, settings.Level);
            std::memcpy(transfer, &r, size);
        }
        return kDialogOk;
    };
    g.Start();
    TPondletWindow& w = g.W();
    const bool random = RandomBot(seed);
    std::mt19937 rng(seed);
    int clicks = 0;
    std::string failure;
    auto click = [&](Point at, bool right) {
        g.P.JournalLine(std::string(right ? "right click " : "click ") + std::to_string(at.X) + "," +
                        std::to_string(at.Y));
        if (right) g.RightClick(at.X, at.Y);
        else g.Click(at.X, at.Y);
        g.P.JournalLine("state " + StateLine(w));
        g.P.JournalLine("screen " + Hex(ScreenHash(g.P.Screen())));
        ++clicks;
    };
    if (g.P.PreparedSounds.empty()) failure = " NO SOUNDS (run from the directory with the game's sounds)";
    if (kind == GoldenKind::Cards) {
        g.P.JournalLine("screen " + Hex(ScreenHash(g.P.Screen())));
        while (!w.DiceMode && clicks < kMaxClicks) {
            bool right = false;
            const Point at = random ? RandomCardClick(rng, right) : CorrectCardClick(rng, w);
            click(at, right);
        }
    } else {
        // The board turns into the dice game as at the end of a game of cards.
        w.Cards.Turn.CardGameActive = 0;
        g.P.KillTimer(kBlinkTimer);
        w.DiceMode = 1;
        w.Cards.Bubble.BubbleForget();
        w.Dice.StartDiceGame();
        g.RunUntilIdle();
        g.P.JournalLine("screen " + Hex(ScreenHash(g.P.Screen())));
        while (w.DiceMode && clicks < kMaxClicks) click(random ? RandomDicePoint(rng, w) : GoodDicePoint(w), false);
    }
    if (clicks >= kMaxClicks) failure += " DID NOT END";
    g.P.FlushJournal();
    const Size client = ClientOf(seed);
    result.Line = std::to_string(seed) + " " + (kind == GoldenKind::Cards ? (random ? "random" : "correct")
                                                                          : (random ? "random" : "good")) +
                  " " + std::to_string(client.Width) + "x" + std::to_string(client.Height);
    if (kind == GoldenKind::Cards)
        result.Line += std::string(" ") + kSkillNames[static_cast<int>(settings.Skill)] + " level" +
                       std::to_string(static_cast<int>(settings.Level));
    result.Line += " clicks " + std::to_string(clicks) + " rand " + std::to_string(g.P.RandCalls) + " end " +
                   std::to_string(g.P.Now) + " journal " + std::to_string(rulesLines) + " " + Hex(rulesHash.H) +
                   " screens " + std::to_string(screensLines) + " " + Hex(screensHash.H) + failure;
    return result;
}

std::vector<std::string> PlayGoldenGames(GoldenKind kind, int games, int threads) {
    std::vector<std::string> lines(static_cast<size_t>(games));
    std::atomic<int> next{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < std::max(threads, 1); ++t)
        workers.emplace_back([&] {
            for (int i = next++; i < games; i = next++)
                lines[static_cast<size_t>(i)] = PlayGoldenGame(kind, static_cast<unsigned>(i + 1)).Line;
        });
    for (std::thread& t : workers) t.join();
    return lines;
}

}  // namespace pondlet
