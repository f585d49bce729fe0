// Message boxes of the SDL platform: drawn by the game itself, as a modal
// dialog in a second window (the same one the set-up dialog uses), so that a
// box needs nothing of the desktop beyond a window: no server fonts, no helper
// process. When no box can be shown at all the answer is the safe one: No to
// a question (the game goes on), OK otherwise, and one line on standard error.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "shell/message_box_layout.h"
#include "shell/sdl/sdl_dialog.h"
#include "shell/sdl/sdl_platform.h"

namespace pondlet {

namespace {

// The text on one line, for standard error.
std::string OneLine(std::string_view text) {
    std::string out(text);
    std::replace(out.begin(), out.end(), '\n', ' ');
    std::replace(out.begin(), out.end(), '\r', ' ');
    return out;
}

}  // namespace

int SdlPlatform::MessageBox(std::string_view text, std::string_view caption,
                            MessageBoxButtons buttons) {
    // Input given before the box is kept; input given to the game window
    // while it is open is dropped (the dialog's loop sees to that).
    PumpSystemEvents();
    Present();

    // The layout is measured in the dialog's font at scale 1.
    const FontHandle font = CreateFontNow(FontRequest{"Liberation Sans", 16, 400, FontFamily::Roman});
    const TextWidth width = [this, font](std::string_view t) {
        return font >= 0 ? MeasureText(font, t).Width : 8 * static_cast<int>(t.size());
    };
    const MessageBoxLayout box = LayOutMessageBox(text, caption, buttons, width, ClientSize());
    if (font >= 0) DestroyFont(font);

    std::string failure;
    SdlDialogExtras extras;
    extras.Failure = &failure;
    const int result = RunSdlDialog(*this, box.Dialog, nullptr, 0, &extras);
    NeedPresent_ = true;
    const int answer = MessageBoxAnswer(buttons, result);
    if (!failure.empty()) {
        std::fprintf(stderr, "pondlet: the box \"%s: %s\" could not be shown (%s); the answer is %s\n",
                     std::string(caption).c_str(), OneLine(text).c_str(), OneLine(failure).c_str(),
                     answer == kIdNo ? "No" : "OK");
    }
    return answer;
}

}  // namespace pondlet
