// Purla's speech bubble. Each line she says is shown while she says it: its
// words from the table of her lines, the number after it large and bold. A
// request stays, smaller, while the child owes the answer. The bubble is
// composed off screen over the clean board and copied in one piece; taking it
// away copies the clean board back. Drawing it never waits.
#include "cards/speech_bubble.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "pictures/text_layout.h"

#include "cards/problem_text.h"
#include "cards/purla_lines.h"
#include "cards/spoken_numbers.h"

namespace pondlet {

namespace {

constexpr Color kFill = Rgb(255, 255, 255);
constexpr Color kOutline = Rgb(92, 52, 28);
constexpr Color kInk = Rgb(34, 53, 72);
constexpr double kOutlineWidth = 2.5;
constexpr double kCorner = 14.0;

// The two sizes of bubble: a line being said, and the request left standing.
struct BubbleStyle {
    int Left;          // the body's left edge; the body grows to the right
    int MaxWidth;      // of the body
    int Padding;
    int WordsCell, NumberCell;
};
constexpr BubbleStyle kLarge{452, 176, 10, 19, 40};
constexpr BubbleStyle kSmall{470, 158, 8, 15, 28};
constexpr int kBodyBottom = 146;
// The tail's point, toward Purla's mouth, just right of her head.
constexpr double kTipX = 441.5, kTipY = 157.5;

bool EndsWithWord(std::string_view text, std::string_view word) {
    if (text.size() <= word.size()) return false;
    return text.substr(text.size() - word.size()) == word && text[text.size() - word.size() - 1] == ' ';
}

// The numbers and the signs between them are parts of a line or of a reading,
// never lines of their own.
bool IsPartOfALine(std::string_view sound) {
    for (int32_t op : {OpPlus, OpMinus, OpTimes, OpDivide})
        if (OperationLine(op)->File == sound) return true;
    const std::string_view name = sound.substr(0, sound.find('.'));
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsRequest(std::string_view sound) {
    const Line line = Line::Named(sound);
    return line == Line("gimme.wav") || line == Line("cardwith.wav") || line == Line("cani.wav");
}

bool IsFishing(std::string_view sound) {
    const Line line = Line::Named(sound);
    return line == Line("gofish.wav") || line == Line("pickcard.wav");
}

bool IsHerBook(std::string_view sound) {
    const Line line = Line::Named(sound);
    return line == Line("bookof.wav") || line == Line("ifour.wav");
}

// The stop after the number: a request asks, "That card is 9." tells, the rest cheer.
const char* StopAfter(std::string_view sound, std::string_view words) {
    if (IsRequest(sound)) return "?";
    if (EndsWithWord(words, "is")) return ".";
    return "!";
}

double TriangleDistance(double px, double py, const double (&v)[3][2]) {
    double best = 1e9;
    double sign = 0;
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        const double ax = v[i][0], ay = v[i][1];
        const double bx = v[(i + 1) % 3][0], by = v[(i + 1) % 3][1];
        const double ex = bx - ax, ey = by - ay, wx = px - ax, wy = py - ay;
        const double t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0, 1.0);
        const double dx = wx - ex * t, dy = wy - ey * t;
        best = std::min(best, std::sqrt(dx * dx + dy * dy));
        const double cross = ex * wy - ey * wx;
        if (i == 0) sign = cross;
        else if ((cross > 0) != (sign > 0)) inside = false;
    }
    return inside ? -best : best;
}

Color Mix(Color a, Color b, double t) {  // t = 0: a, 1: b
    t = std::clamp(t, 0.0, 1.0);
    auto ch = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return Rgb(ch(RedOf(a), RedOf(b)), ch(GreenOf(a), GreenOf(b)), ch(BlueOf(a), BlueOf(b)));
}

// The bubble without its words, over the clean board: the rounded body with
// its outline and the tail, in a piece of board (x0, y0) w x h.
Surface BubbleShape(const Surface& board, int x0, int y0, int w, int h, int bodyLeft, int bodyTop, int bodyW) {
    Surface piece(w, h);
    BitBlt(piece, 0, 0, w, h, board, x0, y0);

    // The tail leaves the body's lower left and points at Purla's mouth.
    const double tail[3][2] = {{bodyLeft + 2.0, kBodyBottom - 34.0},
                               {bodyLeft + 26.0, static_cast<double>(kBodyBottom) + 0.5},
                               {kTipX, kTipY}};
    // Well inside the body every pixel is white; only the edges and the tail
    // need their distance worked out.
    const int bodyRight = bodyLeft + bodyW, inset = static_cast<int>(kOutlineWidth) + 2;
    const int corner = static_cast<int>(kCorner) + 1;
    auto deepInside = [&](int bx, int by) {
        return (bx >= bodyLeft + inset && bx < bodyRight - inset && by >= bodyTop + corner &&
                by < kBodyBottom - corner) ||
               (bx >= bodyLeft + corner && bx < bodyRight - corner && by >= bodyTop + inset &&
                by < kBodyBottom - inset);
    };
    const BoardRect tailBox{static_cast<int>(kTipX) - 2, kBodyBottom - 36, bodyLeft + 28, static_cast<int>(kTipY) + 2};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int bx = x0 + x, by = y0 + y;
            if (deepInside(bx, by)) {
                piece.Row(y)[x] = kFill;
                continue;
            }
            const bool nearTail = tailBox.Contains(bx, by);
            const bool nearBody = bx >= bodyLeft - 1 && bx <= bodyRight + 1 && by >= bodyTop - 1 && by <= kBodyBottom + 1;
            if (!nearTail && !nearBody) continue;
            const double px = bx + 0.5, py = by + 0.5;
            double d = RoundedBoxDistance(px, py, bodyLeft, bodyTop, bodyRight, kBodyBottom, kCorner);
            if (nearTail) d = std::min(d, TriangleDistance(px, py, tail));
            if (d >= 0.5) continue;
            uint32_t& out = piece.Row(y)[x];
            // Outside in: the board, the outline, the white; one pixel of blend at each edge.
            Color c = Mix(kOutline, out, d + 0.5);
            c = Mix(kFill, c, d + kOutlineWidth + 0.5);
            out = c;
        }
    }

    return piece;
}

}  // namespace

