// Modal dialogs of the SDL platform: a second, fixed-size window above the
// game window that draws a DialogEngine and feeds it the person's input.
//
// While the dialog runs it reads SDL's events itself. Its own go to the
// engine; the game window's mouse and keyboard input is dropped (a click
// there raises the dialog), its other events (exposure, size) and its timer
// ticks are queued in the platform as usual and handled when the dialog has
// closed. The game's framebuffer keeps being shown meanwhile.
#include "shell/sdl/sdl_dialog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "shell/dialog_engine.h"
#include "shell/sdl/sdl_platform.h"
#include "shell/sdl/sdl_window_frame.h"

namespace pondlet {

namespace {

// The look: a light panel, dark text, a blue accent for focus and choice.
constexpr Color kPanel = Rgb(247, 244, 236);
constexpr Color kInk = Rgb(38, 42, 52);
constexpr Color kAccent = Rgb(38, 110, 200);
constexpr Color kAccentDark = Rgb(24, 80, 156);
constexpr Color kFrame = Rgb(150, 156, 168);
constexpr Color kField = Rgb(255, 255, 255);
constexpr Color kButton = Rgb(228, 233, 242);
constexpr Color kButtonPressed = Rgb(204, 212, 226);
constexpr Color kSelection = Rgb(186, 212, 246);

Color Mix(Color a, Color b, double t) {
    auto m = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return Rgb(m(RedOf(a), RedOf(b)), m(GreenOf(a), GreenOf(b)), m(BlueOf(a), BlueOf(b)));
}

void Blend(Surface& s, int x, int y, Color c, double coverage) {
    if (coverage <= 0 || !s.Contains(x, y)) return;
    uint32_t& p = s.At(x, y);
    p = coverage >= 1 ? c : Mix(p, c, coverage);
}

// A filled rectangle with round corners, smoothed at its edges.
void FillRound(Surface& s, double x, double y, double w, double h, double r, Color c) {
    r = std::min({r, w / 2, h / 2});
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
            const double outside = beyond + std::min(std::max(qx, qy), 0.0) - r;
            Blend(s, px, py, c, std::clamp(0.5 - outside, 0.0, 1.0));
        }
    }
}

void FillCircle(Surface& s, double cx, double cy, double r, Color c) {
    FillRound(s, cx - r, cy - r, 2 * r, 2 * r, r, c);
}

void FillRect(Surface& s, int x, int y, int w, int h, Color c) {
    for (int py = std::max(0, y); py < std::min(s.Height, y + h); ++py)
        for (int px = std::max(0, x); px < std::min(s.Width, x + w); ++px) s.At(px, py) = c;
}

// A dotted focus rectangle, one pixel in every two.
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

// A button's text without its '&' marks, and the index of the marked letter.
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
            if (mnemonic) *mnemonic = static_cast<int>(out.size());
            continue;
        }
        out += text[i];
    }
    return out;
}

struct Painter {
    Platform& P;
    FontHandle Font;
    int Scale;
    DirtyRect Caret{};  // where the focused edit's caret goes on the canvas
    int Line = 0;       // the font's line height, once measured

    int Width(std::string_view t) { return P.MeasureText(Font, t).Width; }
    int LineHeight() {
        if (Line == 0) Line = std::max(1, P.MeasureText(Font, "Ag").Height);
        return Line;
    }

    void Text(Surface& s, int x, int y, std::string_view t, Color c) { P.DrawText(s, Font, x, y, t, c); }

    void Static(Surface& s, const PixelRect& r, const DialogControl& c) {
        Text(s, r.X, r.Y + (r.Height - LineHeight()) / 2, Plain(c.Text, nullptr), kInk);
    }

