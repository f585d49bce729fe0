// The game's dialogs drawn into a Surface: the panel, the controls, the
// focus and the caret, laid out by the dialog engine and written with the
// platform's text calls. Nothing here knows a window system.
#include "dialog_engine/dialog_painter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "resources/pictures.h"
#include "pictures/bmp.h"
#include "pictures/resources.h"

namespace pondlet {

namespace {

// Compared only after masking a pixel with 0xFFFFFF, so whatever sits in the top byte cannot hide
// the match.
constexpr uint32_t kTransparent = 0xFF00FF;

// The look of the game's pictures: a warm cream panel inside the board's
// deep brown outline, the names' dark blue-grey ink, Purla's orange for the
// focus and the choice (white on its button reads at 4.5:1), brown headings.
constexpr Color kPanel = kDialogPanel;
constexpr Color kOutline = Rgb(91, 42, 20);
constexpr Color kInk = Rgb(34, 53, 72);
constexpr Color kHeadingInk = Rgb(91, 42, 20);
constexpr Color kAccent = Rgb(190, 88, 24);
// The active button's rim, and also its fill while it is held down.
constexpr Color kAccentDark = Rgb(140, 60, 18);
constexpr Color kFrame = Rgb(164, 104, 62);
// Fills both the rounded field and the separate surface an edit's text is drawn on, so the seam
// between them does not show.
constexpr Color kField = Rgb(255, 252, 245);
constexpr Color kButton = Rgb(246, 222, 184);
constexpr Color kButtonPressed = Rgb(228, 186, 136);
constexpr Color kSelection = Rgb(255, 204, 150);

// t is the share of b, from 0 (all a) to 1 (all b), rounded to the nearest per channel: 0 and 200
// at 0.25 give 50.
Color Mix(Color a, Color b, double t) {
    auto m = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return Rgb(m(RedOf(a), RedOf(b)), m(GreenOf(a), GreenOf(b)), m(BlueOf(a), BlueOf(b)));
}

// Pixels off the surface are skipped here, so shapes may overhang the canvas without clipping
// their own loops.
void Blend(Surface& s, int x, int y, Color c, double coverage) {
    if (coverage <= 0 || !s.Contains(x, y)) return;
    uint32_t& p = s.At(x, y);
    p = coverage >= 1 ? c : Mix(p, c, coverage);
}

// A filled rectangle with round corners, smoothed at its edges.
void FillRound(Surface& s, double x, double y, double w, double h, double r, Color c) {
    // A radius above half the shorter side would make the straight part's half-length negative, so
    // it is capped there.
    r = std::min({r, w / 2, h / 2});
    // Rounded outwards so that pixels the shape only partly covers are visited too.
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const int x1 = static_cast<int>(std::ceil(x + w)), y1 = static_cast<int>(std::ceil(y + h));
    for (int py = y0; py < y1; ++py) {
        for (int px = x0; px < x1; ++px) {
            const double cx = px + 0.5, cy = py + 0.5;
            // Distance outside the rounded shape (negative inside).
            const double qx = std::abs(cx - (x + w / 2)) - (w / 2 - r);
            const double qy = std::abs(cy - (y + h / 2)) - (h / 2 - r);
            // hypot only at the corners: beside an edge it is the one positive
            // term, exactly, and zero inside.
            const double ox = std::max(qx, 0.0), oy = std::max(qy, 0.0);
            const double beyond = ox > 0.0 && oy > 0.0 ? std::hypot(ox, oy) : ox + oy;
            // Signed distance from the pixel's centre to the outline. Half a pixel or more inside
            // gives full coverage, half a pixel outside gives none, and a centre exactly on the
            // edge gives 0.5, which is what smooths the rim.
            const double outside = beyond + std::min(std::max(qx, qy), 0.0) - r;
            Blend(s, px, py, c, std::clamp(0.5 - outside, 0.0, 1.0));
        }
    }
}

// With the radius equal to half of both sides, the rounded rectangle has no straight part left and
// becomes a circle. The centre may be fractional.
void FillCircle(Surface& s, double cx, double cy, double r, Color c) {
    FillRound(s, cx - r, cy - r, 2 * r, 2 * r, r, c);
}

void FillRect(Surface& s, int x, int y, int w, int h, Color c) {
    // Clipped by the loop bounds, so a rectangle partly or wholly off the surface, or one with a
    // negative size, is fine.
    for (int py = std::max(0, y); py < std::min(s.Height, y + h); ++py)
        for (int px = std::max(0, x); px < std::min(s.Width, x + w); ++px) s.At(px, py) = c;
}

// A dotted focus rectangle, one pixel in every two.
void FocusRect(Surface& s, int x, int y, int w, int h, int scale) {
    // Dots are scale pixels square with a gap of the same size. The far edges are drawn at h -
    // scale and w - scale so that their dots stay inside the rectangle.
    for (int i = 0; i < w; i += 2 * scale) {
        FillRect(s, x + i, y, scale, scale, kInk);
        FillRect(s, x + i, y + h - scale, scale, scale, kInk);
    }
    for (int i = 0; i < h; i += 2 * scale) {
        FillRect(s, x, y + i, scale, scale, kInk);
        FillRect(s, x + w - scale, y + i, scale, scale, kInk);
    }
}

// A button's text without its '&' marks, and the index of the marked letter.
std::string Plain(const std::string& text, int* mnemonic) {
    // A doubled mark becomes one plain '&', a single one is dropped and remembered, and one at the
    // very end is kept as text. "A && &B" gives "A & B" with the index 4.
    std::string out;
    if (mnemonic) *mnemonic = -1;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) {
            if (text[i + 1] == '&') {
                out += '&';
                ++i;
                continue;
            }
            // This is a byte index into the stripped text, not the original, because callers
            // measure and cut the stripped text. If several letters are marked, the last wins.
            if (mnemonic) *mnemonic = static_cast<int>(out.size());
            continue;
        }
        out += text[i];
    }
    return out;
}

