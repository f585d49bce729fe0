// What the window shows, pinned on pixels with the real pictures: the cards
// drawn through their masks, the save-unders the first paint takes, the Go
// Fish label on a repaint, the set-up dialog over a blank window, the card
// table at once after No on the dice screen, and the surround at the sizes
// where it starts.
#include "support/card_table_fixture.h"

namespace pondlet {
namespace {

// How many pixels of the w x h rectangle differ between two surfaces.
int Differing(const Surface& a, int ax, int ay, const Surface& b, int bx, int by, int w, int h) {
    int n = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) n += (a.At(ax + x, ay + y) & 0xFFFFFF) != (b.At(bx + x, by + y) & 0xFFFFFF);
    return n;
}

class PinnedDrawing : public CardTableTest {
protected:
    // Pixels of a card at the board rectangle that are not the board under it
    // masked and the picture laid over: (board AND mask) OR picture.
    int NotMasked(PictureId mask, PictureId picture, int x, int y, int w, int h, int rows) {
        const Surface& screen = g.P.Screen();
        const Surface& m = this->w().Bitmaps[mask];
        const Surface& p = this->w().Bitmaps[picture];
        const Surface& board = this->w().Cards.Table.CleanBoardBitmap;
        int n = 0;
        for (int yy = 0; yy < rows; ++yy)
            for (int xx = 0; xx < w; ++xx) {
                const Color expected = ((board.At(x + xx, y + yy) & m.At(xx, yy)) | p.At(xx, yy)) & 0xFFFFFF;
                n += (screen.At(x + xx + this->w().BoardOriginX, y + yy + this->w().BoardOriginY) & 0xFFFFFF) !=
                     expected;
            }
        (void)h;
        return n;
    }
};

TEST_F(PinnedDrawing, CardsAndTheirStackedEdgesAreDrawnThroughTheirMasks) {
    // Two cards in slot 4 of each side: the card, and one edge 7 pixels higher.
    SetHands({{4, {2, 2}}}, {{4, {3, 2}}});
    const Point her = w().Cards.Table.TablePositions[4], his = w().Cards.Table.TablePositions[11];
    // Both masks leave some of the board showing around the card.
    int transparent = 0;
    for (Color c : w().Bitmaps[pictures::PurlaCardMask].Pixels) transparent += (c & 0xFFFFFF) != 0;
    ASSERT_GT(transparent, 0);
    constexpr PictureId herMask = pictures::PurlaCardMask, herCard = pictures::PurlaCard;
    constexpr PictureId hisMask = pictures::PlayerCardMask, hisCard = pictures::PlayerCard;
    EXPECT_EQ(NotMasked(herMask, herCard, her.X, her.Y, herCard.Width, herCard.Height, herCard.Height), 0);
    EXPECT_EQ(NotMasked(herMask, herCard, her.X, her.Y - 7, herCard.Width, herCard.Height, 6), 0);
    // His card carries its problem text lower down: the rows above it.
    EXPECT_EQ(NotMasked(hisMask, hisCard, his.X, his.Y, hisCard.Width, hisCard.Height, 25), 0);
    EXPECT_EQ(NotMasked(hisMask, hisCard, his.X, his.Y - 7, hisCard.Width, hisCard.Height, 6), 0);
}

TEST(PinnedFirstPaint, TheSaveUndersHoldTheBareBoard) {
    for (Size client : {Size{632, 428}, Size{700, 500}}) {
        SCOPED_TRACE(testing::Message() << client.Width << "x" << client.Height);
        GameDriver g;
        g.P.Client = client;
        g.Start();
        TPondletWindow& w = g.W();
        const Surface& board = w.Cards.Table.CleanBoardBitmap;
        for (int i = 1; i <= 14; ++i) {
            const Point at = w.Cards.Table.TablePositions[i];
            // Only the part that lies on the board; beyond it the capture holds the surround.
            const int wd = std::min(i <= 7 ? board::kPurlaSlotW : board::kPlayerSlotW, kBoardWidth - at.X);
            const int ht = std::min(i <= 7 ? board::kPurlaSlotH : board::kPlayerSlotH,
                                    kBoardHeight - (at.Y - board::kCardBand));
            EXPECT_EQ(Differing(w.Cards.Table.SlotSaveBitmap[i], 0, 0, board, at.X, at.Y - board::kCardBand, wd, ht), 0)
                << "slot " << i;
        }
        EXPECT_EQ(Differing(w.Cards.Table.DeckSaveBitmap, 0, 0, board, board::kDeck.X, board::kDeck.Y, pictures::DeckStack.Width,
                            pictures::DeckStack.Height),
                  0)
            << "deck";
    }
}

TEST_F(PinnedDrawing, ARepaintShowsTheGoFishLabelOnlyOnHerTurnWhileTheDeckHasCards) {
    struct Case {
        int PlayerTurn, CardsDrawn;
        int LabelX, LabelY;  // 0: no label
    };
    const Case cases[] = {
        {0, 20, board::kGoFishLabel.X, board::kGoFishLabel.Y},
        {0, 27, board::kGoFishLabelOnLastCard.X, board::kGoFishLabelOnLastCard.Y},
        {0, 28, 0, 0}, {1, 20, 0, 0}, {1, 27, 0, 0},
    };
    const Surface& label = w().Bitmaps[pictures::GoFishLabel];
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "turn " << c.PlayerTurn << ", " << c.CardsDrawn << " drawn");
        SetHands({{4, {2, 1}}}, {{4, {3, 1}}});
        w().Cards.Turn.PlayerTurn = c.PlayerTurn;
        w().Cards.CardDeck.CardsDrawn = c.CardsDrawn;
        g.P.ClearLogs();
        w().Paint();
        EXPECT_TRUE(g.P.Sounds.empty());
        const Surface& screen = g.P.Screen();
        if (c.LabelX) {
            EXPECT_EQ(Differing(screen, c.LabelX, c.LabelY, label, 0, 0, label.Width, label.Height), 0);
        } else {
            // The deck as it is drawn without the label.
            const Surface& deck = c.CardsDrawn < 27    ? w().Bitmaps[pictures::DeckStack]
                                  : c.CardsDrawn == 27 ? w().Bitmaps[pictures::DeckLastCard]
                                                       : w().Cards.Table.DeckSaveBitmap;
            EXPECT_EQ(Differing(screen, board::kDeck.X, board::kDeck.Y, deck, 0, 0, deck.Width, deck.Height), 0);
        }
    }
}

