// The card table as drawn: stacked slots, the deck and its label, the book
// piles, the problem texts and names, and the flights of cards.
#include <cstdio>
#include <cstring>

#include "cards_rig.h"

namespace pondlet {
namespace {

// Covers both sides at stack sizes one to four. The table position fixes the top of the card
// itself. Edges sit above it in rows of 7: 6 of card colour and 1 of bare table. A count of 3
// gives edges at Y - 7 and Y - 14, while the strip at Y - 21 must be bare.
TEST(HandDrawing, AStackShowsOneEdgePerExtraCardAboveTheCard) {
    struct Side {
        bool Player;
        int Position, Width;
        PictureId Picture;
    };
    // Positions 1 to 7 are Purla's slots and 8 to 14 the player's, so slot 4 of a hand is position
    // 4 for her and 11 for him.
    for (const Side& side : {Side{true, 11, 90, pictures::PlayerCard}, Side{false, 4, 79, pictures::PurlaCard}}) {
        for (int count = 1; count <= 4; ++count) {
            SCOPED_TRACE(testing::Message() << (side.Player ? "player" : "Purla") << " count " << count);
            CardRig rig;
            TPondletWindow& w = rig.w();
            rig.ClearTable();
            // Something else on the screen where the band is, to see it restored.
            const Point at = w.Cards.Table.TablePositions[side.Position];
            // The band is 21 rows because three edges of 7 rows fit in it. With foreign pixels
            // painted there first, an unused strip can pass as bare only if the drawing puts the
            // table back.
            BitBlt(rig.Screen(), at.X, at.Y - 21, side.Width, 21, Surface(side.Width, 21, Rgb(9, 9, 9)), 0, 0);
            (side.Player ? w.Cards.PlayerHand : w.Cards.PurlaHand)[4] = {1, count};
            if (side.Player) w.Cards.Table.DrawPlayerHand();
            else w.Cards.Table.DrawPurlaHand(true);
            const Color c = PictureColor(side.Picture);
            if (!side.Player) {
                // Purla's card carries no text, so its full 63 rows can be one colour.
                EXPECT_TRUE(rig.Solid(at.X, at.Y, side.Width, 63, c));
            }
            // Only the top 20 rows are checked here, because the player's card has its problem
            // text written from row 25 down.
            EXPECT_TRUE(rig.Solid(at.X, at.Y, side.Width, 20, c));
            for (int edge = 1; edge <= 3; ++edge) {
                const int top = at.Y - 7 * edge;
                if (edge < count) {
                    EXPECT_TRUE(rig.Solid(at.X, top, side.Width, 6, c)) << "edge " << edge;
                    EXPECT_TRUE(rig.Bare(at.X, top + 6, side.Width, 1)) << "gap below edge " << edge;
                } else {
                    EXPECT_TRUE(rig.Bare(at.X, top, side.Width, 7)) << "no edge " << edge;
                }
            }
        }
    }
}

// The flag of DrawPurlaHand decides whether the background is put back. The junk fill shows the
// difference: with false it must survive in empty slots and in the band above a single card, and
// with true it must be gone.
TEST(HandDrawing, EmptySlotsAreRestoredUnlessPurlasBackgroundIsKept) {
    CardRig rig;
    TPondletWindow& w = rig.w();
    rig.ClearTable();
    const Color junk = Rgb(7, 7, 7);
    rig.Screen().Fill(junk);
    w.Cards.PurlaHand[4] = {2, 1};
    w.Cards.Table.DrawPurlaHand(false);
    EXPECT_TRUE(rig.Solid(w.Cards.Table.TablePositions[3].X, 175, 79, 84, junk));
    EXPECT_TRUE(rig.Solid(278, 175, 79, 21, junk)) << "the band stays as it was";
    // The slot area starts at 175. The band takes 21 rows, so the card begins at 196 and ends with
    // the area's 84th row.
    EXPECT_TRUE(rig.Solid(278, 196, 79, 63, PictureColor(pictures::PurlaCard)));
    w.Cards.Table.DrawPurlaHand(true);
    for (int s = 1; s <= 7; ++s)
        EXPECT_TRUE(rig.Bare(w.Cards.Table.TablePositions[s].X, 175, 79, s == 4 ? 21 : 84)) << s;
    w.Cards.Table.DrawPlayerHand();
    // The player's slot area is 95 rows from 333: the 21-row band and a card of 74. His drawing
    // takes no flag and restores the empty slots in any case.
    for (int s = 8; s <= 14; ++s) EXPECT_TRUE(rig.Bare(w.Cards.Table.TablePositions[s].X, 333, 90, 95)) << s;
}

// Checks the wording, position and order of the texts. The stack of two in slot 4 still gets one
// text, so two slots give exactly two entries.
TEST(HandDrawing, ProblemTextIsCentredByItsMeasuredWidth) {
    CardRig rig;
    TPondletWindow& w = rig.w();
    rig.ClearTable();
    // A slot's first number is an index into Problems, so slot 4 shows 6 + 0 and slot 3 shows 3 +
    // 4.
    w.Cards.CardDeck.Problems[1].OperandA = 6;
    w.Cards.CardDeck.Problems[1].OperandB = 0;
    w.Cards.CardDeck.Problems[2].OperandA = 3;
    w.Cards.CardDeck.Problems[2].OperandB = 4;
    w.Cards.PlayerHand[4] = {1, 2};
    w.Cards.PlayerHand[3] = {2, 1};
    struct Case {
        FontHandle Font;
        int CharWidth;
        const char* First;  // a face wider than the card's label loses its spaces
        const char* Second;
    };
    for (const Case& c : {Case{w.TextFont, 11, "3 + 4", "6 + 0"}, Case{w.ScriptFont, 17, "3+4", "6+0"}}) {
        // The log grows with each drawing, so it is emptied to make entries 0 and 1 belong to this
        // font.
        rig.P.Texts.clear();
        w.TextFont = c.Font;
        w.Cards.Table.DrawPlayerHand();
        ASSERT_EQ(rig.P.Texts.size(), 2u);
        // At 11 per character "3 + 4" is 55 wide, leaving (90 - 55) / 2 = 17 on the left. At 17
        // per character "3+4" is 51 wide and the offset is 19.
        const int width = static_cast<int>(std::strlen(c.First)) * c.CharWidth, offset = (90 - width) / 2;
        EXPECT_EQ(rig.P.Texts[0].Text, c.First);
        // Slot 3 starts at 181 and is logged before slot 4 at 271, so the hand is drawn from left
        // to right.
        EXPECT_EQ(rig.P.Texts[0].X, 181 + offset);
        EXPECT_EQ(rig.P.Texts[0].Y, 354 + 25);
        EXPECT_EQ(rig.P.Texts[1].Text, c.Second);
        EXPECT_EQ(rig.P.Texts[1].X, 271 + offset);
        EXPECT_EQ(rig.P.Texts[1].Ink, Rgb(34, 53, 72));
    }
}

// Two names of different length show that the player's text keeps its left edge and that Purla's
// does not depend on it. The board origin is set to a nonzero point so that a missing offset would
// be noticed.
TEST(Names, ThePlayersStartsAt117AndPurlasIsCentred) {
    for (const char* name : {"Me", "Kathleen"}) {
        CardRig rig;
        TPondletWindow& w = rig.w();
        w.Child.Name = name;
        rig.P.Texts.clear();
        w.BoardOriginX = 34;
        w.BoardOriginY = 36;
        w.Cards.Table.DrawNames();
        ASSERT_EQ(rig.P.Texts.size(), 2u);
        EXPECT_EQ(rig.P.Texts[0].Text, name);
        EXPECT_EQ(rig.P.Texts[0].X, 117 + 34);
        EXPECT_EQ(rig.P.Texts[0].Y, 295 + 36);
        EXPECT_EQ(rig.P.Texts[1].Text, "Purla");
        // "Purla" is 55 wide in a field of 88, so it starts 16 in: 450 + 16 + 34 = 500.
        EXPECT_EQ(rig.P.Texts[1].X, 450 + (88 - 55) / 2 + 34);
        EXPECT_EQ(rig.P.Texts[1].Ink, Rgb(34, 53, 72));
    }
}

TEST(DeckDrawing, ShowsTheStackTheLastCardOrTheTableAndItsLabel) {
    struct Case {
        int Drawn;
        const PictureId* DeckPicture;  // nullptr: the bare table
        int LabelX, LabelY;  // 0: no label
    };
    // The change comes at the last two cards: 26 drawn still shows the stack, 27 the last card,
    // and 28 the bare table without a label.
    const Case cases[] = {{0, &pictures::DeckStack, 282, 285},
                          {26, &pictures::DeckStack, 282, 285},
                          {27, &pictures::DeckLastCard, 277, 292},
                          {28, nullptr, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Drawn);
        CardRig rig;
        TPondletWindow& w = rig.w();
        w.Cards.CardDeck.CardsDrawn = c.Drawn;
        w.Cards.Table.DrawDeck();
        if (c.DeckPicture) {
            EXPECT_TRUE(rig.Solid(277, 282, 92, 42, PictureColor(*c.DeckPicture)));
        } else {
            EXPECT_TRUE(rig.Bare(277, 282, 92, 42));
        }
        // A copy of the screen, taken so that the label's effect can be compared with what was
        // there just before.
        const Surface before = rig.Screen();
        w.Cards.Table.DrawGoFishLabel();
        if (c.LabelX) {
            EXPECT_TRUE(rig.Solid(c.LabelX, c.LabelY, 87, 32, PictureColor(pictures::GoFishLabel)));
            // These two pixels lie just left of the label's first column and just right of its
            // last one, so a label drawn too wide or shifted sideways would change one of them.
            EXPECT_EQ(rig.At(c.LabelX - 1, c.LabelY), before.At(c.LabelX - 1, c.LabelY));
            EXPECT_EQ(rig.At(c.LabelX + 87, c.LabelY + 31), before.At(c.LabelX + 87, c.LabelY + 31));
        } else {
            // With no card left the label call must not change a single pixel.
            EXPECT_EQ(rig.Screen().Pixels, before.Pixels);
        }
        // This works because the label lies inside the deck's rectangle: 282 + 87 = 369 is also
        // the deck's right edge, and for the last card 292 + 32 = 324 is its bottom edge.
        w.Cards.Table.DrawDeck();  // covers the label again
        if (c.DeckPicture) {
            EXPECT_TRUE(rig.Solid(277, 282, 92, 42, PictureColor(*c.DeckPicture)));
        }
    }
}

// Indexed by the number of books less one, so it must not be read for a side with no books.
constexpr PictureId kBookCounts[7] = {pictures::Books1, pictures::Books2, pictures::Books3, pictures::Books4,
                                      pictures::Books5, pictures::Books6, pictures::Books7};

TEST(BookPiles, ShowThePileAndTheCountLabelOfEachSide) {
    struct Case {
        int PlayerBooks, PurlaBooks;
    };
    // The pairs put the lowest and highest label on both sides, and include a side without books
    // next to one that has some.
    for (const Case& c : {Case{0, 0}, {1, 7}, {7, 1}, {3, 0}}) {
        SCOPED_TRACE(testing::Message() << c.PlayerBooks << " " << c.PurlaBooks);
        CardRig rig;
        TPondletWindow& w = rig.w();
        w.Cards.PlayerHand.Books = c.PlayerBooks;
        w.Cards.PurlaHand.Books = c.PurlaBooks;
        // PileShown is a field of its own beside Books, so the test sets both to agree.
        w.Cards.PlayerHand.PileShown = c.PlayerBooks > 0;
        w.Cards.PurlaHand.PileShown = c.PurlaBooks > 0;
        rig.Screen().Fill(Rgb(5, 5, 5));
        w.Cards.Table.DrawBookPiles();
        struct Pile {
            int Books, X, LabelX, PatchX, BadgeX;
        };
        for (const Pile& p : {Pile{c.PlayerBooks, 10, 15, 31, 22}, Pile{c.PurlaBooks, 540, 545, 556, 622}}) {
            // This patch above the pile is restored to bare table whether or not the side has
            // books.
            EXPECT_TRUE(rig.Bare(p.PatchX, 257, 28, 29));
            if (p.Books == 0) {
                // Without books the pile area must be left alone, so the fill colour is still
                // there and not the bare table.
                EXPECT_TRUE(rig.Solid(p.X, 290, 92, 42, Rgb(5, 5, 5)));
                continue;
            }
            // The label on the pile: Books1 reads one, Books7 seven; its word
            // (the middle) stays clear of the digit's disc at its outer end.
            EXPECT_TRUE(rig.Solid(p.LabelX + 19, 291, 48, 32, PictureColor(kBookCounts[p.Books - 1])));
            EXPECT_NE(rig.At(p.BadgeX, 307), PictureColor(kBookCounts[p.Books - 1]));
            int digits = 0;
            // The log holds the digits of both piles, so an entry counts only if its centre is
            // within one pixel of this badge. The tolerance absorbs the halving of odd sizes. Row
            // 307 is the middle of the label, 291 + 16.
            for (const TextLogEntry& t : rig.P.Texts) {
                const Size size = rig.P.MeasureText(t.Font, t.Text);
                if (t.Text == std::to_string(p.Books) && std::abs(t.X + size.Width / 2 - p.BadgeX) <= 1 &&
                    std::abs(t.Y + size.Height / 2 - 307) <= 1)
                    ++digits;
            }
            EXPECT_EQ(digits, 1);
            // The label covers rows 291 to 322 of a pile that runs from 290 to 331, so one row of
            // the stack shows above it and nine below.
            EXPECT_TRUE(rig.Solid(p.X, 290, 92, 1, PictureColor(pictures::DeckStack)));
            EXPECT_TRUE(rig.Solid(p.X, 323, 92, 9, PictureColor(pictures::DeckStack)));
        }
    }
}

// DealBooksPending works once: the first ShowHand for the player clears it, lays down the books of
// both hands and starts the timer.
TEST(DealBooks, FirstPlayerHandDrawingAfterADealChecksBothHandsThenStartsTheBlink) {
    CardRig rig;
    TPondletWindow& w = rig.w();
    rig.ClearTable();
    // Four cards of one problem make a book and three do not, so each hand here holds exactly one
    // book.
    w.Cards.PlayerHand[4] = {1, 4};
    w.Cards.PlayerHand[3] = {2, 3};
    w.Cards.PlayerHand.SlotsUsed = 2;
    w.Cards.PurlaHand[4] = {3, 4};
    w.Cards.PurlaHand[3] = {4, 3};
    w.Cards.PurlaHand.SlotsUsed = 2;
    // Tells the rig the same counts as the hands: four of problems 1 and 3, three of 2 and 4.
    // Together they are the 14 cards drawn.
    for (int k = 1; k <= 4; ++k) rig.Dealt(k, k % 2 ? 4 : 3);
    w.Cards.CardDeck.CardsDrawn = 14;
    w.Cards.Turn.DealBooksPending = 1;
    w.Cards.ShowHand(Side::Player);
    EXPECT_EQ(w.Cards.Turn.DealBooksPending, 0);
    EXPECT_EQ(w.Cards.PlayerHand.Books, 1);
    EXPECT_EQ(w.Cards.PurlaHand.Books, 1);
    ASSERT_EQ(rig.P.Timers.size(), 1u);
    EXPECT_EQ(rig.P.Timers[0].Id, kBlinkTimer);
    EXPECT_EQ(rig.P.Timers[0].Period, 10000u);
    EXPECT_EQ(rig.P.Timers[0].Time, rig.P.Now) << "the timer starts after the books are laid down";
    // The player's book is announced before Purla's.
    std::vector<std::string> books;
    // Other sounds play while the books fly, so only names with "book" or "four" are kept. Either
    // of two announcements may be chosen for a side.
    for (const auto& [t, name] : rig.Played())
        if (name.find("book") != std::string::npos || name.find("four") != std::string::npos)
            books.push_back(name);
    ASSERT_EQ(books.size(), 2u);
    EXPECT_TRUE(books[0] == "ubookof.wav" || books[0] == "ufour.wav") << books[0];
    EXPECT_TRUE(books[1] == "bookof.wav" || books[1] == "ifour.wav") << books[1];
    // Later drawings neither check again nor restart the timer.
    const uint32_t t = rig.P.Now;
    w.Cards.ShowHand(Side::Player);
    EXPECT_EQ(rig.P.Timers.size(), 1u);
    // An unchanged clock shows that the second drawing waited for nothing, neither a flight nor a
    // sound.
    EXPECT_EQ(rig.P.Now, t);
}

// The first picture (in reading order) on the board: its number and the
// top-left corner of its rectangle; number 0 when only the board shows.
struct Seen {
    // The corner defaults to -1, -1 because 0, 0 is a real place on the board.
    int Picture = 0;
    Point Corner{-1, -1};
};
// A picture's pixel has 0x80C0 in its low half and its number plus 0x20 in the high half, so
// 0x002580C0 is picture 5. Rows are read from the top, so with several pictures in view the
// highest one wins. The corner is in board coordinates, without the origin.
Seen FirstPicture(CardRig& rig) {
    const Surface& screen = rig.Screen();
    const int ox = rig.w().BoardOriginX, oy = rig.w().BoardOriginY;
    for (int y = 0; y < kBoardHeight; ++y) {
        const uint32_t* row = screen.Row(y + oy) + ox;
        for (int x = 0; x < kBoardWidth; ++x)
            if ((row[x] & 0xFFFF) == 0x80C0) return {static_cast<int>(row[x] >> 16) - 0x20, {x, y}};
    }
    return {};
}
// Gives -1, -1 also when p is on the board but another picture comes before it in reading order.
Point FindCorner(CardRig& rig, const PictureId& p) {
    const Seen s = FirstPicture(rig);
    return s.Picture == p.Number ? s.Corner : Point{-1, -1};
}

constexpr PictureId kSpinFrames[6] = {pictures::SpinFrame1, pictures::SpinFrame2, pictures::SpinFrame3,
                                      pictures::SpinFrame4, pictures::SpinFrame5, pictures::SpinFrame6};
// The spin frame (1 to 6) picture number n is, 0 when none.
int SpinFrameOf(int n) {
    for (int i = 0; i < 6; ++i)
        if (kSpinFrames[i].Number == n) return i + 1;
    return 0;
}

// Runs the whole move under a hook that looks at the screen at each wait, then checks frames,
// path, times, sounds and the restored screen.
TEST(MoveCard, SpinsEighteenFramesThenFliesTwelveStepsAndRestores) {
    struct Case {
        int From, To;
        PictureId Picture;
        Point FirstStep, LastStep;
        int W, H;
    };
    // A step is a twelfth of the way with the fraction dropped towards zero. From (1, 333) to
    // (521, 175) that is 520 / 12 = 43 and -158 / 12 = -13, so the twelfth step is at (517, 177),
    // slightly short of the slot.
    const Case cases[] = {
        // From the deck to the player's slot 4: 0 across, 4 down.
        {15, 11, pictures::PlayerCard, {277, 265}, {277, 309}, 90, 74},
        // Purla's slot 4 (278, 175) to the player's slot 4 (271, 333): 0 across, 13 down.
        {4, 11, pictures::PlayerCard, {278, 188}, {278, 331}, 90, 74},
        // The player's slot 1 (1, 333) to Purla's slot 7 (521, 175): 43 right, 13 up.
        {8, 7, pictures::PurlaCard, {44, 320}, {517, 177}, 79, 63},
        // A book from the player's slot 4 to his pile (10, 290): 21 left, 3 up; the stack flies.
        {11, 15, pictures::DeckStack, {250, 330}, {19, 297}, 92, 42},
        // A book from Purla's slot 1 (35, 175) to her pile (540, 290): 42 right, 9 down.
        {1, 16, pictures::DeckStack, {77, 184}, {539, 283}, 92, 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.From << " -> " << c.To);
        CardRig rig;
        TPondletWindow& w = rig.w();
        const Surface before = rig.Screen();
        std::vector<Point> flight;
        std::vector<int> spin;  // the spin frame seen at each of the first waits
        const uint32_t t0 = rig.P.Now;
        std::vector<uint32_t> times;
        rig.P.AtWait = [&] {
            // The hook runs before the clock moves on, so the first wait is recorded at 0 and the
            // thirtieth at 725.
            times.push_back(rig.P.Now - t0);
            const Seen seen = FirstPicture(rig);
            // A spin frame is told from the flying card by its picture number; whatever is not a
            // spin frame must be the card of this case.
            if (const int frame = SpinFrameOf(seen.Picture)) {
                spin.push_back(frame);
                return;
            }
            EXPECT_EQ(seen.Picture, c.Picture.Number);
            flight.push_back(seen.Corner);
            EXPECT_TRUE(rig.Solid(seen.Corner.X, seen.Corner.Y, c.W, c.H, PictureColor(c.Picture)));
        };
        // The flight's one random number picks its whizz among six: 3 is "whizz4.wav".
        rig.P.RandValues = {3};
        w.Cards.Table.MoveCard(c.From, c.To);
        ASSERT_EQ(spin.size(), 18u);
        for (int i = 0; i < 18; ++i) EXPECT_EQ(spin[i], i % 6 + 1) << i;
        ASSERT_EQ(flight.size(), 12u);
        EXPECT_EQ(flight[0].X, c.FirstStep.X);
        EXPECT_EQ(flight[0].Y, c.FirstStep.Y);
        EXPECT_EQ(flight[11].X, c.LastStep.X);
        EXPECT_EQ(flight[11].Y, c.LastStep.Y);
        for (int i = 1; i < 12; ++i) {  // equal steps all the way
            EXPECT_EQ(flight[i].X - flight[i - 1].X, flight[1].X - flight[0].X) << "step " << i;
            EXPECT_EQ(flight[i].Y - flight[i - 1].Y, flight[1].Y - flight[0].Y) << "step " << i;
        }
        // Spin and flight share one pace: 18 + 12 waits of 25 make 750.
        for (int i = 0; i < 30; ++i) EXPECT_EQ(times[i], 25u * i);
        EXPECT_EQ(rig.P.Now - t0, 750u);
        EXPECT_EQ(rig.Screen().Pixels, before.Pixels) << "the screen is left as it was found";
        const auto played = rig.Played(t0);
        ASSERT_EQ(played.size(), 2u);
        EXPECT_EQ(played[0], (std::pair<uint32_t, std::string>{0, "rotate.wav"}));
        // The whizz starts with the flight, after 18 * 25 = 450.
        EXPECT_EQ(played[1], (std::pair<uint32_t, std::string>{450, "whizz4.wav"}));
        // The last entry in the sound log is a stop at the moment the card lands, so no sound runs
        // on past the move.
        EXPECT_EQ(rig.P.Sounds.back().What, SoundLogEntry::Stop);
        EXPECT_EQ(rig.P.Sounds.back().Time, t0 + 750);
    }
}

// Half of the spare room goes to the left and top, rounded down. Frame 1 is 65 by 92, so it sits
// at 277 + 2 and 261 + 4; frame 2 is 13 by 99 and sits at 277 + 28 and 261 + 0.
TEST(MoveCard, SpinFramesAreCentredInTheirSeventyByHundredBox) {
    CardRig rig;
    std::vector<Point> corners;
    rig.P.AtWait = [&] {
        // Only the first turn of six frames is recorded. A wait that shows a different frame than
        // expected yields -1, -1 and fails below.
        if (corners.size() < 6)
            corners.push_back(FindCorner(rig, kSpinFrames[corners.size()]));
    };
    rig.w().Cards.Table.MoveCard(15, 3);
    // Frames 65x92, 13x99, 70x91, 64x92, 14x100, 70x91 around (277, 261).
    const Point expect[6] = {{279, 265}, {305, 261}, {277, 265}, {280, 265}, {305, 261}, {277, 265}};
    ASSERT_EQ(corners.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(corners[i].X, expect[i].X) << "frame " << i + 1;
        EXPECT_EQ(corners[i].Y, expect[i].Y) << "frame " << i + 1;
    }
}

// Repeats the restoring check with the board moved away from the window's corner and a stack
// already on the table.
TEST(MoveCard, TheFlightRestoresWhatLayUnderItWithAnOrigin) {
    CardRig rig;
    TPondletWindow& w = rig.w();
    rig.P.SetClientSize(700, 500);
    w.BoardOriginX = 34;
    w.BoardOriginY = 36;
    // The fill stays visible in the margin around the board, so the final comparison also catches
    // pixels spoilt outside it.
    rig.Screen().Fill(Rgb(3, 3, 3));
    rig.LayBareBoard();
    w.Cards.PurlaHand[2] = {1, 2};
    w.Cards.Table.DrawPurlaHand(true);
    const Surface before = rig.Screen();
    bool sawCardOnBoard = false;
    // The card's top left corner is at this point only on the first step, since the next one is 4
    // rows lower. The result is therefore collected over the waits.
    rig.P.AtWait = [&] { sawCardOnBoard = sawCardOnBoard || rig.At(277, 265) == PictureColor(pictures::PlayerCard); };
    w.Cards.Table.MoveCard(15, 11);
    EXPECT_TRUE(sawCardOnBoard);
    EXPECT_EQ(rig.Screen().Pixels, before.Pixels);
}

// CollectBook erases the slot, waits 100 and then moves the stack like MoveCard, which makes 100 +
// 750 = 850. It leaves the hand's data to RemoveSlot.
TEST(CollectBook, ErasesTheSlotPausesAndFliesToThePile) {
    for (bool side : {false, true}) {
        SCOPED_TRACE(side ? "player" : "Purla");
        CardRig rig;
        TPondletWindow& w = rig.w();
        rig.ClearTable();
        Hand& hand = side ? w.Cards.PlayerHand : w.Cards.PurlaHand;
        hand[4] = {1, 1};
        hand[3] = {2, 4};
        hand.SlotsUsed = 2;
        if (side) w.Cards.Table.DrawPlayerHand();
        else w.Cards.Table.DrawPurlaHand(true);
        Point firstStep{-1, -1};
        rig.P.AtWait = [&] {
            // The flight begins after the pause of 100 and the spin of 450. The first corner found
            // is kept, since X is then no longer negative.
            if (firstStep.X < 0 && rig.P.Now >= 550) firstStep = FindCorner(rig, pictures::DeckStack);
        };
        const uint32_t t0 = rig.P.Now;
        w.Cards.Table.CollectBook(side ? Side::Player : Side::Purla, 3);
        // After the flight the flow removes the book's slot.
        w.Cards.RemoveSlot(side ? Side::Player : Side::Purla, 3);
        EXPECT_EQ(rig.P.Now - t0, 850u);
        const auto played = rig.Played(t0);
        ASSERT_FALSE(played.empty());
        EXPECT_EQ(played[0], (std::pair<uint32_t, std::string>{100, "rotate.wav"}));
        const Point slot = w.Cards.Table.TablePositions[side ? 10 : 3];
        // The area includes the 21-row band above the card, because a book's three edges were
        // drawn there.
        EXPECT_TRUE(rig.Bare(slot.X, slot.Y - 21, side ? 90 : 79, side ? 95 : 84));
        // The book's slot is removed and the hand drawn again.
        EXPECT_EQ(hand.SlotsUsed, 1);
        // Problem 0 marks the slot as empty; slot 4 keeps its card and does not move up.
        EXPECT_EQ(hand[3].Problem, 0);
        EXPECT_EQ(hand[4].Problem, 1);
        if (side) {
            // From slot 3 at 181 to the pile at 10 is 171, so the first step is 14 to the left, at
            // 167.
            EXPECT_EQ(firstStep.X, 181 - 171 / 12);
        } else {
            EXPECT_TRUE(rig.Solid(278, 196, 79, 63, PictureColor(pictures::PurlaCard)));
            // From 197 to Purla's pile at 540 is 343, so the first step is 28 to the right, at
            // 225.
            EXPECT_EQ(firstStep.X, 197 + 343 / 12);
        }
    }
}

}  // namespace
}  // namespace pondlet
