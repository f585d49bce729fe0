// The record's text form: what is written reads back the same; names are
// escaped; anything the writer cannot have written is refused whole, and no
// input, cut, mutated or random, crashes or hangs the reader.
#include <gtest/gtest.h>

#include <random>

#include "record/record_format.h"

namespace pondlet::record {
namespace {

// Turns day text into a Day. Text that does not parse fails the running test but does not stop it,
// so the sample is still built, with whatever day ParseDayText left behind.
Day D(const char* text) {
    Day d = 0;
    EXPECT_TRUE(ParseDayText(text, d));
    return d;
}

// Two children with something of everything.
FamilyRecord SampleFamily() {
    FamilyRecord f;
    // The reference mia is used only until the next FindOrAdd, so it does not matter whether
    // adding a child moves the earlier ones. Keep it that way when adding to the sample.
    ChildRecord& mia = f.FindOrAdd("Mia");
    mia.Settings.Skill = SkillLevel::Medium;
    mia.Settings.Level = MathLevel::SubtractionTo12;
    FactTally& t = mia.FactsOf(MathLevel::AdditionTo12)[FactKey{3, 4}];
    // The first six numbers come out in the text as dealt=12 right=5 wrong=2 fished=1 shown=3
    // asked=4. The history, the last game and the wrong cards start empty and are filled in below.
    t = FactTally{12, 5, 2, 1, 3, 4, {}, 0, 0};
    // Three outcomes, true, false, true, are written as last=101.
    PushOutcome(t, true);
    PushOutcome(t, false);
    PushOutcome(t, true);
    // Written as in=11. The reader refuses a fact dealt in a game not yet played, so the games
    // counted for this level, 12 below, must not fall under this number.
    t.LastDealtGame = 11;
    mia.LevelGames[0] = 12;
    mia.LevelGames[7] = 1;
    // The wrong cards add up to 2 + 1 = 3 while the tally still says wrong=2. The round trip
    // expects both as they stand, so the two numbers are not tied to each other.
    AddWrongCard(t, FactKey{2, 3}, 2);
    AddWrongCard(t, FactKey{1, 1}, 1);
    // Naming a fact creates it, with all its other counts at their defaults. Together with 3+4
    // these three cover each of the four operations, so every form of a fact key goes through the
    // text.
    mia.FactsOf(MathLevel::DivisionTo9)[FactKey{72, 8}].Dealt = 1;
    // The highest count a tally may reach must still read back; the refused lines further down
    // include a count that is too big.
    mia.FactsOf(MathLevel::SubtractionTo18)[FactKey{13, 5}].ChildAsked = kCountCap;
    mia.FactsOf(MathLevel::MultiplicationTo5)[FactKey{4, 6}].AnswerShown = 7;
    // Both weeks begin on a Monday and come before the games, as the reader demands. Changing a
    // date here can make the whole sample unreadable.
    mia.Weeks.push_back(WeekSummary{D("2026-11-30"), 10, 6, 8, 80, 3});
    // A week without a dice game: count and sum are 0 and the best score is -1, which the text
    // shows as a dash.
    mia.Weeks.push_back(WeekSummary{D("2026-12-07"), 1, 0, 0, 0, -1});
    // The books of a game add up to seven, here 4 + 3 and below 0 + 7. Both games fall on the same
    // day, which the reader accepts: only a day earlier than the one before it is out of order.
    mia.Games.push_back(GameEntry{D("2027-01-02"), MathLevel::AdditionTo12, SkillLevel::Hard, 4, 3, 12});
    mia.Games.push_back(GameEntry{D("2027-01-02"), MathLevel::SubtractionTo12, SkillLevel::Medium, 0, 7, -1});
    // A name with the characters that must be escaped, and letters beyond ASCII.
    ChildRecord& odd = f.FindOrAdd("Jo\"\\é");
    odd.KeepRecord = true;
    odd.Practice = false;
    f.FindOrAdd("Zoë Åsa");
    // The last child must be one of the children in the record, or the reader refuses the text.
    f.LastChild = "Mia";
    return f;
}

// Checks the text itself at a few places first, then reads it back. Without the fixed pieces, a
// writer and a reader that changed together would still agree with each other while records
// already saved became unreadable.
TEST(RecordFormat, WrittenRecordReadsBackTheSame) {
    const FamilyRecord f = SampleFamily();
    const std::string text = WriteRecordText(f);
    // Searching backwards from position 0 can only match at the very start, so this asks whether
    // the text begins with the header.
    EXPECT_EQ(text.rfind("purlas-pondlet-record 1\n", 0), 0u);
    // Escaped once for the record and once more for C++: the file holds a backslash before the
    // quote and two backslashes for the one in the name.
    EXPECT_NE(text.find("child \"Jo\\\"\\\\é\" skill=easy"), std::string::npos);
    EXPECT_NE(text.find("  fact addition-0-12 3+4 dealt=12 right=5 wrong=2 fished=1 shown=3 asked=4 in=11 last=101 "
                        "gave=2+3*2,1+1*1\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("  fact division-9 72/8 "), std::string::npos);
    EXPECT_NE(text.find("  game 2027-01-02 addition-0-12 hard books=4-3 dice=12\n"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 4), "end\n");
    FamilyRecord back;
    const ParseResult r = ParseRecordText(text, back);
    ASSERT_TRUE(r.Ok()) << r.Why << " at line " << r.Line;
    EXPECT_EQ(back, f);
    // Writing the record again must give the same text byte for byte, so nothing is lost that the
    // comparison of records might overlook.
    EXPECT_EQ(WriteRecordText(back), text);

    // A family without children is a valid record of its own, unlike an empty text, which is
    // refused as no record at all.
    FamilyRecord empty;
    ASSERT_TRUE(ParseRecordText(WriteRecordText(FamilyRecord{}), empty).Ok());
    EXPECT_TRUE(empty.Children.empty());
}

TEST(RecordFormat, NamesThatCannotBeKept) {
    // The limit is eight characters, not bytes: "Zoë Åsa" has seven characters but takes nine
    // bytes in UTF-8, and is kept.
    for (const char* ok : {"Me", "Ada", "ÉLODIE", "12345678", "Zoë Åsa", "a\"b"}) EXPECT_TRUE(ValidChildName(ok)) << ok;
    // Refused are the empty name, a space at either end, nine characters, control characters, and
    // bytes that are not valid UTF-8: a stray byte, a sequence cut short, an overlong form and a
    // surrogate. The last name is exactly eight characters long, so it is the control character at
    // its end that counts, not its length.
    for (const char* bad : {"", " Mia", "Mia ", "123456789", "Mi\na", "Mi\x7f", "\xff", "\xc3", "\xc0\xaf",
                            "\xed\xa0\x80", "../../x\x01"})
        EXPECT_FALSE(ValidChildName(bad)) << bad;
}

// Each line is a valid record with one line changed; every one must be refused.
TEST(RecordFormat, LinesTheWriterCannotHaveWrittenAreRefused) {
    // These three pieces are valid as they stand, which the end of the test confirms. If one of
    // them went bad, the cases built from it would be refused for the wrong reason and prove
    // nothing.
    const std::string head = "purlas-pondlet-record 1\n";
    const std::string child = "child \"Mia\" skill=easy level=addition-0-12 record=on practice=on\n";
    const std::string fact = "  fact addition-0-12 3+4 dealt=1 right=0 wrong=0 fished=0 shown=0 asked=0 in=0 last=- gave=-\n";
    struct Case {
        const char* Why;
        std::string Text;
        ParseProblem Expected;
    };
    // Puts one or more whole lines, each with its own newline, straight after the child's line and
    // closes the record.
    auto withFact = [&](std::string f) { return head + child + f + "end\n"; };
    // The header decides first: without it the text is no record, and a higher version is reported
    // as newer whatever follows. All else is damage. Some limits show in the numbers: 7+4 is
    // refused although 11 is below 12, so the sum alone does not decide; a history of nine bits is
    // too long; one dice game cannot bring a sum of 46. A new case should break one rule only, as
    // the five wrong cards do by also saying wrong=5.
    const Case cases[] = {
        {"empty", "", ParseProblem::NotARecord},
        {"no header", child + "end\n", ParseProblem::NotARecord},
        {"newer version", "purlas-pondlet-record 2\nwhatever comes\n", ParseProblem::NewerVersion},
        {"version 0", "purlas-pondlet-record 0\nend\n", ParseProblem::Damaged},
        {"no end", head + child, ParseProblem::Damaged},
        {"end without newline", head + child + "end", ParseProblem::Damaged},
        {"after the end", head + "end\n" + child, ParseProblem::Damaged},
        {"a CR", head + child + "end\r\n", ParseProblem::Damaged},
        {"unknown level", withFact("  fact addition-0-99 3+4 dealt=1 right=0 wrong=0 fished=0 shown=0 asked=0 in=0 last=- gave=-\n"), ParseProblem::Damaged},
        {"not of the level", withFact("  fact addition-0-12 7+4 dealt=1 right=0 wrong=0 fished=0 shown=0 asked=0 in=0 last=- gave=-\n"), ParseProblem::Damaged},
        {"wrong sign", withFact("  fact addition-0-12 3-4 dealt=1 right=0 wrong=0 fished=0 shown=0 asked=0 in=0 last=- gave=-\n"), ParseProblem::Damaged},
        {"count too big", withFact("  fact addition-0-12 3+4 dealt=1000000001 right=0 wrong=0 fished=0 shown=0 asked=0 in=0 last=- gave=-\n"), ParseProblem::Damaged},
        {"negative count", withFact("  fact addition-0-12 3+4 dealt=-1 right=0 wrong=0 fished=0 shown=0 asked=0 in=0 last=- gave=-\n"), ParseProblem::Damaged},
        {"leading zero", withFact("  fact addition-0-12 3+4 dealt=01 right=0 wrong=0 fished=0 shown=0 asked=0 in=0 last=- gave=-\n"), ParseProblem::Damaged},
        {"field out of order", withFact("  fact addition-0-12 3+4 right=0 dealt=1 wrong=0 fished=0 shown=0 asked=0 in=0 last=- gave=-\n"), ParseProblem::Damaged},
        {"field missing", withFact("  fact addition-0-12 3+4 dealt=1 right=0 wrong=0 fished=0 shown=0 asked=0 in=0 last=-\n"), ParseProblem::Damaged},
        {"two spaces", withFact("  fact addition-0-12  3+4 dealt=1 right=0 wrong=0 fished=0 shown=0 asked=0 in=0 last=- gave=-\n"), ParseProblem::Damaged},
        {"history too long", withFact("  fact addition-0-12 3+4 dealt=1 right=0 wrong=0 fished=0 shown=0 asked=0 in=0 last=101010101 gave=-\n"), ParseProblem::Damaged},
        {"history not bits", withFact("  fact addition-0-12 3+4 dealt=1 right=0 wrong=0 fished=0 shown=0 asked=0 in=0 last=12 gave=-\n"), ParseProblem::Damaged},
        {"wrong card twice", withFact("  fact addition-0-12 3+4 dealt=1 right=0 wrong=2 fished=0 shown=0 asked=0 in=0 last=- gave=1+1*1,1+1*1\n"), ParseProblem::Damaged},
        {"wrong card of no level", withFact("  fact addition-0-12 3+4 dealt=1 right=0 wrong=1 fished=0 shown=0 asked=0 in=0 last=- gave=9+9*1\n"), ParseProblem::Damaged},
        {"wrong card no count", withFact("  fact addition-0-12 3+4 dealt=1 right=0 wrong=1 fished=0 shown=0 asked=0 in=0 last=- gave=1+1\n"), ParseProblem::Damaged},
        {"five wrong cards", withFact("  fact addition-0-12 3+4 dealt=1 right=0 wrong=5 fished=0 shown=0 asked=0 in=0 last=- gave=1+1*1,1+2*1,1+3*1,1+4*1,1+5*1\n"), ParseProblem::Damaged},
        {"fact twice", withFact(fact + fact), ParseProblem::Damaged},
        {"dealt in a game not yet played", withFact("  fact addition-0-12 3+4 dealt=1 right=0 wrong=0 fished=0 shown=0 asked=0 in=1 last=- gave=-\n"), ParseProblem::Damaged},
        {"games not after the child", withFact(fact + "  games addition-0-12=1 subtraction-0-12=0 addition-0-18=0 subtraction-0-18=0 multiplication-5=0 division-5=0 multiplication-9=0 division-9=0\n"), ParseProblem::Damaged},
        {"games of a level missing", withFact("  games addition-0-12=1 subtraction-0-12=0\n"), ParseProblem::Damaged},
        {"fact before a child", head + fact + child + "end\n", ParseProblem::Damaged},
        {"fact not indented", withFact(fact.substr(2)), ParseProblem::Damaged},
        {"child twice", head + child + child + "end\n", ParseProblem::Damaged},
        {"name not closed", head + "child \"Mia skill=easy level=addition-0-12 record=on practice=on\nend\n", ParseProblem::Damaged},
        {"name too long", head + "child \"Maximilian\" skill=easy level=addition-0-12 record=on practice=on\nend\n", ParseProblem::Damaged},
        {"name escapes a control", head + "child \"M\\x0aa\" skill=easy level=addition-0-12 record=on practice=on\nend\n", ParseProblem::Damaged},
        {"bad escape", head + "child \"M\\na\" skill=easy level=addition-0-12 record=on practice=on\nend\n", ParseProblem::Damaged},
        {"bad skill", head + "child \"Mia\" skill=fierce level=addition-0-12 record=on practice=on\nend\n", ParseProblem::Damaged},
        {"bad switch", head + "child \"Mia\" skill=easy level=addition-0-12 record=yes practice=on\nend\n", ParseProblem::Damaged},
        {"last not a child", head + "last \"Bo\"\n" + child + "end\n", ParseProblem::Damaged},
        {"last after children", head + child + "last \"Mia\"\nend\n", ParseProblem::Damaged},
        {"eight books", withFact("  game 2027-01-02 addition-0-12 easy books=4-4 dice=3\n"), ParseProblem::Damaged},
        {"dice score too high", withFact("  game 2027-01-02 addition-0-12 easy books=4-3 dice=46\n"), ParseProblem::Damaged},
        {"no such day", withFact("  game 2027-02-30 addition-0-12 easy books=4-3 dice=3\n"), ParseProblem::Damaged},
        {"games out of order", withFact("  game 2027-01-03 addition-0-12 easy books=4-3 dice=3\n  game 2027-01-02 addition-0-12 easy books=4-3 dice=3\n"), ParseProblem::Damaged},
        {"week not a Monday", withFact("  week 2027-01-02 played=1 won=1 dice=1 dicesum=3 best=3\n"), ParseProblem::Damaged},
        {"won more than played", withFact("  week 2027-01-04 played=1 won=2 dice=1 dicesum=3 best=3\n"), ParseProblem::Damaged},
        {"dice sum too high", withFact("  week 2027-01-04 played=1 won=1 dice=1 dicesum=46 best=3\n"), ParseProblem::Damaged},
        {"best without dice", withFact("  week 2027-01-04 played=1 won=1 dice=0 dicesum=0 best=3\n"), ParseProblem::Damaged},
        {"week after a game", withFact("  game 2027-01-02 addition-0-12 easy books=4-3 dice=3\n  week 2027-01-04 played=1 won=1 dice=0 dicesum=0 best=-\n"), ParseProblem::Damaged},
        {"unknown line", withFact("  hello\n"), ParseProblem::Damaged},
        {"a byte outside a name", withFact("  game 2027-01-02 addition-0-12 easy books=4-3 dice=3\xc3\xa9\n"), ParseProblem::Damaged},
    };
    for (const Case& c : cases) {
        // Starts with a full family on purpose: finding it empty afterwards shows that the reader
        // cleared it, not merely that it added nothing.
        FamilyRecord f = SampleFamily();
        const ParseResult r = ParseRecordText(c.Text, f);
        EXPECT_EQ(r.Problem, c.Expected) << c.Why;
        EXPECT_TRUE(f.Children.empty()) << c.Why;  // never half a record
    }
    // The pieces above are right on their own.
    FamilyRecord f;
    // The counterpart of the refused weeks: 2027-01-04 is a Monday, and a week without dice has a
    // dash for its best score.
    EXPECT_TRUE(ParseRecordText(withFact(fact + "  week 2027-01-04 played=1 won=1 dice=0 dicesum=0 best=-\n"), f).Ok());
    // The counterpart of two refused cases: the games line stands directly after the child, and
    // its one game of the level allows the fact to say in=1.
    EXPECT_TRUE(ParseRecordText(withFact("  games addition-0-12=1 subtraction-0-12=0 addition-0-18=0 subtraction-0-18=0 multiplication-5=0 division-5=0 multiplication-9=0 division-9=0\n"
                                         "  fact addition-0-12 3+4 dealt=1 right=0 wrong=0 fished=0 shown=0 asked=0 in=1 last=- gave=-\n"), f).Ok());
}

TEST(RecordFormat, ThePeekAtTheChildrenReadsOnlyTheirLinesAndAsStrictly) {
    const std::string text = WriteRecordText(SampleFamily());
    std::vector<ChildSettings> seen;
    ASSERT_TRUE(PeekChildren(text, seen));
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], (ChildSettings{"Mia", SkillLevel::Medium, MathLevel::SubtractionTo12}));
    EXPECT_EQ(seen[1].Name, "Jo\"\\é");
    EXPECT_EQ(seen[2].Name, "Zoë Åsa");
    const std::string head = "purlas-pondlet-record 1\n";
    const std::string mia = "child \"Mia\" skill=easy level=addition-0-12 record=on practice=on\n";
    const std::string bo = "child \"Bo\" skill=hard level=division-9 record=on practice=on\n";
    // The last child goes first, whatever his place in the file.
    ASSERT_TRUE(PeekChildren(head + "last \"Bo\"\n" + mia + bo + "end\n", seen));
    // The list still held three children from the peek before, so a size of two shows that it is
    // replaced, not added to.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].Name, "Bo");
    EXPECT_EQ(seen[1].Name, "Mia");
    struct Case {
        const char* Why;
        std::string Text;
    };
    // The peek skips indented lines, but the header, the children's lines, the last child and the
    // closing end are held to the rules. An unknown line that is not indented is therefore refused
    // here.
    const Case refused[] = {
        {"last child missing", head + "last \"Bo\"\n" + mia + "end\n"},
        {"a child line damaged", head + mia + "child \"Bo\" skill=easy level=addition-0-99 record=on practice=on\nend\n"},
        {"a child twice", head + mia + mia + "end\n"},
        {"newer version", "purlas-pondlet-record 2\n" + mia + "end\n"},
        {"cut short", head + mia + "  fact addition-0-12 1+1 dealt=1"},
        {"no end", head + mia},
        {"after the end", head + mia + "end\n" + bo},
        {"an unknown line", head + "hello\n" + mia + "end\n"},
    };
    for (const Case& c : refused) {
        // Begins with one entry, so that an empty list afterwards proves a refusal clears it.
        std::vector<ChildSettings> none{ChildSettings{}};
        EXPECT_FALSE(PeekChildren(c.Text, none)) << c.Why;
        EXPECT_TRUE(none.empty()) << c.Why;
    }
    // A damaged line of facts is skipped unread: the whole reader refuses it later.
    ASSERT_TRUE(PeekChildren(head + mia + "  fact nonsense\nend\n", seen));
    EXPECT_EQ(seen.size(), 1u);
}

TEST(RecordFormat, CutShortAtAnyByteIsRefused) {
    const std::string text = WriteRecordText(SampleFamily());
    // Runs from the empty text to the one that lacks only its final newline. Even that last one
    // must fail, since "end" counts only as a complete line.
    for (size_t n = 0; n < text.size(); ++n) {
        FamilyRecord f;
        EXPECT_FALSE(ParseRecordText(std::string_view(text).substr(0, n), f).Ok()) << n;
    }
}

// A randomized fuzz of the reader: mutations of a valid record and random
// bytes. The reader must return (never crash or hang: the sanitizer build
// runs this too), and whatever it accepts must be a record the writer writes
// back to a text that reads as the same record.
TEST(RecordFormat, FuzzedInputIsReadSafely) {
    const std::string seed = WriteRecordText(SampleFamily());
    // A fixed seed makes a failing round come up again. One more or one fewer draw anywhere in the
    // loop changes every input after it.
    std::mt19937 rng(20270102);
    auto byte = [&] { return static_cast<char>(rng() & 0xFF); };
    // Pieces of the format's own syntax get deeper into the reader than random bytes do.
    // 4294967296 is 2 to the 32nd, one more than an unsigned 32-bit number can hold.
    const char* tokens[] = {"\n", " ", "\"", "\\", "=", "-", "*", ",", "  fact ", "end\n", "child ", "0", "9",
                            "4294967296", "\\x", "+", "/", "x", "  game ", "  week "};
    int accepted = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string s;
        // Of the 20000 rounds, 2000 use random bytes, up to 299 of them. Half of those get a valid
        // header in front, as otherwise nearly all would be turned away at the first line.
        if (round % 10 == 0) {
            s.resize(rng() % 300);
            for (char& c : s) c = byte();
            if (round % 20 == 0) s = "purlas-pondlet-record 1\n" + s;
        } else {
            s = seed;
            const int edits = 1 + static_cast<int>(rng() % 4);
            // An erase can leave the text empty, and the next edit would then take a remainder by
            // zero, so the loop stops there.
            for (int e = 0; e < edits && !s.empty(); ++e) {
                const size_t at = rng() % s.size();
                switch (rng() % 5) {
                    case 0: s[at] = byte(); break;
                    case 1: s.erase(at, 1 + rng() % 8); break;
                    case 2: s.insert(at, 1, byte()); break;
                    case 3: s.insert(at, tokens[rng() % std::size(tokens)]); break;
                    // The piece is copied out before it is inserted, so the text can safely be put
                    // into itself. The order in which the two random numbers are drawn is left to
                    // the compiler, so inputs may differ between compilers despite the seed.
                    case 4: s.insert(at, s.substr(rng() % s.size(), rng() % 60)); break;
                }
            }
        }
        std::vector<ChildSettings> peeked;
        // The peek may accept a text the full reader refuses, as it does not read the facts, so
        // the two answers are not compared. Only the names it hands out must be valid.
        if (PeekChildren(s, peeked)) {
            for (const ChildSettings& c : peeked) ASSERT_TRUE(ValidChildName(c.Name));
        }
        FamilyRecord f;
        const ParseResult r = ParseRecordText(s, f);
        if (!r.Ok()) {
            ASSERT_TRUE(f.Children.empty());
            continue;
        }
        ++accepted;
        FamilyRecord again;
        // An accepted text need not be what the writer would have written, so the records are
        // compared and not the texts. The input is printed on failure, as the round's number alone
        // would not show it.
        const std::string rewritten = WriteRecordText(f);
        ASSERT_TRUE(ParseRecordText(rewritten, again).Ok()) << s;
        ASSERT_EQ(again, f) << s;
        for (const ChildRecord& c : f.Children) ASSERT_TRUE(ValidChildName(c.Settings.Name));
    }
    // Some mutations (a digit changed, a comment) leave a valid record.
    EXPECT_GT(accepted, 0);
}

}  // namespace
}  // namespace pondlet::record
