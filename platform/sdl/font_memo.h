// The font files that fontconfig chose for the game's fonts, remembered from
// one start to the next. fontconfig takes 6-10 ms to read its configuration,
// and the set-up dialog's text cannot be drawn without its font; with the
// file the last start chose, the dialog opens it at once. The file must still
// be there unchanged (same size, same time of change). Each start checks
// what it remembered against fontconfig's answers once fontconfig is ready
// and writes any change for the next start.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <compare>

namespace pondlet {

// What a font was asked for by, as far as the choice of file goes.
struct FontMemoKey {
    std::string Face;
    bool Script = false;
    bool Bold = false;
    auto operator<=>(const FontMemoKey&) const = default;
};

struct RememberedFont {
    std::string File;     // absolute
    int Weight = 0;       // fontconfig's weight of the face in it
    uint64_t Bytes = 0;   // the file's size and time of change when chosen
    int64_t ChangedNs = 0;
    bool operator==(const RememberedFont&) const = default;
};

using FontMemo = std::map<FontMemoKey, RememberedFont>;

// One line per font, its fields separated by tabs; a line that is not of that
// form (or names a relative path) is left out. A memo longer than a few dozen
// faces (kFontMemoMaxLines, kFontMemoMaxBytes) is not the game's and gives
// nothing; none longer is written.
FontMemo ParseFontMemo(std::string_view text);
std::string FormatFontMemo(const FontMemo& memo);

// The file as it is now, or nothing when it is not a regular file.
std::optional<RememberedFont> DescribeFontFile(const std::string& file, int weight);
// The remembered file is still the one that was chosen.
bool StillThere(const RememberedFont& font);

// What a first start, with nothing remembered, takes instead: the files that
// the font packages the game is installed with put in their usual places,
// for the faces the game asks for, as far as they are there. fontconfig then
// checks them as it checks what was remembered.
FontMemo PackagedFontFiles();

// $XDG_CACHE_HOME/purlas-pondlet/font-files, else under $HOME/.cache; empty
// when neither is set.
std::string FontMemoPath();
// Nothing when the file is missing, unreadable, not a regular file (a FIFO is
// not waited on) or over its bound; the start then takes what a first start
// takes, and writes the memo afresh.
FontMemo ReadFontMemo(const std::string& path);
// Written whole beside its place, then renamed over it, so that a start that
// reads it meanwhile never sees half of it. False when it could not be.
bool WriteFontMemo(const std::string& path, const FontMemo& memo);

}  // namespace pondlet