// Serves one PaintDialog call, which fills the first four fields by position, so their order
// matters. Line and Caret start empty and are filled in as the controls are drawn.
struct Painter {
    Platform& P;
    FontHandle Font;
    int Scale;
    const Surface* Face = nullptr;
    DirtyRect Caret{};  // where the focused edit's caret goes on the canvas
    int Line = 0;       // the font's line height, once measured

    int Width(std::string_view t) { return P.MeasureText(Font, t).Width; }
    int LineHeight() {
        // Zero means not measured yet; the floor of 1 keeps a font that reports no height from
        // being measured again each time. "Ag" has both a tall letter and one that hangs below the
        // baseline.
        if (Line == 0) Line = std::max(1, P.MeasureText(Font, "Ag").Height);
        return Line;
    }

    void Text(Surface& s, int x, int y, std::string_view t, Color c) { P.DrawText(s, Font, x, y, t, c); }

    void Static(Surface& s, const PixelRect& r, const DialogControl& c) {
        const int y = r.Y + (r.Height - LineHeight()) / 2;
        const std::string t = Plain(c.Text, nullptr);
        Text(s, r.X, y, t, c.Heading ? kHeadingInk : kInk);
        // A heading is written twice, a pixel apart: bold in the one font.
        if (c.Heading) Text(s, r.X + Scale, y, t, kHeadingInk);
    }

    // Uses the shorter side, so the picture stays square in the rectangle's top-left corner. An
    // empty face draws nothing, as DrawBoxPicture returns at once.
    void Picture(Surface& s, const PixelRect& r) {
        if (Face) DrawBoxPicture(s, *Face, r.X, r.Y, std::min(r.Width, r.Height));
    }