TEST(PinnedFirstPaint, TheSetUpDialogRunsOverABlankWindowBeforeTheBoard) {
    GameDriver g;
    g.Start(false);
    const Surface blank = g.P.Screen();
    int dialogs = 0;
    g.P.DialogHandler = [&](const DialogTemplate&, uint8_t*, size_t) {
        ++dialogs;
        EXPECT_EQ(Differing(g.P.Screen(), 0, 0, blank, 0, 0, blank.Width, blank.Height), 0);
        EXPECT_TRUE(g.P.Sounds.empty());
        EXPECT_TRUE(g.P.Texts.empty());
        return kDialogOk;
    };
    g.RunUntilIdle();
    EXPECT_EQ(dialogs, 1);
    // Then the board, with the cards on it.
    EXPECT_EQ(Differing(g.P.Screen(), 0, 0, g.W().Cards.Table.CleanBoardBitmap, 0, 0, 100, 100), 0);
    EXPECT_GT(Differing(g.P.Screen(), 0, 0, blank, 0, 0, blank.Width, blank.Height), 0);
}

TEST(PinnedCanClose, NoOnTheDiceScreenShowsTheNewDealBeforeAnyOtherEvent) {
    GameDriver g;
    g.Start();
    TPondletWindow& w = g.W();
    w.Cards.Turn.CardGameActive = 0;
    w.DiceMode = 1;
    w.Dice.StartDiceGame();
    g.RunUntilIdle();
    const Surface dice = g.P.Screen();
    ASSERT_GT(Differing(dice, 194, 25, w.Cards.Table.CleanBoardBitmap, 194, 25, 238, 155), 0) << "the dice board is shown";
    g.P.ClearLogs();
    g.P.BoxAnswers = {kIdNo};
    EXPECT_FALSE(w.CanClose());
    // Straight away, without handling any event: the card table and the cards.
    EXPECT_EQ(w.DiceMode, 0);
    EXPECT_EQ(Differing(g.P.Screen(), 194, 25, w.Cards.Table.CleanBoardBitmap, 194, 25, 238, 155), 0) << "Purla's head";
    bool names = false;
    for (const TextLogEntry& t : g.P.Texts) names = names || t.Text == "Purla";
    EXPECT_TRUE(names);
    EXPECT_TRUE(g.P.SoundNames().empty() || g.P.SoundNames()[0] != "intro.wav");
}

