// The dialogs: the engine's standard behaviour on the real templates, the
// player set-up dialog and the help menu run through the whole game on
// FakePlatform with scripted input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <random>
#include <string>
#include <vector>

#include "dialogs/dialog_records.h"
#include "dialogs/dialog_templates.h"
#include "shell/player_setup.h"
#include "dialog_engine/dialog_engine.h"
#include "support/dialog_script.h"
#include "support/game_driver.h"

namespace pondlet {
namespace {

// The ids below are the templates' own control ids. The tests look controls up by id, and the
// dialog scripts click by id, so these must change together with the templates. The OK id serves
// both the set-up dialog and the help menu.
constexpr int kEdit = 101, kOk = 1, kEasy = 112, kMedium = 113, kHard = 114;
// The position in this array is the math level's number, and the ids do not rise with it: index 3
// is id 108, the button for SubtractionTo18, while index 0 is id 115, AdditionTo12.
constexpr int kLevelIds[8] = {115, 116, 107, 108, 109, 110, 111, 117};  // record order
constexpr int kHelpRadio = 102, kAboutRadio = 103, kChangeLevels = 105;

std::string Name(const PlayerSetupRecord& r) {
    // The length is bounded by the field, so a name that fills it without a NUL is still read only
    // to the field's end.
    return std::string(r.PlayerName, strnlen(r.PlayerName, sizeof r.PlayerName));
}

// Whether the bytes after the name's NUL are all zero and the name is <= 8.
void ExpectValidName(const PlayerSetupRecord& r) {
    // A field without any NUL gives its full size here, which the limit of 8 then rejects, so this
    // also checks that the name is terminated. The assertion ends only this helper; the calling
    // test runs on.
    const size_t len = strnlen(r.PlayerName, sizeof r.PlayerName);
    ASSERT_LE(len, 8u);
    // Starting at the NUL covers every byte after the name, so the tail of a longer name stored
    // earlier would be caught.
    for (size_t i = len; i < sizeof r.PlayerName; ++i) EXPECT_EQ(r.PlayerName[i], 0) << i;
    for (size_t i = 0; i < len; ++i) {
        // Plain char may be signed, and then an accented letter such as 0xEB would be negative and
        // fail the comparison with 0x20.
        const unsigned char b = static_cast<unsigned char>(r.PlayerName[i]);
        EXPECT_GE(b, 0x20) << "control byte at " << i;
        EXPECT_TRUE(b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D)
            << "undefined Windows-1252 byte at " << i;
    }
}

// The records are packed: their 32-bit fields are read byte-wise.
uint32_t At(const void* checks, int i) {
    uint32_t v = 0;
    // Copying the bytes avoids reading a 32-bit value at an odd address. Check i starts 4 * i
    // bytes in, so check 2 is read from bytes 8 to 11.
    std::memcpy(&v, static_cast<const uint8_t*>(checks) + 4 * i, 4);
    return v;
}

// How many check states are 1 (any value but 0 and 1 counts as many).
int CheckedCount(const void* checks, int n) {
    int c = 0;
    // A stray value adds 100, so no mixture of checks can then total the 1 that callers expect:
    // one checked button and one holding 7 give 101.
    for (int i = 0; i < n; ++i) c += At(checks, i) == 1 ? 1 : At(checks, i) == 0 ? 0 : 100;
    return c;
}

// ===== The engine on the real templates ==========================================

// A set-up dialog on its own record, opened.
struct DialogSetupEngine : ::testing::Test {
    // The engine below works on these bytes directly, so the record has to live as long as the
    // engine. Declared first, it is built before the engine and destroyed after it.
    PlayerSetupRecord Record;
    DialogEngine E{PlayerSetupDialog(), reinterpret_cast<uint8_t*>(&Record), sizeof Record};
    // Each test starts with an open dialog. Tests that run a table of cases call Open again, which
    // reloads the controls from the record, selects the name and sets the result back to 0.
    void SetUp() override { E.Open(); }
    // Focus is an index into the template's controls, negative when nothing has the focus; that
    // case is reported as id 0.
    int FocusId() const { return E.Focus() < 0 ? 0 : E.Template().Controls[E.Focus()].Id; }
    // States and template controls share one index. The reference shows the engine's live state,
    // so a test that wants to compare before and after must take a copy.
    const ControlState& State(int id) const { return E.States()[E.IndexOfId(id)]; }
    void Keys(std::initializer_list<DialogKey> keys, bool shift = false) {
        for (DialogKey k : keys) E.KeyDown(k, shift);
    }
    void Click(int id) {
        // The click goes to the middle of the control: the name box at 104, 46 with size 152 by 26
        // is clicked at 180, 59.
        const PixelRect r = E.ControlRect(E.IndexOfId(id));
        E.ClickAt(r.X + r.Width / 2, r.Y + r.Height / 2);
    }
    std::string Text() const { return E.EditTextUtf8(E.IndexOfId(kEdit)); }
};

// The transfer walk adds up what each control takes from the record: the text limit for an edit, 4
// bytes for any other. A 9-byte name and eleven radio buttons would make 9 + 44 = 53. If the sum
// differs from the record's size, controls would read and write the wrong fields.
TEST(DialogTemplates, TransferWalksMatchTheRecordsAndControlsFitTheirDialogs) {
    struct Case {
        const DialogTemplate* Dialog;
        size_t RecordSize;
    } cases[] = {{&PlayerSetupDialog(), sizeof(PlayerSetupRecord)},
                 {&HelpMenuDialog(), sizeof(HelpChoiceRecord)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Dialog->Caption);
        size_t bytes = 0;
        for (const DialogControl& k : c.Dialog->Controls) {
            if (k.Transfer) bytes += k.Kind == ControlKind::Edit ? k.TextLimit : 4;
            EXPECT_GE(k.X, 0) << k.Id;
            EXPECT_GE(k.Y, 0) << k.Id;
            EXPECT_LE(k.X + k.Width, c.Dialog->Width) << k.Id;
            EXPECT_LE(k.Y + k.Height, c.Dialog->Height) << k.Id;
        }
        EXPECT_EQ(bytes, c.RecordSize);
    }
    // The level buttons in record order, whatever their ids.
    std::vector<int> levels;
    // Every radio button that is not a skill counts as a level, so a button added to the template
    // or moved within it fails the comparison below. The template's order decides which check of
    // the record a button fills.
    for (const DialogControl& k : PlayerSetupDialog().Controls)
        if (k.Kind == ControlKind::RadioButton && k.Id != kEasy && k.Id != kMedium && k.Id != kHard)
            levels.push_back(k.Id);
    EXPECT_EQ(levels, std::vector<int>(std::begin(kLevelIds), std::end(kLevelIds)));
    // The level buttons stand in one straight column, as do the skills; each
    // group has its heading just above its first button.
    for (const std::vector<int>& group : {std::vector<int>(std::begin(kLevelIds), std::end(kLevelIds)),
                                          std::vector<int>{kEasy, kMedium, kHard}}) {
        // Without a record and without being opened, the engine can still lay out the controls,
        // which is all that is needed here.
        const DialogEngine e(PlayerSetupDialog(), nullptr, 0);
        const PixelRect first = e.ControlRect(e.IndexOfId(group[0]));
        for (int id : group) EXPECT_EQ(e.ControlRect(e.IndexOfId(id)).X, first.X) << id;
        const int at = e.IndexOfId(group[0]);
        // A group's heading must come directly before its first button in the template; this
        // lookup relies on that order.
        const DialogControl& heading = PlayerSetupDialog().Controls[static_cast<size_t>(at - 1)];
        EXPECT_TRUE(heading.Heading) << group[0];
        // The heading is in dialog units and the button in pixels, so the heading's bottom edge is
        // converted first. It may reach at most one pixel into the button.
        EXPECT_LT(DialogUnitsToPixelsY(heading.Y + heading.Height), first.Y + 2);
    }
}

// Dialog units are a quarter of the base width and an eighth of the base height, so 8 by 16 gives
// 2 pixels each way. The 668 by 338 pixels are 334 by 169 units, and the name box starts at unit
// 52, 23.
TEST(DialogLayout, BaseUnitsOfEightBySixteenMakeTwoPixelsPerUnit) {
    DialogEngine e(PlayerSetupDialog(), nullptr, 0);
    EXPECT_EQ(e.PixelWidth(), 668);
    EXPECT_EQ(e.PixelHeight(), 338);
    const PixelRect edit = e.ControlRect(e.IndexOfId(kEdit));
    EXPECT_EQ(edit.X, 104);
    EXPECT_EQ(edit.Y, 46);
    EXPECT_EQ(edit.Width, 152);
    EXPECT_EQ(edit.Height, 26);
}

TEST(DialogLayout, TheFrameSitsAtItsOffsetAndStaysOnTheScreen) {
    struct Case {
        const char* Name;
        ScreenPoint Client;
        PixelRect Usable;
        ScreenPoint Frame;
    } cases[] = {
        {"room enough: over the title bar", {192, 144}, {0, 0, 1024, 768}, {224, 110}},
        {"above the screen's top", {10, 20}, {0, 0, 1024, 768}, {42, 0}},
        {"below a top panel", {100, 40}, {0, 28, 1024, 740}, {132, 28}},
        {"past the right edge", {600, 100}, {0, 0, 1024, 768}, {356, 66}},
        {"past the bottom edge", {100, 500}, {0, 0, 1024, 768}, {132, 396}},
        {"on a second screen", {1300, 144}, {1024, 0, 1280, 1024}, {1332, 110}},
        {"wider than the screen", {0, 100}, {0, 0, 640, 480}, {0, 66}},
        {"no screen known", {-50, 10}, {0, 0, 0, 0}, {-18, -24}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The frame's corner is the client corner plus 32, -34, then moved to fit. For the right
        // edge, 600 + 32 = 632 and 632 + 668 = 1300 exceeds 1024, so X becomes 1024 - 668 = 356.
        // On the 640 wide screen that would give -28, and the left edge wins with 0. An empty
        // usable area moves nothing: -50 + 32 stays -18.
        const ScreenPoint p = PlaceDialogFrame(c.Client, {32, -34}, 668, 372, c.Usable);
        EXPECT_EQ(p.X, c.Frame.X);
        EXPECT_EQ(p.Y, c.Frame.Y);
    }
}

TEST_F(DialogSetupEngine, OpensWithTheRecordAndTheNameSelected) {
    EXPECT_EQ(Text(), "Me");
    EXPECT_EQ(FocusId(), kEdit);
    // With the name selected, the first character typed replaces it instead of being added to it.
    EXPECT_TRUE(E.HasSelection(E.IndexOfId(kEdit)));
    EXPECT_TRUE(State(kEasy).Checked);
    EXPECT_TRUE(State(115).Checked);
    EXPECT_FALSE(State(kMedium).Checked);
    // A result of 0 means that the dialog is still open.
    EXPECT_EQ(E.Result(), 0);
}

TEST_F(DialogSetupEngine, TabAndShiftTabVisitEveryTabStopInCreationOrder) {
    // The walk begins after the name box, which has the focus on opening, and its last step wraps
    // round to it. Tab stops at every radio button, not just at the checked one of a group.
    const std::vector<int> order = {kEasy, kMedium, kHard, 115, 116, 107, 108, 109, 110, 111, 117, kOk, kEdit};
    for (int id : order) {
        E.KeyDown(DialogKey::Tab);
        EXPECT_EQ(FocusId(), id);
    }
    // From the name box, going backwards wraps to OK, the last tab stop.
    E.KeyDown(DialogKey::Tab, true);
    EXPECT_EQ(FocusId(), kOk);
    E.KeyDown(DialogKey::Tab, true);
    EXPECT_EQ(FocusId(), 117);
    E.KeyDown(DialogKey::Tab, true);
    EXPECT_EQ(FocusId(), 111);
    // Tabbing onto radio buttons moves the focus and checks nothing.
    EXPECT_TRUE(State(115).Checked);
    EXPECT_FALSE(State(111).Checked);
}

// Down and Right go forward, Up and Left go back. The steps cover both wraps: Down from Hard
// reaches Easy, and Up from Easy reaches Hard.
TEST_F(DialogSetupEngine, ArrowsMoveAndCheckWithinOneRadioGroupAndWrap) {
    struct Step {
        DialogKey Key;
        int Focus;
    } steps[] = {{DialogKey::Down, kMedium}, {DialogKey::Right, kHard}, {DialogKey::Down, kEasy},
                 {DialogKey::Up, kHard},     {DialogKey::Left, kMedium}};
    Keys({DialogKey::Tab});  // to Easy
    ASSERT_EQ(FocusId(), kEasy);
    for (const Step& s : steps) {
        E.KeyDown(s.Key);
        EXPECT_EQ(FocusId(), s.Focus);
        // Comparing all three buttons proves that the newly checked one has unchecked the one
        // before.
        for (int id : {kEasy, kMedium, kHard}) EXPECT_EQ(State(id).Checked, id == s.Focus) << id;
        // The level group is another group: untouched.
        EXPECT_TRUE(State(115).Checked);
    }
}

TEST_F(DialogSetupEngine, SpaceAndClicksCheckARadioButton) {
    // The focus passes Easy and Medium unchecked on its way to Hard; only the Space that follows
    // checks a button.
    Keys({DialogKey::Tab, DialogKey::Tab, DialogKey::Tab});  // to Hard
    E.KeyDown(DialogKey::Space);
    EXPECT_TRUE(State(kHard).Checked);
    EXPECT_FALSE(State(kEasy).Checked);
    Click(109);
    EXPECT_EQ(FocusId(), 109);
    EXPECT_TRUE(State(109).Checked);
    EXPECT_FALSE(State(115).Checked);
    // The level click must leave the skill alone, since the two groups are independent.
    EXPECT_TRUE(State(kHard).Checked);
    // A click on the static text, or outside every control, changes nothing.
    const ControlState before = State(109);
    // The position is given in dialog units times two, here pixel 80, 44, which lies on a static
    // text. The second click, at 2, 2, meets no control.
    E.ClickAt(2 * 40, 2 * 22);
    E.ClickAt(2, 2);
    EXPECT_EQ(FocusId(), 109);
    EXPECT_EQ(State(109).Checked, before.Checked);
    EXPECT_EQ(E.Result(), 0);
}

// Every case starts from the name "Me", fully selected, so the first key decides what becomes of
// the selection. In the last case the Space key itself inserts nothing and the typed blank does,
// which gives one blank and caret 3 rather than two.
TEST_F(DialogSetupEngine, EditKeysMoveTheCaretAndChangeTheText) {
    struct Case {
        const char* Name;
        std::vector<DialogInput> Inputs;
        const char* Text;
        int Caret;
    } cases[] = {
        {"typing replaces the selection", {Type("Jo")}, "Jo", 2},
        {"End then type appends", {Press(DialogKey::End), Type("x")}, "Mex", 3},
        {"Home then type prepends", {Press(DialogKey::Home), Type("a")}, "aMe", 1},
        {"Left collapses to the start", {Press(DialogKey::Left), Type("<")}, "<Me", 1},
        {"Right collapses to the end", {Press(DialogKey::Right), Type(">")}, "Me>", 3},
        {"Backspace deletes the selection", {Press(DialogKey::Backspace)}, "", 0},
        {"Delete deletes the selection", {Press(DialogKey::Delete)}, "", 0},
        {"Backspace before the caret", {Press(DialogKey::End), Press(DialogKey::Backspace)}, "M", 1},
        {"Backspace at the start", {Press(DialogKey::Home), Press(DialogKey::Backspace)}, "Me", 0},
        {"Delete after the caret", {Press(DialogKey::Home), Press(DialogKey::Delete)}, "e", 0},
        {"Delete at the end", {Press(DialogKey::End), Press(DialogKey::Delete)}, "Me", 2},
        {"Left stops at the start",
         {Press(DialogKey::Home), Press(DialogKey::Left), Press(DialogKey::Left), Type("z")}, "zMe", 1},
        {"Shift+Right selects one", {Press(DialogKey::Home), Press(DialogKey::Right, true), Type("W")}, "We", 1},
        {"Shift+End selects to the end", {Press(DialogKey::Home), Press(DialogKey::Right), Press(DialogKey::End, true),
                                          Press(DialogKey::Delete)}, "M", 1},
        {"Space is typed as text", {Press(DialogKey::End), Press(DialogKey::Space), Type(" ")}, "Me ", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Nothing has been written back, since no case presses OK, so opening again brings back
        // "Me" and its selection.
        E.Open();
        for (const DialogInput& in : c.Inputs) {
            // The cases here hold only keys and text; any other kind of input would be handed on
            // as text.
            if (in.What == DialogInput::Key) E.KeyDown(in.KeyCode, in.Shift);
            else E.TypeText(in.Utf8);
        }
        EXPECT_EQ(Text(), c.Text);
        EXPECT_EQ(State(kEdit).Caret, c.Caret);
        // Editing keys, Space included, must not close the dialog while the name box has the
        // focus.
        EXPECT_EQ(E.Result(), 0);
    }
}

TEST_F(DialogSetupEngine, EnterEscCloseBoxAndButtonsEndTheDialog) {
    struct Case {
        const char* Name;
        std::vector<DialogInput> Inputs;
        int Result;
    } cases[] = {
        {"Enter in the edit presses the default button", {Press(DialogKey::Enter)}, kDialogOk},
        {"Enter on a radio button too", {Press(DialogKey::Tab), Press(DialogKey::Tab), Press(DialogKey::Enter)}, kDialogOk},
        {"Space on the focused OK", {Press(DialogKey::Tab, true), Press(DialogKey::Space)}, kDialogOk},
        {"a click on OK", {ClickOn(kOk)}, kDialogOk},
        {"Esc", {Press(DialogKey::Escape)}, kDialogCancel},
        {"the close box", {CloseBoxClick()}, kDialogCancel},
        {"Alt+O, the button's mnemonic", {}, kDialogOk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Input is ignored once the dialog has ended, so each case has to open it again.
        E.Open();
        for (const DialogInput& in : c.Inputs) {
            if (in.What == DialogInput::Key) E.KeyDown(in.KeyCode, in.Shift);
            else if (in.What == DialogInput::CloseBox) E.Close();
            else if (in.What == DialogInput::ClickControl) Click(in.ControlId);
        }
        // A case without inputs stands for the mnemonic. The small letter must find the button
        // labelled with a capital O.
        if (c.Inputs.empty()) E.Mnemonic(U'o');
        EXPECT_EQ(E.Result(), c.Result);
        // A closed dialog takes no more input.
        E.TypeText("zz");
        // An Escape that arrives late must not turn an accepted dialog into a cancelled one.
        E.KeyDown(DialogKey::Escape);
        EXPECT_EQ(E.Result(), c.Result);
    }
}

TEST_F(DialogSetupEngine, APressOnOkReleasedElsewhereDoesNotClose) {
    const PixelRect ok = E.ControlRect(E.IndexOfId(kOk));
    // The press only marks the button as pressed. What happens is decided at the release, here 20
    // pixels to the right of the button, which lifts the mark and leaves the dialog open.
    E.MouseDown(ok.X + 3, ok.Y + 3);
    EXPECT_TRUE(State(kOk).Pressed);
    E.MouseUp(ok.X + ok.Width + 20, ok.Y + 3);
    EXPECT_FALSE(State(kOk).Pressed);
    EXPECT_EQ(E.Result(), 0);
}

TEST_F(DialogSetupEngine, AClickInTheEditPutsTheCaretAtTheNearestCharacter) {
    // A fixed 10 pixels per byte makes the caret positions independent of any font. In "Me" they
    // lie at 0, 10 and 20: an offset of 4 is nearest to 0, 6 and 14 are nearest to 10, and 60 lies
    // past the text and gives its end.
    E.MeasureText = [](std::string_view s) { return static_cast<int>(s.size()) * 10; };
    const PixelRect r = E.ControlRect(E.IndexOfId(kEdit));
    const int left = r.X + DialogEngine::kEditPadding;
    struct Case {
        int X;
        int Caret;
    } cases[] = {{left - 3, 0}, {left + 4, 0}, {left + 6, 1}, {left + 14, 1}, {left + 60, 2}};
    for (const Case& c : cases) {
        // The dialog is closed on purpose so that the next Open starts afresh with the name
        // selected; otherwise the last check could not show that the click itself removed the
        // selection.
        Click(kOk);  // not a real OK: reopen below
        E.Open();
        E.ClickAt(c.X, r.Y + 5);
        EXPECT_EQ(State(kEdit).Caret, c.Caret) << c.X;
        EXPECT_FALSE(E.HasSelection(E.IndexOfId(kEdit)));
    }
}

TEST_F(DialogSetupEngine, ALongNameScrollsSoTheCaretStaysInView) {
    E.MeasureText = [](std::string_view s) { return static_cast<int>(s.size()) * 20; };
    E.TypeText("WWWWWWWW");  // 160 px in a 152 px edit
    const int inner = E.ControlRect(E.IndexOfId(kEdit)).Width - 2 * DialogEngine::kEditPadding;
    // The scroll is just what brings the text's end, where the caret stands, to the right edge of
    // the space within the padding. Home then has to scroll all the way back.
    EXPECT_EQ(E.EditScroll(E.IndexOfId(kEdit)), 160 - inner);
    E.KeyDown(DialogKey::Home);
    EXPECT_EQ(E.EditScroll(E.IndexOfId(kEdit)), 0);
}

// ===== Bad input: the record stays valid ==========================================

TEST_F(DialogSetupEngine, ForeignCharactersAreRefusedAndTheRestKeptAsSingleBytes) {
    struct Case {
        const char* Name;
        std::string Input;
        bool Paste;
        std::string Bytes;
        int Refused;
    } cases[] = {
        {"accents and the euro sign fit", "Zoë€", false, "Zo\xEB\x80", 0},
        {"emoji, CJK and Cyrillic do not", "A\xF0\x9F\x98\x80\xE6\x9D\x8E\xD0\x96" "b", false, "Ab", 3},
        {"control characters do not", "a\tb\x7F" "c", false, "abc", 2},
        {"C1 code points do not", "x\xC2\x81y", false, "xy", 1},
        {"malformed UTF-8 does not", "a\xC3\xff\x80" "b", false, "ab", 3},
        {"a ninth character is refused", "abcdefghi", false, "abcdefgh", 1},
        {"a long paste is cut at the limit", "Purla the wonderful cat", true, "Purla th", 15},
        {"a paste takes its first line only", "Tom\r\nJerry", true, "Tom", 0},
        {"a paste with foreign characters", "\xE2\x98\x83Snow\xE2\x98\x83man!", true, "Snowman!", 2},
    };
    // The refused count is one per character that does not fit, and one per byte of malformed
    // input. The long paste has 23 characters, of which 8 fit and 15 are refused. Lines after the
    // first of a paste are dropped without being counted, so that case expects 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The OK of the case before wrote its name into the record, so the record is reset before
        // the dialog loads it again.
        Record = PlayerSetupRecord{};
        E.Open();
        const int refused = c.Paste ? E.Paste(c.Input) : E.TypeText(c.Input);
        EXPECT_EQ(refused, c.Refused);
        E.KeyDown(DialogKey::Enter);
        ASSERT_EQ(E.Result(), kDialogOk);
        // The record holds Windows-1252 bytes, not UTF-8: the two accented or special characters
        // of the first case take one byte each.
        EXPECT_EQ(Name(Record), c.Bytes);
        ExpectValidName(Record);
    }
}

TEST(DialogEngineFlood, RandomKeysTextAndClicksLeaveAValidRecord) {
    // The fixed seed makes a failing round come out the same on every run.
    std::mt19937 rng(20240611);
    const char* pieces[] = {"a", "Z", "é", "€", "\xF0\x9F\x90\x9F", "\xFF", "\xE2\x82", " ", "\t",
                            "\n", "0123456789abcdef", "ß", "\xC2\x81", "\xC2\x9D"};
    const DialogKey keys[] = {DialogKey::Tab,  DialogKey::Up,        DialogKey::Down,   DialogKey::Left,
                              DialogKey::Right, DialogKey::Home,     DialogKey::End,    DialogKey::Backspace,
                              DialogKey::Delete, DialogKey::Space};
    // Each of the 40 rounds has its own record and 2500 inputs, so that the damage done by one
    // input can meet many later ones.
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        PlayerSetupRecord record;
        DialogEngine e(PlayerSetupDialog(), reinterpret_cast<uint8_t*>(&record), sizeof record);
        e.Open();
        for (int i = 0; i < 2500; ++i) {
            // Of ten values, four type a piece of text, one pastes up to 39 letters, four press a
            // key with or without Shift, and one clicks. The clicks range over 700 by 400 pixels,
            // more than the dialog's 668 by 338, so some fall outside it.
            const int what = static_cast<int>(rng() % 10);
            if (what < 4) e.TypeText(pieces[rng() % std::size(pieces)]);
            else if (what < 5) e.Paste(std::string(rng() % 40, static_cast<char>('a' + rng() % 26)));
            else if (what < 9) e.KeyDown(keys[rng() % std::size(keys)], rng() % 2 == 0);
            else e.ClickAt(static_cast<int>(rng() % 700), static_cast<int>(rng() % 400));
            // Space on the focused OK ends the dialog too. Enter and Escape are left out of the
            // random keys, so they do not end it during the flood.
            if (e.Result() != 0) e.Open();  // a click on OK: go on typing
        }
        e.KeyDown(DialogKey::Enter);
        ASSERT_EQ(e.Result(), kDialogOk);
        ExpectValidName(record);
        // Whatever was clicked, each group must end with exactly one button checked, stored as 1,
        // and all its others stored as 0.
        EXPECT_EQ(CheckedCount(record.SkillChecks, 3), 1);
        EXPECT_EQ(CheckedCount(record.LevelChecks, 8), 1);
    }
}

TEST(DialogEngineRecord, WritesBackOnlyOnOkAndNeverPastTheRecord) {
    // A record that holds only the name: the radio buttons have nowhere to go.
    uint8_t buffer[24];
    // The engine is told of 9 bytes only. The other 15 keep the pattern 0xA5, so a write past the
    // record shows up in the loop further down.
    std::memset(buffer, 0xA5, sizeof buffer);
    // Three letters, five written NULs and the one that ends the literal make exactly the 9 bytes
    // of the name field.
    std::memcpy(buffer, "Kim\0\0\0\0\0", 9);
    {
        DialogEngine e(PlayerSetupDialog(), buffer, 9);
        e.Open();
        EXPECT_EQ(e.EditTextUtf8(e.IndexOfId(kEdit)), "Kim");
        e.TypeText("Lu");
        e.KeyDown(DialogKey::Escape);
        // Even an explicit call must leave the record alone here, because the dialog ended with
        // Escape.
        e.WriteBack();  // not after a cancel
        EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer)), "Kim");
    }
    {
        DialogEngine e(PlayerSetupDialog(), buffer, 9);
        e.Open();
        e.TypeText("Lu");
        e.KeyDown(DialogKey::Tab);
        e.KeyDown(DialogKey::Down);  // Medium, which the record cannot hold
        e.KeyDown(DialogKey::Enter);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer)), "Lu");
    }
    for (size_t i = 9; i < sizeof buffer; ++i) EXPECT_EQ(buffer[i], 0xA5) << i;

    // A name field without a NUL shows its first 8 bytes only.
    PlayerSetupRecord r;
    // All nine bytes are letters, so the field has no terminator. Pressing OK stores the eight
    // shown and a NUL in place of the ninth.
    std::memcpy(r.PlayerName, "ABCDEFGHI", 9);
    DialogEngine e(PlayerSetupDialog(), reinterpret_cast<uint8_t*>(&r), sizeof r);
    e.Open();
    EXPECT_EQ(e.EditTextUtf8(e.IndexOfId(kEdit)), "ABCDEFGH");
    e.KeyDown(DialogKey::Enter);
    EXPECT_EQ(Name(r), "ABCDEFGH");
    ExpectValidName(r);
}

