// A card table set up by hand: fixed problems, chosen hands and deck, so
// that a test can check what Purla says and when. Choose() settles Purla's
// choices and the cards drawn without counting random calls
// (support/chosen_random.h); a draw is also settled by what the deck holds
// (SetHands' booked problems leave the rest in it).
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/chosen_random.h"
#include "support/game_driver.h"

namespace pondlet {

struct Said {
    uint32_t At;  // ms after the click
    std::string Sound;
    bool operator==(const Said&) const = default;
};
inline std::ostream& operator<<(std::ostream& o, const Said& s) { return o << s.At << ":" << s.Sound; }

class CardTableTest : public ::testing::Test {
protected:
    GameDriver g;
    uint32_t ClickTime = 0;

    TPondletWindow& w() { return g.W(); }

    void SetUp() override {
        g.Start();
        // Seven problems with seven different sums: 1+2=3, 3+4=7, 0+5=5, 2+2=4, 6+6=12, 1+0=1, 3+5=8.
        const int ops[8][2] = {{0, 0}, {1, 2}, {3, 4}, {0, 5}, {2, 2}, {6, 6}, {1, 0}, {3, 5}};
        for (int k = 1; k <= 7; ++k) {
            w().Cards.CardDeck.Problems[k].OperandA = ops[k][0];
            w().Cards.CardDeck.Problems[k].OperandB = ops[k][1];
            w().Cards.CardDeck.Problems[k].AnswerIndex = ops[k][0] + ops[k][1] + 1;
        }
    }

    static std::string NumberSound(int value) { return std::to_string(value) + ".wav"; }

    // Lays the hands out slot by slot ({slot, {problem, count}}) and derives
    // the deck: every card held or booked counts as drawn.
    void SetHands(const std::map<int, std::pair<int, int>>& player,
                  const std::map<int, std::pair<int, int>>& purla, int playerBooks = 0,
                  int purlaBooks = 0, const std::vector<int>& bookedProblems = {}) {
        TPondletWindow& t = w();
        t.Cards.PlayerHand.Slots.fill({});
        t.Cards.PurlaHand.Slots.fill({});
        for (auto& [slot, pc] : player) t.Cards.PlayerHand[slot] = {pc.first, pc.second};
        for (auto& [slot, pc] : purla) t.Cards.PurlaHand[slot] = {pc.first, pc.second};
        t.Cards.PlayerHand.SlotsUsed = static_cast<int32_t>(player.size());
        t.Cards.PurlaHand.SlotsUsed = static_cast<int32_t>(purla.size());
        t.Cards.PlayerHand.Books = playerBooks;
        t.Cards.PurlaHand.Books = purlaBooks;
        t.Cards.PlayerHand.PileShown = playerBooks > 0;
        t.Cards.PurlaHand.PileShown = purlaBooks > 0;
        int dealt[8] = {};
        for (auto& [slot, pc] : player) dealt[pc.first] += pc.second;
        for (auto& [slot, pc] : purla) dealt[pc.first] += pc.second;
        for (int p : bookedProblems) dealt[p] += 4;
        for (int k = 1; k <= 7; ++k) t.Cards.CardDeck.SetCopiesDealt(k, dealt[k]);
        t.Cards.CardDeck.CardsDrawn = t.Cards.CardDeck.TotalCopiesDealt();
        t.Paint();
    }

    void SetTurn(int playerTurn, int askPending, int mustFish, int purlaAskedSlot = 0) {
        CardTurn& turn = w().Cards.Turn;
        turn.PlayerTurn = playerTurn;
        turn.PlayerAskPending = askPending;
        turn.PlayerMustFish = mustFish;
        turn.PurlaAsks(w().Cards.PurlaHand, purlaAskedSlot);
    }

    // Every choice among n cases takes case choice % n, and the draws from
    // the deck take the given problems in turn (support/chosen_random.h).
    void Choose(int choice, std::vector<int> draws = {}) {
        ChooseRandom(g.P, w().Cards.CardDeck, choice, std::move(draws));
    }
    void FirstChoices() { Choose(0); }

    void ClickBoard(int x, int y) {
        g.P.ClearLogs();
        ClickTime = g.P.Now;
        g.Click(x, y);
    }
    void RightClickBoard(int x, int y) {
        g.P.ClearLogs();
        ClickTime = g.P.Now;
        g.RightClick(x, y);
    }
    // Board points of the child's slot n, the deck and Purla's head.
    static int SlotX(int n) { return 1 + (n - 1) * 91 + 45; }
    void ClickSlot(int n) { ClickBoard(SlotX(n), 400); }
    void ClickDeck() { ClickBoard(320, 300); }
    void ClickHead() { ClickBoard(310, 90); }

    std::vector<Said> Spoken() const {
        std::vector<Said> out;
        for (const SoundLogEntry& s : g.P.Sounds)
            if (s.What != SoundLogEntry::Stop && !s.Name.empty()) out.push_back({s.Time - ClickTime, s.Name});
        return out;
    }
    std::vector<std::string> SpokenNames() const {
        std::vector<std::string> out;
        for (const Said& s : Spoken()) out.push_back(s.Sound);
        return out;
    }
    // The spoken names without the card-flight effects.
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        for (const std::string& s : SpokenNames())
            if (s != "rotate.wav" && s.rfind("whizz", 0) != 0) out.push_back(s);
        return out;
    }
};

}  // namespace pondlet