TEST(PinnedSurround, NothingAt632x428AndAFramedColumnAt633x428) {
    const Color frame = Rgb(41, 68, 85);
    {
        // The board covers the whole client: the surround draws nothing at all.
        GameDriver g;
        g.Start();
        Surface& screen = g.P.Screen();
        const Color sentinel = Rgb(1, 2, 3);
        screen.Fill(sentinel);
        g.W().DrawSurround();
        for (Color c : screen.Pixels) ASSERT_EQ(c & 0xFFFFFF, sentinel);
    }
    {
        // One column more: the column right of the board is the frame's
        // right-hand line, from top to bottom; the board sits at the origin.
        GameDriver g;
        g.P.Client = {633, 428};
        g.Start();
        TPondletWindow& w = g.W();
        EXPECT_EQ(w.BoardOriginX, 0);
        EXPECT_EQ(w.BoardOriginY, 0);
        const Surface& screen = g.P.Screen();
        ASSERT_EQ(screen.Width, 633);
        for (int y = 0; y < 428; ++y) ASSERT_EQ(screen.At(632, y) & 0xFFFFFF, frame) << y;
        w.Paint();
        for (int y = 0; y < 428; ++y) ASSERT_EQ(screen.At(632, y) & 0xFFFFFF, frame) << "repaint " << y;
        EXPECT_EQ(Differing(screen, 0, 0, w.Cards.Table.CleanBoardBitmap, 0, 0, 100, 100), 0);
    }
}

// The surround against a plain model of it, pixel by pixel: tiles laid from
// the client's top left (only as much of each as the tile picture has),
// the 2-pixel frame around the board's place and, when asked, the board
// picture in that place; the hole is otherwise left alone.
TEST(PinnedSurround, EveryPixelIsTheTileTheFrameOrTheBoard) {
    const Color frame = Rgb(41, 68, 85), sentinel = Rgb(1, 2, 3);
    struct Case {
        int Width, Height;
        bool WithBoard;
        int TileW, TileH;  // the tile picture cut to this size
    } cases[] = {
        {633, 428, true, 116, 90}, {700, 500, true, 116, 90},  {700, 500, false, 116, 90},
        {1000, 700, true, 116, 90}, {640, 900, true, 116, 90}, {900, 430, false, 116, 90},
        {700, 500, true, 50, 40},  {700, 500, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Width << "x" << c.Height << (c.WithBoard ? " with board" : "")
                                        << " tile " << c.TileW << "x" << c.TileH);
        GameDriver g;
        g.P.Client = {c.Width, c.Height};
        g.Start();
        TPondletWindow& w = g.W();
        Surface tile(c.TileW, c.TileH);
        BitBlt(tile, 0, 0, w.TileBitmap);
        w.TileBitmap = tile;
        Surface& screen = g.P.Screen();
        screen.Fill(sentinel);
        EXPECT_EQ(w.DrawSurround(c.WithBoard), c.WithBoard);
        const Surface& board = w.Cards.Table.BoardBitmap;
        const int ox = w.BoardOriginX, oy = w.BoardOriginY;
        int wrong = 0;
        for (int y = 0; y < c.Height; ++y)
            for (int x = 0; x < c.Width; ++x) {
                const bool frameRow = (y >= oy - 2 && y < oy) || (y >= oy + 428 && y < oy + 430);
                const bool frameColumn = (x >= ox - 2 && x < ox) || (x >= ox + 632 && x < ox + 634);
                const bool inHole = x >= ox && x < ox + 632 && y >= oy && y < oy + 428;
                Color expected = sentinel;
                if ((frameRow && x >= ox - 2 && x < ox + 634) || (frameColumn && y >= oy - 2 && y < oy + 430))
                    expected = frame;
                else if (inHole)
                    expected = c.WithBoard ? board.At(x - ox, y - oy) & 0xFFFFFF : sentinel;
                else if (x % 116 < c.TileW && y % 90 < c.TileH)
                    expected = tile.At(x % 116, y % 90) & 0xFFFFFF;
                wrong += (screen.At(x, y) & 0xFFFFFF) != expected;
            }
        EXPECT_EQ(wrong, 0);
    }
}

}  // namespace
}  // namespace pondlet
