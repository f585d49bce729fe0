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

constexpr uint32_t kTransparent = 0xFF00FF;

// Draws a picture whose colour 0xFF00FF is transparent into the square at
// (x, y) of the given side: at a whole multiple of its size with crisp
// pixels, like the game's own pictures, otherwise smoothly (bilinear, edges
// blended).
void DrawPicture(Surface& canvas, const Surface& picture, int x, int y, int side) {
    if (picture.Empty() || side <= 0) return;
    if (side % picture.Width == 0 && side % picture.Height == 0) {
        const int fx = side / picture.Width, fy = side / picture.Height;
        for (int py = 0; py < side; ++py)
            for (int px = 0; px < side; ++px) {
                const uint32_t c = picture.At(px / fx, py / fy) & 0xFFFFFF;
                if (c != kTransparent && canvas.Contains(x + px, y + py)) canvas.At(x + px, y + py) = c;
            }
        return;
    }
    const double sx = static_cast<double>(picture.Width) / side;
    const double sy = static_cast<double>(picture.Height) / side;
    for (int py = 0; py < side; ++py) {
        for (int px = 0; px < side; ++px) {
            if (!canvas.Contains(x + px, y + py)) continue;
            const double u = (px + 0.5) * sx - 0.5, v = (py + 0.5) * sy - 0.5;
            const int u0 = static_cast<int>(std::floor(u)), v0 = static_cast<int>(std::floor(v));
            const double fu = u - u0, fv = v - v0;
            double r = 0, g = 0, b = 0, a = 0;
            for (int k = 0; k < 4; ++k) {
                const int cu = std::clamp(u0 + (k & 1), 0, picture.Width - 1);
                const int cv = std::clamp(v0 + (k >> 1), 0, picture.Height - 1);
                const double w = ((k & 1) ? fu : 1 - fu) * ((k >> 1) ? fv : 1 - fv);
                const uint32_t c = picture.At(cu, cv) & 0xFFFFFF;
                if (c == kTransparent) continue;
                r += w * RedOf(c);
                g += w * GreenOf(c);
                b += w * BlueOf(c);
                a += w;
            }
            if (a <= 0) continue;
            uint32_t& dst = canvas.At(x + px, y + py);
            auto mix = [a](double sum, int under) {
                return static_cast<int>(std::lround(sum + (1 - a) * under));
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
    extras.Decorate = [this, &box](Surface& canvas, int scale) {
        DrawPicture(canvas, Icon_, box.Picture.X * scale, box.Picture.Y * scale, box.Picture.Width * scale);
    };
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
