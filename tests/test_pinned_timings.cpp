// The pauses around Purla's lines, exact on the virtual clock. Each scene is
// a table laid out by hand and played for many seeds: whatever wording or
// card flight the random numbers pick, the pause between a line and what
// follows it stays the same, so no random result is scripted.
//
// Problems of the scenes (CardTableTest): 1: 1+2, 2: 3+4, 3: 0+5, 4: 2+2,
// 5: 6+6, 6: 1+0, 7: 3+5.
#include <optional>
#include <set>

#include "support/card_table_fixture.h"

namespace pondlet {
namespace {

constexpr unsigned kSeeds = 24;

// How long Purla's mouth moves for a line: a frame every 200 ms until the
// line's speaking time has passed, at most 37 frames.
uint32_t TalkMs(uint32_t speakingMs) { return std::min<uint32_t>((speakingMs + 199) / 200, 37) * 200; }

// The speaking time of each line of the scenes, and of a number from 0 to 12.
uint32_t SpeakingMs(const std::string& sound) {
    static const std::map<std::string, uint32_t> kLines = {
        {"ipick.wav", 1390},   {"gimme.wav", 2050},  {"cardwith.wav", 1820}, {"cani.wav", 1750},
        {"bookof.wav", 1300},  {"ifour.wav", 1250},  {"ubookof.wav", 1500},  {"ufour.wav", 1250},
        {"youwon.wav", 1550},  {"iwon.wav", 1990},   {"gofish.wav", 1000},   {"pickcard.wav", 1170},
        {"havefun.wav", 1800}, {"yourturn.wav", 930}, {"turnnow.wav", 900},
    };
    const auto it = kLines.find(sound);
    if (it != kLines.end()) return it->second;
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(sound[0]))) << sound;
    return 450;
}

class PinnedPauses : public CardTableTest {
protected:
    // The line said first among `names`, with what is said after it.
    struct Found {
        Said Line;
        std::optional<Said> Next;
    };
    std::optional<Found> First(std::initializer_list<const char*> names) const {
        const std::vector<Said> said = Spoken();
        for (size_t i = 0; i < said.size(); ++i)
            for (const char* n : names)
                if (said[i].Sound == n) {
                    Found f{said[i], std::nullopt};
                    for (size_t j = i + 1; j < said.size(); ++j)
                        if (said[j].Sound != "rotate.wav" && said[j].Sound.rfind("whizz", 0) != 0) {
                            f.Next = said[j];
                            break;
                        }
                    return f;
                }
        return std::nullopt;
    }
    // Checks that what follows the line starts `pause` ms after her mouth
    // stopped; returns whether the line was said at all.
    bool ExpectPauseAfter(std::initializer_list<const char*> names, uint32_t pause, const char* what) {
        const std::optional<Found> f = First(names);
        if (!f) return false;
        EXPECT_TRUE(f->Next.has_value()) << what << ": nothing after " << f->Line.Sound;
        if (f->Next) {
            EXPECT_EQ(f->Next->At - f->Line.At, TalkMs(SpeakingMs(f->Line.Sound)) + pause)
                << what << ": " << f->Line << " then " << *f->Next;
        }
        return true;
    }
};

TEST_F(PinnedPauses, AfterIPickHalfASecondThenHerNextRequest) {
    // She asked for problem 3; the child lacks it; the deck holds only problem
    // 3, so she draws it: "ipick", 500 ms, then she asks again (two slots).
    int said = 0;
    for (unsigned seed = 1; seed <= kSeeds; ++seed) {
        SCOPED_TRACE(seed);
        g.P.Srand(seed);
        SetHands({{4, {2, 3}}}, {{4, {3, 1}}, {3, {2, 1}}}, 3, 2, {1, 4, 5, 6, 7});
        SetTurn(0, 0, 0, 4);
        ClickDeck();
        ASSERT_TRUE(ExpectPauseAfter({"ipick.wav"}, 500, "ipick"));
        // Her request: the line, 250 ms, the number.
        ASSERT_TRUE(ExpectPauseAfter({"gimme.wav", "cardwith.wav", "cani.wav"}, 250, "request"));
        ++said;
    }
    EXPECT_EQ(said, static_cast<int>(kSeeds));
}

