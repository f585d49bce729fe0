// The pieces that the game copies over a board must fit it pixel for pixel:
// eyes, mouths, muzzles, head poses and leap frames over the card table;
// the deck and the book piles on the flat table top; the dice, the shutter
// strip and the blank die faces under the pips on the dice table.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "resources/pictures.h"
#include "pictures/bmp.h"
#include "board/board_places.h"
#include "pictures/resources.h"

namespace pondlet {
namespace {

const DecodedBitmap& Decoded(const std::string& name) {
    static std::map<std::string, std::optional<DecodedBitmap>> cache;
    auto it = cache.find(name);
    if (it == cache.end()) it = cache.emplace(name, DecodeBmp(FindResource(name))).first;
    static const DecodedBitmap kNone;
    return it->second ? *it->second : kNone;
}
const Surface& Pic(const PictureId& p) { return Decoded(p.Resource).Pixels; }

using namespace pictures;
using board::kBoxLeft;
using board::kStripTop;

constexpr PictureId kCardBoard = CardTable;
constexpr PictureId kDiceBoard = DiceTable;
constexpr PictureId kHeadLooks[7] = {HeadLook1, HeadLook2, HeadLook3, HeadLook4, HeadLook5, HeadLook6, HeadLook7};
constexpr PictureId kBookCounts[7] = {Books1, Books2, Books3, Books4, Books5, Books6, Books7};

// Which pixels of a piece to compare with the board under it.
enum class Area { All, Ring, Corners };

struct Comparison {
    int Compared = 0, Differing = 0;
    int FirstX = -1, FirstY = -1;  // first differing pixel, in piece coordinates
};

bool InArea(Area a, int x, int y, int w, int h) {
    constexpr int kCorner = 10;
    switch (a) {
        case Area::All: return true;
        case Area::Ring: return x == 0 || y == 0 || x == w - 1 || y == h - 1;
        case Area::Corners: return (x < kCorner || x >= w - kCorner) && (y < kCorner || y >= h - kCorner);
    }
    return false;
}

// Compares the piece with the board at (bx, by) over the chosen area.
Comparison Compare(const Surface& piece, const Surface& board, int bx, int by, Area area) {
    Comparison c;
    for (int y = 0; y < piece.Height; ++y)
        for (int x = 0; x < piece.Width; ++x) {
            if (!InArea(area, x, y, piece.Width, piece.Height)) continue;
            ++c.Compared;
            if (!board.Contains(bx + x, by + y) || piece.At(x, y) != board.At(bx + x, by + y)) {
                if (c.Differing++ == 0) {
                    c.FirstX = x;
                    c.FirstY = y;
                }
            }
        }
    return c;
}

struct Placement {
    PictureId Piece, Board;
    Point At;
};
std::string Describe(const Placement& p) {
    return std::string(p.Piece.Name) + " at (" + std::to_string(p.At.X) + ", " + std::to_string(p.At.Y) + ")";
}

void ExpectFits(const Placement& p, Area area) {
    SCOPED_TRACE(Describe(p));
    const Surface& piece = Pic(p.Piece);
    ASSERT_FALSE(piece.Empty());
    ASSERT_FALSE(Pic(p.Board).Empty());
    const Comparison c = Compare(piece, Pic(p.Board), p.At.X, p.At.Y, area);
    EXPECT_EQ(c.Differing, 0) << "of " << c.Compared << " pixels; first at (" << c.FirstX << ", " << c.FirstY << ")";
}

TEST(ArtPieces, OpenEyesAreTheBoardItself) {
    // The blink ends by drawing these over the board: any difference would stay.
    for (const Placement& p : {Placement{LeftEyeOpen, kCardBoard, board::kLeftEye},
                               Placement{RightEyeOpen, kCardBoard, board::kRightEye}})
        ExpectFits(p, Area::All);
}

TEST(ArtPieces, PiecesJoinTheBoardWithoutASeamAtTheirEdges) {
    std::vector<Placement> pieces = {
        {TalkEyes, kCardBoard, board::kTalkEyes},
        {TalkFace1, kCardBoard, board::kTalkFace},
        {TalkFace2, kCardBoard, board::kTalkFace},
        {MouthClosed, kCardBoard, board::kMouth},
        {MouthHalfOpen, kCardBoard, board::kMouth},
        {MouthOpen, kCardBoard, board::kMouth},
        {LeftEyeClosed, kCardBoard, board::kLeftEye},
        {RightEyeClosed, kCardBoard, board::kRightEye},
        // The deck and both book piles lie on the flat table top.
        {DeckStack, kCardBoard, board::kDeck},
        {DeckStack, kCardBoard, board::kPlayerPile},
        {DeckStack, kCardBoard, board::kPurlaPile},
        {DeckLastCard, kCardBoard, board::kDeck},
        // Dice pictures are erased by the patches of the bare table.
        {DiceInCup, kDiceBoard, board::kCup},
        {DiceFlying, kDiceBoard, board::kFlight},
        {DiceAtWall, kDiceBoard, board::kBounce},
        {DiceLanded, kDiceBoard, board::kLanded},
    };
    for (const PictureId& look : kHeadLooks) pieces.push_back({look, kCardBoard, board::kHead});
    // One rolled-up shutter strip serves every box.
    for (int box = 1; box <= 9; ++box) pieces.push_back({ShutterRolledUp, kDiceBoard, {kBoxLeft[box], kStripTop}});
    for (const Placement& p : pieces) ExpectFits(p, Area::Ring);
}

TEST(ArtPieces, LeapFramesKeepTheBackdropInTheirCorners) {
    for (const Placement& p :
         {Placement{Leap1, kCardBoard, board::kLeapFrame}, Placement{Leap2, kCardBoard, board::kLeapFrame},
          Placement{Leap3, kCardBoard, board::kLeapFrame}, Placement{Leap4, kCardBoard, board::kLeapFrame4Down}})
        ExpectFits(p, Area::Corners);
}

// The closed mouth of the talking cycle stands for the rest mouth. Drawn over
// the rest mouth, its anti-aliased edges may differ a little, so nine pixels
// of ten must match exactly (its edge is checked with the other pieces).
TEST(ArtPieces, TheClosedMouthIsTheRestMouth) {
    const Comparison c = Compare(Pic(MouthClosed), Pic(kCardBoard), board::kMouth.X, board::kMouth.Y, Area::All);
    ASSERT_GT(c.Compared, 0);
    EXPECT_LE(c.Differing * 10, c.Compared) << c.Differing << " of " << c.Compared << " pixels differ";
}

// Every variant shows a change: a picture equal to the rest scene means its
// layer is missing or empty.
TEST(ArtPieces, EveryVariantChangesThePicture) {
    std::vector<Placement> variants = {
        {TalkEyes, kCardBoard, board::kTalkEyes},
        {TalkFace1, kCardBoard, board::kTalkFace},
        {TalkFace2, kCardBoard, board::kTalkFace},
        {MouthHalfOpen, kCardBoard, board::kMouth},
        {MouthOpen, kCardBoard, board::kMouth},
        {LeftEyeClosed, kCardBoard, board::kLeftEye},
        {RightEyeClosed, kCardBoard, board::kRightEye},
        {DeckLastCard, kCardBoard, board::kDeck},
        {DeckStack, kCardBoard, board::kDeck},
        {GoFishLabel, kCardBoard, board::kGoFishLabel},
        {Leap1, kCardBoard, board::kLeapFrame},
        {Leap2, kCardBoard, board::kLeapFrame},
        {Leap3, kCardBoard, board::kLeapFrame},
        {Leap4, kCardBoard, board::kLeapFrame4Down},
        {BoxShutter, kDiceBoard, {kBoxLeft[1], board::kBoxTop}},
        {DiceInCup, kDiceBoard, board::kCup},
        {DiceFlying, kDiceBoard, board::kFlight},
        {DiceAtWall, kDiceBoard, board::kBounce},
        {DiceLanded, kDiceBoard, board::kLanded},
        {Firework, kDiceBoard, board::kFirework},
    };
    for (const PictureId& look : kHeadLooks) variants.push_back({look, kCardBoard, board::kHead});
    for (const PictureId& books : kBookCounts) variants.push_back({books, kCardBoard, board::kPlayerBooksLabel});
    for (const Placement& p : variants) {
        SCOPED_TRACE(Describe(p));
        const Comparison c = Compare(Pic(p.Piece), Pic(p.Board), p.At.X, p.At.Y, Area::All);
        EXPECT_GE(c.Differing, 40) << "of " << c.Compared << " pixels";
    }
    // Talking and looking need frames that differ from one another.
    const std::pair<PictureId, PictureId> pairs[] = {{TalkFace1, TalkFace2}, {MouthHalfOpen, MouthOpen},
                                                     {HeadLook1, HeadLook7}, {HeadLook1, HeadLook4},
                                                     {HeadLook4, HeadLook7}, {Leap1, Leap3}};
    for (auto [a, b] : pairs) {
        SCOPED_TRACE(std::string(a.Name) + " and " + b.Name);
        ASSERT_EQ(Pic(a).Width, Pic(b).Width);
        EXPECT_NE(Pic(a).Pixels, Pic(b).Pixels);
    }
}

// The pips are 6 x 6 yellow dots drawn at run time; every pip of every face
// of both dice, in the cup and landed, must fall on the blank top face of its
// die, clear of its edge and highlight, and the face must be dark enough for
// the yellow to stand out.
// The pips' places are the drawing's own (board::kPips).
using Pip = Point;

constexpr Color kPipColor = Rgb(255, 255, 0);

// Relative luminance of an sRGB colour, as the WCAG contrast ratio uses it.
double Luminance(Color c) {
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(RedOf(c)) + 0.7152 * channel(GreenOf(c)) + 0.0722 * channel(BlueOf(c));
}
double ContrastRatio(Color a, Color b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(ArtPieces, ContrastRatioFollowsTheWcagFormula) {
    EXPECT_NEAR(ContrastRatio(kBlack, kWhite), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(kWhite, kBlack), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(kPipColor, kPipColor), 1.0, 1e-9);
    // Pure red is too light for yellow pips: about 3.7 to 1.
    EXPECT_NEAR(ContrastRatio(kPipColor, Rgb(255, 0, 0)), 3.72, 0.01);
}

TEST(ArtPieces, EveryPipFallsOnTheBlankFaceOfItsDie) {
    struct Place {
        PictureId Bitmap;
        int X, Y;
    };
    const Place places[] = {{pictures::DiceInCup, board::kCup.X, board::kCup.Y},
                            {pictures::DiceLanded, board::kLanded.X, board::kLanded.Y}};
    constexpr double kLeastContrast = 4.0;
    const Surface& board = Pic(kDiceBoard);
    ASSERT_FALSE(board.Empty());
    for (int place = 0; place < 2; ++place) {
        const Place& at = places[place];
        const Surface& dice = Pic(at.Bitmap);
        ASSERT_FALSE(dice.Empty());
        for (int die = 0; die < 2; ++die) {
            SCOPED_TRACE("place " + std::to_string(place + 1) + ", die " + std::to_string(die + 1));
            // The one pip of face 1 sits in the middle of the face: the face
            // colour is sampled there.
            const Pip centre = board::kPips[place][die][0][0];
            const int cx = centre.X - at.X + 2, cy = centre.Y - at.Y + 2;
            ASSERT_TRUE(dice.Contains(cx, cy));
            const Color face = dice.At(cx, cy);
            // A die must be drawn there, not the bare table or the empty cup.
            EXPECT_NE(face, board.At(centre.X + 2, centre.Y + 2)) << "no die under the middle pip";
            EXPECT_GE(ContrastRatio(kPipColor, face), kLeastContrast)
                << "face colour RGB(" << RedOf(face) << ", " << GreenOf(face) << ", " << BlueOf(face) << ")";
            for (int n = 0; n < 6; ++n)
                for (int k = 0; k <= n; ++k) {
                    const Pip& pip = board::kPips[place][die][n][k];
                    // The 6 x 6 pip and one pixel round it.
                    int off = 0, firstX = 0, firstY = 0;
                    for (int dy = -1; dy <= 6; ++dy)
                        for (int dx = -1; dx <= 6; ++dx) {
                            const int x = pip.X - at.X + dx, y = pip.Y - at.Y + dy;
                            if (dice.Contains(x, y) && dice.At(x, y) == face) continue;
                            if (off++ == 0) {
                                firstX = pip.X + dx;
                                firstY = pip.Y + dy;
                            }
                        }
                    EXPECT_EQ(off, 0) << "face " << n + 1 << ": pip at (" << pip.X << ", " << pip.Y
                                      << "), first pixel off the face at (" << firstX << ", " << firstY << ")";
                }
        }
    }
}

// The pointer's hot spot is where it points: on the drawn tip.
TEST(ArtPieces, PointersPointWithTheirHotSpot) {
    struct Hot {
        const char* Name;
        int X, Y;
    };
    for (const Hot& h : {Hot{CardCursor.Resource, 0, 0}, Hot{PointCursor.Resource, 12, 2}}) {
        SCOPED_TRACE(h.Name);
        const DecodedBitmap& b = Decoded(h.Name);
        ASSERT_FALSE(b.Alpha.Empty());
        uint32_t most = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (b.Alpha.Contains(h.X + dx, h.Y + dy)) most = std::max(most, b.Alpha.At(h.X + dx, h.Y + dy));
        EXPECT_GE(most, 128u) << "no opaque pixel at the hot spot";
    }
}

}  // namespace
}  // namespace pondlet
