// Renders every picture Purla's speech bubble can show at the default level,
// with the real board and fonts, through the game's own bubble and the table
// of her lines: each line's words (with each number 0 to 12 where a number
// follows), her request standing small, the child's request read as its
// problem, the notes of the game's own, and the bare sky. Each is the board's
// bubble area, written as OUT_DIR/bubble_N.ppm, listed in OUT_DIR/bubbles.tsv
// (N, then the words as shown, "small: " before a standing request). The
// end-to-end scripts read the bubble on the screen by finding it among these.
//
// Usage: e2e_bubble_words OUT_DIR   (runs on SDL's dummy video driver)
#include <cstdio>
#include <cstdlib>
#include <string>

#include "cards/purla_lines.h"
#include "cards/math_levels.h"
#include "dice_fixture.h"
#include "support/real_text_platform.h"

namespace {

using namespace pondlet;

bool WritePpm(const std::string& file, const Surface& s, const BoardRect& r, int ox, int oy) {
    FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) return false;
    const int w = r.Right - r.Left + 1, h = r.Bottom - r.Top + 1;
    std::fprintf(f, "P6\n%d %d\n255\n", w, h);
    for (int y = r.Top; y <= r.Bottom; ++y)
        for (int x = r.Left; x <= r.Right; ++x) {
            const Color c = s.At(x + ox, y + oy);
            const unsigned char rgb[3] = {static_cast<unsigned char>(RedOf(c)), static_cast<unsigned char>(GreenOf(c)),
                                          static_cast<unsigned char>(BlueOf(c))};
            std::fwrite(rgb, 1, 3, f);
        }
    return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
        return 2;
    }
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::string out = argv[1];
    dicetest::DriverOn<RealTextPlatform> g;
    g.Start();
    TPondletWindow& w = g.W();
    SpeechBubble& b = w.Cards.Bubble;
    FILE* index = std::fopen((out + "/bubbles.tsv").c_str(), "w");
    if (!index) return 1;
    int n = 0;
    bool ok = true;
    auto save = [&](const std::string& text) {
        ok = WritePpm(out + "/bubble_" + std::to_string(n) + ".ppm", g.P.Screen(), kBubbleArea, w.BoardOriginX,
                      w.BoardOriginY) && ok;
        std::fprintf(index, "%d\t%s\n", n++, text.c_str());
    };
    auto reset = [&] {
        b.BubbleForget();
        w.Cards.Table.RestoreBoard(kBubbleArea.Left, kBubbleArea.Top, kBubbleArea.Right - kBubbleArea.Left + 1,
                                   kBubbleArea.Bottom - kBubbleArea.Top + 1);
    };
    reset();
    save("");  // the bare sky
    for (const PurlaLine& line : kPurlaLines) {
        if (line.Wording.empty() || line.File == "intro.wav") continue;
        if (!line.NumberFollows()) {
            reset();
            b.BubbleSay(line.File);
            save(std::string(line.Wording));
            continue;
        }
        for (int value = 0; value <= 12; ++value) {
            reset();
            b.BubbleSay(line.File);
            b.BubbleSayNumber(AnswerIndexOfValue(w.Cards.AnswerValues, value));
            save(std::string(line.Wording) + " " + b.Number);
            if (b.RequestStanding) {
                b.Showing = SpeechBubble::Kind::Request;
                b.BookStanding = false;
                b.DrawBubble();
                save("small: " + b.RequestWords + " " + b.RequestNumber);
            }
        }
    }
    // The child's requests, read as their problems.
    for (int a = 0; a <= 6; ++a)
        for (int c = 0; c <= 6; ++c) {
            reset();
            w.Cards.CardDeck.Problems[1] = {a, c, a + c + 1, {1, 1, 0, 0}};
            b.BubbleShowReading(1);
            save(b.Number);
        }
    // The notes of the game's own.
    for (const std::string& note : {WhoStartsText("Me", true), WhoStartsText("Purla", false),
                                    std::string(kNewLevelNextGame)}) {
        reset();
        b.BubbleNote(note);
        save(note);
    }
    std::fclose(index);
    if (!ok) std::fprintf(stderr, "e2e_bubble_words: a picture was not written\n");
    return ok ? 0 : 1;
}
