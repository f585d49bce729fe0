// Message boxes as dialogs: the text wrapped beside the picture, the buttons
// below, the box centred over the game, and the keys of a box through the
// dialog engine (Yes has the focus; Esc and the close box mean No).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog_engine/dialog_engine.h"
#include "dialog_engine/message_box_layout.h"

namespace pondlet {
namespace {

// Every character 7 pixels wide.
int Width7(std::string_view t) { return 7 * static_cast<int>(t.size()); }

// Keeps the template's order and leaves out the picture and the buttons, so the result can be
// compared directly with the wrapped lines.
std::vector<std::string> StaticTexts(const DialogTemplate& d) {
    std::vector<std::string> out;
    for (const DialogControl& c : d.Controls)
        if (c.Kind == ControlKind::Static) out.push_back(c.Text);
    return out;
}

// At 70 pixels a line holds ten characters of 7 pixels. "three four" is exactly ten and stays
// whole, so the limit itself still fits, while "one two three" would need 91 pixels and breaks
// after "two". A word of 25 letters is cut into 10, 10 and 5. Empty text gives one empty line, not
// an empty list.
TEST(MessageBoxText, WrapsBetweenWordsAtLineBreaksAndInsideOverlongWords) {
    struct Case {
        const char* Text;
        int Width;
        std::vector<std::string> Lines;
    } cases[] = {
        {"Do you want to quit?", 440, {"Do you want to quit?"}},
        {"one two three four", 70, {"one two", "three four"}},  // 70 px: 10 characters
        {"a\nb c\n\nd", 440, {"a", "b c", "", "d"}},
        {"abcdefghijklmnopqrstuvwxy", 70, {"abcdefghij", "klmnopqrst", "uvwxy"}},
        {"  spaced   out  ", 440, {"spaced out"}},
        {"", 440, {""}},
        // UTF-8 characters are never cut in the middle (each counts its bytes here).
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 28, {"\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9"}},
    };
    for (const Case& c : cases) EXPECT_EQ(WrapText(c.Text, c.Width, Width7), c.Lines) << c.Text;
}

TEST(MessageBoxLayoutTest, TextBesideThePictureButtonsBelowCentredOverTheGame) {
    // 200 letters without a space are 1400 pixels wide, so the second text makes the layout break
    // inside words as well as between them.
    const std::string longText(200, 'x');
    for (const std::string& text : {std::string("Do you want to quit?"), longText + " " + longText}) {
        SCOPED_TRACE(text.substr(0, 20));
        const MessageBoxLayout box = LayOutMessageBox(text, "Quit", MessageBoxButtons::YesNo, Width7, {632, 428});
        const DialogTemplate& d = box.Dialog;
        EXPECT_EQ(d.Caption, "Quit");
        // The template is in dialog units and everything compared here is in pixels, so the size
        // is converted first. Rounding in that step is why the centre is checked with a tolerance.
        const int w = DialogUnitsToPixelsX(d.Width), h = DialogUnitsToPixelsY(d.Height);
        // Centred over the 632 x 428 client area, to a dialog unit.
        EXPECT_NEAR(DialogUnitsToPixelsX(d.X) + w / 2, 316, 2);
        EXPECT_NEAR(DialogUnitsToPixelsY(d.Y) + h / 2, 214, 2);
        // The engine is never opened here. It only turns each control's place in the template into
        // pixels.
        DialogEngine engine(d, nullptr, 0);
        int lastTextBottom = 0;
        // A button is compared with the lowest text met so far, so this check means something only
        // while the template lists its texts ahead of its buttons.
        for (size_t i = 0; i < d.Controls.size(); ++i) {
            const PixelRect r = engine.ControlRect(static_cast<int>(i));
            EXPECT_GE(r.X, 0);
            EXPECT_LE(r.X + r.Width, w) << "inside the box";
            if (d.Controls[i].Kind == ControlKind::Static) {
                EXPECT_GE(r.X, box.Picture.X + box.Picture.Width) << "beside the picture";
                EXPECT_GE(r.Width, Width7(d.Controls[i].Text)) << "the line fits its control";
                lastTextBottom = std::max(lastTextBottom, r.Y + r.Height);
            } else if (d.Controls[i].Kind == ControlKind::Picture) {
                EXPECT_EQ(r.X, box.Picture.X);
                EXPECT_EQ(r.Y, box.Picture.Y);
                EXPECT_EQ(r.Width, box.Picture.Width);
            } else {
                EXPECT_GT(r.Y, lastTextBottom) << "buttons below the text";
                EXPECT_GT(r.Y, box.Picture.Y + box.Picture.Height) << "buttons below the picture";
                EXPECT_LE(r.Y + r.Height, h);
            }
        }
        for (const std::string& line : StaticTexts(d)) EXPECT_LE(Width7(line), kMessageBoxTextWidth);
    }
}

// In a dialog text a single ampersand marks the next letter as a mnemonic, as in "&Yes". A literal
// one has to be doubled to be drawn.
TEST(MessageBoxLayoutTest, AmpersandsAreShownAsTheyAre) {
    const MessageBoxLayout box = LayOutMessageBox("Cats & dogs", "", MessageBoxButtons::Ok, Width7, {632, 428});
    EXPECT_EQ(StaticTexts(box.Dialog), std::vector<std::string>{"Cats && dogs"});
}

// The answer a box gives to a sequence of keys, run through the dialog engine
// as the platform runs it.
int Answer(MessageBoxButtons buttons, const std::vector<DialogKey>& keys, char32_t letter = 0,
           bool close = false) {
    const MessageBoxLayout box = LayOutMessageBox("Do you want to quit?", "Quit", buttons, Width7, {632, 428});
    DialogEngine engine(box.Dialog, nullptr, 0);
    engine.Open();
    // The keys go in first, then the letter, then the close. A letter of 0 means that none is
    // typed.
    for (DialogKey k : keys) engine.KeyDown(k);
    if (letter) engine.Mnemonic(letter);
    if (close) engine.Close();
    // A result of 0 means the dialog is still open. This must be an EXPECT: an ASSERT returns
    // without a value, which a function returning int cannot do.
    EXPECT_NE(engine.Result(), 0) << "the box closed";
    // The engine reports how the dialog ended, and MessageBoxAnswer turns that into the answer for
    // this set of buttons. So Escape can mean No in one box and Ok in another.
    return MessageBoxAnswer(buttons, engine.Result());
}

TEST(MessageBoxKeys, YesHasTheFocusAndEveryOtherWayOutIsNo) {
    using K = DialogKey;
    const auto yn = MessageBoxButtons::YesNo;
    EXPECT_EQ(Answer(yn, {K::Enter}), kIdYes);
    EXPECT_EQ(Answer(yn, {K::Space}), kIdYes);
    EXPECT_EQ(Answer(yn, {K::Tab, K::Enter}), kIdNo);
    // With two buttons the second Tab wraps round to Yes.
    EXPECT_EQ(Answer(yn, {K::Tab, K::Tab, K::Enter}), kIdYes);
    EXPECT_EQ(Answer(yn, {K::Right, K::Space}), kIdNo);
    EXPECT_EQ(Answer(yn, {K::Down, K::Up, K::Enter}), kIdYes);
    // Mnemonics work in either case: a small y finds "&Yes" and a capital N finds "&No".
    EXPECT_EQ(Answer(yn, {}, U'y'), kIdYes);
    EXPECT_EQ(Answer(yn, {}, U'N'), kIdNo);
    EXPECT_EQ(Answer(yn, {K::Escape}), kIdNo);
    EXPECT_EQ(Answer(yn, {}, 0, true), kIdNo);
    const auto ok = MessageBoxButtons::Ok;
    // With a single button there is nothing to refuse, so Escape and the close box answer Ok too.
    EXPECT_EQ(Answer(ok, {K::Enter}), kIdOk);
    EXPECT_EQ(Answer(ok, {K::Escape}), kIdOk);
    EXPECT_EQ(Answer(ok, {}, 0, true), kIdOk);
}

// The focus starts on No, so one step in either direction reaches Yes: Tab wraps round to it and
// Left goes straight there. The letter y chooses Yes wherever the focus is.
TEST(MessageBoxKeys, ANoFirstBoxAnswersNoToEnterAndYesOnlyWhenChosen) {
    using K = DialogKey;
    const auto nf = MessageBoxButtons::YesNoDefaultNo;
    EXPECT_EQ(Answer(nf, {K::Enter}), kIdNo);
    EXPECT_EQ(Answer(nf, {K::Space}), kIdNo);
    EXPECT_EQ(Answer(nf, {K::Tab, K::Enter}), kIdYes);
    EXPECT_EQ(Answer(nf, {K::Left, K::Space}), kIdYes);
    EXPECT_EQ(Answer(nf, {}, U'y'), kIdYes);
    EXPECT_EQ(Answer(nf, {K::Escape}), kIdNo);
    EXPECT_EQ(Answer(nf, {}, 0, true), kIdNo);
    // Yes stays on the left, as in every other box.
    const MessageBoxLayout box = LayOutMessageBox("Forget?", "Forget", nf, Width7, {632, 428});
    std::vector<std::string> buttons;
    for (const DialogControl& c : box.Dialog.Controls)
        if (c.Kind == ControlKind::PushButton) buttons.push_back(c.Text);
    EXPECT_EQ(buttons, (std::vector<std::string>{"&Yes", "&No"}));
}

TEST(MessageBoxKeys, AnUnshownBoxGivesTheSafeAnswer) {
    // A dialog that could not be opened reports Cancel.
    EXPECT_EQ(MessageBoxAnswer(MessageBoxButtons::YesNo, kDialogCancel), kIdNo);
    EXPECT_EQ(MessageBoxAnswer(MessageBoxButtons::Ok, kDialogCancel), kIdOk);
}

}  // namespace
}  // namespace pondlet