// ===== The set-up dialog in the game =================================================

struct DialogSetupGame : ::testing::Test {
    // The script is attached to this driver's platform, so the driver must be declared first: it
    // is then built before the script and outlives it.
    GameDriver G;
    DialogScript Script{G.P};
    bool NameDrawn(const std::string& name) const {
        // The text must match as a whole, and everything logged since the last clearing counts. A
        // test that wants to see a repaint has to clear the log first.
        return std::any_of(G.P.Texts.begin(), G.P.Texts.end(),
                           [&](const TextLogEntry& t) { return t.Text == name; });
    }
};

TEST_F(DialogSetupGame, TheFirstPaintShowsMeEasyAndAdditionToTwelve) {
    // The inputs are queued before the start because the set-up dialog already runs during it and
    // takes them from the script.
    Script.Then({Press(DialogKey::Enter)});
    G.Start();
    // The platform logs dialogs by template id: 101 is the set-up dialog and 104 the help menu.
    // That 101 is also the name box's control id has no bearing here.
    ASSERT_EQ(G.P.DialogsRun, std::vector<int>{101});
    const DialogSnapshot& s = Script.Opened.at(0);
    EXPECT_EQ(s.EditText, "Me");
    EXPECT_EQ(s.FocusId, kEdit);
    for (int id : {kEasy, kMedium, kHard}) EXPECT_EQ(s.Checks.at(id), id == kEasy) << id;
    for (int id : kLevelIds) EXPECT_EQ(s.Checks.at(id), id == 115) << id;
    EXPECT_EQ(G.W().Child, ChildSettings{});
    EXPECT_TRUE(NameDrawn("Me"));
}