TEST_F(PinnedPauses, AfterHmmHalfASecondThenHerLookOverTheCards) {
    // The child asks for problem 2, which she lacks: maybe "hmm" and 500 ms,
    // then her head sweeps her one card (three frames of 200 ms), the rest
    // head, and she sends him fishing.
    int withHmm = 0, without = 0;
    for (unsigned seed = 1; seed <= kSeeds; ++seed) {
        SCOPED_TRACE(seed);
        g.P.Srand(seed);
        SetHands({{4, {2, 1}}}, {{4, {3, 1}}});
        SetTurn(1, 0, 0);
        ClickSlot(4);
        const std::optional<Found> number = First({"4.wav"});
        const std::optional<Found> fish = First({"gofish.wav", "pickcard.wav"});
        ASSERT_TRUE(number && fish);
        // The reading's last number, its 450 ms (three frames), then 500 ms.
        const uint32_t readEnd = number->Line.At + 600 + 500;
        const std::optional<Found> hmm = First({"hmm.wav"});
        if (hmm) {
            ++withHmm;
            EXPECT_EQ(hmm->Line.At, readEnd);
            EXPECT_EQ(fish->Line.At, readEnd + 500 + 600);
        } else {
            ++without;
            EXPECT_EQ(fish->Line.At, readEnd + 600);
        }
    }
    EXPECT_GT(withHmm, 0);
    EXPECT_GT(without, 0);
}

TEST_F(PinnedPauses, InsideABookAnnouncementHalfASecondBeforeTheNumber) {
    struct Scene {
        const char* Name;
        std::map<int, std::pair<int, int>> Player, Purla;
        int PlayerTurn, AskedSlot, Click;  // Click: the child's slot
        std::initializer_list<const char*> Lines;
    };
    const Scene scenes[] = {
        // He asks for problem 2 and gets her one card: his book of 7.
        {"his book", {{4, {2, 3}}, {3, {1, 1}}}, {{4, {2, 1}}, {3, {4, 1}}}, 1, 0, 4, {"ubookof.wav", "ufour.wav"}},
        // She asked for problem 2 and gets his one card: her book of 7.
        {"her book", {{4, {2, 1}}, {3, {1, 1}}}, {{4, {2, 3}}, {3, {4, 1}}}, 0, 4, 4, {"bookof.wav", "ifour.wav"}},
    };
    for (const Scene& s : scenes)
        for (unsigned seed = 1; seed <= kSeeds; ++seed) {
            SCOPED_TRACE(testing::Message() << s.Name << " seed " << seed);
            g.P.Srand(seed);
            SetHands(s.Player, s.Purla);
            SetTurn(s.PlayerTurn, 0, 0, s.AskedSlot);
            ClickSlot(s.Click);
            ASSERT_TRUE(ExpectPauseAfter(s.Lines, 500, s.Name));
            const std::optional<Found> f = First(s.Lines);
            ASSERT_TRUE(f && f->Next);
            EXPECT_EQ(f->Next->Sound, "7.wav");
        }
}

TEST_F(PinnedPauses, InsideHerRequestAQuarterSecondBeforeTheNumber) {
    // He draws a problem he did not ask for (the deck holds only problem 6):
    // the turn passes and she asks for one of her four problems.
    std::set<std::string> wordings;
    for (unsigned seed = 1; seed <= kSeeds; ++seed) {
        SCOPED_TRACE(seed);
        g.P.Srand(seed);
        SetHands({{4, {2, 1}}, {3, {3, 2}}, {5, {4, 2}}, {2, {5, 2}}},
                 {{4, {2, 3}}, {3, {3, 2}}, {5, {4, 2}}, {2, {5, 2}}}, 1, 1, {1, 7});
        SetTurn(1, 1, 1);
        w().Cards.Turn.PlayerAsked = 2;
        ClickDeck();
        const std::optional<Found> f = First({"gimme.wav", "cardwith.wav", "cani.wav"});
        ASSERT_TRUE(f);
        wordings.insert(f->Line.Sound);
        ASSERT_TRUE(ExpectPauseAfter({"gimme.wav", "cardwith.wav", "cani.wav"}, 250, "request"));
    }
    EXPECT_EQ(wordings.size(), 3u) << "every wording was heard";
}

