// The game's dialogs and message boxes drawn into a Surface, on any
// platform: the layout of a DialogEngine turned into pixels, with the text
// measured and written through the Platform's text calls. A platform owns
// only the window the pixels go to and the input it feeds the engine.
#pragma once

#include <functional>

#include "dialog_engine/dialog_engine.h"
#include "platform/platform.h"
#include "pictures/surface.h"

namespace pondlet {

// The colour of the dialog's panel, for a canvas made before the first paint.
inline constexpr Color kDialogPanel = Rgb(255, 240, 212);

// Draws the dialog's client area at a whole-number scale: a warm panel, the
// controls, the focus, and the edit's caret when caretOn; a picture control
// shows Purla's face.
// When caret is given, it is set to the focused edit's caret rectangle on the
// canvas (drawn or not), or to an empty one when no edit has the focus.
void PaintDialog(Platform& platform, FontHandle font, const DialogEngine& engine, Surface& canvas,
                 int scale, bool caretOn, DirtyRect* caret = nullptr);

// Purla's face as the dialogs show it (pictures::DialogFace), laid on the
// dialogs' panel colour; empty when the program lacks it.
const Surface& DialogFace();
// Draws the caret where PaintDialog said it goes.
void DrawCaret(Surface& canvas, const DirtyRect& caret);

// Opens a font for the dialog; by default the platform's CreateFont.
using OpenFont = std::function<FontHandle(const FontRequest&)>;
// The dialog's font: Liberation Sans at the largest line height of at most
// 16 pixels (times the scale) at which every control's text fits; -1 without it.
FontHandle CreateDialogFont(Platform& platform, const DialogEngine& engine, int scale,
                            const OpenFont& open = {});

// Draws a picture whose colour 0xFF00FF is transparent into the square at
// (x, y) of the given side, as a message box shows its picture.
void DrawBoxPicture(Surface& canvas, const Surface& picture, int x, int y, int side);

}  // namespace pondlet