// Only a to z change. The brace is the character right after z, so it catches a range that is one
// too wide; a digit, an accented letter and an empty name stay as typed.
TEST(DialogSetupNames, TheFirstLetterAToZBecomesUpperCaseOnOk) {
    struct Case {
        std::vector<DialogInput> Inputs;
        std::string Stored;  // the child's name
        std::string Shown;   // on the card table
    } cases[] = {
        {{Type("sam"), Press(DialogKey::Enter)}, "Sam", "Sam"},
        // Nine characters: the ninth does not fit the 9-byte record with its NUL.
        {{Type("zoe jones"), Press(DialogKey::Enter)}, "Zoe jone", "Zoe jone"},
        {{Type("zoe jone"), Press(DialogKey::Enter)}, "Zoe jone", "Zoe jone"},
        {{Type("amy"), Press(DialogKey::Enter)}, "Amy", "Amy"},
        {{Type("9lives"), Press(DialogKey::Enter)}, "9lives", "9lives"},
        {{Press(DialogKey::Backspace), Press(DialogKey::Enter)}, "", ""},
        {{Type("émile"), ClickOn(kOk)}, "émile", "émile"},
        {{Type("Ann"), ClickOn(kOk)}, "Ann", "Ann"},
        {{Type("{ax"), Press(DialogKey::Enter)}, "{ax", "{ax"},
        {{Press(DialogKey::End), Type("li"), Press(DialogKey::Enter)}, "Meli", "Meli"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Stored);
        GameDriver g;
        DialogScript script(g.P);
        script.Then(c.Inputs);
        g.Start();
        EXPECT_EQ(g.W().Child.Name, c.Stored);
        // The child's name is kept as UTF-8, so it is turned back into the dialog's bytes before
        // they are checked.
        ExpectValidName(RecordFromChild(g.W().Child));
        // An empty name leaves no text to look for on the table.
        if (!c.Shown.empty()) {
            EXPECT_TRUE(std::any_of(g.P.Texts.begin(), g.P.Texts.end(),
                                    [&](const TextLogEntry& t) { return t.Text == c.Shown; }))
                << "the card table does not show " << c.Shown;
        }
    }
}

