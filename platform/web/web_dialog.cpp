// Dialogs and message boxes of the web platform: the game's own dialog
// engine and its painter (dialog_engine/dialog_painter.h), drawn into a layer of the page above the board (a
// canvas of its own, placed as the desktop places its dialog window). While
// a dialog runs it reads the page's events itself: its own go to the engine,
// the board's input is dropped, and the board's other events and the timer
// ticks stay queued for after it. A box that cannot be shown gives the safe
// answer: No to a question, OK otherwise, and one line on the console.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "board/board_places.h"
#include "dialog_engine/dialog_engine.h"
#include "dialog_engine/dialog_painter.h"
#include "dialog_engine/message_box_layout.h"
#include "platform/text_encoding.h"
#include "platform/web/web_page.h"
#include "platform/web/web_platform.h"

namespace pondlet {

namespace {

std::optional<DialogKey> KeyOf(int key) {
    switch (key) {
        case kPageKeyTab: return DialogKey::Tab;
        case kPageKeyUp: return DialogKey::Up;
        case kPageKeyDown: return DialogKey::Down;
        case kPageKeyLeft: return DialogKey::Left;
        case kPageKeyRight: return DialogKey::Right;
        case kPageKeyHome: return DialogKey::Home;
        case kPageKeyEnd: return DialogKey::End;
        case kPageKeyBackspace: return DialogKey::Backspace;
        case kPageKeyDelete: return DialogKey::Delete;
        case kPageKeyEnter: return DialogKey::Enter;
        case kPageKeyEscape: return DialogKey::Escape;
        case kPageKeySpace: return DialogKey::Space;
        default: return std::nullopt;
    }
}

}  // namespace

bool WebPlatform::MakeDialogLayer(const char* caption, int width, int height, int offsetX, int offsetY) {
    return pondlet_dialog_open(caption, width, height, offsetX, offsetY) != 0;
}

std::string WebPlatform::PastedText() {
    char* text = pondlet_page_pasted();
    if (!text) return {};
    std::string out(text);
    std::free(text);
    return out;
}

int WebPlatform::RunDialog(const DialogTemplate& dialog, uint8_t* transfer, size_t transferSize) {
    return RunPageDialog(dialog, transfer, transferSize, {}, nullptr);
}

int WebPlatform::RunPageDialog(const DialogTemplate& dialog, uint8_t* transfer, size_t transferSize,
                               const std::function<void(Surface&, int)>& decorate, std::string* failure) {
    DialogEngine engine(dialog, transfer, transferSize);
    engine.Open();
    // At the board's scale, or smaller when the page cannot hold it so.
    int scale = Scale();
    while (scale > 1 && (engine.PixelWidth() * scale > pondlet_page_width() ||
                         engine.PixelHeight() * scale > pondlet_page_height()))
        --scale;
    const int w = engine.PixelWidth() * scale, h = engine.PixelHeight() * scale;
    const int offsetX = DialogUnitsToPixelsX(dialog.X), offsetY = DialogUnitsToPixelsY(dialog.Y);
    Present();
    if (!WindowOpen_ || !MakeDialogLayer(dialog.Caption.c_str(), w, h, offsetX, offsetY)) {
        const char* why = WindowOpen_ ? "its layer could not be made" : "the page is closed";
        if (failure) *failure = why;
        else std::fprintf(stderr, "pondlet: the dialog \"%s\" could not be opened: %s\n", dialog.Caption.c_str(), why);
        return kDialogCancel;
    }
    InDialog_ = true;
    const FontHandle font = CreateDialogFont(*this, engine, scale);
    engine.MeasureText = [this, font, scale](std::string_view t) { return MeasureText(font, t).Width / scale; };

    Surface canvas(w, h, kDialogPanel);
    bool dirty = true;
    constexpr uint32_t kCaretBlinkMs = 530;
    uint32_t caretSince = TickCount();
    bool caretOn = true;
    DirtyRect caret{};  // none when no edit has the focus
    Surface underCaret;  // the canvas there without the caret
    auto restartCaret = [&] {
        caretSince = TickCount();
        caretOn = true;
        dirty = true;
    };
    auto drawCaret = [&] { DrawCaret(canvas, caret); };
    while (engine.Result() == 0) {
        if (dirty) {
            dirty = false;
            PaintDialog(*this, font, engine, canvas, scale, false, &caret);
            if (decorate) decorate(canvas, scale);
            underCaret = Surface(caret.W, caret.H);
            BitBlt(underCaret, 0, 0, caret.W, caret.H, canvas, caret.X, caret.Y);
            if (caretOn) drawCaret();
            pondlet_dialog_present(canvas.Pixels.data(), canvas.Width, canvas.Height, 0, 0, canvas.Width, canvas.Height);
        } else if (caret.W > 0 && TickCount() - caretSince >= kCaretBlinkMs) {
            // A blink sends the caret's few pixels only.
            caretSince = TickCount();
            caretOn = !caretOn;
            if (caretOn) drawCaret();
            else BitBlt(canvas, caret.X, caret.Y, underCaret);
            pondlet_dialog_present(canvas.Pixels.data(), canvas.Width, canvas.Height, caret.X, caret.Y, caret.W, caret.H);
        }
        const uint32_t since = TickCount() - caretSince;
        Sleep(caret.W > 0 ? static_cast<int>(since >= kCaretBlinkMs ? 0 : kCaretBlinkMs - since) : -1, true);
        PageEvent p;
        while (engine.Result() == 0 && NextPageEvent(p)) {
            if (p.Target != 1) {
                // The board takes no input while the dialog is open; its
                // other events wait for after it.
                if (p.Type == 5 || p.Type == 6) Translate(p);
                continue;
            }
            switch (p.Type) {
                case 4: {  // a key
                    if (const auto key = KeyOf(p.Key)) {
                        engine.KeyDown(*key, (p.Mods & kPageModShift) != 0);
                    } else if (p.Code > 0 && (p.Mods & kPageModAlt) && !(p.Mods & kPageModCtrl)) {
                        engine.Mnemonic(static_cast<char32_t>(p.Code));
                    } else if (p.Code > 0 && !(p.Mods & (kPageModCtrl | kPageModAlt))) {
                        const bool inEdit = engine.Focus() >= 0 &&
                                            dialog.Controls[engine.Focus()].Kind == ControlKind::Edit;
                        if (inEdit) engine.TypeText(Utf8Of(static_cast<char32_t>(p.Code)));
                        else engine.Mnemonic(static_cast<char32_t>(p.Code));
                    }
                    restartCaret();
                    break;
                }
                case 2:  // a press
                    if (p.Code == 0) {
                        engine.MouseDown(p.X / scale, p.Y / scale);
                        restartCaret();
                    }
                    break;
                case 3:  // a release
                    if (p.Code == 0) {
                        engine.MouseUp(p.X / scale, p.Y / scale);
                        dirty = true;
                    }
                    break;
                case 7:  // pasted text
                    engine.Paste(PastedText());
                    restartCaret();
                    break;
                default: break;
            }
        }
        QueueDueTimers();
        Present();
    }
    const int result = engine.Result();
    DestroyFont(font);
    pondlet_dialog_close();
    InDialog_ = false;
    WholeFrame_ = true;
    // The game takes its sound files after its first dialog: they are in
    // place once the page has fetched them.
    while (!pondlet_page_files_ready()) {
        Sleep(10, false);
        PumpPageEvents();
    }
    return result;
}

int WebPlatform::MessageBox(std::string_view text, std::string_view caption, MessageBoxButtons buttons) {
    const FontHandle font = CreateFont(FontRequest{"Liberation Sans", 16, 400, FontFamily::Roman});
    const TextWidth width = [this, font](std::string_view t) { return MeasureText(font, t).Width; };
    // Placed over the board's middle (the page places dialogs from the board).
    const MessageBoxLayout box = LayOutMessageBox(text, caption, buttons, width, Size{kBoardWidth, kBoardHeight});
    DestroyFont(font);
    std::string failure;
    const int result = RunPageDialog(
        box.Dialog, nullptr, 0,
        [this, &box](Surface& canvas, int scale) {
            DrawBoxPicture(canvas, Icon_, box.Picture.X * scale, box.Picture.Y * scale, box.Picture.Width * scale);
        },
        &failure);
    const int answer = MessageBoxAnswer(buttons, result);
    if (!failure.empty()) {
        std::string line(text);
        std::replace(line.begin(), line.end(), '\n', ' ');
        std::fprintf(stderr, "pondlet: the box \"%s: %s\" could not be shown (%s); the answer is %s\n",
                     std::string(caption).c_str(), line.c_str(), failure.c_str(), answer == kIdNo ? "No" : "OK");
    }
    return answer;
}

}  // namespace pondlet