std::string_view PurlaWording(std::string_view sound) {
    const PurlaLine* l = FindPurlaLine(sound);
    return l ? l->Wording : std::string_view();
}

std::string WhoStartsText(std::string_view childName, bool childStarts) {
    return std::string(childStarts ? (childName.empty() ? std::string_view("You") : childName) : "Purla") +
           " starts";
}

std::string ReadingText(const Problem& problem) { return ProblemText(problem) + "?"; }

SpeechBubble::SpeechBubble(Platform& p, CardTableView& table, const Deck& deck, const CardTurn& turn,
                           const AnswerTable& answers, const bool& diceMode)
    : P(p), Table(table), CardDeck(deck), Turn(turn), AnswerValues(answers), DiceMode(diceMode) {}

void SpeechBubble::BubbleSay(std::string_view sound) {
    if (DiceMode) return;
    const PurlaLine* line = FindPurlaLine(sound);
    if (!line) return;
    if (IsPartOfALine(sound)) return;
    const std::string_view words = line->Wording;
    Showing = SpeechBubble::Kind::Line;
    Sound = std::string(sound);
    Words = std::string(words);
    Number.clear();
    AwaitsNumber = line->NumberFollows();
    if (IsFishing(sound)) FishSound = Sound;
    // Her own book shows alone while she announces it.
    if (IsHerBook(sound)) BookStanding = false;
    DrawBubble();
}

void SpeechBubble::BubbleNote(std::string_view words) {
    if (DiceMode || words.empty()) return;
    Showing = SpeechBubble::Kind::Line;
    Sound.clear();
    Words = std::string(words);
    Number.clear();
    AwaitsNumber = false;
    DrawBubble();
}

void SpeechBubble::BubbleRequestAnswered() {
    RequestStanding = false;
    RequestWords.clear();
    RequestNumber.clear();
    if (Showing == SpeechBubble::Kind::Request) {
        Showing = SpeechBubble::Kind::None;
        HideBubble();
    }
}

void SpeechBubble::BubbleSayNumber(int32_t answerIndex) {
    if (DiceMode || Showing != SpeechBubble::Kind::Line || !AwaitsNumber) return;
    if (answerIndex < 1 || answerIndex >= static_cast<int32_t>(AnswerValues.size())) return;
    Number = std::to_string(AnswerValues[answerIndex].Value) + StopAfter(Sound, Words);
    AwaitsNumber = false;
    if (IsRequest(Sound)) {
        RequestStanding = true;
        RequestWords = Words;
        RequestNumber = Number;
    }
    if (IsHerBook(Sound)) {
        BookStanding = true;
        BookWords = Words;
        BookNumber = Number;
    }
    DrawBubble();
}

void SpeechBubble::BubbleSaid() {
    if (DiceMode || Showing != SpeechBubble::Kind::Line || AwaitsNumber) return;
    // A line said while Purla waits for the child's answer gives way to her request.
    if (RequestStanding && !Turn.PlayerTurn) {
        Showing = SpeechBubble::Kind::Request;
        DrawBubble();
    }
}

