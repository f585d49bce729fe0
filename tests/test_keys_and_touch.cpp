// Playing with the keys and with a finger: the focus over the targets of each
// screen and its order, keys that act as the clicks they stand for, keys and
// touches piled up during a long turn dropped, the ring kept out of every
// picture the game saves from the screen, the focus after a card has left
// the hand, and the long press on a card.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dice_fixture.h"
#include "pictures/contrast.h"
#include "shell/keyboard_focus.h"
#include "support/card_table_fixture.h"

namespace pondlet {
namespace {

using Names = std::vector<std::string>;

// A card table whose test body is the caller's: the twin that plays the
// same scene with the mouse.
struct CardTwin : CardTableTest {
    void TestBody() override {}
    using CardTableTest::ClickBoard;
    using CardTableTest::ClickDeck;
    using CardTableTest::ClickSlot;
    using CardTableTest::Choose;
    using CardTableTest::g;
    using CardTableTest::SetHands;
    using CardTableTest::SetTurn;
    using CardTableTest::SetUp;
    using CardTableTest::w;
};

class KeysTest : public CardTableTest {
protected:
    void Key(pondlet::Key k, bool shift = false) {
        g.P.ClearLogs();
        ClickTime = g.P.Now;
        g.P.PushKey(k, shift);
        g.RunUntilIdle();
    }
    // Shows the ring (the first key only does that) and walks it to a stop.
    void FocusOn(FocusStop stop) {
        if (!w().Focus.Shown) Key(Key::Right);
        for (int i = 0; i < 20 && !(w().Focus.Stop == stop); ++i) Key(Key::Tab);
        ASSERT_EQ(w().Focus.Stop, stop);
    }
    // Whether the screen shows the ring of a stop: its outer dark line and
    // bright band at the middle of its top edge.
    bool RingShownAt(FocusStop stop) {
        const RingShape r = KeyboardFocus::RingOf(stop);
        const Surface& s = g.P.Screen();
        const int x = r.X + r.W / 2 + w().BoardOriginX, y = r.Y + w().BoardOriginY;
        return s.At(x, y) == kRingDark && s.At(x, y + kRingDarkWidth) == kRingBright &&
               s.At(x, y + kRingThickness - 1) == kRingDark;
    }
    int RingPixels() {
        int n = 0;
        for (uint32_t px : g.P.Screen().Pixels) n += px == kRingBright;
        return n;
    }
};

TEST_F(KeysTest, TheFocusWalksTheCardTableInOrderAndWraps) {
    // Cards in slots 3, 4 and 5: they come first, left to right.
    SetHands({{4, {2, 1}}, {3, {1, 1}}, {5, {3, 2}}}, {{4, {4, 1}}});
    SetTurn(1, 0, 0);
    const std::vector<FocusStop> order = {{FocusKind::Card, 3},   {FocusKind::Card, 4},     {FocusKind::Card, 5},
                                          {FocusKind::Deck, 0},   {FocusKind::PurlaHead, 0}, {FocusKind::HelpFish, 0},
                                          {FocusKind::ByeFish, 0}};
    EXPECT_EQ(KeyboardFocus::CardTableStops(w().Cards.PlayerHand), order);
    // Nothing shows until a key is pressed; the first key shows the first card and does nothing else.
    EXPECT_EQ(RingPixels(), 0);
    Key(Key::Right);
    EXPECT_TRUE(RingShownAt(order[0]));
    EXPECT_TRUE(SpokenNames().empty());
    // Right and Tab go forward, wrapping after the Bye fish.
    for (size_t i = 1; i <= order.size(); ++i) {
        Key(i % 2 ? Key::Right : Key::Tab);
        EXPECT_TRUE(RingShownAt(order[i % order.size()])) << i;
    }
    // Left and Shift+Tab go back, wrapping before the first card; one ring only.
    Key(Key::Left);
    EXPECT_TRUE(RingShownAt(order.back()));
    Key(Key::Tab, true);
    EXPECT_TRUE(RingShownAt(order[order.size() - 2]));
    EXPECT_FALSE(RingShownAt(order.back()));
    // A mouse move hides it; a move that moves nothing does not.
    g.Move(500, 120);
    EXPECT_EQ(RingPixels(), 0);
    Key(Key::Right);  // shows it again where it stood
    EXPECT_TRUE(RingShownAt(order[order.size() - 2]));
    g.Move(500, 120);
    EXPECT_TRUE(RingShownAt(order[order.size() - 2]));
    g.Move(501, 120);
    EXPECT_EQ(RingPixels(), 0);
}

TEST_F(KeysTest, ReturnSpaceAndTheQuestionKeysAreTheClicksThere) {
    SetHands({{4, {2, 1}}, {3, {1, 1}}}, {{4, {2, 2}}, {3, {4, 1}}});
    SetTurn(1, 0, 0);
    // "?" and A on a card: its answer, as a right click.
    FocusOn({FocusKind::Card, 4});
    Key(Key::Question);
    EXPECT_EQ(Lines(), (Names{"thats.wav", "7.wav"}));
    Key(Key::A);
    EXPECT_EQ(Lines(), (Names{"thats.wav", "7.wav"}));
    // They do nothing elsewhere.
    FocusOn({FocusKind::Deck, 0});
    Key(Key::Question);
    EXPECT_TRUE(Lines().empty());
    // Return on Purla's head is a click there (which drops what piled up
    // after it); Space on a card asks for it.
    FocusOn({FocusKind::PurlaHead, 0});
    Key(Key::Return);
    EXPECT_EQ(g.P.FlushCount, 1);
    FocusOn({FocusKind::Card, 4});
    FirstChoices();
    Key(Key::Space);
    EXPECT_EQ(Lines(), (Names{"3.wav", "plus.wav", "4.wav"}));
    EXPECT_EQ(w().Cards.PlayerHand[4].Count, 3);
    // The Help fish opens the help menu; Return on the Bye fish asks whether to quit.
    FocusOn({FocusKind::HelpFish, 0});
    const size_t dialogs = g.P.DialogsRun.size();
    Key(Key::Return);
    EXPECT_EQ(g.P.DialogsRun.size(), dialogs + 1);
    FocusOn({FocusKind::ByeFish, 0});
    g.P.DefaultYesNoAnswer = kIdNo;
    Key(Key::Return);
    ASSERT_EQ(g.P.Boxes.size(), 1u);
    EXPECT_EQ(g.P.Boxes[0].Text, "Do you want to quit?");
    EXPECT_TRUE(g.P.WindowExists());
}

TEST_F(KeysTest, AKeyIsTheClickItStandsForToTheLastSoundAndPixel) {
    // The child asks for a card Purla holds: her cards fly over. Played with
    // the keys and with the mouse, the sounds, the state and (with the ring
    // taken off) every pixel are the same.
    CardTwin mouse;
    mouse.SetUp();
    SetHands({{4, {2, 1}}, {3, {1, 1}}}, {{4, {2, 2}}, {3, {4, 1}}});
    mouse.SetHands({{4, {2, 1}}, {3, {1, 1}}}, {{4, {2, 2}}, {3, {4, 1}}});
    SetTurn(1, 0, 0);
    mouse.SetTurn(1, 0, 0);
    FocusOn({FocusKind::Card, 4});
    FirstChoices();
    mouse.Choose(0);
    g.P.ClearLogs();
    mouse.g.P.ClearLogs();
    g.P.Now = mouse.g.P.Now;
    g.P.PushKey(Key::Return);
    g.RunUntilIdle();
    mouse.g.Click(KeyboardFocus::ClickPoint({FocusKind::Card, 4}).X, 400);
    EXPECT_EQ(g.P.SoundNames(), mouse.g.P.SoundNames());
    EXPECT_EQ(DumpState(w()), DumpState(mouse.w()));
    EXPECT_EQ(g.P.FlushCount, mouse.g.P.FlushCount);
    EXPECT_TRUE(RingShownAt({FocusKind::Card, 4}));
    w().Focus.TakeOff();
    EXPECT_TRUE(g.P.Screen().Pixels == mouse.g.P.Screen().Pixels);
}

TEST_F(KeysTest, TheRingNeverGetsIntoTheSaveUnders) {
    // The ring stands on the deck, then on a card, while cards fly from the
    // deck and between the hands and Purla talks; the mouse twin plays the
    // same moves. After each, with the ring taken off, the screens are equal:
    // no flight or restore has put back a piece of the ring.
    CardTwin mouse;
    mouse.SetUp();
    SetHands({{4, {2, 1}}}, {{4, {3, 1}}, {3, {4, 1}}});
    mouse.SetHands({{4, {2, 1}}}, {{4, {3, 1}}, {3, {4, 1}}});
    SetTurn(1, 1, 1);
    mouse.SetTurn(1, 1, 1);
    w().Cards.Turn.PlayerAsked = 2;
    mouse.w().Cards.Turn.PlayerAsked = 2;
    // He draws problem 6 from the deck (a flight from the deck to his hand),
    // and Purla asks for a card: her head turns and her mouth moves.
    FocusOn({FocusKind::Deck, 0});
    Choose(5, {6});
    mouse.Choose(5, {6});
    g.P.Now = mouse.g.P.Now;
    g.P.PushKey(Key::Return);
    g.RunUntilIdle();
    mouse.ClickDeck();
    ASSERT_EQ(DumpState(w()), DumpState(mouse.w()));
    ASSERT_EQ(w().Cards.Turn.PlayerTurn, 0);
    // The focus stays where the child left it while Purla asks.
    EXPECT_EQ(w().Focus.Stop, (FocusStop{FocusKind::Deck, 0}));
    EXPECT_TRUE(RingShownAt({FocusKind::Deck, 0}));
    w().Focus.TakeOff();
    EXPECT_TRUE(g.P.Screen().Pixels == mouse.g.P.Screen().Pixels);
    w().Focus.PutOn();
    // She asked for problem 3 (5), which he does not hold: Go Fish for her,
    // a flight from the deck to her hand under the ring on the deck.
    g.P.Now = mouse.g.P.Now;
    g.P.PushKey(Key::Return);
    g.RunUntilIdle();
    mouse.ClickDeck();
    ASSERT_EQ(DumpState(w()), DumpState(mouse.w()));
    w().Focus.TakeOff();
    EXPECT_TRUE(g.P.Screen().Pixels == mouse.g.P.Screen().Pixels);
}

TEST_F(KeysTest, TheFocusFollowsACardAndFindsTheNearestWhenItLeaves) {
    // Purla asks for problem 3 (sum 7); the child's card of it is in slot 3,
    // between two others.
    SetHands({{4, {1, 1}}, {3, {3, 1}}, {5, {5, 1}}}, {{4, {3, 1}}, {3, {4, 1}}});
    SetTurn(0, 0, 0, 4);
    FocusOn({FocusKind::Card, 3});
    FirstChoices();
    Key(Key::Return);
    // The card has gone to Purla; the focus is on the card nearest its place.
    ASSERT_FALSE(w().Cards.PlayerHand.Holds(3));
    const FocusStop now = w().Focus.Stop;
    ASSERT_EQ(now.Kind, FocusKind::Card);
    EXPECT_GT(w().Cards.PlayerHand[now.Index].Count, 0);
    EXPECT_LE(std::abs(now.Index - 3), 1);
    EXPECT_TRUE(RingShownAt(now));
    EXPECT_EQ(RingPixels(), [&] {
        Surface only(g.P.Screen().Width, g.P.Screen().Height, kBlack);
        KeyboardFocus::DrawRing(only, w().BoardOriginX, w().BoardOriginY, KeyboardFocus::RingOf(now));
        int n = 0;
        for (uint32_t px : only.Pixels) n += px == kRingBright;
        return n;
    }());
}

TEST(KeyboardFocusRules, ACardThatLeftGivesWayToTheNearestOrTheDeck) {
    struct Case {
        const char* Name;
        std::vector<int> SlotsBefore;  // slots holding cards
        int Focused;                   // the stop's slot
        int Leaves;                    // the slot whose problem leaves (0: none)
        std::vector<int> SlotsAfter;
        int Want;  // the slot focused after, 0: the deck
    };
    const Case cases[] = {
        {"a card to the right fills the place", {2, 3, 4, 5}, 3, 3, {2, 3, 4}, 3},
        {"the last card leaves: the one left of it", {3, 4, 5}, 5, 5, {3, 4}, 4},
        {"another card leaves: the focus follows its own", {3, 4, 5}, 5, 3, {3, 4}, 4},
        {"the hand is empty: the deck", {4}, 4, 4, {}, 0},
        {"nothing leaves: it stays", {3, 4, 5}, 4, 0, {3, 4, 5}, 4},
    };
    FakePlatform p;
    for (const Case& c : cases) {
        int32_t ox = 0, oy = 0;
        KeyboardFocus f(p, ox, oy);
        Hand before, after;
        // Problems by slot before: slot s holds problem s. After, the cards
        // keep their order and close the gap.
        for (int s : c.SlotsBefore) before[s] = {s, 1};
        std::vector<int> problems;
        for (int s : c.SlotsBefore)
            if (s != c.Leaves) problems.push_back(s);
        for (size_t i = 0; i < c.SlotsAfter.size(); ++i) after[c.SlotsAfter[i]] = {problems[i], 1};
        f.Settle(false, before);
        f.Stop = {FocusKind::Card, c.Focused};
        f.Remember(before);
        f.Settle(false, after);
        const FocusStop want = c.Want ? FocusStop{FocusKind::Card, c.Want} : FocusStop{FocusKind::Deck, 0};
        EXPECT_EQ(f.Stop, want) << c.Name;
    }
    // A new screen starts at its first target: the cup, then the first card.
    int32_t ox = 0, oy = 0;
    KeyboardFocus f(p, ox, oy);
    Hand hand;
    hand[3] = {1, 1};
    hand[4] = {2, 1};
    f.Stop = {FocusKind::ByeFish, 0};
    f.Settle(true, hand);
    EXPECT_EQ(f.Stop, (FocusStop{FocusKind::Cup, 0}));
    f.Settle(false, hand);
    EXPECT_EQ(f.Stop, (FocusStop{FocusKind::Card, 3}));
}

TEST_F(KeysTest, KeysAndTouchesPiledUpDuringALongTurnAreDropped) {
    // The child asks for a card Purla does not hold: she reads it, says
    // "hmm" and sends him fishing, a long turn. He hammers Space and Right
    // and taps the deck meanwhile: none of it plays on.
    SetHands({{4, {2, 1}}}, {{4, {3, 1}}});
    SetTurn(1, 0, 0);
    FocusOn({FocusKind::Card, 4});
    Choose(5);
    g.P.ClearLogs();
    ClickTime = g.P.Now;
    g.P.PushKey(Key::Return);
    for (uint32_t at = 100; at < 2000; at += 150) {
        Event space{EventType::KeyDown};
        space.Pressed = at % 300 == 100 ? Key::Space : Key::Right;
        g.P.Schedule(ClickTime + at, space);
    }
    Event tap{EventType::TouchDown};
    const Point deck = KeyboardFocus::ClickPoint({FocusKind::Deck, 0});
    tap.X = deck.X;
    tap.Y = deck.Y;
    g.P.Schedule(ClickTime + 500, tap);
    g.RunUntilIdle();
    ASSERT_GT(g.P.Now - ClickTime, 2000u) << "the turn is long enough for every key to pile up";
    EXPECT_EQ(Lines(), (Names{"3.wav", "plus.wav", "4.wav", "hmm.wav", "pickcard.wav"}));
    EXPECT_EQ(w().Cards.Turn.PlayerMustFish, 1);  // nobody fished
    EXPECT_EQ(w().Focus.Stop, (FocusStop{FocusKind::Card, 4}));
    EXPECT_TRUE(RingShownAt({FocusKind::Card, 4}));
}

TEST_F(KeysTest, ALongPressOnACardSaysItsAnswerAndShowsThatItWasUnderstood) {
    SetHands({{4, {2, 1}}, {3, {1, 1}}}, {{4, {2, 2}}, {3, {4, 1}}});
    SetTurn(1, 0, 0);
    const Point card = KeyboardFocus::ClickPoint({FocusKind::Card, 4});
    // The frames shown while she answers.
    bool signShown = false;
    g.P.OnPresent = [&](const Surface&) { signShown = signShown || RingShownAt({FocusKind::Card, 4}); };
    g.P.ClearLogs();
    ClickTime = g.P.Now;
    Event down{EventType::TouchDown};
    down.X = card.X;
    down.Y = card.Y;
    g.P.Push(down);
    g.RunUntilIdle();
    // Held 599 ms: nothing yet.
    g.P.Advance(599);
    g.RunUntilIdle();
    EXPECT_TRUE(SpokenNames().empty());
    EXPECT_FALSE(signShown);
    // At 600 ms: the sign, and the answer as a right click gives it.
    g.P.Advance(1);
    g.RunUntilIdle();
    EXPECT_EQ(Lines(), (Names{"thats.wav", "7.wav"}));
    EXPECT_EQ(Spoken().front().At, 600u);
    EXPECT_TRUE(signShown);
    g.P.OnPresent = nullptr;
    // Lifting the finger afterwards does nothing more; the sign has gone.
    Event up{EventType::TouchUp};
    up.X = card.X;
    up.Y = card.Y;
    g.P.ClearLogs();
    g.P.Push(up);
    g.RunUntilIdle();
    EXPECT_TRUE(SpokenNames().empty());
    EXPECT_FALSE(w().Cards.Turn.PlayerAskPending);  // no request was made
    EXPECT_EQ(RingPixels(), 0);
    EXPECT_FALSE(g.P.ActiveTimers.count(kLongPressTimer));
}

TEST_F(KeysTest, ATapIsALeftClickWhereItTouched) {
    SetHands({{4, {2, 1}}, {3, {1, 1}}}, {{4, {2, 2}}, {3, {4, 1}}});
    SetTurn(1, 0, 0);
    FirstChoices();
    const Point card = KeyboardFocus::ClickPoint({FocusKind::Card, 4});
    g.P.ClearLogs();
    ClickTime = g.P.Now;
    Event down{EventType::TouchDown};
    down.X = card.X;
    down.Y = card.Y;
    Event up{EventType::TouchUp};
    up.X = card.X + 30;  // the finger slid a little
    up.Y = card.Y;
    g.P.Push(down);
    g.P.Schedule(g.P.Now + 250, up);
    g.RunUntilIdle();
    g.P.Advance(250);
    g.RunUntilIdle();
    // A request for the card under the touch, read from the lifting on.
    EXPECT_EQ(Lines(), (Names{"3.wav", "plus.wav", "4.wav"}));
    EXPECT_EQ(Spoken().front().At, 250u);
    EXPECT_EQ(w().Cards.PlayerHand[4].Count, 3);
    EXPECT_FALSE(g.P.ActiveTimers.count(kLongPressTimer));
    // Off the cards a touch is a click at once: Purla's head repeats her line.
    g.P.ClearLogs();
    Event head{EventType::TouchDown};
    const Point h = KeyboardFocus::ClickPoint({FocusKind::PurlaHead, 0});
    head.X = h.X;
    head.Y = h.Y;
    g.P.Push(head);
    g.RunUntilIdle();
    EXPECT_EQ(g.P.FlushCount, 1);
    EXPECT_FALSE(g.P.ActiveTimers.count(kLongPressTimer));
}

TEST(KeysOnTheDiceTable, TheFocusWalksItsTargetsAndDigitsClickTheirBox) {
    using namespace dicetest;
    GameDriver g;
    StartOnDiceScreen(g);
    TPondletWindow& w = g.W();
    std::vector<FocusStop> order{{FocusKind::Cup, 0}};
    for (int b = 1; b <= 9; ++b) order.push_back({FocusKind::Box, b});
    order.push_back({FocusKind::GoFishFish, 0});
    order.push_back({FocusKind::DiceHelpFish, 0});
    EXPECT_EQ(KeyboardFocus::DiceTableStops(), order);
    auto key = [&](Key k, bool shift = false) {
        g.P.PushKey(k, shift);
        g.RunUntilIdle();
    };
    key(Key::Tab);
    EXPECT_EQ(w.Focus.Stop, order[0]);
    for (size_t i = 1; i < order.size() + 1; ++i) {
        key(Key::Right);
        EXPECT_EQ(w.Focus.Stop, order[i % order.size()]);
    }
    key(Key::Tab, true);
    EXPECT_EQ(w.Focus.Stop, order.back());
    // Return on the cup throws, as a click there does.
    while (!(w.Focus.Stop == order[0])) key(Key::Right);
    key(Key::Return);
    ASSERT_TRUE(w.Dice.Game.DiceThrown);
    // A digit clicks its box at once: a box the throw can pay closes.
    const int throwTotal = w.Dice.Game.Die1 + w.Dice.Game.Die2;
    const int box = throwTotal <= 9 ? throwTotal : 9;
    key(DigitKey(box));
    EXPECT_TRUE(w.Dice.Game.BoxClosed[box]);
    EXPECT_EQ(w.Focus.Stop, (FocusStop{FocusKind::Box, box}));
    // Zero and the question keys do nothing here.
    const std::string state = DumpState(w);
    key(DigitKey(0));
    key(Key::Question);
    EXPECT_EQ(DumpState(w), state);
}

TEST(KeysOnTheDiceTable, TheRingNeverGetsIntoThePatches) {
    // The ring on the cup and on a box while the dice fly and a shutter
    // rises and falls; the mouse twin clicks. The screens are equal after
    // each, with the ring taken off.
    using namespace dicetest;
    GameDriver keys, mouse;
    StartOnDiceScreen(keys);
    StartOnDiceScreen(mouse);
    TPondletWindow& w = keys.W();
    auto key = [&](Key k) {
        keys.P.PushKey(k);
        keys.RunUntilIdle();
    };
    auto same = [&](const char* when) {
        ASSERT_EQ(DumpState(w), DumpState(mouse.W())) << when;
        ASSERT_TRUE(w.Focus.OnScreen()) << when;
        w.Focus.TakeOff();
        EXPECT_TRUE(keys.P.Screen().Pixels == mouse.P.Screen().Pixels) << when;
        w.Focus.PutOn();
    };
    key(Key::Right);  // shows the ring on the cup
    keys.P.Now = mouse.P.Now;
    key(Key::Return);
    mouse.Click(kCupCentre.X, kCupCentre.Y);
    same("the throw");
    const int total = w.Dice.Game.Die1 + w.Dice.Game.Die2;
    const int box = total <= 9 ? total : 9;
    keys.P.Now = mouse.P.Now;
    key(DigitKey(box));
    mouse.Click(BoxCentre(mouse.W(), box).X, BoxCentre(mouse.W(), box).Y);
    same("a box closed");
    // A repaint of the whole screen with the ring on.
    keys.P.Invalidate(false);
    keys.RunUntilIdle();
    mouse.P.Invalidate(false);
    mouse.RunUntilIdle();
    same("a repaint");
}

TEST(FocusRing, StandsOutAtLeastThreeToOneAgainstAnyColour) {
    // The bright band or a dark line: one of them against whatever lies under the ring.
    EXPECT_GE(ContrastRatio(kRingBright, kRingDark), 7.0);
    double worst = 100;
    for (int r = 0; r < 256; r += 5)
        for (int gg = 0; gg < 256; gg += 5)
            for (int b = 0; b < 256; b += 5) {
                const Color under = Rgb(r, gg, b);
                worst = std::min(worst, std::max(ContrastRatio(kRingBright, under), ContrastRatio(kRingDark, under)));
            }
    EXPECT_GE(worst, 3.0);
    // The ring is two dark rows, three bright and two dark on every side.
    Surface s(40, 30, kWhite);
    KeyboardFocus::DrawRing(s, 0, 0, {5, 5, 30, 20, 8});
    const Color across[] = {kRingDark, kRingDark, kRingBright, kRingBright, kRingBright, kRingDark, kRingDark, kWhite};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(s.At(20, 5 + i), across[i]) << "top " << i;
        EXPECT_EQ(s.At(20, 24 - i), across[i]) << "bottom " << i;
        EXPECT_EQ(s.At(5 + i, 15), across[i]) << "left " << i;
        EXPECT_EQ(s.At(34 - i, 15), across[i]) << "right " << i;
    }
    EXPECT_EQ(s.At(5, 5), kWhite);  // the corners are round
    EXPECT_EQ(s.At(4, 15), kWhite);
}

}  // namespace
}  // namespace pondlet