    void Edit(Surface& s, const DialogEngine& e, int index, const PixelRect& r, bool caretOn) {
        const bool focused = e.Focus() == index;
        FillRound(s, r.X, r.Y, r.Width, r.Height, 3 * Scale, focused ? kAccent : kFrame);
        // The border is what remains visible of the frame colour once the smaller field is painted
        // over it, so focus thickens it inwards and the control keeps its size.
        const int b = (focused ? 2 : 1) * Scale;
        FillRound(s, r.X + b, r.Y + b, r.Width - 2 * b, r.Height - 2 * b, 2 * Scale, kField);
        // The text goes into its own picture so that it is clipped to the field.
        const int pad = DialogEngine::kEditPadding * Scale;
        // Never smaller than 1 x 1, even when the padding uses up the whole control.
        Surface inner(std::max(1, r.Width - 2 * pad), std::max(1, r.Height - 2 * b), kField);
        const ControlState& st = e.States()[index];
        const std::string all = e.EditTextUtf8(index);
        // Caret and Anchor count Windows-1252 bytes, while the text calls take UTF-8, so the
        // engine converts the prefix before it is measured.
        auto prefixWidth = [&](int n) { return Width(e.EditPrefixUtf8(index, n)); };
        // The engine works in pixels at scale 1, so its scroll has to be scaled like the
        // rectangles.
        const int scroll = e.EditScroll(index) * Scale;
        const int ty = (inner.Height - LineHeight()) / 2;
        if (focused && st.Caret != st.Anchor) {
            // The caret can be at either end of the selection, so the ends are sorted first.
            const int a = std::min(st.Caret, st.Anchor), z = std::max(st.Caret, st.Anchor);
            const int xa = prefixWidth(a) - scroll, xz = prefixWidth(z) - scroll;
            // Must come before the text, since the fill is opaque and would cover it.
            FillRect(inner, xa, ty, xz - xa, LineHeight(), kSelection);
        }
        Text(inner, -scroll, ty, all, kInk);
        if (focused) {
            // Kept one caret width inside the right edge, so a caret after the last visible letter
            // is not cut off.
            const int cx = std::clamp(prefixWidth(st.Caret) - scroll, 0, inner.Width - Scale);
            const int top = std::max(ty, 0), bottom = std::min(ty + LineHeight(), inner.Height);
            // Translated from the inner surface to the canvas and recorded even when caretOn is
            // false, so that a blink can be drawn later. With r.X = 20, a padding of 4 and cx =
            // 30, it lies at x = 54.
            if (bottom > top) Caret = DirtyRect{r.X + pad + cx, r.Y + b + top, Scale, bottom - top};
            if (caretOn) FillRect(inner, cx, ty, Scale, LineHeight(), kInk);
        }
        BitBlt(s, r.X + pad, r.Y + b, inner);
    }

    void Button(Surface& s, const DialogEngine& e, int index, const PixelRect& r) {
        const DialogControl& c = e.Template().Controls[index];
        const ControlState& st = e.States()[index];
        // Active is not the same as focused: while an edit has the focus, the button Enter would
        // press is still highlighted.
        const bool active = e.ActiveButton() == index;
        const Color fill = st.Pressed ? (active ? kAccentDark : kButtonPressed) : (active ? kAccent : kButton);
        FillRound(s, r.X, r.Y, r.Width, r.Height, 5 * Scale, active ? kAccentDark : kFrame);
        // Inset by one unit with a radius one unit smaller, which keeps the rim evenly thick round
        // the corners.
        FillRound(s, r.X + Scale, r.Y + Scale, r.Width - 2 * Scale, r.Height - 2 * Scale, 4 * Scale, fill);
        int mark = -1;
        const std::string t = Plain(c.Text, &mark);
        const Color ink = active ? kWhite : kInk;
        const int tw = Width(t), tx = r.X + (r.Width - tw) / 2, ty = r.Y + (r.Height - LineHeight()) / 2;
        Text(s, tx, ty, t, ink);
        if (mark >= 0 && mark < static_cast<int>(t.size())) {
            // The underline's position comes from measuring the text before the letter. The letter
            // is taken as a single byte, so a mnemonic is expected to be ASCII.
            const int ux = tx + Width(t.substr(0, mark)), uw = Width(t.substr(mark, 1));
            FillRect(s, ux, ty + LineHeight() - 2 * Scale, uw, Scale, ink);
        }
        if (e.Focus() == index)
            FocusRect(s, r.X + 3 * Scale, r.Y + 3 * Scale, r.Width - 6 * Scale, r.Height - 6 * Scale, Scale);
    }