    void Edit(Surface& s, const DialogEngine& e, int index, const PixelRect& r, bool caretOn) {
        const bool focused = e.Focus() == index;
        FillRound(s, r.X, r.Y, r.Width, r.Height, 3 * Scale, focused ? kAccent : kFrame);
        const int b = (focused ? 2 : 1) * Scale;
        FillRound(s, r.X + b, r.Y + b, r.Width - 2 * b, r.Height - 2 * b, 2 * Scale, kField);
        // The text goes into its own picture so that it is clipped to the field.
        const int pad = DialogEngine::kEditPadding * Scale;
        Surface inner(std::max(1, r.Width - 2 * pad), std::max(1, r.Height - 2 * b), kField);
        const ControlState& st = e.States()[index];
        const std::string all = e.EditTextUtf8(index);
        auto prefixWidth = [&](int n) { return Width(e.EditPrefixUtf8(index, n)); };
        const int scroll = e.EditScroll(index) * Scale;
        const int ty = (inner.Height - LineHeight()) / 2;
        if (focused && st.Caret != st.Anchor) {
            const int a = std::min(st.Caret, st.Anchor), z = std::max(st.Caret, st.Anchor);
            const int xa = prefixWidth(a) - scroll, xz = prefixWidth(z) - scroll;
            FillRect(inner, xa, ty, xz - xa, LineHeight(), kSelection);
        }
        Text(inner, -scroll, ty, all, kInk);
        if (focused) {
            const int cx = std::clamp(prefixWidth(st.Caret) - scroll, 0, inner.Width - Scale);
            const int top = std::max(ty, 0), bottom = std::min(ty + LineHeight(), inner.Height);
            if (bottom > top) Caret = DirtyRect{r.X + pad + cx, r.Y + b + top, Scale, bottom - top};
            if (caretOn) FillRect(inner, cx, ty, Scale, LineHeight(), kInk);
        }
        BitBlt(s, r.X + pad, r.Y + b, inner);
    }

    void Button(Surface& s, const DialogEngine& e, int index, const PixelRect& r) {
        const DialogControl& c = e.Template().Controls[index];
        const ControlState& st = e.States()[index];
        const bool active = e.ActiveButton() == index;
        const Color fill = st.Pressed ? (active ? kAccentDark : kButtonPressed) : (active ? kAccent : kButton);
        FillRound(s, r.X, r.Y, r.Width, r.Height, 5 * Scale, active ? kAccentDark : kFrame);
        FillRound(s, r.X + Scale, r.Y + Scale, r.Width - 2 * Scale, r.Height - 2 * Scale, 4 * Scale, fill);
        int mark = -1;
        const std::string t = Plain(c.Text, &mark);
        const Color ink = active ? kWhite : kInk;
        const int tw = Width(t), tx = r.X + (r.Width - tw) / 2, ty = r.Y + (r.Height - LineHeight()) / 2;
        Text(s, tx, ty, t, ink);
        if (mark >= 0 && mark < static_cast<int>(t.size())) {
            const int ux = tx + Width(t.substr(0, mark)), uw = Width(t.substr(mark, 1));
            FillRect(s, ux, ty + LineHeight() - 2 * Scale, uw, Scale, ink);
        }
        if (e.Focus() == index)
            FocusRect(s, r.X + 3 * Scale, r.Y + 3 * Scale, r.Width - 6 * Scale, r.Height - 6 * Scale, Scale);
    }

    void Radio(Surface& s, const DialogEngine& e, int index, const PixelRect& r) {
        const DialogControl& c = e.Template().Controls[index];
        const bool checked = e.States()[index].Checked;
        const double d = std::min(13.0 * Scale, r.Height - 2.0 * Scale);
        const double cx = r.X + Scale + d / 2, cy = r.Y + r.Height / 2.0;
        FillCircle(s, cx, cy, d / 2, checked ? kAccent : kFrame);
        FillCircle(s, cx, cy, d / 2 - 1.5 * Scale, kField);
        if (checked) FillCircle(s, cx, cy, d / 2 - 3.5 * Scale, kAccent);
        const std::string t = Plain(c.Text, nullptr);
        const int tx = static_cast<int>(r.X + d + 6 * Scale), ty = r.Y + (r.Height - LineHeight()) / 2;
        Text(s, tx, ty, t, kInk);
        if (e.Focus() == index)
            FocusRect(s, tx - 2 * Scale, ty - Scale, Width(t) + 4 * Scale, LineHeight() + 2 * Scale, Scale);
    }
};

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
        if (c.Kind == ControlKind::RadioButton) room -= 20 * scale;
        if (c.Kind == ControlKind::PushButton) room -= 6 * scale;
        if (c.Kind == ControlKind::Edit) continue;
        const int w = p.MeasureText(font, Plain(c.Text, nullptr)).Width;
        if (w > room || h > r.Height + 2 * scale) return false;
    }
    return true;
}