TEST_F(DialogSetupGame, ANinthCharacterCannotBeTyped) {
    Script.Then({Type("abcdefgh"), Type("i"), Press(DialogKey::Enter)});
    G.Start();
    EXPECT_EQ(Script.Refused, 1);
    // The box still shows the small letter when the dialog closes; the capital appears only in the
    // stored child.
    EXPECT_EQ(Script.Closed.at(0).EditText, "abcdefgh");
    EXPECT_EQ(G.W().Child.Name, "Abcdefgh");
}

TEST_F(DialogSetupGame, TheNextShowingOffersTheStoredNameSkillAndLevel) {
    // Name, skill and level all differ from the defaults, so none of them can pass the next check
    // by having been left alone.
    Script.Then({Type("sam"), ClickOn(kMedium), ClickOn(108), Press(DialogKey::Enter)});
    G.Start();
    EXPECT_EQ(G.W().Child, (ChildSettings{"Sam", SkillLevel::Medium, MathLevel::SubtractionTo18}));

    Script.Then({Press(DialogKey::Escape)});
    // This is the second dialog of the game, hence index 1 in the script's list of openings.
    G.W().RunPlayerSetup();
    const DialogSnapshot& s = Script.Opened.at(1);
    EXPECT_EQ(s.EditText, "Sam");
    EXPECT_FALSE(s.Checks.at(kEasy));
    EXPECT_TRUE(s.Checks.at(kMedium));
    EXPECT_FALSE(s.Checks.at(kHard));
    EXPECT_TRUE(s.Checks.at(108));
    EXPECT_FALSE(s.Checks.at(115));
}

