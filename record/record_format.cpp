/*
 * Turns a family's record into lines of text and reads such text back. The writer sends a header,
 * the last child, then for each child its settings, games per level, facts, weeks and games, and a
 * closing "end". The full reader walks each line with a LineReader and passes the words to small
 * converters, which throw a Failure at the first broken rule; a single catch turns that into a
 * ParseResult. PeekChildren is a lighter pass over the unindented lines. Order, spelling and
 * limits are shared by both directions, so a change to one side needs its match in the other.
 */
#include "record/record_format.h"

#include <algorithm>
#include <bitset>
#include <vector>

#include "cards/deck.h"
#include "cards/math_levels.h"

namespace pondlet::record {

namespace {

// Indexed by the numeric value of MathLevel, in writing and in reading. A changed word makes
// records already written unreadable, and a changed order files their facts under another level.
constexpr const char* kLevelWords[kMathLevelCount] = {
    "addition-0-12",    "subtraction-0-12", "addition-0-18",    "subtraction-0-18",
    "multiplication-5", "division-5",       "multiplication-9", "division-9",
};
constexpr const char* kSkillWords[3] = {"easy", "medium", "hard"};

// The sign written between the operands, which KeyOf also uses to split them. A level without a
// case here gets '+', as the two additions do.
char OpChar(MathLevel level) {
    switch (level) {
        case MathLevel::SubtractionTo12:
        case MathLevel::SubtractionTo18: return '-';
        case MathLevel::MultiplicationTo5:
        case MathLevel::MultiplicationTo9: return 'x';
        case MathLevel::DivisionTo5:
        case MathLevel::DivisionTo9: return '/';
        default: return '+';
    }
}

// The problems each level can deal, to refuse any other: a flag per (A, B)
// with A below 100 and B below 20 (the largest are 81 / 9 and 18 - 9).
constexpr int kKeyRows = 100, kKeyColumns = 20;
// Looks the pair up in a table made from LevelProblems, so a key read from text must be one the
// cards can show. The flag's place is A * 20 + B: 81 / 9 sits at 1629 of 2000.
bool LevelDeals(MathLevel level, FactKey k) {
    using Flags = std::bitset<kKeyRows * kKeyColumns>;
    // Built on the first call and kept, since each fact and each wrong card read asks here.
    static const std::array<Flags, kMathLevelCount> flags = [] {
        std::array<Flags, kMathLevelCount> f;
        for (int l = 0; l < kMathLevelCount; ++l)
            for (const LevelProblem& p : LevelProblems(static_cast<MathLevel>(l)))
                if (p.A >= 0 && p.A < kKeyRows && p.B >= 0 && p.B < kKeyColumns)
                    f[static_cast<size_t>(l)].set(static_cast<size_t>(p.A * kKeyColumns + p.B));
        return f;
    }();
    // Has to come before the index is formed: (1, 20) would land on 40, the place of (2, 0), and
    // an index past the table makes test() throw std::out_of_range, which the readers' catch for
    // Failure does not take.
    if (k.A < 0 || k.A >= kKeyRows || k.B < 0 || k.B >= kKeyColumns) return false;
    return flags[static_cast<size_t>(level)].test(static_cast<size_t>(k.A * kKeyColumns + k.B));
}

// The length of a well-formed UTF-8 sequence at s[i], 0 when malformed
// (overlong forms, surrogates and code points above U+10FFFF included).
size_t Utf8SequenceAt(std::string_view s, size_t i, char32_t& cp) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    if (c < 0x80) {
        cp = c;
        return 1;
    }
    size_t n = 0;
    char32_t min = 0;
    // The lead byte gives the length, the top bits of the code point and the least value that
    // needs this length. For C3 A9: n = 2 and cp = 3, then 3 << 6 | 0x29 makes 0xE9.
    if ((c & 0xE0) == 0xC0) n = 2, cp = c & 0x1F, min = 0x80;
    else if ((c & 0xF0) == 0xE0) n = 3, cp = c & 0x0F, min = 0x800;
    else if ((c & 0xF8) == 0xF0) n = 4, cp = c & 0x07, min = 0x10000;
    else return 0;
    // The loop below reads up to s[i + n - 1], so a sequence cut off by the end of the text must
    // stop here.
    if (i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    // The bytes C0 80 decode to 0, below the 0x80 that a two-byte form must reach, and so count as
    // overlong.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

// Writes a name so that LineReader::Name gets the same bytes back. Quote and backslash take a
// backslash, control bytes become \x and two lowercase hex digits (0x7f gives \x7f), and the rest,
// spaces and UTF-8 included, goes out unchanged.
void AppendName(std::string& out, const std::string& name) {
    static const char* hex = "0123456789abcdef";
    out += '"';
    for (const char ch : name) {
        // Where char is signed, the bytes of a UTF-8 letter are negative and would pass the c <
        // 0x20 test below; the cast keeps them out of the escapes.
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20 || c == 0x7f) {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += ch;
        }
    }
    out += '"';
}

void AppendKey(std::string& out, MathLevel level, FactKey k) {
    out += std::to_string(k.A);
    out += OpChar(level);
    out += std::to_string(k.B);
}

const char* OnOff(bool on) { return on ? "on" : "off"; }

// ---- Reading ---------------------------------------------------------------

struct Failure {
    // Ends up in ParseResult::Why when ParseRecordText catches it; PeekChildren drops it and
    // returns false.
    std::string Why;
};

// One line, read word by word from the left.
class LineReader {
public:
    // Keeps a view and copies nothing: the text must outlive the reader and the words it hands
    // out.
    explicit LineReader(std::string_view line) : L(line) {}

