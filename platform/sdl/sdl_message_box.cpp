// Message boxes of the SDL platform: drawn by the game itself, as a modal
// dialog in a second window (the same one the set-up dialog uses), so that a
// box needs nothing of the desktop beyond a window: no server fonts, no helper
// process. When no box can be shown at all the answer is the safe one: No to
// a question (the game goes on), OK otherwise, and one line on standard error.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "resources/pictures.h"
#include "pictures/bmp.h"
#include "dialog_engine/dialog_engine.h"
#include "dialog_engine/message_box_layout.h"
#include "pictures/resources.h"
#include "platform/sdl/sdl_dialog.h"
#include "platform/sdl/sdl_platform.h"

namespace pondlet {

namespace {

// Draws a picture with its alpha over the canvas into the rectangle at
// (x, y) of w by h: each pixel the mean of the picture's pixels under it (a
// whole-number shrink), or the one under its middle (an enlargement).
void DrawOnPanel(Surface& canvas, const DecodedBitmap& picture, int x, int y, int w, int h) {
    const Surface& px = picture.Pixels;
    if (px.Empty() || w <= 0 || h <= 0) return;
    const bool alpha = !picture.Alpha.Empty();
    for (int ty = 0; ty < h; ++ty) {
        const int sy0 = ty * px.Height / h, sy1 = std::max(sy0 + 1, (ty + 1) * px.Height / h);
        for (int tx = 0; tx < w; ++tx) {
            if (!canvas.Contains(x + tx, y + ty)) continue;
            const int sx0 = tx * px.Width / w, sx1 = std::max(sx0 + 1, (tx + 1) * px.Width / w);
            double r = 0, g = 0, b = 0, a = 0;
            for (int sy = sy0; sy < sy1; ++sy)
                for (int sx = sx0; sx < sx1; ++sx) {
                    const uint32_t c = px.At(sx, sy) & 0xFFFFFF;
                    const double k = alpha ? (picture.Alpha.At(sx, sy) & 0xFF) / 255.0 : 1.0;
                    r += k * RedOf(c);
                    g += k * GreenOf(c);
                    b += k * BlueOf(c);
                    a += k;
                }
            const double n = static_cast<double>((sx1 - sx0) * (sy1 - sy0));
            if (a <= 0) continue;
            uint32_t& dst = canvas.At(x + tx, y + ty);
            const double cover = a / n;
            auto mix = [cover, a](double sum, int under) {
                return static_cast<int>(std::lround(sum / a * cover + (1 - cover) * under));
            };
            dst = Rgb(mix(r, RedOf(dst)), mix(g, GreenOf(dst)), mix(b, BlueOf(dst)));
        }
    }
}

// The text on one line, for standard error.
std::string OneLine(std::string_view text) {
    std::string out(text);
    std::replace(out.begin(), out.end(), '\n', ' ');
    std::replace(out.begin(), out.end(), '\r', ' ');
    return out;
}

}  // namespace

void SdlPlatform::TellIfNoFonts() {
    if (!NoFontsToSay_ || NoFontsSaid_) return;
    NoFontsToSay_ = false;
    NoFontsSaid_ = true;
    if (NoFontsNotice_) {
        NoFontsNotice_(kNoFontsText);
        return;
    }
    // The game's own box, whose words are a picture baked with the game (no
    // font draws them): the layout keeps room for it in place of lines of
    // text, which stay empty.
    PumpSystemEvents();
    Present();
    std::optional<DecodedBitmap> note = DecodeBmp(FindResource(pictures::NoFontsNote.Resource));
    // Baked at twice its size in the box at scale 1.
    const int noteW = note ? note->Pixels.Width / 2 : 440, noteH = note ? note->Pixels.Height / 2 : 124;
    const int lineHeight = DialogUnitsToPixelsY(9);
    std::string room;
    for (int h = 0; h < noteH; h += lineHeight) room += "-\n";
    room.pop_back();
    MessageBoxLayout box = LayOutMessageBox(room, kNoFontsTitle, MessageBoxButtons::Ok,
                                            [noteW](std::string_view t) { return t.empty() ? 0 : noteW; }, ClientSize());
    int textX = -1, textY = -1;
    for (DialogControl& c : box.Dialog.Controls) {
        if (c.Kind != ControlKind::Static) continue;
        if (textX < 0) {
            textX = DialogUnitsToPixelsX(c.X);
            textY = DialogUnitsToPixelsY(c.Y);
        }
        c.Text.clear();
    }
    std::string failure;
    SdlDialogExtras extras;
    extras.Failure = &failure;
    if (note && textX >= 0) {
        extras.Decorate = [&note, textX, textY, noteW, noteH](Surface& canvas, int scale) {
            DrawOnPanel(canvas, *note, textX * scale, textY * scale, noteW * scale, noteH * scale);
        };
    }
    RunSdlDialog(*this, box.Dialog, nullptr, 0, &extras);
    NeedPresent_ = true;
    if (failure.empty() && note) return;
    // No window for a box: the desktop's own (which needs the display's fonts).
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, kNoFontsTitle, kNoFontsText, Window_) != 0)
        std::fprintf(stderr, "pondlet: no font is installed, and the box saying so could not be shown (%s)\n",
                     failure.empty() ? SDL_GetError() : failure.c_str());
}

int SdlPlatform::MessageBox(std::string_view text, std::string_view caption,
                            MessageBoxButtons buttons) {
    TellIfNoFonts();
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