    void Radio(Surface& s, const DialogEngine& e, int index, const PixelRect& r) {
        const DialogControl& c = e.Template().Controls[index];
        const bool checked = e.States()[index].Checked;
        // At most 13 pixels at scale 1, and less in a low control, to leave a pixel free above and
        // below.
        const double d = std::min(13.0 * Scale, r.Height - 2.0 * Scale);
        const double cx = r.X + Scale + d / 2, cy = r.Y + r.Height / 2.0;
        FillCircle(s, cx, cy, d / 2, checked ? kAccent : kFrame);
        // Concentric discs painted over each other. At scale 1 with d = 13 the radii are 6.5, 5
        // and 3: a ring 1.5 wide, a gap of 2, then the dot.
        FillCircle(s, cx, cy, d / 2 - 1.5 * Scale, kField);
        if (checked) FillCircle(s, cx, cy, d / 2 - 3.5 * Scale, kAccent);
        const std::string t = Plain(c.Text, nullptr);
        // With d = 13 the text starts 19 pixels in at scale 1, within the 20 that FontFits sets
        // aside; change the two together.
        const int tx = static_cast<int>(r.X + d + 6 * Scale), ty = r.Y + (r.Height - LineHeight()) / 2;
        Text(s, tx, ty, t, kInk);
        if (e.Focus() == index)
            FocusRect(s, tx - 2 * Scale, ty - Scale, Width(t) + 4 * Scale, LineHeight() + 2 * Scale, Scale);
    }
};

// ControlRect gives pixels at scale 1; painting and font fitting both go through here so that they
// agree.
PixelRect Scaled(PixelRect r, int scale) {
    return PixelRect{r.X * scale, r.Y * scale, r.Width * scale, r.Height * scale};
}

// The widest text the controls can hold at a font size: a font fits when
// every text fits its control.
bool FontFits(Platform& p, FontHandle font, const DialogEngine& e, int scale) {
    if (font < 0) return false;
    const int h = p.MeasureText(font, "Ag").Height;
    for (size_t i = 0; i < e.Template().Controls.size(); ++i) {
        const DialogControl& c = e.Template().Controls[i];
        const PixelRect r = Scaled(e.ControlRect(static_cast<int>(i)), scale);
        int room = r.Width;
        // The room taken off mirrors the painting: circle and gap for a radio button, the focus
        // rectangle's inset of 3 on each side for a push button, and the shifted second copy for a
        // heading.
        if (c.Kind == ControlKind::RadioButton) room -= 20 * scale;
        if (c.Kind == ControlKind::PushButton) room -= 6 * scale;
        if (c.Heading) room -= scale;
        // Edits scroll their text and pictures have none, so neither limits the font.
        if (c.Kind == ControlKind::Edit || c.Kind == ControlKind::Picture) continue;
        const int w = p.MeasureText(font, Plain(c.Text, nullptr)).Width;
        // The line may be slightly taller than its control: at scale 1 a 16-pixel static text
        // accepts a measured height of up to 18.
        if (w > room || h > r.Height + 2 * scale) return false;
    }
    return true;
}

}  // namespace