    bool AtEnd() const { return Pos >= L.size(); }

    // The next word up to a space (a single space separates words).
    std::string_view Word() {
        if (AtEnd()) throw Failure{"a word is missing"};
        // Only the first word starts without a space; later calls begin on the space that ended
        // the word or name before. Two spaces in a row, or one at the end of the line, give an
        // empty word and fail.
        if (Pos > 0) {
            if (L[Pos] != ' ') throw Failure{"words are not separated by one space"};
            ++Pos;
        }
        const size_t start = Pos;
        while (Pos < L.size() && L[Pos] != ' ') ++Pos;
        if (Pos == start) throw Failure{"an empty word"};
        return L.substr(start, Pos - start);
    }

    // The next word, which must be exactly `w`.
    void Expect(std::string_view w) {
        if (Word() != w) throw Failure{"expected " + std::string(w)};
    }

    // "key=value": the value.
    std::string_view Field(std::string_view key) {
        const std::string_view w = Word();
        // The size test comes first so that w[key.size()] exists. Asking for '=' right after the
        // key keeps "dicesum=90" from passing as "dice".
        if (w.size() <= key.size() || w.substr(0, key.size()) != key || w[key.size()] != '=')
            throw Failure{"expected " + std::string(key) + "="};
        return w.substr(key.size() + 1);
    }

