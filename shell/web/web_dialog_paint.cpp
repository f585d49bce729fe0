// The web platform's dialog drawing, in the colours of the desktop's dialogs:
// a light panel, dark text, a blue accent for the focus and the choice.
#include "shell/web/web_dialog_paint.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace pondlet {

namespace {

constexpr Color kPanel = Rgb(247, 244, 236);
constexpr Color kInk = Rgb(38, 42, 52);
constexpr Color kAccent = Rgb(38, 110, 200);
constexpr Color kAccentDark = Rgb(24, 80, 156);
constexpr Color kFrame = Rgb(150, 156, 168);
constexpr Color kField = Rgb(255, 255, 255);
constexpr Color kButton = Rgb(228, 233, 242);
constexpr Color kButtonPressed = Rgb(204, 212, 226);
constexpr Color kSelection = Rgb(186, 212, 246);

// Clips by narrowing the loops, so a rectangle partly off the surface is cut, and a zero or
// negative size, as can remain after borders are subtracted, draws nothing.
void FillRect(Surface& s, int x, int y, int w, int h, Color c) {
    for (int py = std::max(0, y); py < std::min(s.Height, y + h); ++py)
        for (int px = std::max(0, x); px < std::min(s.Width, x + w); ++px) s.At(px, py) = c;
}

void FillDisc(Surface& s, double cx, double cy, double r, Color c) {
    for (int py = static_cast<int>(cy - r); py <= static_cast<int>(cy + r); ++py)
        for (int px = static_cast<int>(cx - r); px <= static_cast<int>(cx + r); ++px) {
            // Distances are measured from the pixel's centre, hence the half, which keeps the disc
            // even around a fractional centre.
            const double dx = px + 0.5 - cx, dy = py + 0.5 - cy;
            if (dx * dx + dy * dy <= r * r && s.Contains(px, py)) s.At(px, py) = c;
        }
}

// Draws a dotted outline inside the rectangle: dots of scale pixels with gaps as wide. With w = 10
// and scale 2 the dots start at 0, 4 and 8.
void FocusRect(Surface& s, int x, int y, int w, int h, int scale) {
    for (int i = 0; i < w; i += 2 * scale) {
        FillRect(s, x + i, y, scale, scale, kInk);
        FillRect(s, x + i, y + h - scale, scale, scale, kInk);
    }
    for (int i = 0; i < h; i += 2 * scale) {
        FillRect(s, x, y + i, scale, scale, kInk);
        FillRect(s, x + w - scale, y + i, scale, scale, kInk);
    }
}

// Strips the ampersand marks from a label: a double one becomes a literal ampersand, a single one
// marks the next character, and one at the very end is kept. "Save && E&xit" gives "Save & Exit"
// with mnemonic 8. The mnemonic is a byte index into the result, -1 when there is none, and the
// last mark wins.
std::string Plain(const std::string& text, int* mnemonic) {
    std::string out;
    if (mnemonic) *mnemonic = -1;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) {
            if (text[i + 1] == '&') {
                out += '&';
                ++i;
                continue;
            }
            // Taken before the marked character is appended, so the current length is that
            // character's index.
            if (mnemonic) *mnemonic = static_cast<int>(out.size());
            continue;
        }
        out += text[i];
    }
    return out;
}

PixelRect Scaled(PixelRect r, int scale) { return PixelRect{r.X * scale, r.Y * scale, r.Width * scale, r.Height * scale}; }

}  // namespace

bool DialogTextsFit(Platform& p, FontHandle font, const DialogEngine& e, int scale) {
    if (font < 0) return false;
    const int h = p.MeasureText(font, "Ag").Height;
    for (size_t i = 0; i < e.Template().Controls.size(); ++i) {
        const DialogControl& c = e.Template().Controls[i];
        // An edit scrolls its text, so the text need not fit.
        if (c.Kind == ControlKind::Edit) continue;
        const PixelRect r = Scaled(e.ControlRect(static_cast<int>(i)), scale);
        int room = r.Width;
        // Covers the disc and gap that PaintWebDialog puts before the label, at most 13 + 6 units,
        // with one to spare.
        if (c.Kind == ControlKind::RadioButton) room -= 20 * scale;
        // Three units on each side, the same inset as the button's focus outline.
        if (c.Kind == ControlKind::PushButton) room -= 6 * scale;
        // The height may exceed the control by two units, since centred text then overhangs by
        // only one at the top and one at the bottom.
        if (p.MeasureText(font, Plain(c.Text, nullptr)).Width > room || h > r.Height + 2 * scale) return false;
    }
    return true;
}

