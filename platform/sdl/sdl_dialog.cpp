// Modal dialogs of the SDL platform: a second, fixed-size window above the
// game window that draws a DialogEngine and feeds it the person's input.
//
// While the dialog runs it reads SDL's events itself. Its own go to the
// engine; the game window's mouse and keyboard input is dropped (a click
// there raises the dialog), its other events (exposure, size) and its timer
// ticks are queued in the platform as usual and handled when the dialog has
// closed. The game's framebuffer keeps being shown meanwhile.
#include "platform/sdl/sdl_dialog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "dialog_engine/dialog_engine.h"
#include "dialog_engine/dialog_painter.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/sdl_window_frame.h"

namespace pondlet {

namespace {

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
        case SDL_TEXTEDITING:
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: return true;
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
    Surface canvas(w, h, kDialogPanel);
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    const FontHandle font = CreateDialogFont(platform, engine, scale, [&platform](const FontRequest& r) {
        return platform.CreateFontNow(r);
    });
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
                        if ((mod & KMOD_CTRL) && sym == SDLK_a) {
                            engine.KeyDown(DialogKey::SelectAll);
                            skipText = true;
                        } else if ((mod & KMOD_CTRL) && sym == SDLK_v) {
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
                            engine.MouseDown(e.button.x / scale, e.button.y / scale, e.button.clicks);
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