    // A quoted, escaped name.
    std::string Name() {
        // Names are not read with Word because they may hold spaces: the closing quote ends them,
        // not the next space.
        if (Pos > 0) {
            if (AtEnd() || L[Pos] != ' ') throw Failure{"a name is missing"};
            ++Pos;
        }
        if (AtEnd() || L[Pos] != '"') throw Failure{"a name must be quoted"};
        ++Pos;
        std::string out;
        for (;;) {
            if (AtEnd()) throw Failure{"a name is not closed"};
            const char c = L[Pos++];
            if (c == '"') break;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (AtEnd()) throw Failure{"a name is not closed"};
            const char e = L[Pos++];
            if (e == '"' || e == '\\') {
                out += e;
            } else if (e == 'x') {
                // Makes sure of both digits at once, as the loop below reads them without a
                // further check.
                if (Pos + 2 > L.size()) throw Failure{"a bad escape in a name"};
                int v = 0;
                for (int k = 0; k < 2; ++k) {
                    const char h = L[Pos++];
                    int d = -1;
                    if (h >= '0' && h <= '9') d = h - '0';
                    else if (h >= 'a' && h <= 'f') d = h - 'a' + 10;
                    // Uppercase digits fail too, since the writer uses only lowercase. "\x2d"
                    // gives 2, then 2 * 16 + 13 = 45, the byte '-'.
                    if (d < 0) throw Failure{"a bad escape in a name"};
                    v = v * 16 + d;
                }
                out += static_cast<char>(v);
            } else {
                throw Failure{"a bad escape in a name"};
            }
        }
        // Tested after the escapes are undone, so an escape cannot bring in what a plain name may
        // not hold: "\x0a" is well formed but decodes to a line break and is refused here.
        if (!ValidChildName(out)) throw Failure{"not a child's name"};
        return out;
    }