TEST(DialogSetupCancel, EscAndTheCloseBoxKeepTheOldRecord) {
    for (DialogInput closing : {Press(DialogKey::Escape), CloseBoxClick()}) {
        GameDriver g;
        DialogScript script(g.P);
        script.Then({Type("bob"), Press(DialogKey::Enter)});
        g.Start();
        const ChildSettings before = g.W().Child;
        // All three parts of the record are changed before the dialog is closed, so a cancel that
        // let any one of them through would be noticed.
        script.Then({Type("zed"), ClickOn(kHard), ClickOn(117), closing});
        g.W().RunPlayerSetup();
        EXPECT_EQ(script.Results.back(), kDialogCancel);
        EXPECT_EQ(g.W().Child, before);
        EXPECT_EQ(g.W().Child.Name, "Bob");
    }
}

// ===== The help menu ==================================================================

struct DialogHelpMenu : ::testing::Test {
    GameDriver G;
    DialogScript Script{G.P};
    void SetUp() override {
        Script.Then({Press(DialogKey::Enter)});  // the set-up dialog at start-up
        G.Start();
        // Clearing the platform's logs removes the set-up dialog at start-up, so tests can expect
        // the help menu alone in them. The script's own lists are read from the back.
        G.P.ClearLogs();
    }
    void OpenHelpMenu(std::vector<DialogInput> inputs) {
        // The dialog runs while the click is being handled, so its inputs must be waiting before
        // the click is made.
        Script.Then(std::move(inputs));
        G.Click(46, 85);  // the Help fish
    }
};

TEST_F(DialogHelpMenu, TheFirstOpeningChecksNothingAndOkThenDoesNothing) {
    OpenHelpMenu({ClickOn(kOk)});
    ASSERT_EQ(G.P.DialogsRun, std::vector<int>{104});
    // The stored choice starts as None, so no button may be checked, and OK must then accept the
    // menu without acting.
    for (auto [id, checked] : Script.Opened.back().Checks) EXPECT_FALSE(checked) << id;
    EXPECT_EQ(Script.Results.back(), kDialogOk);
    EXPECT_TRUE(G.P.Boxes.empty());
    EXPECT_TRUE(G.P.HelpCalls.empty());
    EXPECT_EQ(G.W().HelpChoice, HelpMenuChoice::None);
}

TEST_F(DialogHelpMenu, EachChoiceActsOnOkAndIsCheckedAtTheNextOpening) {
    struct Case {
        int Radio;
        HelpMenuChoice Choice;
    } cases[] = {{kHelpRadio, HelpMenuChoice::HelpPages},
                 {kAboutRadio, HelpMenuChoice::About},
                 {kChangeLevels, HelpMenuChoice::ChangeLevels}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Radio);
        G.P.ClearLogs();
        // ("Change Levels" opens the set-up dialog, which nobody answers: Esc.)
        OpenHelpMenu({ClickOn(c.Radio), ClickOn(kOk)});
        EXPECT_EQ(G.W().HelpChoice, c.Choice);
        // The second opening is closed with Escape, so it shows the stored choice without carrying
        // it out again.
        Script.Then({Press(DialogKey::Escape)});
        G.Click(46, 85);
        EXPECT_TRUE(Script.Opened.back().Checks.at(c.Radio));
    }
}

