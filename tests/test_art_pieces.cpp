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

#include "shell/bmp.h"
#include "shell/board_places.h"
#include "shell/resources.h"

namespace pondlet {
namespace {

const DecodedBitmap& Decoded(const std::string& name) {
    static std::map<std::string, std::optional<DecodedBitmap>> cache;
    auto it = cache.find(name);
    if (it == cache.end()) it = cache.emplace(name, DecodeBmp(FindResource(name))).first;
    static const DecodedBitmap kNone;
    return it->second ? *it->second : kNone;
}
const Surface& Pic(int n) { return Decoded("BITMAP_" + std::to_string(n)).Pixels; }

constexpr int kCardBoard = 1;
constexpr int kDiceBoard = 59;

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
    int Piece, Board, X, Y;
};
std::string Describe(const Placement& p) {
    return "BITMAP_" + std::to_string(p.Piece) + " at (" + std::to_string(p.X) + ", " + std::to_string(p.Y) + ")";
}

void ExpectFits(const Placement& p, Area area) {
    SCOPED_TRACE(Describe(p));
    const Surface& piece = Pic(p.Piece);
    ASSERT_FALSE(piece.Empty());
    ASSERT_FALSE(Pic(p.Board).Empty());
    const Comparison c = Compare(piece, Pic(p.Board), p.X, p.Y, area);
    EXPECT_EQ(c.Differing, 0) << "of " << c.Compared << " pixels; first at (" << c.FirstX << ", " << c.FirstY << ")";
}

TEST(ArtPieces, OpenEyesAreTheBoardItself) {
    // The blink ends by drawing these over the board: any difference would stay.
    for (const Placement& p : {Placement{21, kCardBoard, 265, 83}, Placement{23, kCardBoard, 324, 83}})
        ExpectFits(p, Area::All);
}

TEST(ArtPieces, PiecesJoinTheBoardWithoutASeamAtTheirEdges) {
    std::vector<Placement> pieces = {
        {5, kCardBoard, 265, 75},    {7, kCardBoard, 193, 102},  {8, kCardBoard, 193, 102},
        {14, kCardBoard, 287, 132},  {15, kCardBoard, 287, 132}, {16, kCardBoard, 287, 132},
        {22, kCardBoard, 265, 83},   {24, kCardBoard, 324, 83},
        // The deck and both book piles lie on the flat table top.
        {6, kCardBoard, 277, 282},   {6, kCardBoard, 10, 290},   {6, kCardBoard, 540, 290},
        {4, kCardBoard, 277, 282},
        // Dice pictures are erased by the patches of the bare table.
        {62, kDiceBoard, 329, 247},  {63, kDiceBoard, 399, 226}, {64, kDiceBoard, 474, 184},
        {65, kDiceBoard, 477, 241},
    };
    for (int s = 0; s < 7; ++s) pieces.push_back({26 + s, kCardBoard, 194, 25});
    // One rolled-up shutter strip serves every box.
    for (int left : {51, 110, 170, 229, 288, 347, 407, 466, 525}) pieces.push_back({61, kDiceBoard, left, 143});
    for (const Placement& p : pieces) ExpectFits(p, Area::Ring);
}

TEST(ArtPieces, LeapFramesKeepTheBackdropInTheirCorners) {
    for (const Placement& p : {Placement{33, kCardBoard, 200, 1}, Placement{34, kCardBoard, 200, 1},
                               Placement{35, kCardBoard, 200, 1}, Placement{36, kCardBoard, 196, 1}})
        ExpectFits(p, Area::Corners);
}

// The closed mouth of the talking cycle stands for the rest mouth. Drawn over
// the rest mouth, its anti-aliased edges may differ a little, so nine pixels
// of ten must match exactly (its edge is checked with the other pieces).
TEST(ArtPieces, TheClosedMouthIsTheRestMouth) {
    const Placement mouth{14, kCardBoard, 287, 132};
    const Comparison c = Compare(Pic(14), Pic(kCardBoard), mouth.X, mouth.Y, Area::All);
    ASSERT_GT(c.Compared, 0);
    EXPECT_LE(c.Differing * 10, c.Compared) << c.Differing << " of " << c.Compared << " pixels differ";
}

// Every variant shows a change: a picture equal to the rest scene means its
// layer is missing or empty.
TEST(ArtPieces, EveryVariantChangesThePicture) {
    std::vector<Placement> variants = {
        {5, kCardBoard, 265, 75},   {7, kCardBoard, 193, 102},  {8, kCardBoard, 193, 102},
        {15, kCardBoard, 287, 132}, {16, kCardBoard, 287, 132}, {22, kCardBoard, 265, 83},
        {24, kCardBoard, 324, 83},  {4, kCardBoard, 277, 282},  {6, kCardBoard, 277, 282},
        {18, kCardBoard, 282, 285}, {33, kCardBoard, 200, 1},   {34, kCardBoard, 200, 1},
        {35, kCardBoard, 200, 1},   {36, kCardBoard, 196, 1},   {60, kDiceBoard, 51, 33},
        {62, kDiceBoard, 329, 247}, {63, kDiceBoard, 399, 226}, {64, kDiceBoard, 474, 184},
        {65, kDiceBoard, 477, 241}, {117, kDiceBoard, 432, 186},
    };
    for (int s = 0; s < 7; ++s) variants.push_back({26 + s, kCardBoard, 194, 25});
    for (int n = 0; n < 7; ++n) variants.push_back({52 + n, kCardBoard, 15, 291});
    for (const Placement& p : variants) {
        SCOPED_TRACE(Describe(p));
        const Comparison c = Compare(Pic(p.Piece), Pic(p.Board), p.X, p.Y, Area::All);
        EXPECT_GE(c.Differing, 40) << "of " << c.Compared << " pixels";
    }
    // Talking and looking need frames that differ from one another.
    const std::pair<int, int> pairs[] = {{7, 8}, {15, 16}, {26, 32}, {26, 29}, {29, 32}, {33, 35}};
    for (auto [a, b] : pairs) {
        SCOPED_TRACE("BITMAP_" + std::to_string(a) + " and BITMAP_" + std::to_string(b));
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
        const Surface& dice = Pic(at.Bitmap.Number);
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
    for (const Hot& h : {Hot{"CURSOR_1", 0, 0}, Hot{"CURSOR_4", 12, 2}}) {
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