uint32_t WindowIdOf(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEMOTION: return e.motion.windowID;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return e.button.windowID;
        case SDL_MOUSEWHEEL: return e.wheel.windowID;
        case SDL_KEYDOWN:
        case SDL_KEYUP: return e.key.windowID;
        case SDL_TEXTINPUT: return e.text.windowID;
        case SDL_TEXTEDITING: return e.edit.windowID;
        case SDL_WINDOWEVENT: return e.window.windowID;
        default: return 0;
    }
}

bool IsInput(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
        case SDL_TEXTEDITING: return true;
        default: return false;
    }
}

std::optional<DialogKey> KeyOf(SDL_Keycode k) {
    switch (k) {
        case SDLK_TAB: return DialogKey::Tab;
        case SDLK_UP: return DialogKey::Up;
        case SDLK_DOWN: return DialogKey::Down;
        case SDLK_LEFT: return DialogKey::Left;
        case SDLK_RIGHT: return DialogKey::Right;
        case SDLK_HOME: return DialogKey::Home;
        case SDLK_END: return DialogKey::End;
        case SDLK_BACKSPACE: return DialogKey::Backspace;
        case SDLK_DELETE: return DialogKey::Delete;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return DialogKey::Enter;
        case SDLK_ESCAPE: return DialogKey::Escape;
        case SDLK_SPACE: return DialogKey::Space;
        default: return std::nullopt;
    }
}

// Places the dialog's frame at its offset from the game window's client
// area, kept wholly on the screen the game window is on.
void Place(SDL_Window* dialog, SDL_Window* game, int offsetX, int offsetY, int w, int h) {
    int gx = 0, gy = 0;
    if (game) SDL_GetWindowPosition(game, &gx, &gy);
    int top = 0, left = 0, bottom = 0, right = 0;
    SDL_GetWindowBordersSize(dialog, &top, &left, &bottom, &right);
    SDL_Rect area{0, 0, 0, 0};
    const int display = game ? SDL_GetWindowDisplayIndex(game) : 0;
    if (SDL_GetDisplayUsableBounds(std::max(display, 0), &area) != 0) area = SDL_Rect{0, 0, 0, 0};
    const ScreenPoint frame = PlaceDialogFrame({gx, gy}, {offsetX, offsetY}, w + left + right,
                                               h + top + bottom, PixelRect{area.x, area.y, area.w, area.h});
    const int fx = frame.X, fy = frame.Y;
    SDL_SetWindowPosition(dialog, fx + left, fy + top);
}

}  // namespace

void PaintDialog(Platform& platform, FontHandle font, const DialogEngine& engine, Surface& canvas,
                 int scale, bool caretOn, DirtyRect* caret) {
    canvas.Fill(kPanel);
    Painter painter{platform, font, scale};
    for (size_t i = 0; i < engine.Template().Controls.size(); ++i) {
        const int index = static_cast<int>(i);
        const PixelRect r = Scaled(engine.ControlRect(index), scale);
        switch (engine.Template().Controls[i].Kind) {
            case ControlKind::Static: painter.Static(canvas, r, engine.Template().Controls[i]); break;
            case ControlKind::Edit: painter.Edit(canvas, engine, index, r, caretOn); break;
            case ControlKind::PushButton: painter.Button(canvas, engine, index, r); break;
            case ControlKind::RadioButton: painter.Radio(canvas, engine, index, r); break;
        }
    }
    if (caret) *caret = painter.Caret;
}

void DrawCaret(Surface& canvas, const DirtyRect& caret) {
    FillRect(canvas, caret.X, caret.Y, caret.W, caret.H, kInk);
}

FontHandle CreateDialogFont(SdlPlatform& platform, const DialogEngine& engine, int scale) {
    // The largest line of at most 16 pixels (at scale 1) at which every text fits.
    for (int cell = 16; cell >= 9; --cell) {
        const FontHandle f = platform.CreateFontNow(FontRequest{"Liberation Sans", cell * scale, 400, FontFamily::Roman});
        if (f < 0) return -1;
        if (FontFits(platform, f, engine, scale) || cell == 9) return f;
        platform.DestroyFont(f);
    }
    return -1;
}

