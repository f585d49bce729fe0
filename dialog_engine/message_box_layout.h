// A message box as a dialog template: the text wrapped into lines of static
// text beside a picture, and OK, or Yes and No, centred below. The dialog
// engine then gives it the usual keys: Enter and Space press the focused
// button (Yes first, or No for YesNoDefaultNo), Tab and the arrows move between the buttons, the
// underlined Y and N answer, Esc and the close box cancel.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "dialog_engine/dialog_engine.h"
#include "dialog_engine/dialog_template.h"
#include "platform/platform.h"

namespace pondlet {

// Width in pixels of UTF-8 text in the dialog font at scale 1.
using TextWidth = std::function<int(std::string_view)>;

// The longest line of a box's text, in pixels.
constexpr int kMessageBoxTextWidth = 440;
// The side of the square picture beside the text, in pixels.
constexpr int kMessageBoxPictureSize = 48;

// Splits UTF-8 text into lines no wider than maxWidth: at its line breaks,
// then between words; a word wider than a line is broken between characters.
std::vector<std::string> WrapText(std::string_view text, int maxWidth, const TextWidth& width);

struct MessageBoxLayout {
    DialogTemplate Dialog;  // placed centred over a client area of the given size
    PixelRect Picture;      // the picture's place in the box, pixels at scale 1
};

MessageBoxLayout LayOutMessageBox(std::string_view text, std::string_view caption,
                                  MessageBoxButtons buttons, const TextWidth& width, Size client);

// The box's answer from the dialog's result: Yes only when Yes was pressed;
// an OK box answers OK however it closed.
int MessageBoxAnswer(MessageBoxButtons buttons, int dialogResult);

}  // namespace pondlet