TEST_F(DialogHelpMenu, HelpOpensTheContents) {
    OpenHelpMenu({ClickOn(kHelpRadio), Press(DialogKey::Enter)});
    ASSERT_EQ(G.P.HelpCalls.size(), 1u);
    EXPECT_EQ(G.P.HelpCalls[0].first, HelpCommand::Contents);
    EXPECT_EQ(G.P.HelpCalls[0].second, "");
    EXPECT_TRUE(G.P.Boxes.empty());
}

TEST_F(DialogHelpMenu, AboutShowsTheMessageAndLeavesTheStoredBytesAsTheyWere) {
    // The bytes are copied before the menu opens, both to work out the expected message and to
    // compare with afterwards.
    uint8_t before[71];
    std::memcpy(before, G.W().AboutText, sizeof before);
    std::string expected;
    for (uint8_t b : before) {
        // The message is found by adding 15 to each byte modulo 256. The sum is an int, so without
        // the cast it would never wrap to 0: the byte 241 gives 256, which becomes 0 and ends the
        // text.
        if (static_cast<uint8_t>(b + 15) == 0) break;
        expected += static_cast<char>(b + 15);
    }
    OpenHelpMenu({ClickOn(kAboutRadio), ClickOn(kOk)});
    ASSERT_EQ(G.P.Boxes.size(), 1u);
    EXPECT_EQ(G.P.Boxes[0].Caption, "About");
    EXPECT_EQ(G.P.Boxes[0].Buttons, MessageBoxButtons::Ok);
    EXPECT_EQ(G.P.Boxes[0].Text, Cp1252ToUtf8(expected));
    EXPECT_FALSE(expected.empty());
    // The stored bytes must not be converted in place, or a second showing would add 15 twice.
    EXPECT_EQ(std::memcmp(before, G.W().AboutText, sizeof before), 0);
}

TEST_F(DialogHelpMenu, ChangeLevelsRunsTheSetUpDialogAndRepaintsWithTheNewName) {
    Script.Then({ClickOn(kChangeLevels), ClickOn(kOk)});
    Script.Then({Type("lena"), Press(DialogKey::Enter)});
    // A raw click is in window coordinates, so the board's origin is added to the board position
    // of the Help fish.
    G.P.PushClick(46 + G.W().BoardOriginX, 85 + G.W().BoardOriginY);
    Event e;
    // Handle only the click: the repaint must be a queued one.
    while (G.P.WaitEvent(e)) {
        G.W().Dispatch(e);
        // The loop stops right after the click, before any paint request that it caused is
        // handled.
        if (e.Type == EventType::LeftDown) break;
    }
    EXPECT_EQ(G.P.DialogsRun, (std::vector<int>{104, 101}));
    EXPECT_EQ(G.W().Child.Name, "Lena");
    EXPECT_TRUE(Script.Opened.back().Checks.at(kEasy));
    // One repaint must be requested, without erasing the background.
    ASSERT_EQ(G.P.InvalidateErase, std::vector<bool>{false});
    // Names drawn earlier are forgotten, so the new name found below must come from the queued
    // repaint.
    G.P.Texts.clear();
    G.RunUntilIdle();
    EXPECT_TRUE(std::any_of(G.P.Texts.begin(), G.P.Texts.end(),
                            [](const TextLogEntry& t) { return t.Text == "Lena"; }));
}

TEST_F(DialogHelpMenu, EscAndTheCloseBoxDoNothingWhateverIsChecked) {
    for (DialogInput closing : {Press(DialogKey::Escape), CloseBoxClick()}) {
        for (HelpMenuChoice choice :
             {HelpMenuChoice::HelpPages, HelpMenuChoice::About, HelpMenuChoice::ChangeLevels}) {
            // The choice is set directly, without running it, so the logs hold only what the
            // opening below does.
            G.W().HelpChoice = choice;
            G.P.ClearLogs();
            // The button clicked is never the stored one: About when the help pages are stored,
            // Help otherwise. A choice taken over on cancel would therefore differ from the stored
            // value.
            OpenHelpMenu({ClickOn(choice == HelpMenuChoice::HelpPages ? kAboutRadio : kHelpRadio), closing});
            EXPECT_EQ(G.P.DialogsRun, std::vector<int>{104});
            EXPECT_TRUE(G.P.Boxes.empty());
            EXPECT_TRUE(G.P.HelpCalls.empty());
            EXPECT_TRUE(G.P.InvalidateErase.empty());
            EXPECT_EQ(G.W().HelpChoice, choice);
        }
    }
}

TEST_F(DialogHelpMenu, ArrowsRunThroughTheThreeChoicesAndWrap) {
    OpenHelpMenu({Press(DialogKey::Down), Press(DialogKey::Down), Press(DialogKey::Escape)});
    // With nothing checked, the focus still starts on the first choice, so two presses of Down
    // reach the third.
    EXPECT_EQ(Script.Opened.back().FocusId, kHelpRadio);
    const DialogSnapshot& s = Script.Closed.back();
    EXPECT_EQ(s.FocusId, kChangeLevels);
    EXPECT_TRUE(s.Checks.at(kChangeLevels));
    EXPECT_FALSE(s.Checks.at(kHelpRadio));
    EXPECT_FALSE(s.Checks.at(kAboutRadio));
    OpenHelpMenu({Press(DialogKey::Up), Press(DialogKey::Escape)});
    EXPECT_EQ(Script.Closed.back().FocusId, kChangeLevels);  // from Help, round to the last
}

// ===== Selecting the name: Ctrl+A, double and triple clicks =============================