TEST_F(PinnedPauses, BeforeHaveFunASecondOnTheMediaClock) {
    // His request brings her last three cards: the last book ends the game.
    for (int playerBooks : {3, 2})
        for (unsigned seed = 1; seed <= 4; ++seed) {
            SCOPED_TRACE(testing::Message() << playerBooks << " books, seed " << seed);
            g.P.Srand(seed);
            SetHands({{4, {2, 1}}}, {{4, {2, 3}}}, playerBooks, 6 - playerBooks, {1, 3, 4, 5, 6, 7});
            SetTurn(1, 0, 0);
            w().Cards.Turn.CardGameActive = 1;
            ClickSlot(4);
            const std::optional<Found> winner = First({"youwon.wav", "iwon.wav"});
            ASSERT_TRUE(winner && winner->Next);
            EXPECT_EQ(winner->Line.Sound, playerBooks == 3 ? "youwon.wav" : "iwon.wav");
            EXPECT_EQ(winner->Next->Sound, "havefun.wav");
            EXPECT_EQ(winner->Next->At - winner->Line.At, TalkMs(SpeakingMs(winner->Line.Sound)) + 1000);
            // The pause is the one wait on the media clock, from the end of her mouth's frames.
            bool mediaWait = false;
            for (const WaitLogEntry& wt : g.P.Waits)
                if (wt.Media && wt.Time - ClickTime == winner->Line.At + TalkMs(SpeakingMs(winner->Line.Sound))) {
                    mediaWait = true;
                    EXPECT_EQ(wt.Until - wt.Time, 1000u);
                }
            EXPECT_TRUE(mediaWait);
            w().DiceMode = 0;
        }
}

TEST(PinnedIntroduction, TalksElevenFramesForItsTwoSecondsThenRestsAQuarterSecond) {
    GameDriver g;
    g.Start(false);
    g.P.ClearLogs();
    g.RunUntilIdle();  // the first paint
    ASSERT_FALSE(g.P.Sounds.empty());
    ASSERT_EQ(g.P.Sounds[0].Name, "intro.wav");
    const uint32_t t0 = g.P.Sounds[0].Time;
    // Every wait of the first paint up to the drawing of the cards: the
    // mouth's frames until 2010 ms have passed (11 frames), then 250 ms.
    uint32_t cardsAt = UINT32_MAX;
    for (const TextLogEntry& t : g.P.Texts)
        if (t.Text == "Purla") {
            cardsAt = t.Time;
            break;
        }
    ASSERT_NE(cardsAt, UINT32_MAX);
    EXPECT_EQ(cardsAt - t0, 2450u);
    std::vector<std::pair<uint32_t, uint32_t>> waits;  // start, end after the introduction began
    for (const WaitLogEntry& wt : g.P.Waits)
        if (wt.Time >= t0 && wt.Until <= cardsAt) waits.emplace_back(wt.Time - t0, wt.Until - t0);
    std::vector<std::pair<uint32_t, uint32_t>> expected;
    for (uint32_t f = 0; f < 11; ++f) expected.emplace_back(200 * f, 200 * (f + 1));
    expected.emplace_back(2200, 2450);
    EXPECT_EQ(waits, expected);
    EXPECT_EQ(g.W().Cards.Face.SpeechDeadline - g.W().Cards.Face.SpeechStart, 2010);
}

}  // namespace
}  // namespace pondlet
