// Random numbers that bring about what a card test asks for, whatever the
// order and the number of the game's random calls.
//
// Every choice the card game makes among two, three or six cases (her
// "hmm", the fishing line, the wording of a request, the whizz of a flight,
// a book's line, the turn line, the idle call, a slot among two or three)
// reads rand() % n, so numbers that are all `choice` modulo 6 make each of
// them take case choice % n. A draw from the deck reads rand() % 7 + 1, and 7
// is prime to 2, 3 and 6, so the same numbers can also name the problem
// drawn: the deck's CardsDrawn tells which draw comes next, and every number
// until that draw is done names the next problem of `draws`. Once the
// planned draws are done (or with none planned), draws run through every
// problem, so a draw always ends on one with a copy left.
//
// With kGeneratedChoices the choices come from the platform's fixed
// generator (as with no script at all) and only the draws are planned.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "cards/deck.h"
#include "support/fake_platform.h"

namespace pondlet {

constexpr int kGeneratedChoices = -1;

// The number in 0..41 that is r6 modulo 6 and r7 modulo 7.
constexpr int ModSixAndSeven(int r6, int r7) {
    for (int v = r6; v < 42; v += 6)
        if (v % 7 == r7) return v;
    return r6;
}

// Answers the platform's rand() from now on (scripted values are dropped).
// The deck is read at every call; it must outlive the platform's use of it.
inline void ChooseRandom(FakePlatform& p, const Deck& deck, int choice, std::vector<int> draws = {}) {
    p.RandValues.clear();
    const int startDrawn = deck.CardsDrawn;
    int calls = 0;
    p.RandSource = [&deck, choice, draws = std::move(draws), startDrawn, calls](int generated) mutable {
        const int next = deck.CardsDrawn - startDrawn;
        const bool planned = next >= 0 && next < static_cast<int>(draws.size());
        int r7 = calls++ % 7;
        if (planned) {
            const int problem = draws[static_cast<size_t>(next)];
            if (problem >= 1 && problem <= 7 && !deck.AllCopiesDealt(problem)) r7 = problem - 1;
            else ADD_FAILURE() << "the planned draw of problem " << problem << " finds no copy in the deck";
        }
        if (choice == kGeneratedChoices) return planned ? (generated >> 3) / 7 * 7 + r7 : generated;
        return ModSixAndSeven(choice % 6, r7);
    };
}

}  // namespace pondlet