const Surface& DialogFace() {
    // Decoded on the first call and kept for the life of the program, so the reference stays
    // valid. A failed decode is kept as well, as an empty surface.
    static const Surface face = [] {
        auto decoded = DecodeBmp(FindResource(pictures::DialogFace.Resource));
        if (!decoded) return Surface();
        // Laid on the panel it always sits on, its soft edges blended once.
        Surface out = decoded->Pixels;
        // Alpha's low byte is the picture's share: 0 leaves pure panel colour, 255 the picture's
        // own, 51 a fifth of it. The result is opaque and looks right only on kPanel.
        if (!decoded->Alpha.Empty())
            for (size_t i = 0; i < out.Pixels.size(); ++i)
                out.Pixels[i] = Mix(kPanel, out.Pixels[i] & 0xFFFFFF, (decoded->Alpha.Pixels[i] & 0xFF) / 255.0);
        return out;
    }();
    return face;
}

void PaintDialog(Platform& platform, FontHandle font, const DialogEngine& engine, Surface& canvas,
                 int scale, bool caretOn, DirtyRect* caret) {
    const Surface* face = &DialogFace();
    // Every call repaints the whole canvas. The outline follows the canvas's size but the controls
    // follow the engine's layout, so the canvas should measure PixelWidth and PixelHeight times
    // scale.
    canvas.Fill(kPanel);
    // The board's outline round the panel.
    FillRect(canvas, 0, 0, canvas.Width, 2 * scale, kOutline);
    FillRect(canvas, 0, canvas.Height - 2 * scale, canvas.Width, 2 * scale, kOutline);
    FillRect(canvas, 0, 0, 2 * scale, canvas.Height, kOutline);
    FillRect(canvas, canvas.Width - 2 * scale, 0, 2 * scale, canvas.Height, kOutline);
    Painter painter{platform, font, scale, face};
    for (size_t i = 0; i < engine.Template().Controls.size(); ++i) {
        const int index = static_cast<int>(i);
        const PixelRect r = Scaled(engine.ControlRect(index), scale);
        switch (engine.Template().Controls[i].Kind) {
            case ControlKind::Static: painter.Static(canvas, r, engine.Template().Controls[i]); break;
            case ControlKind::Picture: painter.Picture(canvas, r); break;
            case ControlKind::Edit: painter.Edit(canvas, engine, index, r, caretOn); break;
            case ControlKind::PushButton: painter.Button(canvas, engine, index, r); break;
            case ControlKind::RadioButton: painter.Radio(canvas, engine, index, r); break;
        }
    }
    // Only the focused edit sets this, so without one the caller's old rectangle is replaced by an
    // empty one.
    if (caret) *caret = painter.Caret;
}

// Uses the same ink as Edit, so it can be laid over a canvas painted with caretOn false. It only
// adds the caret; an empty rectangle draws nothing.
void DrawCaret(Surface& canvas, const DirtyRect& caret) {
    FillRect(canvas, caret.X, caret.Y, caret.W, caret.H, kInk);
}

// Tries sizes from 16 down to 9 and destroys each font that does not fit, so the caller receives
// just one to own. A font from open is also released through platform.DestroyFont, so it must
// belong to this platform.
FontHandle CreateDialogFont(Platform& platform, const DialogEngine& engine, int scale, const OpenFont& open) {
    // The largest line of at most 16 pixels (at scale 1) at which every text fits.
    for (int cell = 16; cell >= 9; --cell) {
        const FontRequest request{"Liberation Sans", cell * scale, 400, FontFamily::Roman};
        const FontHandle f = open ? open(request) : platform.CreateFont(request);
        if (f < 0) return -1;
        // The smallest size is accepted even if some text is too wide, so a dialog with long texts
        // still gets a font.
        if (FontFits(platform, f, engine, scale) || cell == 9) return f;
        platform.DestroyFont(f);
    }
    return -1;
}

