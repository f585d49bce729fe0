// The services the game relies on, in the game's own terms. The game code
// talks to nothing else: SdlPlatform (platform/sdl/) implements this on SDL2 and
// FakePlatform (tests/support/) on a virtual clock.
//
// Coordinates are the game's client pixels. The window's framebuffer is a
// Surface that the game draws into at any time; the platform shows it on
// screen at every wait, at the end of every handler and after every paint.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "dialog_engine/dialog_template.h"
#include "pictures/surface.h"

namespace pondlet {

struct Size {
    int Width = 0;
    int Height = 0;
};

enum class EventType {
    MouseMove,
    LeftDown,
    LeftUp,
    RightDown,
    RightUp,
    Char,     // a typed character (Code: a byte of Windows-1252)
    KeyDown,  // a key pressed (Pressed, Shift): see Key below
    TouchDown,  // a finger on the window (X, Y)
    TouchUp,    // that finger lifted (X, Y: where it left the glass)
    Timer,    // Id: the timer id
    Size,     // Width, Height: the new client size
    Paint,    // the window needs painting
    Close,    // the user asked the frame to close
    Activate,
};

// The keys the game plays with. A KeyDown event names the key pressed, kept
// apart from the text it types (a Char event, which the platform sends
// besides, as before): the letter A is Key::A whatever the layout's case or
// the Shift key, and a key the game has no use for gives no KeyDown at all.
//
// The contract of KeyDown, for every platform:
// - One event per press of a key, when it goes down: a key held down and
//   repeating by the system gives no further KeyDown, and its release none.
//   It comes before the Char events of what the key types.
// - Shift tells whether a Shift key was held (Shift+Tab is Key::Tab with Shift).
// - Return is both the main Return/Enter key and the keypad's Enter.
// - Question is the key that types "?" (on most layouts Shift and the key of
//   "/"); it comes with Shift set or not, as the layout has it.
// - Digits are the number row's and the keypad's, '0' to '9'; letters 'A' to 'Z'.
// - Only the game window's keys: the keys of a modal dialog or message box
//   belong to it and never reach the game's queue.
enum class Key : unsigned {
    NotAKey = 0,  // (X11 headers make a macro of "None")
    Digit0 = '0', Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    A = 'A', Z = 'Z',  // and every letter between, by its capital's code
    Left = 0x100,
    Right,
    Up,
    Down,
    Tab,
    Return,
    Space,
    Escape,
    Question,
};
constexpr Key LetterKey(char capital) { return static_cast<Key>(static_cast<unsigned>(capital)); }
constexpr Key DigitKey(int digit) { return static_cast<Key>('0' + digit); }
// The digit 0..9 of a digit key, or -1.
constexpr int DigitOf(Key k) {
    const unsigned c = static_cast<unsigned>(k);
    return c >= '0' && c <= '9' ? static_cast<int>(c - '0') : -1;
}

struct Event {
    EventType Type = EventType::Paint;
    int X = 0, Y = 0;  // client coordinates: mouse and touch events
    int Id = 0;        // timer id
    unsigned Code = 0; // typed character
    int Width = 0, Height = 0;
    Key Pressed = Key::NotAKey;  // KeyDown: the key
    bool Shift = false;       // KeyDown: a Shift key was held
};

constexpr bool IsMouseEvent(EventType t) {
    return t == EventType::MouseMove || t == EventType::LeftDown || t == EventType::LeftUp ||
           t == EventType::RightDown || t == EventType::RightUp;
}
// The input that plays a move: the mouse, a finger and the keys pressed.
// FlushInput drops exactly these; typed characters, ticks and the rest stay.
constexpr bool IsPlayInput(EventType t) {
    return IsMouseEvent(t) || t == EventType::KeyDown || t == EventType::TouchDown || t == EventType::TouchUp;
}

// YesNoDefaultNo: Yes and No with No focused and pressed by Enter, for a
// question whose Yes cannot be undone.
enum class MessageBoxButtons { Ok, YesNo, YesNoDefaultNo };
constexpr int kIdOk = 1;
constexpr int kIdYes = 6;
constexpr int kIdNo = 7;

using FontHandle = int;    // < 0: no font
using CursorHandle = int;  // < 0: none
using SoundHandle = int;   // < 0: nothing to play (missing or not a playable WAV)

enum class FontFamily { Roman, Script };

struct FontRequest {
    std::string Face;       // "Times New Roman", "Script"
    int CellHeight = 0;     // pixels from the top of the tallest glyph cell to the bottom
    int Weight = 400;       // 700 bold, 900 heavy
    FontFamily Family = FontFamily::Roman;
};

struct PaletteEntry {
    uint8_t Red = 0, Green = 0, Blue = 0, Flags = 0;
};

enum class HelpCommand { Contents, Keyword, Quit };

class Platform {
public:
    virtual ~Platform() = default;