TEST_F(DialogSetupEngine, CtrlAAndATripleClickSelectTheWholeNameADoubleClickOneWord) {
    // At 10 pixels per byte, "zoe jo" is 60 pixels wide. Offset 15 falls in the first word and 45
    // on the j of the second; 30 is the caret position just after "zoe", so a single click there
    // leads to "zoeBo jo", exactly the eight characters that fit.
    E.MeasureText = [](std::string_view s) { return static_cast<int>(s.size()) * 10; };
    const PixelRect r = E.ControlRect(E.IndexOfId(kEdit));
    const int left = r.X + DialogEngine::kEditPadding, y = r.Y + 5;
    struct Case {
        const char* Name;
        std::function<void()> Select;
        std::string After;  // "Bo" typed over the selection
    } cases[] = {
        {"Ctrl+A", [&] { E.KeyDown(DialogKey::SelectAll); }, "Bo"},
        {"a triple click", [&] { E.MouseDown(left + 15, y, 1); E.MouseUp(left + 15, y);
                                 E.MouseDown(left + 15, y, 2); E.MouseUp(left + 15, y);
                                 // The last argument of MouseDown is the click count. A triple
                                 // click arrives as three presses counted 1, 2 and 3, each with
                                 // its release.
                                 E.MouseDown(left + 15, y, 3); E.MouseUp(left + 15, y); }, "Bo"},
        {"a double click on the second word", [&] { E.MouseDown(left + 45, y, 2); E.MouseUp(left + 45, y); },
         "zoe Bo"},
        {"a single click selects nothing", [&] { E.ClickAt(left + 30, y); }, "zoeBo jo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        E.Open();
        E.TypeText("zoe jo");
        // Typing over the selected name leaves a caret and no selection, so whatever is replaced
        // later was selected by the case itself.
        ASSERT_FALSE(E.HasSelection(E.IndexOfId(kEdit)));
        c.Select();
        E.TypeText("Bo");
        EXPECT_EQ(Text(), c.After);
    }
    // Ctrl+A on a radio button changes nothing.
    E.Open();
    E.KeyDown(DialogKey::Tab);
    E.KeyDown(DialogKey::SelectAll);
    EXPECT_EQ(FocusId(), kEasy);
    EXPECT_EQ(Text(), "Me");
}

// ===== Known children ====================================================================

const std::vector<ChildSettings> kFamily = {
    {"Sam", SkillLevel::Medium, MathLevel::SubtractionTo12},
    {"Lena", SkillLevel::Hard, MathLevel::MultiplicationTo9},
    {"Tom", SkillLevel::Easy, MathLevel::DivisionTo5},
};
// Known children get consecutive ids in list order, so these constants hold only for the order of
// the family above.
constexpr int kSam = kSetupFirstKnownChildId, kLena = kSam + 1, kTom = kSam + 2;

TEST(DialogSetupRecord, ListingNoChildItIsTheOldRecordByteForByte) {
    const PlayerSetupRecord old;
    const std::vector<uint8_t> bytes = PlayerSetupTransfer(ChildSettings{}, 0, true);
    ASSERT_EQ(bytes.size(), sizeof old);
    // With no child listed, the transfer must equal a default record in every byte, not only in
    // the fields that the tests read.
    EXPECT_EQ(std::memcmp(bytes.data(), &old, sizeof old), 0);
    // The transfer walk of every dialog the children make matches its record.
    for (size_t n = 0; n <= kFamily.size(); ++n) {
        // The first n children are taken, from none to all three, so the dialog is tried at each
        // length.
        const std::vector<ChildSettings> known(kFamily.begin(), kFamily.begin() + static_cast<long>(n));
        const DialogTemplate d = PlayerSetupDialogFor(known);
        size_t walk = 0;
        for (const DialogControl& k : d.Controls) {
            // This is the same count as for the fixed templates: the text limit for the edit, 4
            // bytes for any other control that transfers.
            if (k.Transfer) walk += k.Kind == ControlKind::Edit ? k.TextLimit : 4;
            EXPECT_LE(k.X + k.Width, d.Width) << k.Id;
            EXPECT_LE(k.Y + k.Height, d.Height) << k.Id;
        }
        // The record's layout depends on how many children are listed, so the same number has to
        // be given when writing and when reading.
        const int listed = ChildrenListed(known);
        EXPECT_EQ(walk, PlayerSetupTransfer(kFamily[0], listed, true).size()) << n;
        // Each child round-trips through the record.
        for (const ChildSettings& c : kFamily)
            EXPECT_EQ(ChildFromPlayerSetupTransfer(PlayerSetupTransfer(c, listed, false), listed), c);
    }
}

TEST(DialogSetupRecord, NamesBetweenUtf8AndTheDialogsBytes) {
    struct Case {
        const char* Utf8;
        const char* Bytes;
        const char* Back;
    } cases[] = {
        {"Émile", "\xC9mile", "Émile"},
        {"Zoë☃", "Zo\xEB", "Zoë"},            // a snowman has no byte: left out
        {"Maximilian", "Maximili", "Maximili"},  // eight letters
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Utf8);
        // The limit counts letters, not UTF-8 bytes: the accented capital takes two bytes in UTF-8
        // but one here, and the ten-letter name is cut to eight.
        const PlayerSetupRecord r = RecordFromChild(ChildSettings{c.Utf8, SkillLevel::Hard, MathLevel::DivisionTo9});
        EXPECT_EQ(Name(r), c.Bytes);
        ExpectValidName(r);
        // What the bytes could not hold does not come back, so the name is compared with its
        // shortened form, while skill and level must return unchanged.
        EXPECT_EQ(ChildFromRecord(r), (ChildSettings{c.Back, SkillLevel::Hard, MathLevel::DivisionTo9}));
    }
}

TEST(DialogSetupKnownChildren, ItOpensOnTheLastWhoPlayedAndListsThemAll) {
    FakePlatform p;
    DialogScript script(p);
    script.Then({Press(DialogKey::Escape)});
    // The first in the list is the child who played last, and choosing needs only a platform, not
    // a running game.
    EXPECT_EQ(ChooseChild(p, kFamily), kFamily[0]);  // Esc: the child it opened on
    const DialogSnapshot& s = script.Opened.at(0);
    EXPECT_EQ(s.EditText, "Sam");
    EXPECT_EQ(s.FocusId, kEdit);
    for (int id : {kSam, kLena, kTom}) EXPECT_EQ(s.Checks.at(id), id == kSam) << id;
    for (int id : {kEasy, kMedium, kHard}) EXPECT_EQ(s.Checks.at(id), id == kMedium) << id;
    // Id 116 is index 1 of the record order, SubtractionTo12, which is Sam's level.
    for (int id : kLevelIds) EXPECT_EQ(s.Checks.at(id), id == 116) << id;

    // Many known children: the five who played last.
    std::vector<ChildSettings> many;
    for (const char* n : {"Ann", "Ben", "Cid", "Dot", "Eve", "Fay", "Gus"}) many.push_back({n});
    const DialogTemplate d = PlayerSetupDialogFor(many);
    std::vector<std::string> listed;
    // The range covers ten ids, twice the number expected, so a sixth child listed by mistake
    // would appear in the result.
    for (const DialogControl& c : d.Controls)
        if (c.Id >= kSetupFirstKnownChildId && c.Id < kSetupFirstKnownChildId + 10) listed.push_back(c.Text);
    EXPECT_EQ(listed, (std::vector<std::string>{"Ann", "Ben", "Cid", "Dot", "Eve"}));
}

TEST(DialogSetupKnownChildren, ChoosingOneLoadsHisSkillAndLevelAndANewNameKeepsWhatIsShown) {
    struct Case {
        const char* Name;
        std::vector<DialogInput> Inputs;
        ChildSettings Chosen;
    } cases[] = {
        {"Return at once: the last who played", {Press(DialogKey::Enter)}, kFamily[0]},
        {"a click on Lena", {ClickOn(kLena), Press(DialogKey::Enter)}, kFamily[1]},
        {"the arrows to Tom", {Press(DialogKey::Tab), Press(DialogKey::Down), Press(DialogKey::Down),
                               Press(DialogKey::Enter)}, kFamily[2]},
        {"Lena, then her level changed", {ClickOn(kLena), ClickOn(108), ClickOn(kOk)},
         {"Lena", SkillLevel::Hard, MathLevel::SubtractionTo18}},
        {"a known name typed in full", {Type("lena"), Press(DialogKey::Enter)}, kFamily[1]},
        {"a new name: Sam's skill and level stay", {Type("max"), Press(DialogKey::Enter)},
         {"Max", SkillLevel::Medium, MathLevel::SubtractionTo12}},
        {"a new child at another skill", {Type("Ida"), ClickOn(kEasy), Press(DialogKey::Enter)},
         {"Ida", SkillLevel::Easy, MathLevel::SubtractionTo12}},
    };
    // A typed name finds a known child whatever the case of its letters: "lena" brings Lena's Hard
    // and MultiplicationTo9. An unknown name keeps the skill and level on show, which are Sam's
    // unless the inputs change them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        FakePlatform p;
        DialogScript script(p);
        script.Then(c.Inputs);
        EXPECT_EQ(ChooseChild(p, kFamily), c.Chosen);
        EXPECT_EQ(script.Results.at(0), kDialogOk);
    }
}