// Draws a picture whose colour 0xFF00FF is transparent into the square at
// (x, y) of the given side: at a whole multiple of its size with crisp
// pixels, like the game's own pictures, otherwise smoothly (bilinear, edges
// blended).
void DrawBoxPicture(Surface& canvas, const Surface& picture, int x, int y, int side) {
    // Also protects the remainders and divisions by the picture's size below from a zero.
    if (picture.Empty() || side <= 0) return;
    // Both sides must divide evenly. A 32 x 32 picture at side 64 gives fx = fy = 2, and each of
    // its pixels becomes a 2 x 2 block.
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
    if (sx > 1 || sy > 1) {
        // Made smaller: each pixel is the mean of the picture's pixels under
        // it (sampled n by n), its transparent ones letting the canvas through.
        const int nx = static_cast<int>(std::ceil(sx)), ny = static_cast<int>(std::ceil(sy));
        for (int py = 0; py < side; ++py) {
            for (int px = 0; px < side; ++px) {
                if (!canvas.Contains(x + px, y + py)) continue;
                double r = 0, g = 0, b = 0, a = 0;
                for (int j = 0; j < ny; ++j) {
                    // Samples sit at the middle of equal slices of the target pixel. For a height
                    // of 100 at side 40, sy is 2.5 and ny is 3, so row 0 reads picture rows 0, 1
                    // and 2.
                    const int v = std::min(picture.Height - 1, static_cast<int>((py + (j + 0.5) / ny) * sy));
                    for (int i = 0; i < nx; ++i) {
                        const int u = std::min(picture.Width - 1, static_cast<int>((px + (i + 0.5) / nx) * sx));
                        const uint32_t c = picture.At(u, v) & 0xFFFFFF;
                        if (c == kTransparent) continue;
                        r += RedOf(c);
                        g += GreenOf(c);
                        b += BlueOf(c);
                        a += 1;
                    }
                }
                // Wholly transparent here, so the canvas pixel stays untouched.
                if (a <= 0) continue;
                const double n = static_cast<double>(nx) * ny, cover = a / n;
                uint32_t& dst = canvas.At(x + px, y + py);
                // The sum is divided by all samples, not just the opaque ones, so it already
                // carries its coverage. With 3 of 9 samples opaque at red 240 over a canvas red of
                // 120: 720 / 9 + 2/3 * 120 = 160.
                auto mix = [&](double sum, int under) {
                    return static_cast<int>(std::lround(sum / n + (1 - cover) * under));
                };
                dst = Rgb(mix(r, RedOf(dst)), mix(g, GreenOf(dst)), mix(b, BlueOf(dst)));
            }
        }
        return;
    }
    for (int py = 0; py < side; ++py) {
        for (int px = 0; px < side; ++px) {
            if (!canvas.Contains(x + px, y + py)) continue;
            // The halves line up pixel centres rather than corners, which keeps the enlarged
            // picture from shifting. From 32 to 48, px = 0 gives u = -0.17, so u0 is -1 and the
            // clamp below reads column 0 for both neighbours.
            const double u = (px + 0.5) * sx - 0.5, v = (py + 0.5) * sy - 0.5;
            // floor rather than a plain cast, which would round -0.17 up to 0 and make fu
            // negative.
            const int u0 = static_cast<int>(std::floor(u)), v0 = static_cast<int>(std::floor(v));
            const double fu = u - u0, fv = v - v0;
            double r = 0, g = 0, b = 0, a = 0;
            for (int k = 0; k < 4; ++k) {
                const int cu = std::clamp(u0 + (k & 1), 0, picture.Width - 1);
                const int cv = std::clamp(v0 + (k >> 1), 0, picture.Height - 1);
                // Bit 0 of k picks the right neighbour and bit 1 the lower one; the four weights
                // add up to 1.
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
            // The weights already total 1, so nothing is divided; what the transparent neighbours
            // left out comes from the canvas. With a = 0.75 at 200 over 100: 150 + 25 = 175.
            auto mix = [a](double sum, int under) {
                return static_cast<int>(std::lround(sum + (1 - a) * under));
            };
            dst = Rgb(mix(r, RedOf(dst)), mix(g, GreenOf(dst)), mix(b, BlueOf(dst)));
        }
    }
}

}  // namespace pondlet