    // --- The window ---------------------------------------------------------
    // Creates the one top-level window: frame placed at (x, y) on the screen,
    // client area clientWidth x clientHeight, the given title and icon (a
    // 32-bit picture whose colour 0xFF00FF is transparent; may be empty).
    virtual void CreateMainWindow(std::string_view title, int x, int y, int clientWidth,
                                  int clientHeight, const Surface& icon) = 0;
    virtual void ShowMainWindow() = 0;
    virtual void DestroyWindow() = 0;
    virtual bool WindowExists() const = 0;
    // The framebuffer of the client area (ScreenDC). Its size follows the client size.
    virtual Surface& Screen() = 0;
    // False when drawing is switched off (simulations): the screen has no
    // pixels, text is not drawn, and the game skips the work whose only
    // product is pixels (decoding pictures, composing pieces off screen).
    // Everything else (sounds, waits, timers, cursors, random numbers)
    // happens exactly as with drawing. The answer holds for the platform's life.
    virtual bool Draws() const = 0;
    // Shows the framebuffer now.
    virtual void Present() = 0;
    virtual Size ClientSize() const = 0;
    virtual Size ScreenSize() const = 0;  // the primary screen
    virtual bool IsMinimised() const = 0;
    // Queues a paint request; it is delivered when nothing else is queued.
    virtual void Invalidate(bool erase) = 0;

    // --- Events -------------------------------------------------------------
    // Blocks until the next event (the message loop). Returns false when the
    // window has been destroyed and the loop must end.
    // Touch: a finger on the window gives TouchDown where it touched and
    // TouchUp where it left, both in client pixels like the mouse; the game
    // makes taps and long presses of them (a platform sends no mouse event
    // for a touch, nor a second finger's touches while the first is down).
    virtual bool WaitEvent(Event& out) = 0;
    // Drops every queued event of play input (IsPlayInput): mouse moves,
    // presses and releases of any button, touches and key presses, also
    // those the system holds that have not reached the queue yet. Typed
    // characters, timer ticks, paints, sizes and close requests stay.
    virtual void FlushInput() = 0;

    // --- Timers: at most one pending tick per timer id ----------------------
    virtual void SetTimer(int id, uint32_t periodMs) = 0;
    virtual void KillTimer(int id) = 0;

    // --- Clocks and waits (32-bit milliseconds) -----------------------------
    virtual uint32_t TickCount() const = 0;
    virtual uint32_t MediaTime() const = 0;
    // Sleep until the clock reads at least the deadline, keeping the window
    // alive: system events are moved into the queue, none is handled.
    // Returns at once when the deadline is not in the future (signed difference).
    virtual void WaitUntilTick(uint32_t deadline) = 0;
    virtual void WaitUntilMedia(uint32_t deadline) = 0;

    // --- Cursors -------------------------------------------------------------
    // image: 32-bit picture; colour 0xFF00FF is transparent.
    virtual CursorHandle CreateCursor(const Surface& image, int hotX, int hotY) = 0;
    virtual void SetCursor(CursorHandle cursor) = 0;
    virtual void SetArrowCursor() = 0;
    virtual void DestroyCursor(CursorHandle cursor) = 0;

    // --- Message boxes (modal; the game window takes no input meanwhile) ---
    // Returns kIdOk, kIdYes or kIdNo.
    virtual int MessageBox(std::string_view text, std::string_view caption,
                           MessageBoxButtons buttons) = 0;

    // --- Fonts and text (UTF-8, transparent background) ---------------------
    virtual FontHandle CreateFont(const FontRequest& request) = 0;
    virtual void DestroyFont(FontHandle font) = 0;
    // Width and height of the text's cell box; {0, 0} without a font.
    virtual Size MeasureText(FontHandle font, std::string_view text) = 0;
    virtual void DrawText(Surface& target, FontHandle font, int x, int y, std::string_view text,
                          Color color) = 0;

    // --- Sound: one sound at a time; a new one cuts off the one playing -----
    // Prepares a WAV image kept in memory by the caller (decoded once, here).
    virtual SoundHandle PrepareSound(std::string_view name, const uint8_t* image, size_t size) = 0;
    virtual void ReleaseSound(SoundHandle sound) = 0;
    // Plays from memory. A handle < 0 only stops what is playing.
    // wait: return when the sound has ended.
    virtual void PlaySound(SoundHandle sound, bool wait) = 0;
    // Plays a file by bare name from the current directory, asynchronously.
    virtual void PlaySoundFile(std::string_view fileName) = 0;
    virtual void StopSound() = 0;

    // --- Help viewer ---------------------------------------------------------
    // Opens the help pages at their contents or at a keyword topic; Quit
    // closes what the viewer holds. Says so to the user if no viewer starts.
    virtual void ShowHelp(HelpCommand command, std::string_view keyword) = 0;

    // --- Modal dialogs -------------------------------------------------------
    // Runs a dialog from its template, drawn by PaintDialog
    // (dialog_engine/dialog_painter.h). The transfer record fills the controls when
    // it opens and is written back only on OK.
    // Returns kDialogOk, kDialogCancel, or the id of another push button of
    // the dialog that closed it.
    virtual int RunDialog(const DialogTemplate& dialog, uint8_t* transfer, size_t transferSize) = 0;

    // --- Random numbers and calendar time -----------------------------------
    virtual int Rand() = 0;  // 0 .. 2147483647
    // Moves the generator on as `count` calls of Rand would, for a caller
    // that needs the same random numbers drawn but not their values.
    virtual void DiscardRand(int count) {
        for (int i = 0; i < count; ++i) Rand();
    }
    virtual void Srand(unsigned seed) = 0;
    virtual int64_t CalendarTimeSeconds() const = 0;
};

}  // namespace pondlet