TEST(DialogSetupKnownChildren, TheListFollowsTheNameBox) {
    FakePlatform p;
    DialogScript script(p);
    // The 3 makes it a triple click, which selects the whole name, so the typing replaces it
    // rather than adding to it.
    script.Then({ClickOn(kTom), ClickOn(kEdit, 3), Type("to"), Press(DialogKey::Escape)});
    ChooseChild(p, kFamily);
    // Tom chosen: his name is in the box, selected, and typing over it
    // makes a name of no child listed.
    const DialogSnapshot& s = script.Closed.at(0);
    EXPECT_EQ(s.EditText, "to");
    // Only a full name matches a child: "to" is the beginning of Tom and still selects nobody.
    for (int id : {kSam, kLena, kTom}) EXPECT_FALSE(s.Checks.at(id)) << id;
    // Losing the match does not reset the rest. Tom's Easy and DivisionTo5, which is id 110, stay
    // on show.
    EXPECT_TRUE(s.Checks.at(kEasy));
    EXPECT_TRUE(s.Checks.at(110));
}

TEST(DialogSetupKnownChildren, TheWindowOpensOnTheLastPlayerAndRemembersEachChoice) {
    GameDriver g;
    DialogScript script(g.P);
    script.Then({Press(DialogKey::Enter)});
    // The children have to be in place before the first paint, because that is when the set-up
    // dialog opens and reads them.
    g.Start(false);  // the window, before its first paint
    g.W().KnownChildren = kFamily;
    g.RunUntilIdle();
    EXPECT_EQ(g.W().Child, kFamily[0]);
    EXPECT_EQ(g.W().Cards.DealtLevel, MathLevel::SubtractionTo12);  // Sam's level dealt at once
    // The level must reach the cards as well as the settings: the first problem dealt is a
    // subtraction.
    EXPECT_EQ(g.W().Cards.CardDeck.Problems[1].Op, OpMinus);
    // Lena chosen: she goes first, the others keep their order.
    script.Then({ClickOn(kLena), Press(DialogKey::Enter)});
    g.W().RunPlayerSetup();
    EXPECT_EQ(g.W().Child, kFamily[1]);
    ASSERT_EQ(g.W().KnownChildren.size(), 3u);
    // The chosen child is moved, not copied, to the front: Lena, Sam and Tom are still three
    // entries.
    EXPECT_EQ(g.W().KnownChildren[0], kFamily[1]);
    EXPECT_EQ(g.W().KnownChildren[1], kFamily[0]);
    EXPECT_EQ(g.W().KnownChildren[2], kFamily[2]);
    // A new child joins them in front.
    script.Then({Type("ida"), Press(DialogKey::Enter)});
    g.W().RunPlayerSetup();
    EXPECT_EQ(g.W().KnownChildren.size(), 4u);
    EXPECT_EQ(g.W().KnownChildren[0].Name, "Ida");
}

TEST_F(DialogHelpMenu, HowIsNameDoingOpensTheParentsPageAndLeavesTheChoiceAsItWas) {
    int shown = 0;
    G.W().HelpChoice = HelpMenuChoice::About;
    // The button opens the parents' page over the board (closed at once here:
    // nothing else is queued), asks nothing, and the board is painted again.
    OpenHelpMenu({ClickOn(kParentsPageButton)});
    // The dialog ends with the button's own id, which differs from both OK and Cancel.
    EXPECT_EQ(Script.Results.back(), kParentsPageButton);
    EXPECT_EQ(G.P.DialogsRun, std::vector<int>{104});
    EXPECT_TRUE(G.P.Boxes.empty());
    EXPECT_TRUE(std::any_of(G.P.Texts.begin(), G.P.Texts.end(),
                            [&](const TextLogEntry& t) { return t.Text == "How is " + G.W().Child.Name + " doing?"; }));
    EXPECT_EQ(G.P.InvalidateErase, std::vector<bool>{false});
    // Once this function is set, the button calls it, and the counter shows that it was called
    // exactly once.
    G.W().ShowParentsPage = [&] { ++shown; };
    // From Help: About, Change Levels, OK, then the button.
    OpenHelpMenu({Press(DialogKey::Tab), Press(DialogKey::Tab), Press(DialogKey::Tab), Press(DialogKey::Tab),
                  Press(DialogKey::Enter)});
    EXPECT_EQ(shown, 1);
    // About is still the stored and checked choice, yet no message appears: Enter on the focused
    // button presses that button and not the default OK.
    EXPECT_TRUE(G.P.Boxes.empty());
    EXPECT_EQ(G.W().HelpChoice, HelpMenuChoice::About);
    EXPECT_TRUE(Script.Opened.back().Checks.at(kAboutRadio));
}

TEST(DialogHelpMenuText, TheParentsButtonNamesTheChildPlaying) {
    auto buttonText = [](const DialogTemplate& d) {
        for (const DialogControl& c : d.Controls)
            if (c.Id == kParentsPageButton) return c.Text;
        return std::string("(none)");
    };
    EXPECT_EQ(buttonText(HelpMenuDialogFor("Sam")), "How is Sam doing?");
    // In a button's text a single ampersand marks the mnemonic, as in the OK button's own label,
    // so one that belongs to a name has to be doubled.
    EXPECT_EQ(buttonText(HelpMenuDialogFor("Tom&Jo")), "How is Tom&&Jo doing?");  // shown as one '&'
    EXPECT_EQ(buttonText(HelpMenuDialogFor("")), "How is your child doing?");
    for (const DialogControl& c : HelpMenuDialog().Controls)
        if (c.Kind == ControlKind::PushButton && c.Id == kDialogOk) {
            EXPECT_EQ(c.Text, "&OK");
        }
}

// ===== The help pages ===================================================================

TEST(DialogHelpPages, TheDiceTopicHasItsAnchorAndEveryLinkLeadsSomewhere) {
    namespace fs = std::filesystem;
    // The source directory is compiled in, so the page is found whatever directory the test runs
    // from.
    const fs::path dir = fs::path(PONDLET_SOURCE_DIR) / "help";
    std::ifstream in(dir / "index.html");
    ASSERT_TRUE(in) << "no help/index.html";
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string html = buffer.str();
    std::set<std::string> ids;
    // The pattern contains a closing parenthesis followed by a quote, which would end a plain raw
    // string early; the re delimiter prevents that. Only ids in double quotes are found.
    const std::regex idPattern(R"re(\bid="([^"]+)")re");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), idPattern); it != std::sregex_iterator(); ++it)
        ids.insert((*it)[1]);
    // The dice screen's Help fish opens the topic "Purla's Dice" by this anchor.
    EXPECT_TRUE(ids.count("purla-s-dice"));
    for (const char* topic : {"cards", "fish", "right-click", "setup", "levels"}) EXPECT_TRUE(ids.count(topic)) << topic;
    const std::regex linkPattern(R"re(\b(?:href|src)="([^"]+)")re");
    int links = 0;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), linkPattern); it != std::sregex_iterator(); ++it) {
        const std::string target = (*it)[1];
        ++links;
        // The pattern requires at least one character between the quotes, so the first one can be
        // read without a check for an empty target. A leading hash means an anchor on this page,
        // looked up without the hash.
        if (target[0] == '#') {
            EXPECT_TRUE(ids.count(target.substr(1))) << "no anchor for " << target;
        } else {
            // Only files lying flat beside the page are copied with it.
            EXPECT_EQ(target.find('/'), std::string::npos) << target;
            EXPECT_TRUE(fs::is_regular_file(dir / target)) << "missing " << target;
        }
    }
    // If the pattern matched nothing, the loop would check nothing and pass, so at least one link
    // must have been seen.
    EXPECT_GT(links, 0);
}

}  // namespace
}  // namespace pondlet
