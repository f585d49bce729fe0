// The baked pictures bound into the program: names, sizes, formats, the
// shared colour tables of the two screens, sprite masks, cursors and icon.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "resources/pictures.h"
#include "pictures/bmp.h"
#include "pictures/resources.h"

namespace pondlet {
namespace {

// Reads a little-endian 32-bit value, so the bytes 28 00 00 00 in hex give 40. The top byte is
// cast to unsigned before its shift because a value of 128 or more would otherwise reach the sign
// bit of an int. There is no range check: callers first assert at least 54 bytes, and the furthest
// read here, at offset 46, ends at byte 49.
uint32_t U32At(std::span<const uint8_t> f, size_t at) {
    return f[at] | (f[at + 1] << 8) | (f[at + 2] << 16) | (static_cast<uint32_t>(f[at + 3]) << 24);
}
uint16_t U16At(std::span<const uint8_t> f, size_t at) { return static_cast<uint16_t>(f[at] | (f[at + 1] << 8)); }

// Decodes a picture once and keeps the result for all the tests. A failed decode is cached as well
// and comes back as the shared default kNone, so callers check depth, size or emptiness before
// they rely on the contents. References stay valid while further names are added, because std::map
// never moves its elements; tests hold a carrier or a picture and its mask while decoding others.
const DecodedBitmap& Decoded(const std::string& name) {
    static std::map<std::string, std::optional<DecodedBitmap>> cache;
    auto it = cache.find(name);
    if (it == cache.end()) it = cache.emplace(name, DecodeBmp(FindResource(name))).first;
    static const DecodedBitmap kNone;
    return it->second ? *it->second : kNone;
}

std::string Bitmap(int n) { return "BITMAP_" + std::to_string(n); }

// Both ends are included: Range(7, 8) gives 7 and 8, Range(5, 5) gives just 5, and a start past
// the end gives an empty list.
std::vector<int> Range(int from, int to) {
    std::vector<int> v;
    for (int n = from; n <= to; ++n) v.push_back(n);
    return v;
}

// A run of consecutive bitmap numbers, First to Last inclusive, that share one size. The row {26,
// 32, 238, 155} stands for seven bitmaps of 238 by 155.
struct Sized {
    int First, Last, Width, Height;
};
// Every bitmap the game loads, with its size.
const Sized kBitmapTable[] = {
    {1, 1, 632, 428},  {116, 116, 116, 90}, {2, 2, 79, 63},    {12, 12, 79, 63},   {3, 3, 90, 74},
    {11, 11, 90, 74},  {13, 13, 90, 95},    {4, 4, 92, 42},    {6, 6, 92, 42},     {18, 18, 87, 32},
    {5, 5, 91, 33},    {7, 8, 240, 63},     {14, 16, 52, 23},  {21, 22, 36, 33},   {23, 24, 31, 33},
    {26, 32, 238, 155}, {33, 36, 235, 274}, {40, 40, 65, 92},  {41, 41, 13, 99},   {42, 42, 70, 91},
    {43, 43, 64, 92},  {44, 44, 14, 100},   {45, 45, 70, 91},  {46, 46, 65, 92},   {47, 47, 13, 99},
    {48, 48, 70, 91},  {49, 49, 64, 92},    {50, 50, 14, 100}, {51, 51, 70, 91},   {52, 58, 86, 32},
    {59, 59, 632, 428}, {60, 60, 56, 124},  {61, 61, 57, 15},  {62, 62, 54, 94},   {63, 63, 90, 188},
    {64, 64, 138, 219}, {65, 65, 64, 105},  {117, 117, 163, 211}, {17, 17, 6, 6},  {19, 19, 6, 6},
};

TEST(BoundBitmaps, EveryBitmapIsAnUncompressedBottomUp8BitFileOfItsSize) {
    for (const Sized& s : kBitmapTable)
        for (int n : Range(s.First, s.Last)) {
            SCOPED_TRACE(Bitmap(n));
            const std::span<const uint8_t> f = FindResource(Bitmap(n));
            // Guards the raw reads below. An ASSERT leaves the whole test, so bitmaps after a
            // failing one are not looked at.
            ASSERT_GE(f.size(), 54u);
            EXPECT_EQ(U32At(f, 14), 40u) << "BITMAPINFOHEADER";
            EXPECT_EQ(static_cast<int32_t>(U32At(f, 18)), s.Width);
            // The height is compared as signed, since a top-down BMP stores it negative: such a
            // file would read as -428 instead of 428 and fail here.
            EXPECT_EQ(static_cast<int32_t>(U32At(f, 22)), s.Height) << "positive: bottom-up";
            EXPECT_EQ(U16At(f, 28), 8);
            EXPECT_EQ(U32At(f, 30), 0u) << "BI_RGB";
            EXPECT_EQ(U32At(f, 46), 256u) << "biClrUsed";
            // The raw header has been checked by hand; now the decoder must report the same size
            // and colour count.
            const DecodedBitmap& b = Decoded(Bitmap(n));
            EXPECT_EQ(b.Pixels.Width, s.Width);
            EXPECT_EQ(b.Pixels.Height, s.Height);
            EXPECT_EQ(b.ColorsUsed, 256);
        }
}

// The names the code draws by (written by the baker from the manifest) give
// every picture above with its number and size, and no other.
TEST(BoundBitmaps, TheNamedPicturesAreTheBitmapsOfTheTable) {
    // Collects the numbers seen, first to catch one named twice and then for the reverse check
    // against the table.
    std::set<int> named;
    for (const PictureId& p : pictures::kLoaded) {
        SCOPED_TRACE(p.Resource);
        EXPECT_EQ(Bitmap(p.Number), p.Resource);
        EXPECT_TRUE(named.insert(p.Number).second) << "named twice";
        const Sized* row = nullptr;
        for (const Sized& s : kBitmapTable)
            if (p.Number >= s.First && p.Number <= s.Last) row = &s;
        ASSERT_NE(row, nullptr) << "not a bitmap of the table";
        EXPECT_EQ(p.Width, row->Width);
        EXPECT_EQ(p.Height, row->Height);
    }
    // The other direction: each number in the table must have a name in kLoaded, except the two
    // palette carriers, which must be absent from it.
    for (const Sized& s : kBitmapTable)
        for (int n : Range(s.First, s.Last)) {
            const bool carrier = n == pictures::CardPaletteCarrier.Number || n == pictures::DicePaletteCarrier.Number;
            EXPECT_EQ(named.count(n), carrier ? 0u : 1u) << Bitmap(n);
        }
}

// The colour tables: every picture of a screen carries its screen's table.
struct Screen {
    const char* Name;
    // Number of the bitmap whose colour table is the reference for Members. The carrier is itself
    // listed among the members, so its own pixels are checked too.
    int Carrier;
    std::vector<int> Members;
};

// The lists are written out by hand and together cover each number in kBitmapTable. A bitmap added
// to that table is compared with a carrier only once its number is added here as well.
std::vector<Screen> Screens() {
    std::vector<int> card = {1, 2, 3, 4, 5, 6, 7, 8, 17, 18, 116};
    for (auto r : {Range(11, 16), Range(21, 24), Range(26, 36), Range(40, 58)}) card.insert(card.end(), r.begin(), r.end());
    std::vector<int> dice = Range(59, 65);
    dice.push_back(19);
    dice.push_back(117);
    return {{"card", 17, card}, {"dice", 19, dice}};
}

// Entries 0 to 235 are the colours pixels may use. The remaining twenty, 236 to 255, must be black
// in the carrier and must not be referenced by a pixel.
constexpr int kSharedColors = 236;

bool SameColor(const PaletteEntry& a, int r, int g, int b) { return a.Red == r && a.Green == g && a.Blue == b; }

TEST(BoundBitmaps, EachScreenSharesItsCarriersColourTable) {
    for (const Screen& s : Screens()) {
        SCOPED_TRACE(s.Name);
        const DecodedBitmap& carrier = Decoded(Bitmap(s.Carrier));
        ASSERT_EQ(carrier.BitsPerPixel, 8);
        bool black = false, white = false;
        // Black has to be found among the first 236 entries; the black filler after them does not
        // count, because no pixel may point there.
        for (int i = 0; i < kSharedColors; ++i) {
            black |= SameColor(carrier.ColorTable[i], 0, 0, 0);
            white |= SameColor(carrier.ColorTable[i], 255, 255, 255);
        }
        EXPECT_TRUE(black && white) << "exact black and white are shared colours";
        for (int i = kSharedColors; i < 256; ++i)
            EXPECT_TRUE(SameColor(carrier.ColorTable[i], 0, 0, 0)) << "entry " << i << " past the shared ones";
        for (int n : s.Members) {
            SCOPED_TRACE(Bitmap(n));
            const DecodedBitmap& b = Decoded(Bitmap(n));
            ASSERT_EQ(b.BitsPerPixel, 8);
            // All 256 entries are compared, so the black tail checked on the carrier holds for
            // each member too.
            for (int i = 0; i < 256; ++i) {
                const PaletteEntry &x = b.ColorTable[i], &c = carrier.ColorTable[i];
                ASSERT_TRUE(SameColor(x, c.Red, c.Green, c.Blue)) << "entry " << i;
            }
            int above = 0;
            // Adds 1 for each index of 236 or more, so a bad picture gives one failure with a
            // count instead of one per pixel.
            for (uint8_t idx : b.Indices) above += idx >= kSharedColors;
            EXPECT_EQ(above, 0) << "pixels using entries past the shared colours";
        }
    }
}

// Masked sprites are drawn with AND of the mask, then OR of the picture:
// the mask must be pure black and white, the picture black outside.
TEST(BoundBitmaps, SpriteMasksAreHardAndThePictureIsBlackOutside) {
    using namespace pictures;
    const std::pair<PictureId, PictureId> pairs[] = {
        {PurlaCard, PurlaCardMask},   {PlayerCard, PlayerCardMask}, {SpinFrame1, SpinFrame1Mask},
        {SpinFrame2, SpinFrame2Mask}, {SpinFrame3, SpinFrame3Mask}, {SpinFrame4, SpinFrame4Mask},
        {SpinFrame5, SpinFrame5Mask}, {SpinFrame6, SpinFrame6Mask}};
    for (auto [picture, mask] : pairs) {
        SCOPED_TRACE(std::string(picture.Name) + " with " + mask.Name);
        const Surface& p = Decoded(picture.Resource).Pixels;
        const Surface& m = Decoded(mask.Resource).Pixels;
        ASSERT_FALSE(p.Empty());
        // Equal sizes let one index address the same spot in picture and mask below.
        ASSERT_EQ(p.Width, m.Width);
        ASSERT_EQ(p.Height, m.Height);
        int grey = 0, leaks = 0, blackInside = 0, inside = 0;
        for (size_t i = 0; i < p.Pixels.size(); ++i) {
            const Color mc = m.Pixels[i], pc = p.Pixels[i];
            // Take a background channel of 200. Under white, 200 AND 255 stays 200, and OR with
            // black leaves it alone; under black it becomes 0, and OR puts in the picture's value.
            // A grey of 128 would leave 128 of the background to mix with the sprite, and a stray
            // 7 under white would turn 200 into 207.
            if (mc != kBlack && mc != kWhite) ++grey;
            if (mc == kWhite && pc != kBlack) ++leaks;
            if (mc == kBlack) {
                ++inside;
                // The sprite may not contain exact black itself, so black in the picture always
                // means outside.
                blackInside += pc == kBlack;
            }
        }
        EXPECT_EQ(grey, 0) << "mask pixels neither black nor white";
        EXPECT_EQ(leaks, 0) << "picture pixels not black where the mask is white";
        EXPECT_EQ(blackInside, 0) << "sprite pixels exactly black";
        // An all-white mask with an all-black picture would pass the three counts above; this one
        // rejects it.
        EXPECT_GT(inside, static_cast<int>(p.Pixels.size()) / 2) << "the sprite covers most of its picture";
    }
}

TEST(BoundBitmaps, TheBlankStorageBitmapIsOneColour) {
    const Surface& b = Decoded(pictures::SlotSave.Resource).Pixels;
    // Without this an empty picture would pass, as the loop would have nothing to compare.
    ASSERT_FALSE(b.Empty());
    for (Color c : b.Pixels) ASSERT_EQ(c, b.Pixels[0]);
}

TEST(BoundCursors, FiveCursorsOf32x32WithAlphaAndTheirHotSpots) {
    struct Cursor {
        const char* Name;
        int HotX, HotY;
    };
    const Cursor cursors[] = {{pictures::CardCursor.Resource, 0, 0},
                              {pictures::QuestionCursor.Resource, 0, 0},
                              {pictures::StopCursor.Resource, 0, 0},
                              {pictures::PointCursor.Resource, 12, 2},
                              {pictures::DiceCursor.Resource, 0, 0}};
    for (const Cursor& c : cursors) {
        SCOPED_TRACE(c.Name);
        const std::span<const uint8_t> f = FindResource(c.Name);
        ASSERT_GE(f.size(), 54u);
        // Like a cursor file, the file header's reserved words hold the hot spot.
        EXPECT_EQ(U16At(f, 6), c.HotX);
        EXPECT_EQ(U16At(f, 8), c.HotY);
        const DecodedBitmap& b = Decoded(c.Name);
        EXPECT_EQ(b.BitsPerPixel, 32);
        EXPECT_EQ(b.Pixels.Width, 32);
        EXPECT_EQ(b.Pixels.Height, 32);
        int opaque = 0, clear = 0;
        for (uint32_t a : b.Alpha.Pixels) {
            // Alpha from 1 to 127 counts as neither opaque nor clear, so soft edges do not matter.
            // Of the 1024 pixels more than 32 must fall in each group, which fails a cursor whose
            // alpha is the same everywhere.
            opaque += a >= 128;
            clear += a == 0;
        }
        EXPECT_GT(opaque, 32) << "a visible shape";
        EXPECT_GT(clear, 32) << "a transparent surround";
    }
}

TEST(BoundIcon, TheWindowIconIsA32BitPicture) {
    const DecodedBitmap& b = Decoded(pictures::WindowIcon.Resource);
    EXPECT_EQ(b.BitsPerPixel, 32);
    EXPECT_EQ(b.Pixels.Width, 32);
    EXPECT_EQ(b.Pixels.Height, 32);
    int opaque = 0;
    for (uint32_t a : b.Alpha.Pixels) opaque += a >= 128;
    // More than 512 of the 1024 pixels must be opaque. Unlike the cursors, the icon needs no
    // transparent pixels.
    EXPECT_GT(opaque, 32 * 32 / 2);
}

TEST(BoundResources, NamesAreUniqueAndFoundByName) {
    std::set<std::string> names;
    for (const ResourceBlob& r : BoundResources()) {
        EXPECT_TRUE(names.insert(r.Name).second) << r.Name << " twice";
        const std::span<const uint8_t> found = FindResource(r.Name);
        // Comparing the pointers, not the bytes, requires the lookup to return a view of the bound
        // data itself rather than a copy.
        EXPECT_EQ(found.data(), r.Data) << r.Name;
        EXPECT_EQ(found.size(), r.Size) << r.Name;
    }
    EXPECT_TRUE(names.count(pictures::WindowIcon.Resource));
    // Only a full name matches: an unknown number, the bare prefix and an empty name all give an
    // empty span.
    EXPECT_TRUE(FindResource("BITMAP_999").empty());
    EXPECT_TRUE(FindResource("BITMAP_").empty());
    EXPECT_TRUE(FindResource("").empty());
}

TEST(BmpHeaderOnly, GivesTheSameColourTableAndRefusesTheSameFiles) {
    // The two palette pictures, an 8-bit sprite and a 32-bit cursor.
    for (const char* name : {pictures::CardPaletteCarrier.Resource, pictures::DicePaletteCarrier.Resource,
                             pictures::SlotSave.Resource, pictures::CardCursor.Resource}) {
        const std::span<const uint8_t> file = FindResource(name);
        const auto whole = DecodeBmp(file);
        // With false the decoder returns the header fields and the colour table but leaves Pixels
        // empty.
        const auto header = DecodeBmp(file, false);
        // Both results must exist before they are dereferenced, and a successful decode also means
        // the file is not empty, so size() - 1 below cannot wrap round.
        ASSERT_TRUE(whole && header) << name;
        EXPECT_EQ(header->BitsPerPixel, whole->BitsPerPixel) << name;
        EXPECT_EQ(header->ColorsUsed, whole->ColorsUsed) << name;
        // The table is compared in full for the 32-bit cursor too, so both ways of decoding must
        // leave the same entries there.
        for (int i = 0; i < 256; ++i) {
            EXPECT_EQ(header->ColorTable[i].Red, whole->ColorTable[i].Red) << name << " " << i;
            EXPECT_EQ(header->ColorTable[i].Green, whole->ColorTable[i].Green) << name << " " << i;
            EXPECT_EQ(header->ColorTable[i].Blue, whole->ColorTable[i].Blue) << name << " " << i;
        }
        EXPECT_TRUE(header->Pixels.Empty()) << name;
        // A file whose pixels are cut short is refused either way.
        EXPECT_FALSE(DecodeBmp(file.first(file.size() - 1), false)) << name;
    }
}

}  // namespace
}  // namespace pondlet