void SpeechBubble::BubbleShowReading(int32_t problem) {
    if (DiceMode || problem < 1 || problem > 7) return;
    Showing = SpeechBubble::Kind::Reading;
    Sound.clear();
    Words.clear();
    Number = ReadingText(CardDeck.Problems[problem]);
    AwaitsNumber = false;
    DrawBubble();
}

void SpeechBubble::BubbleClearLine() {
    if (DiceMode) return;
    // Her book has been seen: the child has clicked since.
    if (BookStanding) {
        BookStanding = false;
        if (Showing == SpeechBubble::Kind::Request) DrawBubble();
    }
    if (Showing == SpeechBubble::Kind::Line || Showing == SpeechBubble::Kind::Reading) {
        Showing = SpeechBubble::Kind::None;
        HideBubble();
        if (RequestStanding && !Turn.PlayerTurn) {
            Showing = SpeechBubble::Kind::Request;
            DrawBubble();
        }
    }
}

void SpeechBubble::BubbleSettle() {
    if (DiceMode) return;
    if (Turn.PlayerTurn || !Turn.CardGameActive) RequestStanding = false;
    if (!(Turn.PlayerTurn && Turn.PlayerMustFish && Turn.CardGameActive)) FishSound.clear();
    if (Showing == SpeechBubble::Kind::Request && !RequestStanding) {
        Showing = SpeechBubble::Kind::None;
        HideBubble();
    } else if (Showing == SpeechBubble::Kind::None && RequestStanding) {
        Showing = SpeechBubble::Kind::Request;
        DrawBubble();
    } else if (Showing == SpeechBubble::Kind::Reading && Turn.PlayerMayAsk() && Turn.CardGameActive) {
        // She handed the cards over and said nothing: the bubble says he goes again.
        BubbleNote(PurlaWording("yougo.wav"));
    } else if (Showing == SpeechBubble::Kind::None && !FishSound.empty()) {
        // A click that was not the deck: she says again, in writing, where to go.
        const std::string fish = FishSound;
        Showing = SpeechBubble::Kind::Line;
        Sound = fish;
        Words = std::string(PurlaWording(fish));
        Number.clear();
        AwaitsNumber = false;
        DrawBubble();
    }
}

void SpeechBubble::BubbleRepaint() {
    if (DiceMode) return;
    // The paint drew the bare board over the old bubble.
    DrawnW = 0;
    if (Showing != SpeechBubble::Kind::None) DrawBubble();
}

void SpeechBubble::BubbleForget() {
    // The shapes worked out stay good: they lie over the same clean board; so
    // do the fonts.
    Showing = Kind::None;
    Sound.clear();
    Words.clear();
    Number.clear();
    AwaitsNumber = false;
    RequestStanding = false;
    RequestWords.clear();
    RequestNumber.clear();
    FishSound.clear();
    BookStanding = false;
    BookWords.clear();
    BookNumber.clear();
    DrawnX = DrawnY = DrawnW = DrawnH = 0;
}

void SpeechBubble::HideBubble() {
    if (DrawnW > 0) Table.RestoreBoard(DrawnX, DrawnY, DrawnW, DrawnH);
    DrawnW = 0;
}