    // Each line's reader calls this after its last field; without it, extra words would be dropped
    // silently and lost at the next write.
    void End() {
        if (!AtEnd()) throw Failure{"more on the line than expected"};
    }

private:
    std::string_view L;
    size_t Pos = 0;
};

// A plain decimal number from 0 to max, with no sign, space or leading zero, so that each value
// has one spelling. At most ten digits are taken, and 9999999999 still fits the 64-bit sum, so the
// test against max sees the true value before it is narrowed.
uint32_t Number(std::string_view s, uint32_t max) {
    if (s.empty() || s.size() > 10) throw Failure{"not a number"};
    if (s.size() > 1 && s[0] == '0') throw Failure{"a number with a leading zero"};
    uint64_t v = 0;
    for (const char c : s) {
        if (c < '0' || c > '9') throw Failure{"not a number"};
        v = v * 10 + static_cast<uint64_t>(c - '0');
    }
    if (v > max) throw Failure{"a number out of range"};
    return static_cast<uint32_t>(v);
}

// "-" stands for no value and is kept as -1; the writer turns a negative value back into "-".
// Number takes no sign, so "-1" itself fails.
int32_t SmallOrNone(std::string_view s, int32_t max) {
    if (s == "-") return -1;
    return static_cast<int32_t>(Number(s, static_cast<uint32_t>(max)));
}

MathLevel LevelOf(std::string_view w) {
    for (int l = 0; l < kMathLevelCount; ++l)
        if (w == kLevelWords[l]) return static_cast<MathLevel>(l);
    throw Failure{"not a math level"};
}

SkillLevel SkillOf(std::string_view w) {
    for (int s = 0; s < 3; ++s)
        if (w == kSkillWords[s]) return static_cast<SkillLevel>(s);
    throw Failure{"not a skill"};
}

bool OnOffOf(std::string_view w) {
    if (w == "on") return true;
    if (w == "off") return false;
    throw Failure{"expected on or off"};
}

Day DayOf(std::string_view w) {
    Day d = 0;
    if (!ParseDayText(std::string(w), d)) throw Failure{"not a date"};
    return d;
}

// Splits at the level's own sign: "18-9" in a subtraction level gives A = 18 and B = 9. A sign at
// the very start means the first operand is missing. The bound of 999 keeps both numbers inside
// int16_t before LevelDeals makes the real choice.
FactKey KeyOf(std::string_view w, MathLevel level) {
    const size_t at = w.find(OpChar(level));
    if (at == std::string_view::npos || at == 0) throw Failure{"not a problem of the level"};
    FactKey k;
    k.A = static_cast<int16_t>(Number(w.substr(0, at), 999));
    k.B = static_cast<int16_t>(Number(w.substr(at + 1), 999));
    if (!LevelDeals(level, k)) throw Failure{"not a problem of the level"};
    return k;
}

// Reads the rest of a fact line, whose fields must come in the writer's order. The tally is built
// aside and joins the child's facts only after the line has ended as it should.
void ReadFact(LineReader& r, ChildRecord& child) {
    const MathLevel level = LevelOf(r.Word());
    const FactKey key = KeyOf(r.Word(), level);
    auto& facts = child.FactsOf(level);
    // Without this, emplace would keep the first tally and quietly drop the second.
    if (facts.contains(key)) throw Failure{"a problem written twice"};
    FactTally t;
    t.Dealt = Number(r.Field("dealt"), kCountCap);
    t.RightFirst = Number(r.Field("right"), kCountCap);
    t.Wrong = Number(r.Field("wrong"), kCountCap);
    t.FishedHolding = Number(r.Field("fished"), kCountCap);
    t.AnswerShown = Number(r.Field("shown"), kCountCap);
    t.ChildAsked = Number(r.Field("asked"), kCountCap);
    // A fact cannot have been dealt in a later game than its level has had. The bound comes from
    // the child's games line, which therefore has to be read before any fact.
    t.LastDealtGame = Number(r.Field("in"), child.LevelGames[static_cast<size_t>(level)]);
    const std::string_view last = r.Field("last");
    if (last != "-") {
        if (last.size() > static_cast<size_t>(kOutcomesKept)) throw Failure{"too many answers kept"};
        for (const char c : last) {
            if (c != '0' && c != '1') throw Failure{"an answer is 0 or 1"};
            // The text holds the oldest answer first, so pushing from left to right leaves the
            // newest one pushed last, as it was in play.
            PushOutcome(t, c == '1');
        }
    }
    const std::string_view gave = r.Field("gave");
    if (gave != "-") {
        size_t start = 0;
        // Takes one card*times item per turn: "2x4*3,3x3*1" gives 2x4 three times, then 3x3 once.
        // A comma at the end leaves an empty item, which fails for want of its star.
        for (;;) {
            const size_t comma = gave.find(',', start);
            const std::string_view item = gave.substr(start, comma == std::string_view::npos ? gave.npos : comma - start);
            const size_t star = item.find('*');
            if (star == std::string_view::npos) throw Failure{"a wrong card without its count"};
            WrongCard w{KeyOf(item.substr(0, star), level), Number(item.substr(star + 1), kCountCap)};
            if (w.Count == 0) throw Failure{"a wrong card given no time"};
            for (const WrongCard& o : t.WrongCards)
                if (o.Card == w.Card) throw Failure{"a wrong card written twice"};
            if (t.WrongCards.size() >= kWrongCardsKept) throw Failure{"too many wrong cards"};
            // Counts must not rise along the list; equal counts may stand in any order. A file
            // that breaks this is refused, not sorted.
            if (!t.WrongCards.empty() && t.WrongCards.back().Count < w.Count) throw Failure{"wrong cards out of order"};
            t.WrongCards.push_back(w);
            if (comma == std::string_view::npos) break;
            start = comma + 1;
        }
    }
    r.End();
    facts.emplace(key, std::move(t));
}

void ReadGame(LineReader& r, ChildRecord& child) {
    GameEntry g;
    g.Date = DayOf(r.Word());
    g.Level = LevelOf(r.Word());
    g.Skill = SkillOf(r.Word());
    const std::string_view books = r.Field("books");
    const size_t dash = books.find('-');
    if (dash == std::string_view::npos) throw Failure{"books are written as child-Purla"};
    // Each side is held to 7 first, then the sum: 4-3 passes, while 4-4 fails below.
    g.ChildBooks = static_cast<int32_t>(Number(books.substr(0, dash), 7));
    g.PurlaBooks = static_cast<int32_t>(Number(books.substr(dash + 1), 7));
    if (g.ChildBooks + g.PurlaBooks > 7) throw Failure{"more than seven books"};
    g.DiceScore = SmallOrNone(r.Field("dice"), 45);
    r.End();
    // Dates may repeat, as a child can play several games in a day, but may not go back.
    if (!child.Games.empty() && child.Games.back().Date > g.Date) throw Failure{"games out of order"};
    // A game may fall in the last summed week or later, but not in an earlier one. Weeks are all
    // read by now, since ReadWeek refuses any week after a game.
    if (!child.Weeks.empty() && WeekOf(g.Date) < child.Weeks.back().Week) throw Failure{"a game before a summed week"};
    child.Games.push_back(g);
}

// Reads one summed week. Later fields are bounded by earlier ones, so the order of the reads
// matters: games won and dice games cannot exceed games played.
void ReadWeek(LineReader& r, ChildRecord& child) {
    if (!child.Games.empty()) throw Failure{"weeks come before games"};
    WeekSummary w;
    w.Week = DayOf(r.Word());
    if (WeekOf(w.Week) != w.Week) throw Failure{"a week begins on a Monday"};
    w.Played = Number(r.Field("played"), kCountCap);
    w.Won = Number(r.Field("won"), w.Played);
    w.DiceGames = Number(r.Field("dice"), w.Played);
    // Each dice game scores at most 45, so 3 of them allow a sum up to 135. The product is taken
    // in 64 bits because a large DiceGames would overflow 32.
    w.DiceSum = Number(r.Field("dicesum"), std::min<uint64_t>(kCountCap, uint64_t{45} * w.DiceGames));
    w.DiceBest = SmallOrNone(r.Field("best"), 45);
    // A best score must be there exactly when dice games were played: "dice=0 best=-" passes,
    // "dice=2 best=-" and "dice=0 best=30" do not.
    if ((w.DiceBest < 0) != (w.DiceGames == 0)) throw Failure{"a best dice score without dice games"};
    r.End();
    // Stricter than for games: a week may appear only once, so an equal date fails as well.
    if (!child.Weeks.empty() && child.Weeks.back().Week >= w.Week) throw Failure{"weeks out of order"};
    child.Weeks.push_back(w);
}

}  // namespace

// A value outside the table gives the first word instead of reading past the array, so the writer
// still puts out a word that LevelOf knows.
const char* LevelWord(MathLevel level) {
    const int l = static_cast<int>(level);
    return l >= 0 && l < kMathLevelCount ? kLevelWords[l] : kLevelWords[0];
}

const char* SkillWord(SkillLevel skill) {
    const int s = static_cast<int>(skill);
    return s >= 0 && s < 3 ? kSkillWords[s] : kSkillWords[0];
}

// A name is one to eight code points of well-formed UTF-8, with no space at either end, no control
// characters (U+0080 to U+009F included) and no U+FFFD. The count is of code points, not bytes:
// eight of them can take 32 bytes, and a letter with a separate accent mark counts as two.
bool ValidChildName(std::string_view name) {
    if (name.empty() || name.front() == ' ' || name.back() == ' ') return false;
    size_t letters = 0;
    for (size_t i = 0; i < name.size();) {
        char32_t cp = 0;
        const size_t n = Utf8SequenceAt(name, i, cp);
        if (n == 0 || cp < 0x20 || (cp >= 0x7f && cp < 0xa0) || cp == 0xFFFD) return false;
        i += n;
        if (++letters > 8) return false;
    }
    return true;
}

// Puts out the whole record in the order ParseRecordText insists on: facts before weeks, weeks
// before games. Values are written as they stand, without a check against the reader's limits, so
// keeping them in range is up to the code that fills the record.
std::string WriteRecordText(const FamilyRecord& family) {
    std::string out;
    out.reserve(4096);
    out += kRecordMagic;
    out += ' ';
    out += std::to_string(kRecordVersion);
    // The leading newline ends the header line, which PeekChildren compares whole. Each line of
    // the help starts with '#', which both readers skip.
    out += "\n# Purla's Pondlet: what the game remembers of each child.\n"
           "# fact LEVEL PROBLEM: dealt = games it was dealt in, right = Purla asked and the first card\n"
           "# given was right, wrong = another card given, fished = went fishing holding it, shown = right\n"
           "# click for the answer, asked = the child asked for it, in = the game of its level (games, the\n"
           "# count per level) it was last dealt in, last = the last answers (1 right, newest last),\n"
           "# gave = the wrong cards given in its place (card*times).\n";
    // The reader refuses a last child who is not among the children, so a name that no longer
    // matches one is left out.
    if (!family.LastChild.empty() && family.Find(family.LastChild)) {
        out += "last ";
        AppendName(out, family.LastChild);
        out += '\n';
    }
    for (const ChildRecord& c : family.Children) {
        out += "child ";
        AppendName(out, c.Settings.Name);
        out += " skill=";
        out += SkillWord(c.Settings.Skill);
        out += " level=";
        out += LevelWord(c.Settings.Level);
        out += " record=";
        out += OnOff(c.KeepRecord);
        out += " practice=";
        out += OnOff(c.Practice);
        out += '\n';
        // The games line is written only when some level has a count above 0. It then names every
        // level, zeros included, because the reader asks for them all in this order.
        bool anyGames = false;
        for (uint32_t g : c.LevelGames) anyGames = anyGames || g > 0;
        if (anyGames) {
            out += "  games";
            for (int l = 0; l < kMathLevelCount; ++l) {
                out += ' ';
                out += kLevelWords[l];
                out += '=';
                out += std::to_string(c.LevelGames[static_cast<size_t>(l)]);
            }
            out += '\n';
        }
        for (int l = 0; l < kMathLevelCount; ++l) {
            const MathLevel level = static_cast<MathLevel>(l);
            for (const auto& [key, t] : c.FactsOf(level)) {
                out += "  fact ";
                out += kLevelWords[l];
                out += ' ';
                AppendKey(out, level, key);
                out += " dealt=" + std::to_string(t.Dealt);
                out += " right=" + std::to_string(t.RightFirst);
                out += " wrong=" + std::to_string(t.Wrong);
                out += " fished=" + std::to_string(t.FishedHolding);
                out += " shown=" + std::to_string(t.AnswerShown);
                out += " asked=" + std::to_string(t.ChildAsked);
                out += " in=" + std::to_string(t.LastDealtGame);
                out += " last=";
                if (t.OutcomeCount == 0) out += '-';
                // Bit 0 is the newest answer, so counting down from the top writes the oldest
                // first. Three answers with Outcomes = 1 give "001": two wrong, then one right.
                // OutcomeCount is what keeps the leading zeros.
                for (int i = t.OutcomeCount - 1; i >= 0; --i) out += ((t.Outcomes >> i) & 1) ? '1' : '0';
                out += " gave=";
                if (t.WrongCards.empty()) out += '-';
                for (size_t i = 0; i < t.WrongCards.size(); ++i) {
                    if (i) out += ',';
                    AppendKey(out, level, t.WrongCards[i].Card);
                    out += '*';
                    out += std::to_string(t.WrongCards[i].Count);
                }
                out += '\n';
            }
        }
        for (const WeekSummary& w : c.Weeks) {
            out += "  week " + DayText(w.Week);
            out += " played=" + std::to_string(w.Played);
            out += " won=" + std::to_string(w.Won);
            out += " dice=" + std::to_string(w.DiceGames);
            out += " dicesum=" + std::to_string(w.DiceSum);
            out += " best=" + (w.DiceBest < 0 ? std::string("-") : std::to_string(w.DiceBest));
            out += '\n';
        }
        for (const GameEntry& g : c.Games) {
            out += "  game " + DayText(g.Date);
            out += ' ';
            out += LevelWord(g.Level);
            out += ' ';
            out += SkillWord(g.Skill);
            out += " books=" + std::to_string(g.ChildBooks) + "-" + std::to_string(g.PurlaBooks);
            out += " dice=" + (g.DiceScore < 0 ? std::string("-") : std::to_string(g.DiceScore));
            out += '\n';
        }
    }
    out += "end\n";
    return out;
}

// Lists the children whose record is kept, the last one to play first, without building their
// facts and games. Indented lines are passed over unread, so true does not promise that
// ParseRecordText will take the same text. On false, out is left empty.
bool PeekChildren(std::string_view text, std::vector<ChildSettings>& out) {
    out.clear();
    // The first line has to match to the byte, with its newline, so a record of any other version
    // gives false here.
    const std::string header = std::string(kRecordMagic) + ' ' + std::to_string(kRecordVersion) + '\n';
    if (text.substr(0, header.size()) != header) return false;
    std::string last;
    std::vector<ChildSettings> children;
    try {
        for (size_t pos = header.size(); pos < text.size();) {
            const size_t nl = text.find('\n', pos);
            if (nl == std::string_view::npos) return false;
            const std::string_view line = text.substr(pos, nl - pos);
            pos = nl + 1;
            if (line.empty() || line[0] == '#' || line[0] == ' ') continue;
            for (const char c : line)
                if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) == 0x7f) return false;
            LineReader r(line);
            const std::string_view keyword = r.Word();
            if (keyword == "last" && children.empty() && last.empty()) {
                last = r.Name();
                r.End();
            } else if (keyword == "child") {
                ChildSettings c;
                c.Name = r.Name();
                c.Skill = SkillOf(r.Field("skill"));
                c.Level = LevelOf(r.Field("level"));
                const bool keep = OnOffOf(r.Field("record"));
                // Read only so that a wrong word fails; the setting has no place in ChildSettings.
                OnOffOf(r.Field("practice"));
                r.End();
                for (const ChildSettings& o : children)
                    if (o.Name == c.Name) return false;
                if (keep) children.push_back(std::move(c));
            } else if (keyword == "end") {
                r.End();
                // "end" must be the last line of the text. Leaving the loop without meeting it
                // means the text was cut short, and the function returns false.
                if (pos != text.size()) return false;
                // The last child first.
                const auto it = std::find_if(children.begin(), children.end(),
                                             [&](const ChildSettings& c) { return c.Name == last; });
                if (!last.empty() && it == children.end()) return false;
                // Moves the one child to the front and keeps the others in order: Ann, Ben, Cy
                // with Cy last becomes Cy, Ann, Ben.
                if (it != children.end()) std::rotate(children.begin(), it, it + 1);
                out = std::move(children);
                return true;
            } else {
                return false;
            }
        }
    } catch (const Failure&) {
    }
    return false;
}

