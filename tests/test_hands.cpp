// The deck and the hands: where a drawn card lands, how often each problem is
// drawn, the deck's last cards, the gives between the sides and the removal
// of an emptied slot.
#include <random>

#include "cards_rig.h"

namespace pondlet {
namespace {

using Slots = std::array<HandSlot, 8>;

// A hand from a picture of slots 1..7: problem numbers, 0 for empty; count 1 each.
Slots SlotsOf(std::initializer_list<int> problems) {
    Slots h{};
    // Slot numbers start at 1, so h[0] stays empty. The list may hold at most seven problems, as h
    // has eight places: {0, 0, 3, 4} puts problem 3 in slot 3 and problem 4 in slot 4.
    int s = 1;
    for (int p : problems) {
        h[s] = p ? HandSlot{p, 1} : HandSlot{};
        ++s;
    }
    return h;
}

std::vector<int> ProblemsOf(const Hand& h) {
    std::vector<int> out;
    // Counts are left out, so a test that changes them has to check them separately.
    for (int s = 1; s <= 7; ++s) out.push_back(h[s].Problem);
    return out;
}

void Draw(TPondletWindow& w, Side side, bool animate) {
    if (side == Side::Player) w.Cards.PlayerDraw(animate);
    else w.Cards.PurlaDraw(animate);
}

TEST(Draw, NewProblemsFillSlotsFromTheMiddleAndRepeatsJoinTheirSlot) {
    for (Side side : {Side::Purla, Side::Player}) {
        SCOPED_TRACE(side == Side::Player ? "player" : "Purla");
        CardRig rig;
        rig.ClearTable();
        TPondletWindow& w = rig.w();
        const Hand& h = w.Cards.HandOf(side);
        // Problems 1..7 in turn, then problem 3 and problem 7 again.
        rig.Choose(0, {1, 2, 3, 4, 5, 6, 7, 3, 7});
        // Slots fill from the middle outwards, left before right. Problem 3 therefore lands in
        // slot 5 and problem 7 in slot 7, which is where the two repeats must raise the count to 2
        // without using a new slot.
        const int expectSlot[7] = {4, 3, 5, 2, 6, 1, 7};
        for (int k = 1; k <= 7; ++k) {
            Draw(w, side, false);
            EXPECT_EQ(h[expectSlot[k - 1]].Problem, k);
            EXPECT_EQ(h.SlotsUsed, k);
            // After a draw LastCard is not the slot number: the first draw puts problem 1 in slot
            // 4, yet LastCard is 1.
            EXPECT_EQ(h.LastCard, k);
        }
        Draw(w, side, false);
        Draw(w, side, false);
        EXPECT_EQ(h[5].Count, 2);
        EXPECT_EQ(h[7].Count, 2);
        EXPECT_EQ(h.SlotsUsed, 7);
        EXPECT_EQ(w.Cards.CardDeck.CardsDrawn, 9);
        EXPECT_EQ(w.Cards.CardDeck.CopiesDealt(3), 2);
        EXPECT_TRUE(w.Cards.CardDeck.DealtInOrder());
    }
}

TEST(Draw, AnimatedCardFliesFromTheDeckToItsLandingSlot) {
    struct Case {
        int Side, Problem;
        int ExpectX;  // where the flying card is first drawn (one step from the deck)
    };
    // Player slot 4 (position 11): 0 across; Purla slot 3 after a new problem joins her slot-4 card.
    CardRig rig;
    rig.ClearTable();
    TPondletWindow& w = rig.w();
    w.Cards.PlayerHand[4] = {2, 1};
    w.Cards.PlayerHand.SlotsUsed = 1;
    w.Cards.PurlaHand[4] = {5, 1};
    w.Cards.PurlaHand.SlotsUsed = 1;
    // The deck's record has to agree with the hands set up above: one copy each of problems 2 and
    // 5, two cards drawn in all.
    rig.Dealt(2, 1);
    rig.Dealt(5, 1);
    w.Cards.CardDeck.CardsDrawn = 2;
    std::vector<std::pair<int, int>> drawnAt;  // first flight frame's top left, found by its colour
    // Runs at each wait and notes at most one point, the first pixel of a card colour with another
    // colour to its left and above. The hands are set but not painted, so the flying card is the
    // only one the scan can meet.
    rig.P.AtWait = [&] {
        for (const PictureId& p : {pictures::PurlaCard, pictures::PlayerCard}) {
            const Color c = PictureColor(p);
            for (int y = 150; y < 428; ++y)
                for (int x = 0; x < 632; ++x)
                    if (rig.At(x, y) == c && (x == 0 || rig.At(x - 1, y) != c) &&
                        (y == 0 || rig.At(x, y - 1) != c)) {
                        drawnAt.emplace_back(x, y);
                        return;
                    }
        }
    };
    // The player draws problem 2 (joins slot 4); Purla draws problem 6 (new: slot 3).
    rig.Choose(0, {2, 6});
    // Painted after the hands are set up, so their cards do not show and the last check can ask
    // for a wholly bare table.
    rig.LayBareBoard();
    w.Cards.PlayerDraw(1);
    ASSERT_EQ(drawnAt.size(), 12u);  // the spin shows no card face or back, only the flight
    // The flight starts at (277, 261), which is 42 above 303. Slot 4 lies at (271, 354): 6 / 12 is
    // 0 across and 51 / 12 is 4 down, so the first frame is at 265, the fourth at 277 and the
    // twelfth at 309.
    EXPECT_EQ(drawnAt[0], (std::pair<int, int>{277, 265}));
    EXPECT_EQ(drawnAt[3], (std::pair<int, int>{277, 277}));
    EXPECT_EQ(drawnAt[11], (std::pair<int, int>{277, 309}));
    drawnAt.clear();
    w.Cards.PurlaDraw(1);
    ASSERT_EQ(drawnAt.size(), 12u);
    // To Purla's slot 3 (197, 196): |277 - 197| / 12 = 6 left, |303 - 196| / 12 = 8 up.
    EXPECT_EQ(drawnAt[0], (std::pair<int, int>{271, 253}));
    // Twelve whole steps of 6 and 8 from (277, 261) give (205, 165). Integer division drops the
    // remainder, so the last frame stops 8 pixels short of the slot's 197.
    EXPECT_EQ(drawnAt[11], (std::pair<int, int>{205, 165}));
    EXPECT_EQ(w.Cards.PurlaHand[3].Problem, 6);
    EXPECT_TRUE(rig.Bare(0, 150, 632, 278)) << "the flight restores what it drew on";
}

TEST(Draw, TheLastCardsRedrawTheDeckAndAnEmptyDeckIsReported) {
    CardRig rig;
    TPondletWindow& w = rig.w();
    rig.ClearTable();
    // 24 copies of problems 2 to 7 and one of problem 1 make 25 cards dealt. Only problem 1 is
    // left, so the three draws need no Choose() and all join slot 4.
    for (int k = 2; k <= 7; ++k) rig.Dealt(k, 4);
    rig.Dealt(1, 1);
    w.Cards.CardDeck.CardsDrawn = 25;
    w.Cards.PlayerHand[4] = {1, 1};
    w.Cards.PlayerHand.SlotsUsed = 1;
    const Color mark = Rgb(1, 2, 3);
    // A colour of the test's own on the deck's place shows whether a draw paints there: it must
    // survive card 26, when two cards are still left.
    BitBlt(rig.Screen(), 277, 282, 92, 42, Surface(92, 42, mark), 0, 0);
    struct Step {
        int Drawn;
        Color DeckShows;  // 0: the bare table
    };
    // Card 27 leaves one card and brings the last-card picture; card 28 leaves none and clears the
    // place.
    for (const Step& s : {Step{26, mark}, {27, PictureColor(pictures::DeckLastCard)}, {28, 0}}) {
        w.Cards.PlayerDraw(0);
        EXPECT_EQ(w.Cards.CardDeck.CardsDrawn, s.Drawn);
        if (s.DeckShows) EXPECT_TRUE(rig.Solid(277, 282, 92, 42, s.DeckShows)) << s.Drawn;
        else EXPECT_TRUE(rig.Bare(277, 282, 92, 42)) << s.Drawn;
    }
    // A draw only adds the card. Four of a problem stay in the slot until the caller lays down the
    // book.
    EXPECT_EQ(w.Cards.PlayerHand[4].Count, 4);
    EXPECT_TRUE(rig.P.Boxes.empty());
    const std::string before = DumpState(w);
    // A refused draw must not use up a random number, or all later choices of the game would
    // shift. It also changes no state and plays no sound, even with animation asked for.
    const int randBefore = rig.P.RandCalls;
    for (Side side : {Side::Player, Side::Purla}) {
        Draw(w, side, true);
        ASSERT_FALSE(rig.P.Boxes.empty());
        EXPECT_EQ(rig.P.Boxes.back().Text, "trying to draw from empty deck");
        EXPECT_EQ(rig.P.Boxes.back().Caption, "");
    }
    EXPECT_EQ(rig.P.Boxes.size(), 2u);
    EXPECT_EQ(DumpState(w), before);
    EXPECT_EQ(rig.P.RandCalls, randBefore);
    EXPECT_TRUE(rig.Played().empty());
}

TEST(Draw, DeckFlagsOutOfStepReportAnEmptyDeckInsteadOfSearchingForEver) {
    CardRig rig;
    rig.ClearTable();
    for (int k = 1; k <= 7; ++k) rig.Dealt(k, 4);
    rig.w().Cards.CardDeck.CardsDrawn = 20;  // wrong: every copy is already dealt
    rig.w().Cards.PurlaDraw(0);
    // The count of 20 alone would allow a draw, so the report has to come from the copies dealt,
    // all 28 of them. The count itself is left as it was.
    ASSERT_EQ(rig.P.Boxes.size(), 1u);
    EXPECT_EQ(rig.P.Boxes[0].Text, "trying to draw from empty deck");
    EXPECT_EQ(rig.w().Cards.CardDeck.CardsDrawn, 20);
}

TEST(RemoveSlot, ClosesTheGapAndLeavesTheFillOrderPrefix) {
    struct Case {
        bool Player;
        Slots Before;
        int Used, Remove;
        std::vector<int> After;
    };
    // Four used slots are 4, 3, 5, 2; after a removal 4, 3, 5 remain. When the player loses slot 4
    // from 2, 3, 4, 5, the rest close up in slots 3 to 5 as 2, 3, 5. When Purla loses slot 5, only
    // problem 2 moves, from slot 2 into slot 5.
    const Case cases[] = {
        // The player's cards keep their order.
        {true, SlotsOf({0, 2, 3, 4, 5, 0, 0}), 4, 4, {0, 0, 2, 3, 5, 0, 0}},
        {true, SlotsOf({0, 2, 3, 4, 5, 0, 0}), 4, 2, {0, 0, 3, 4, 5, 0, 0}},
        {true, SlotsOf({0, 2, 3, 4, 5, 0, 0}), 4, 5, {0, 0, 2, 3, 4, 0, 0}},
        {true, SlotsOf({0, 0, 3, 4, 5, 0, 0}), 3, 3, {0, 0, 4, 5, 0, 0, 0}},
        {true, SlotsOf({0, 0, 3, 4, 0, 0, 0}), 2, 4, {0, 0, 0, 3, 0, 0, 0}},
        {true, SlotsOf({0, 0, 0, 4, 0, 0, 0}), 1, 4, {0, 0, 0, 0, 0, 0, 0}},
        {true, SlotsOf({1, 2, 3, 4, 5, 6, 7}), 7, 1, {2, 3, 4, 5, 6, 7, 0}},
        {true, SlotsOf({1, 2, 3, 4, 5, 6, 0}), 6, 6, {0, 1, 2, 3, 4, 5, 0}},
        // Purla's slot occupied last fills the gap.
        {false, SlotsOf({0, 0, 3, 4, 5, 0, 0}), 3, 3, {0, 0, 5, 4, 0, 0, 0}},
        {false, SlotsOf({0, 2, 3, 4, 5, 0, 0}), 4, 5, {0, 0, 3, 4, 2, 0, 0}},
        {false, SlotsOf({1, 2, 3, 4, 5, 6, 7}), 7, 4, {1, 2, 3, 7, 5, 6, 0}},
        {false, SlotsOf({0, 0, 3, 4, 0, 0, 0}), 2, 3, {0, 0, 0, 4, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.Player ? "player" : "Purla") << " used " << c.Used
                                        << " remove " << c.Remove);
        CardRig rig;
        TPondletWindow& w = rig.w();
        rig.ClearTable();
        Hand& h = c.Player ? w.Cards.PlayerHand : w.Cards.PurlaHand;
        // A reference, so the checks below read the count after the removal.
        int32_t& used = c.Player ? w.Cards.PlayerHand.SlotsUsed : w.Cards.PurlaHand.SlotsUsed;
        h.Slots = c.Before;
        used = c.Used;
        // The full hand is painted first; otherwise the emptied place would be bare without any
        // redrawing.
        if (c.Player) w.Cards.Table.DrawPlayerHand();
        else w.Cards.Table.DrawPurlaHand(true);
        if (c.Player) w.Cards.RemoveSlot(Side::Player, c.Remove);
        else w.Cards.RemoveSlot(Side::Purla, c.Remove);
        EXPECT_EQ(ProblemsOf(h), c.After);
        EXPECT_EQ(used, c.Used - 1);
        for (int i = 0; i < 7; ++i) EXPECT_EQ(h[kFillOrder[i]].Problem != 0, i < used) << i;
        EXPECT_TRUE(rig.P.Boxes.empty());
        // The hand is drawn again: the emptied slot shows the bare table.
        const int v = kFillOrder[c.Used - 1];
        // Purla's slots are table positions 1 to 7 and the player's 8 to 14. Each further card of
        // a slot lies 7 pixels higher, so the area checked starts 21 above the position to cover a
        // pile of four.
        const Point at = w.Cards.Table.TablePositions[c.Player ? v + 7 : v];
        EXPECT_TRUE(rig.Bare(at.X, at.Y - 21, c.Player ? 90 : 79, c.Player ? 95 : 84));
    }
}

TEST(RemoveSlot, NothingToRemoveIsReportedAndLosesNoCards) {
    for (bool player : {true, false}) {
        SCOPED_TRACE(player ? "player" : "Purla");
        CardRig rig;
        TPondletWindow& w = rig.w();
        rig.ClearTable();
        auto remove = [&](int slot) { player ? w.Cards.RemoveSlot(Side::Player, slot) : w.Cards.RemoveSlot(Side::Purla, slot); };
        remove(4);  // empty hand
        ASSERT_EQ(rig.P.Boxes.size(), 1u);
        EXPECT_EQ(rig.P.Boxes[0].Text, "Trying to get rid of card that doesn't exist");
        EXPECT_EQ(rig.P.Boxes[0].Caption, "ERROR");
        // The refused removal must not take the count below zero.
        EXPECT_EQ(player ? w.Cards.PlayerHand.SlotsUsed : w.Cards.PurlaHand.SlotsUsed, 0);
        // A slot that holds nothing, in a hand that holds cards, is reported too.
        Hand& h = player ? w.Cards.PlayerHand : w.Cards.PurlaHand;
        h.Slots = SlotsOf({0, 0, 3, 4, 5, 0, 0});
        (player ? w.Cards.PlayerHand.SlotsUsed : w.Cards.PurlaHand.SlotsUsed) = 3;
        // Slot 6 is fifth in the fill order, beyond the three slots in use.
        remove(6);
        EXPECT_EQ(rig.P.Boxes.size(), 2u);
        EXPECT_EQ(ProblemsOf(h), (std::vector<int>{0, 0, 3, 4, 5, 0, 0}));
        EXPECT_EQ(player ? w.Cards.PlayerHand.SlotsUsed : w.Cards.PurlaHand.SlotsUsed, 3);
    }
}

// The cards in the hands and on the piles add up to the cards drawn.
int CardsOut(const TPondletWindow& w) {
    // A book's four cards have left their slot, so they are counted through Books.
    int n = 4 * (w.Cards.PlayerHand.Books + w.Cards.PurlaHand.Books);
    for (int s = 1; s <= 7; ++s) n += w.Cards.PlayerHand[s].Count + w.Cards.PurlaHand[s].Count;
    return n;
}

TEST(Give, PurlaHandsOverAllHerCardsWithOneFlight) {
    CardRig rig;
    TPondletWindow& w = rig.w();
    rig.ClearTable();
    w.Cards.PlayerHand.Slots = SlotsOf({0, 0, 2, 6, 0, 0, 0});
    w.Cards.PlayerHand[3].Count = 1;
    w.Cards.PlayerHand.SlotsUsed = 2;
    w.Cards.PurlaHand.Slots = SlotsOf({0, 0, 1, 4, 6, 0, 0});
    // SlotsOf gives one card a slot. With three here and one in the player's slot 4, all four
    // copies of problem 6 are out, as the deck is told below.
    w.Cards.PurlaHand[5].Count = 3;
    w.Cards.PurlaHand.SlotsUsed = 3;
    rig.Dealt(2, 1);
    rig.Dealt(6, 4);
    rig.Dealt(1, 1);
    rig.Dealt(4, 1);
    w.Cards.CardDeck.CardsDrawn = 7;
    w.Cards.Table.DrawPurlaHand(true);
    w.Cards.Table.DrawPlayerHand();
    // The side named is the one that receives: the player gets three cards of problem 6 from
    // Purla.
    w.Cards.Give(Side::Player, 6, 3);
    EXPECT_EQ(w.Cards.PlayerHand[4].Count, 4);
    // After a give LastCard is the receiving slot, here 4, and not the problem, 6.
    EXPECT_EQ(w.Cards.PlayerHand.LastCard, 4);
    EXPECT_EQ(w.Cards.PurlaHand.SlotsUsed, 2);
    // Slot 5 was the last filled of her three, so nothing has to move into the gap.
    EXPECT_EQ(ProblemsOf(w.Cards.PurlaHand), (std::vector<int>{0, 0, 1, 4, 0, 0, 0}));
    EXPECT_EQ(CardsOut(w), w.Cards.CardDeck.CardsDrawn);
    int spins = 0;
    for (const auto& [t, name] : rig.Played()) spins += name == "rotate.wav";
    EXPECT_EQ(spins, 1);
    // The erase, the 100 ms pause and one 750 ms flight.
    EXPECT_EQ(rig.P.Now, 850u);
    ASSERT_GE(rig.Played().size(), 1u);
    EXPECT_EQ(rig.Played()[0].first, 100u);
    // Purla's emptied slot 5 shows the table again; the player's slot 4 shows four cards.
    EXPECT_TRUE(rig.Bare(359, 175, 79, 84));
    // The third card begins 14 above the position, so this strip, 21 to 15 above it, shows card
    // colour only if the fourth card is drawn.
    EXPECT_TRUE(rig.Solid(271, 354 - 21, 90, 6, PictureColor(pictures::PlayerCard)));
}

TEST(Give, ThePlayerHandsOverAndHisEmptiedSlotIsRemoved) {
    CardRig rig;
    TPondletWindow& w = rig.w();
    rig.ClearTable();
    w.Cards.PlayerHand.Slots = SlotsOf({0, 0, 2, 6, 5, 0, 0});
    w.Cards.PlayerHand[5].Count = 2;
    w.Cards.PlayerHand.SlotsUsed = 3;
    w.Cards.PurlaHand.Slots = SlotsOf({0, 0, 0, 5, 0, 0, 0});
    w.Cards.PurlaHand.SlotsUsed = 1;
    rig.Dealt(2, 1);
    rig.Dealt(6, 1);
    rig.Dealt(5, 3);
    w.Cards.CardDeck.CardsDrawn = 5;
    w.Cards.Table.DrawPlayerHand();
    w.Cards.Give(Side::Purla, 5, 2);
    EXPECT_EQ(w.Cards.PurlaHand[4].Count, 3);
    EXPECT_EQ(w.Cards.PurlaHand.LastCard, 4);
    EXPECT_EQ(ProblemsOf(w.Cards.PlayerHand), (std::vector<int>{0, 0, 2, 6, 0, 0, 0}));
    EXPECT_EQ(w.Cards.PlayerHand.SlotsUsed, 2);
    EXPECT_TRUE(rig.P.Boxes.empty());
    EXPECT_TRUE(rig.Bare(361, 354 - 21, 90, 95)) << "his emptied slot shows the table";
    EXPECT_TRUE(rig.Solid(278, 196, 79, 63, PictureColor(pictures::PurlaCard)));
    // Three cards reach 14 pixels above the position, two steps of 7.
    EXPECT_TRUE(rig.Solid(278, 196 - 14, 79, 6, PictureColor(pictures::PurlaCard)));
    const auto played = rig.Played();
    ASSERT_EQ(played.size(), 2u);
    // The flight's whizz, one of six at random (the choice is the flight's own test).
    EXPECT_EQ(played[1].first, 550u);
    EXPECT_EQ(played[1].second.rfind("whizz", 0), 0u) << played[1].second;
    EXPECT_EQ(CardsOut(w), w.Cards.CardDeck.CardsDrawn);
}

// The fill-order prefix, the slot contents and the card totals after every step.
void CheckHands(const TPondletWindow& w) {
    // A failed ASSERT leaves only this function, so callers must ask HasFatalFailure() before they
    // go on.
    for (const auto* h : {&w.Cards.PlayerHand, &w.Cards.PurlaHand}) {
        const int used = h->SlotsUsed;
        bool seen[8] = {};
        for (int i = 0; i < 7; ++i) {
            const HandSlot& slot = (*h)[kFillOrder[i]];
            ASSERT_EQ(slot.Problem != 0, i < used) << "fill position " << i;
            // Problem and count are zero together; a slot with only one of them set would be half
            // removed.
            ASSERT_EQ(slot.Count != 0, slot.Problem != 0);
            ASSERT_LE(slot.Count, 4);
            if (slot.Problem) {
                ASSERT_FALSE(seen[slot.Problem]) << "problem in two slots";
                seen[slot.Problem] = true;
            }
        }
    }
    ASSERT_TRUE(w.Cards.CardDeck.DealtInOrder());
    ASSERT_EQ(w.Cards.CardDeck.TotalCopiesDealt(), w.Cards.CardDeck.CardsDrawn);
    ASSERT_EQ(CardsOut(w), w.Cards.CardDeck.CardsDrawn);
}

TEST(Hands, RandomDrawsGivesAndBooksKeepTheInvariants) {
    CardRig rig;
    TPondletWindow& w = rig.w();
    // The test's choices come from their own generator, apart from the game's random calls. Both
    // have fixed seeds, so a failing game can be repeated.
    std::mt19937 pick(7);
    int books = 0, gives = 0;
    for (unsigned game = 1; game <= 25; ++game) {
        rig.P.Srand(game);
        w.Cards.DealNewGame();
        // The loop below lays down the books itself, so the mark left for the turns is cleared.
        w.Cards.Turn.DealBooksPending = 0;
        for (int step = 0; step < 80 && !HasFatalFailure(); ++step) {
            // Lay down any book first, as the turns do.
            bool booked = false;
            for (Side side : {Side::Player, Side::Purla})
                for (int s = 1; s <= 7; ++s) {
                    Hand& hand = w.Cards.HandOf(side);
                    if (hand[s].Count != 4) continue;
                    // The order matters: the table needs the slot while it holds the four cards,
                    // and after RemoveSlot it may hold another problem or nothing.
                    w.Cards.Table.CollectBook(side, s);
                    w.Cards.RemoveSlot(side, s);
                    ++hand.Books;
                    booked = true;
                    ++books;
                }
            if (booked) {
                CheckHands(w);
                // The next step scans from slot 1 again, so a book that moved into a slot already
                // passed is still found before any draw or give.
                continue;
            }
            const int op = static_cast<int>(pick() % 3);
            // Drawing stops at 28 because an empty deck would raise a box, and the test ends by
            // asking that none appeared.
            if (op == 0 && w.Cards.CardDeck.CardsDrawn < 28) {
                if (pick() % 2) w.Cards.PlayerDraw(static_cast<int>(pick() % 2));
                else w.Cards.PurlaDraw(static_cast<int>(pick() % 2));
            } else if (op >= 1) {
                // A give of a problem both sides hold, in either direction.
                std::vector<int> both;
                // Empty slots are skipped, as their zeros would match each other. A problem has
                // one slot in a hand, so each shared problem is listed once.
                for (int s = 1; s <= 7; ++s)
                    for (int t = 1; t <= 7; ++t)
                        if (w.Cards.PlayerHand[s].Problem && w.Cards.PlayerHand[s].Problem == w.Cards.PurlaHand[t].Problem)
                            both.push_back(s);
                if (both.empty()) {
                    // With nothing to give, a draw moves the game on towards a shared problem.
                    if (w.Cards.CardDeck.CardsDrawn < 28) w.Cards.PurlaDraw(0);
                } else {
                    const int s = both[pick() % both.size()];
                    const int p = w.Cards.PlayerHand[s].Problem;
                    ++gives;
                    if (op == 1) {
                        // The giver's whole count is passed. When the player receives, it has to
                        // be looked up in Purla's hand, since her slot for the problem can differ
                        // from his.
                        int count = 0;
                        for (int t = 1; t <= 7; ++t)
                            if (w.Cards.PurlaHand[t].Problem == p) count = w.Cards.PurlaHand[t].Count;
                        w.Cards.Give(Side::Player, p, count);
                    } else {
                        w.Cards.Give(Side::Purla, p, w.Cards.PlayerHand[s].Count);
                    }
                }
            }
            CheckHands(w);
        }
        if (HasFatalFailure()) {
            ADD_FAILURE() << "game " << game << "\n" << DumpState(w);
            return;
        }
    }
    EXPECT_TRUE(rig.P.Boxes.empty());
    // These totals over the 25 games make sure the invariants were tested on real books and gives,
    // and not on draws alone.
    EXPECT_GT(books, 25);
    EXPECT_GT(gives, 100);
}

}  // namespace
}  // namespace pondlet