void SpeechBubble::DrawBubble() {
    if (BubbleWordsFont < 0) {
        // A clear, friendly sans serif; the number bold and large.
        BubbleWordsFont = P.CreateFont({"Liberation Sans", kLarge.WordsCell, 700, FontFamily::Roman});
        BubbleNumberFont = P.CreateFont({"Liberation Sans", kLarge.NumberCell, 700, FontFamily::Roman});
        BubbleSmallWordsFont = P.CreateFont({"Liberation Sans", kSmall.WordsCell, 700, FontFamily::Roman});
        BubbleSmallNumberFont = P.CreateFont({"Liberation Sans", kSmall.NumberCell, 700, FontFamily::Roman});
    }
    HideBubble();
    // The bubble is nothing but pixels: with drawing off it is not laid out.
    if (!P.Draws()) return;
    // Her book, while it stands, goes small above whatever she says after it.
    const bool bookAbove = BookStanding && Showing != SpeechBubble::Kind::None &&
                           !(Showing == SpeechBubble::Kind::Line && IsHerBook(Sound));
    const bool small = Showing == SpeechBubble::Kind::Request || bookAbove;
    const BubbleStyle& st = small ? kSmall : kLarge;
    const FontHandle wordsFont = small ? BubbleSmallWordsFont : BubbleWordsFont;
    const FontHandle numberFont = small ? BubbleSmallNumberFont : BubbleNumberFont;
    const bool request = Showing == SpeechBubble::Kind::Request;
    const std::string& words = request ? RequestWords : Words;
    const std::string& number = request ? RequestNumber : Number;
    if (Showing == SpeechBubble::Kind::None || (words.empty() && number.empty())) return;

    // Lay the text out: the words wrapped, the number on a line of its own.
    const int textWidth = st.MaxWidth - 2 * st.Padding;
    // The book above: its words with the number in them, wrapped, and a gap.
    std::vector<std::string> bookLines;
    auto evenWrap = [&](const std::string& text) {
        // As many lines as the width needs, of even lengths: the narrowest
        // width that does not take another line.
        const size_t count = WrapWords(P, wordsFont, text, textWidth).size();
        int lo = 1, hi = textWidth;
        while (lo < hi) {
            const int mid = (lo + hi) / 2;
            if (WrapWords(P, wordsFont, text, mid).size() <= count) hi = mid;
            else lo = mid + 1;
        }
        return WrapWords(P, wordsFont, text, hi);
    };
    if (bookAbove) bookLines = evenWrap(BookWords + " " + BookNumber);
    constexpr int kBookGap = 6;
    const int bookH = bookLines.empty() ? 0 : static_cast<int>(bookLines.size()) * st.WordsCell + kBookGap;
    std::vector<std::string> lines;
    if (!words.empty()) lines = evenWrap(words);
    int contentW = 0;
    for (const std::string& l : lines) contentW = std::max(contentW, P.MeasureText(wordsFont, l).Width);
    for (const std::string& l : bookLines) contentW = std::max(contentW, P.MeasureText(wordsFont, l).Width);
    const Size numberSize = number.empty() ? Size{} : P.MeasureText(numberFont, number);
    contentW = std::min(std::max({contentW, numberSize.Width, 40}), textWidth);
    const int contentH = bookH + static_cast<int>(lines.size()) * st.WordsCell + numberSize.Height;

    const int bodyW = contentW + 2 * st.Padding;
    const int bodyH = std::max(contentH + 2 * st.Padding, 2 * static_cast<int>(kCorner) + 8);
    const int bodyTop = std::max(kBubbleArea.Top + 1, kBodyBottom - bodyH);
    const int bodyLeft = st.Left;

    // The piece of board the bubble covers, tail included.
    const int x0 = kBubbleArea.Left, y0 = bodyTop - 1;
    const int x1 = bodyLeft + bodyW + 1, y1 = kBubbleArea.Bottom;
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    // The shapes repeat from line to line: each is worked out once.
    const std::array<int, 3> key{bodyLeft, bodyTop, bodyW};
    auto cached = std::find_if(Shapes.begin(), Shapes.end(),
                               [&](const auto& entry) { return entry.first == key; });
    if (cached == Shapes.end()) {
        if (Shapes.size() >= 24) Shapes.erase(Shapes.begin());
        Shapes.emplace_back(key, BubbleShape(Table.CleanBoardBitmap, x0, y0, w, h, bodyLeft, bodyTop, bodyW));
        cached = Shapes.end() - 1;
    }
    Surface piece = cached->second;

    int y = bodyTop + st.Padding - y0;
    for (const std::string& l : bookLines) {
        const int lw = P.MeasureText(wordsFont, l).Width;
        P.DrawText(piece, wordsFont, bodyLeft + st.Padding + (contentW - lw) / 2 - x0, y, l, kInk);
        y += st.WordsCell;
    }
    if (!bookLines.empty()) {
        // A short rule between her book and what follows it.
        const int ruleY = y + kBookGap / 2 - 1, ruleX = bodyLeft + st.Padding - x0 + contentW / 4;
        for (int x = 0; x < contentW / 2; ++x) piece.Row(ruleY)[ruleX + x] = Mix(kFill, kOutline, 0.45);
        y += kBookGap;
    }
    for (const std::string& l : lines) {
        const int lw = P.MeasureText(wordsFont, l).Width;
        P.DrawText(piece, wordsFont, bodyLeft + st.Padding + (contentW - lw) / 2 - x0, y, l, kInk);
        y += st.WordsCell;
    }
    if (!number.empty())
        P.DrawText(piece, numberFont, bodyLeft + st.Padding + (contentW - numberSize.Width) / 2 - x0, y,
                   number, kInk);

    Table.BlitToBoard(piece, x0, y0, w, h);
    DrawnX = x0;
    DrawnY = y0;
    DrawnW = w;
    DrawnH = h;
}

}  // namespace pondlet
