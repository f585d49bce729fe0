// The card faces of every math level as the real text code draws them: the
// card font holds the minus, times and division signs, and every face of
// every level fits on the pale label of its card, centred.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "cards/math_levels.h"
#include "cards/problem_text.h"
#include "resources/pictures.h"
#include "pictures/bmp.h"
#include "pictures/resources.h"
#include "platform/sdl/sdl_platform.h"

namespace pondlet {
namespace {

constexpr int kCardW = 90, kCardH = 74, kTextY = 25;  // where the card table writes
constexpr Color kInk = Rgb(34, 53, 72);

struct InkBox {
    int Left = 1 << 20, Top = 1 << 20, Right = -1, Bottom = -1;
    bool Empty() const { return Right < 0; }
};

// The pixels of `drawn` that differ from `clean`.
InkBox InkOf(const Surface& drawn, const Surface& clean) {
    InkBox b;
    for (int y = 0; y < drawn.Height; ++y)
        for (int x = 0; x < drawn.Width; ++x)
            if (drawn.At(x, y) != clean.At(x, y)) {
                b.Left = std::min(b.Left, x);
                b.Right = std::max(b.Right, x);
                b.Top = std::min(b.Top, y);
                b.Bottom = std::max(b.Bottom, y);
            }
    return b;
}

class CardFaces : public ::testing::Test {
protected:
    void SetUp() override {
        if (!P.VideoReady()) GTEST_SKIP() << "no SDL video";
        const auto face = DecodeBmp(FindResource(pictures::PlayerCard.Resource));
        if (!face) GTEST_SKIP() << "no card face bound into the program";
        Card = face->Pixels;
        ASSERT_EQ(Card.Width, kCardW);
        Font = P.CreateFont({"Times New Roman", 25, 700, FontFamily::Roman});
        ASSERT_GE(Font, 0) << "the card font is missing";
    }
    // The pale label the text is written on: the run of the colour found
    // at (20, 40), left of where any text reaches.
    InkBox Label() const {
        const Color c = Card.At(20, 40);
        InkBox b;
        b.Left = b.Right = 20;
        b.Top = b.Bottom = 40;
        while (b.Left > 0 && Card.At(b.Left - 1, 40) == c) --b.Left;
        while (b.Right < kCardW - 1 && Card.At(b.Right + 1, 40) == c) ++b.Right;
        while (b.Top > 0 && Card.At(20, b.Top - 1) == c) --b.Top;
        while (b.Bottom < kCardH - 1 && Card.At(20, b.Bottom + 1) == c) ++b.Bottom;
        return b;
    }
    std::string FaceText(const Problem& p) {
        return CardFaceText(p, [this](const std::string& t) { return P.MeasureText(Font, t).Width; });
    }
    void TearDown() override {
        if (Font >= 0) P.DestroyFont(Font);
    }
    // A card with the text written as the card table writes it.
    Surface Face(const std::string& text) {
        Surface card = Card;
        const int width = P.MeasureText(Font, text).Width;
        P.DrawText(card, Font, (kCardW - width) / 2, kTextY, text, kInk);
        return card;
    }

    SdlPlatform P;
    Surface Card;
    FontHandle Font = -1;
};

// A missing glyph would be drawn as a box as tall as a digit: each sign must
// be its own shape, the minus a bar as wide as the plus sign's.
TEST_F(CardFaces, TheFontDrawsTheTrueSigns) {
    const InkBox plus = InkOf(Face("+"), Card), minus = InkOf(Face("\u2212"), Card),
                 times = InkOf(Face("\u00D7"), Card), divide = InkOf(Face("\u00F7"), Card),
                 digit = InkOf(Face("8"), Card);
    ASSERT_FALSE(minus.Empty());
    ASSERT_FALSE(times.Empty());
    ASSERT_FALSE(divide.Empty());
    EXPECT_LE(minus.Bottom - minus.Top, 3) << "the minus is a thin bar";
    EXPECT_NEAR(minus.Right - minus.Left, plus.Right - plus.Left, 1) << "as wide as the plus";
    EXPECT_LT(times.Bottom - times.Top, digit.Bottom - digit.Top);
    // The division sign: a bar with a dot above and below, so an empty row
    // lies between the dots and the bar.
    Surface d = Face("\u00F7");
    int emptyRows = 0;
    for (int y = divide.Top; y <= divide.Bottom; ++y) {
        bool inked = false;
        for (int x = divide.Left; x <= divide.Right; ++x) inked = inked || d.At(x, y) != Card.At(x, y);
        emptyRows += !inked;
    }
    EXPECT_GE(emptyRows, 2);
}

TEST_F(CardFaces, EveryFaceOfEveryLevelFitsItsCardCentred) {
    const char* const names[8] = {"AdditionTo12",      "SubtractionTo12",   "AdditionTo18", "SubtractionTo18",
                                  "MultiplicationTo5", "DivisionTo5",       "MultiplicationTo9",
                                  "DivisionTo9"};
    const InkBox label = Label();
    // The label lies inside the card's green border, well clear of its edges.
    ASSERT_GE(label.Left, 10);
    ASSERT_LE(label.Right, kCardW - 11);
    ASSERT_GE(label.Right - label.Left + 1, kCardLabelWidth);
    for (int level = 0; level < 8; ++level) {
        SCOPED_TRACE(names[level]);
        std::string widest;
        int widestW = 0;
        for (const LevelProblem& lp : LevelProblems(static_cast<MathLevel>(level))) {
            Problem p;
            p.OperandA = lp.A;
            p.OperandB = lp.B;
            p.Op = lp.Op;
            const std::string text = FaceText(p);
            const InkBox ink = InkOf(Face(text), Card);
            ASSERT_FALSE(ink.Empty()) << text;
            // The ink stays on the label, a pixel clear of its sides.
            EXPECT_GT(ink.Left, label.Left) << text;
            EXPECT_LT(ink.Right, label.Right) << text;
            EXPECT_GT(ink.Top, label.Top) << text;
            EXPECT_LT(ink.Bottom, label.Bottom) << text;
            // Centred: the space left and right of the ink differs by 2 pixels at most.
            EXPECT_LE(std::abs(ink.Left - (kCardW - 1 - ink.Right)), 2) << text;
            const int w = P.MeasureText(Font, text).Width;
            if (w > widestW) {
                widestW = w;
                widest = text;
            }
        }
        const InkBox ink = InkOf(Face(widest), Card);
        std::printf("%-18s widest face \"%s\": %d px measured, ink %d..%d, label %d..%d, card 0..%d\n",
                    names[level], widest.c_str(), widestW, ink.Left, ink.Right, label.Left, label.Right,
                    kCardW - 1);
    }
}

}  // namespace
}  // namespace pondlet