// Reads the whole text or nothing: family is emptied at once and filled only when every line has
// passed, so after a failure it holds no part of the text. The result then gives the kind of
// problem, the count of lines taken up so far and the reason.
ParseResult ParseRecordText(std::string_view text, FamilyRecord& family) {
    family = FamilyRecord{};
    ParseResult result;
    FamilyRecord read;
    size_t lineNo = 0;
    size_t pos = 0;
    bool ended = false;
    bool sawLast = false;
    std::string_view previousKeyword;
    try {
        while (pos < text.size()) {
            const size_t nl = text.find('\n', pos);
            if (nl == std::string_view::npos) throw Failure{"the last line is cut short"};
            std::string_view line = text.substr(pos, nl - pos);
            pos = nl + 1;
            ++lineNo;
            // Nothing may follow "end", not even a comment or an empty line, as this test comes
            // before those are looked at.
            if (ended) throw Failure{"more after the end"};
            if (lineNo == 1) {
                const std::string magic = std::string(kRecordMagic) + ' ';
                if (line.substr(0, magic.size()) != magic) {
                    result.Problem = ParseProblem::NotARecord;
                    throw Failure{"not a record of the game"};
                }
                const uint32_t version = Number(line.substr(magic.size()), 1000000);
                // Decided on the first line, before any other is read, so a newer record is
                // reported as such and not as damaged by lines this reader does not know. A lower
                // version than kRecordVersion fails just below and counts as damaged.
                if (version > static_cast<uint32_t>(kRecordVersion)) {
                    result.Problem = ParseProblem::NewerVersion;
                    throw Failure{"a record of a newer version of the game"};
                }
                if (version != static_cast<uint32_t>(kRecordVersion)) throw Failure{"an unknown version"};
                continue;
            }
            if (!line.empty() && line[0] == '#') continue;  // a comment
            // Outside names and comments only printable ASCII.
            for (const char c : line)
                if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) == 0x7f)
                    throw Failure{"a control character"};
            bool indented = false;
            // Two spaces mark a line as belonging to the child above. They are removed because
            // LineReader expects its first word at once; one space or three therefore fail as an
            // empty word.
            if (line.substr(0, 2) == "  ") {
                line.remove_prefix(2);
                indented = true;
            }
            LineReader r(line);
            const std::string_view keyword = r.Word();
            // Kept for the games line, which must follow its child directly. Comment lines are
            // skipped before this point and so do not come between the two. A second games line
            // fails as well, since the keyword before it is then "games".
            const std::string_view lastKeyword = previousKeyword;
            previousKeyword = keyword;
            if (!indented && keyword == "end") {
                r.End();
                ended = true;
            } else if (!indented && keyword == "last") {
                if (sawLast) throw Failure{"the last child written twice"};
                sawLast = true;
                if (!read.Children.empty()) throw Failure{"the last child comes before the children"};
                read.LastChild = r.Name();
                r.End();
            } else if (!indented && keyword == "child") {
                ChildRecord c;
                c.Settings.Name = r.Name();
                if (read.Find(c.Settings.Name)) throw Failure{"a child written twice"};
                c.Settings.Skill = SkillOf(r.Field("skill"));
                c.Settings.Level = LevelOf(r.Field("level"));
                c.KeepRecord = OnOffOf(r.Field("record"));
                c.Practice = OnOffOf(r.Field("practice"));
                r.End();
                // From here the indented lines go to this child through Children.back(), which is
                // why each of their branches first makes sure that Children is not empty.
                read.Children.push_back(std::move(c));
            } else if (indented && !read.Children.empty() && keyword == "games") {
                ChildRecord& c = read.Children.back();
                if (lastKeyword != "child") throw Failure{"the games of each level come right after the child"};
                for (int l = 0; l < kMathLevelCount; ++l)
                    c.LevelGames[static_cast<size_t>(l)] = Number(r.Field(kLevelWords[l]), kCountCap);
                r.End();
            } else if (indented && !read.Children.empty() && keyword == "fact") {
                if (!read.Children.back().Games.empty() || !read.Children.back().Weeks.empty())
                    throw Failure{"facts come before weeks and games"};
                ReadFact(r, read.Children.back());
            } else if (indented && !read.Children.empty() && keyword == "week") {
                ReadWeek(r, read.Children.back());
            } else if (indented && !read.Children.empty() && keyword == "game") {
                ReadGame(r, read.Children.back());
            } else {
                throw Failure{"an unknown line"};
            }
        }
        if (lineNo == 0) {
            result.Problem = ParseProblem::NotARecord;
            throw Failure{"empty"};
        }
        // A text cut off exactly between two lines looks whole in every other way; only the
        // missing "end" shows it.
        if (!ended) throw Failure{"cut short before its end"};
        // Can be tested only now, because the last child's line stands before the children it
        // names.
        if (!read.LastChild.empty() && !read.Find(read.LastChild)) throw Failure{"the last child is not in the record"};
    } catch (const Failure& f) {
        // The kinds set before a throw are kept; every other failure, from any helper, becomes
        // Damaged.
        if (result.Problem == ParseProblem::None) result.Problem = ParseProblem::Damaged;
        result.Line = lineNo;
        result.Why = f.Why;
        return result;
    }
    family = std::move(read);
    return result;
}

}  // namespace pondlet::record