int RunSdlDialog(SdlPlatform& platform, const DialogTemplate& dialog, uint8_t* transfer,
                 size_t transferSize, const SdlDialogExtras* extras) {
    DialogEngine engine(dialog, transfer, transferSize);
    engine.Open();
    const int scale = std::max(1, platform.Scale());
    const int w = engine.PixelWidth() * scale, h = engine.PixelHeight() * scale;
    if (!platform.VideoReady()) {
        if (extras && extras->Failure) *extras->Failure = "the display is not open";
        return kDialogCancel;
    }

    const std::string caption = dialog.Caption;
    SDL_Window* game = platform.Window();
    SDL_Window* window = platform.MakeDialogWindow(caption.c_str(), w, h, SDL_WINDOW_HIDDEN | SDL_WINDOW_UTILITY);
    if (!window) {
        if (extras && extras->Failure) {
            *extras->Failure = SDL_GetError();
            return kDialogCancel;
        }
        std::fprintf(stderr, "pondlet: the dialog \"%s\" could not be opened: %s\n", caption.c_str(),
                     SDL_GetError());
        return kDialogCancel;
    }
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface) {
        // A window that cannot be drawn into would be a dialog nobody sees.
        const std::string why = SDL_GetError();
        SDL_DestroyWindow(window);
        if (extras && extras->Failure) *extras->Failure = why;
        else std::fprintf(stderr, "pondlet: the dialog \"%s\" could not be drawn: %s\n", caption.c_str(), why.c_str());
        return kDialogCancel;
    }
    if (game) SDL_SetWindowModalFor(window, game);
    const int offsetX = DialogUnitsToPixelsX(dialog.X) * scale, offsetY = DialogUnitsToPixelsY(dialog.Y) * scale;
    Place(window, game, offsetX, offsetY, w, h);
    SDL_ShowWindow(window);
    Place(window, game, offsetX, offsetY, w, h);  // the frame's size is known once shown
    SDL_RaiseWindow(window);
    SDL_SetWindowInputFocus(window);
    SDL_StartTextInput();
    const uint32_t dialogId = SDL_GetWindowID(window);
    const uint32_t gameId = game ? SDL_GetWindowID(game) : 0;

    // The canvas is made, and the window's surface first written, before the
    // font, which may wait for fontconfig to finish reading its configuration
    // on its thread: both are fresh memory, slow to touch the first time.
    Surface canvas(w, h, kPanel);
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    const FontHandle font = CreateDialogFont(platform, engine, scale);
    engine.MeasureText = [&platform, font, scale](std::string_view t) {
        return platform.MeasureText(font, t).Width / scale;
    };

    DirtyRect caretRect{};  // none when no edit has the focus
    Surface underCaret;     // the canvas there without the caret
    bool dirty = true;
    bool skipText = false;  // the text of a key that was a mnemonic
    constexpr uint32_t kCaretBlinkMs = 530;
    uint32_t caretSince = SDL_GetTicks();
    bool caretOn = true;
    auto restartCaret = [&] {
        caretSince = SDL_GetTicks();
        caretOn = true;
        dirty = true;
    };

    // Paints the dialog when it changed, or blinks the caret when a blink is due.
    auto showChanges = [&] {
        if (dirty) {
            dirty = false;
            PaintDialog(platform, font, engine, canvas, scale, false, &caretRect);
            if (extras && extras->Decorate) extras->Decorate(canvas, scale);
            underCaret = Surface(caretRect.W, caretRect.H);
            BitBlt(underCaret, 0, 0, caretRect.W, caretRect.H, canvas, caretRect.X, caretRect.Y);
            if (caretOn) DrawCaret(canvas, caretRect);
            ShowFrame(window, canvas, 1);
            platform.DialogFrameShown();
        } else if (caretRect.W > 0 && SDL_GetTicks() - caretSince >= kCaretBlinkMs) {
            // A blink changes the caret's few pixels only.
            caretSince = SDL_GetTicks();
            caretOn = !caretOn;
            if (caretOn) DrawCaret(canvas, caretRect);
            else BitBlt(canvas, caretRect.X, caretRect.Y, underCaret);
            const std::vector<DirtyRect> changed{caretRect};
            ShowFrame(window, canvas, 1, &changed);
        }
    };
    // The first frame goes up before the first look at the events: those
    // that came with the new window (its mapping, the focus) take a
    // millisecond or more, and any input among them is handled right after.
    showChanges();

    while (engine.Result() == 0) {
        // Sleep until input, or until the caret's next blink when there is one.
        SDL_Event e;
        bool got;
        platform.LetAudioSleep();
        int timeout = dirty ? 0 : platform.MsUntilAudioSleeps();
        if (caretRect.W > 0) {
            const uint32_t since = SDL_GetTicks() - caretSince;
            const int blink = since >= kCaretBlinkMs ? 0 : static_cast<int>(kCaretBlinkMs - since);
            timeout = timeout < 0 ? blink : std::min(timeout, blink);
        }
        if (timeout < 0) got = SDL_WaitEvent(&e) != 0;
        else got = SDL_WaitEventTimeout(&e, timeout) != 0;
        while (got && engine.Result() == 0) {
            const uint32_t id = WindowIdOf(e);
            if (id == dialogId && dialogId != 0) {
                switch (e.type) {
                    case SDL_KEYDOWN: {
                        const SDL_Keymod mod = static_cast<SDL_Keymod>(e.key.keysym.mod);
                        const SDL_Keycode sym = e.key.keysym.sym;
                        skipText = false;
                        if ((mod & KMOD_CTRL) && sym == SDLK_v) {
                            if (char* clip = SDL_GetClipboardText()) {
                                engine.Paste(clip);
                                SDL_free(clip);
                            }
                            skipText = true;
                        } else if ((mod & KMOD_ALT) && sym >= SDLK_a && sym <= SDLK_z) {
                            engine.Mnemonic(static_cast<char32_t>(sym));
                            skipText = true;
                        } else if (const auto key = KeyOf(sym)) {
                            engine.KeyDown(*key, (mod & KMOD_SHIFT) != 0);
                        } else if (sym >= SDLK_a && sym <= SDLK_z && !(mod & (KMOD_CTRL | KMOD_ALT)) &&
                                   engine.Focus() >= 0 &&
                                   dialog.Controls[engine.Focus()].Kind != ControlKind::Edit) {
                            // Without an edit to type into, a letter presses its button.
                            engine.Mnemonic(static_cast<char32_t>(sym));
                        }
                        restartCaret();
                        break;
                    }
                    case SDL_TEXTINPUT:
                        if (!skipText) engine.TypeText(e.text.text);
                        skipText = false;
                        restartCaret();
                        break;
                    case SDL_MOUSEBUTTONDOWN:
                        if (e.button.button == SDL_BUTTON_LEFT) {
                            engine.MouseDown(e.button.x / scale, e.button.y / scale);
                            restartCaret();
                        }
                        break;
                    case SDL_MOUSEBUTTONUP:
                        if (e.button.button == SDL_BUTTON_LEFT) {
                            engine.MouseUp(e.button.x / scale, e.button.y / scale);
                            dirty = true;
                        }
                        break;
                    case SDL_WINDOWEVENT:
                        if (e.window.event == SDL_WINDOWEVENT_CLOSE) engine.Close();
                        else dirty = true;
                        break;
                    default: break;
                }
            } else if (IsInput(e) || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) ||
                       e.type == SDL_QUIT) {
                // The game window takes no input while the dialog is open;
                // a click on it brings the dialog forward.
                if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_WINDOWEVENT || e.type == SDL_QUIT)
                    SDL_RaiseWindow(window);
            } else if (id == gameId || id == 0) {
                platform.QueueSystemEvent(e);
            }
            got = SDL_PollEvent(&e) != 0;
        }
        platform.QueueDueTimerTicks();
        platform.Present();
        showChanges();
    }

    const int result = engine.Result();
    if (font >= 0) platform.DestroyFont(font);
    SDL_DestroyWindow(window);
    if (game) {
        SDL_RaiseWindow(game);
        SDL_SetWindowInputFocus(game);
    }
    return result;
}

}  // namespace pondlet