DirtyRect PaintWebDialog(Platform& p, FontHandle font, const DialogEngine& e, Surface& s, int scale) {
    s.Fill(kPanel);
    const int line = std::max(1, p.MeasureText(font, "Ag").Height);
    auto width = [&](std::string_view t) { return p.MeasureText(font, t).Width; };
    DirtyRect caret{};
    for (size_t i = 0; i < e.Template().Controls.size(); ++i) {
        const int index = static_cast<int>(i);
        const DialogControl& c = e.Template().Controls[i];
        const ControlState& st = e.States()[i];
        const PixelRect r = Scaled(e.ControlRect(index), scale);
        const bool focused = e.Focus() == index;
        switch (c.Kind) {
            case ControlKind::Static:
                p.DrawText(s, font, r.X, r.Y + (r.Height - line) / 2, Plain(c.Text, nullptr), kInk);
                break;
            case ControlKind::Edit: {
                // The border is simply what the smaller white field drawn below leaves uncovered.
                FillRect(s, r.X, r.Y, r.Width, r.Height, focused ? kAccent : kFrame);
                const int b = (focused ? 2 : 1) * scale;
                const int pad = DialogEngine::kEditPadding * scale;
                // The text is drawn on a surface of its own so that scrolled text is cut at the
                // padding instead of running over the frame. At least one pixel is kept each way
                // for very small controls.
                Surface inner(std::max(1, r.Width - 2 * pad), std::max(1, r.Height - 2 * b), kField);
                FillRect(s, r.X + b, r.Y + b, r.Width - 2 * b, r.Height - 2 * b, kField);
                const int scroll = e.EditScroll(index) * scale;
                const int ty = (inner.Height - line) / 2;
                // Pixel width of the first n characters, used to place both the selection and the
                // caret.
                auto prefix = [&](int n) { return width(e.EditPrefixUtf8(index, n)); };
                if (focused && st.Caret != st.Anchor) {
                    // The caret may stand on either side of the anchor, so the two are put in
                    // order first.
                    const int a = std::min(st.Caret, st.Anchor), z = std::max(st.Caret, st.Anchor);
                    // Filled before the text is drawn, so the letters stay on top of the
                    // highlight.
                    FillRect(inner, prefix(a) - scroll, ty, prefix(z) - prefix(a), line, kSelection);
                }
                p.DrawText(inner, font, -scroll, ty, e.EditTextUtf8(index), kInk);
                if (focused) {
                    // Keeps the whole caret, scale pixels wide, inside the field: at width 100 and
                    // scale 2 it starts at 98 at the latest.
                    const int cx = std::clamp(prefix(st.Caret) - scroll, 0, inner.Width - scale);
                    const int top = std::max(ty, 0), bottom = std::min(ty + line, inner.Height);
                    // Converted from the inner surface to the canvas by the same offsets the copy
                    // below uses.
                    if (bottom > top) caret = DirtyRect{r.X + pad + cx, r.Y + b + top, scale, bottom - top};
                }
                BitBlt(s, r.X + pad, r.Y + b, inner);
                break;
            }
            case ControlKind::PushButton: {
                const bool active = e.ActiveButton() == index;
                const Color fill = st.Pressed ? (active ? kAccentDark : kButtonPressed) : (active ? kAccent : kButton);
                FillRect(s, r.X, r.Y, r.Width, r.Height, active ? kAccentDark : kFrame);
                FillRect(s, r.X + scale, r.Y + scale, r.Width - 2 * scale, r.Height - 2 * scale, fill);
                int mark = -1;
                const std::string t = Plain(c.Text, &mark);
                const Color ink = active ? kWhite : kInk;
                const int tx = r.X + (r.Width - width(t)) / 2, ty = r.Y + (r.Height - line) / 2;
                p.DrawText(s, font, tx, ty, t, ink);
                // The underline starts after the measured width of the text before the mnemonic
                // and is as wide as that one character.
                if (mark >= 0 && mark < static_cast<int>(t.size()))
                    FillRect(s, tx + width(t.substr(0, mark)), ty + line - 2 * scale, width(t.substr(mark, 1)), scale, ink);
                if (focused) FocusRect(s, r.X + 3 * scale, r.Y + 3 * scale, r.Width - 6 * scale, r.Height - 6 * scale, scale);
                break;
            }
            case ControlKind::RadioButton: {
                const double d = std::min(13.0 * scale, r.Height - 2.0 * scale);
                const double cx = r.X + scale + d / 2, cy = r.Y + r.Height / 2.0;
                // The ring is made of discs painted over each other: at scale 1 and d = 13 their
                // radii are 6.5, 5 and, when checked, 3. The order must stay, as each covers the
                // middle of the one before.
                FillDisc(s, cx, cy, d / 2, st.Checked ? kAccent : kFrame);
                FillDisc(s, cx, cy, d / 2 - 1.5 * scale, kField);
                if (st.Checked) FillDisc(s, cx, cy, d / 2 - 3.5 * scale, kAccent);
                const std::string t = Plain(c.Text, nullptr);
                const int tx = static_cast<int>(r.X + d + 6 * scale), ty = r.Y + (r.Height - line) / 2;
                p.DrawText(s, font, tx, ty, t, kInk);
                if (focused) FocusRect(s, tx - 2 * scale, ty - scale, width(t) + 4 * scale, line + 2 * scale, scale);
                break;
            }
        }
    }
    return caret;
}

}  // namespace pondlet
