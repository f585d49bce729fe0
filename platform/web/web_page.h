// The page's side of the web platform: functions of pondlet_web.js that the
// platform calls. Pixels cross as pointers into the program's memory, strings
// as UTF-8. The ones that sleep give the browser its turn (Asyncify).
#pragma once

#include <cstddef>
#include <cstdint>

namespace pondlet {

// The named keys of a key event (PageEvent::Key); 0 for a character key.
enum PageKey {
    kPageKeyNone = 0,
    kPageKeyEnter, kPageKeyEscape, kPageKeyTab, kPageKeyBackspace, kPageKeyDelete, kPageKeySpace,
    kPageKeyUp, kPageKeyDown, kPageKeyLeft, kPageKeyRight, kPageKeyHome, kPageKeyEnd,
};
// Modifier bits of a key event (PageEvent::Mods).
constexpr int kPageModShift = 1;
constexpr int kPageModCtrl = 2;
constexpr int kPageModAlt = 4;
constexpr int kPageModRepeat = 8;  // a key held down, repeating
// The page's fonts: the game's font files it serves.
enum PageFont { kPageFontSerif = 0, kPageFontSans = 1, kPageFontScript = 2 };

}  // namespace pondlet

extern "C" {
void pondlet_page_start();
double pondlet_page_now();
double pondlet_page_named_time();
void pondlet_page_open(const char* title, int width, int height);
void pondlet_page_icon(const uint32_t* pixels, int width, int height);
void pondlet_page_close();
// Shows the canvas of the client area (logical pixels) at the scale, centred.
void pondlet_page_layout(int logicalWidth, int logicalHeight, int scale);
void pondlet_page_present(const uint32_t* pixels, int width, int height, int x, int y, int w, int h);
int pondlet_page_width();
int pondlet_page_height();
int pondlet_page_scale();
int pondlet_page_hidden();
// Event: type, x, y, code, key, mods, target (0: the board, 1: a dialog's layer).
int pondlet_page_next_event(int32_t* out7);
void pondlet_page_sleep(int ms, int wakeOnInput);
// The game waits for an event with nothing queued (1) or has work (0).
void pondlet_page_idle(int idle);
int pondlet_page_open_tab(const char* url);
// The files the page fetches for the program (the sounds) are in its file system.
int pondlet_page_files_ready();
// The text of the last paste (malloc'd, the caller frees it), or null.
char* pondlet_page_pasted();

int pondlet_cursor_make(const uint32_t* pixels, int width, int height, int hotX, int hotY);
void pondlet_cursor_set(int id);
void pondlet_cursor_free(int id);

int pondlet_font_open(int family, int bold, int cellHeight);
void pondlet_font_measure(int font, const char* utf8, int32_t* outWidthHeight);
void pondlet_font_draw(int font, const char* utf8, uint32_t color, uint32_t* pixels, int width, int height,
                       int x, int y, int32_t* outBox3);

int pondlet_sound_add(const char* name, const uint8_t* data, uint32_t bytes, int channels, int bits, int rate);
void pondlet_sound_free(int id);
void pondlet_sound_play(int id);
void pondlet_sound_stop();

// A dialog's layer over the board: made, shown (pixels at the page's scale), gone.
int pondlet_dialog_open(const char* caption, int width, int height, int offsetX, int offsetY);
void pondlet_dialog_present(const uint32_t* pixels, int width, int height, int x, int y, int w, int h);
void pondlet_dialog_close();
}
