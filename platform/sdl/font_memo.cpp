/*
 * Turns a table of chosen font files into tab-separated text and back, and keeps that text in a
 * file under the user's cache directory. FontMemoPath names the file, ReadFontMemo hands its bytes
 * to ParseFontMemo, and WriteFontMemo stores what FormatFontMemo returns. DescribeFontFile takes a
 * file's size and time of change from the file system; StillThere and PackagedFontFiles both build
 * on it, so their entries hold the same facts.
 */
#include "platform/sdl/font_memo.h"

#include "platform/bounded_file.h"

#include <fontconfig/fontconfig.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace pondlet {

namespace {

// Keeps empty fields: "a\t\tb" gives "a", "" and "b", so n tabs make n + 1 fields. The views point
// into the caller's text and must not outlive it.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> out;
    for (;;) {
        const size_t tab = line.find('\t');
        out.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos) return out;
        line.remove_prefix(tab + 1);
    }
}

// The whole field must be the number: "12x" stops at the x and fails, as does a value too large
// for T. A minus sign passes only for signed types.
template <typename T>
bool Number(std::string_view s, T& out) {
    const auto [end, err] = std::from_chars(s.data(), s.data() + s.size(), out);
    return err == std::errc() && end == s.data() + s.size() && !s.empty();
}

// Tabs and line ends would split a line where it should not.
bool Storable(std::string_view s) { return s.find_first_of("\t\r\n") == std::string_view::npos; }

// Makes each level in turn: "/a/b" tries "/a", then "/a/b". The search starts at 1 so that the
// leading slash gives no empty part, and a level that exists already is no failure.
bool MakeDirectories(const std::string& dir) {
    for (size_t slash = dir.find('/', 1);; slash = dir.find('/', slash + 1)) {
        const std::string part = dir.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) return true;
    }
}

}  // namespace

FontMemo ParseFontMemo(std::string_view text) {
    FontMemo memo;
    // The game asks for a handful of faces: a memo of more lines (or more
    // bytes) than a few dozen faces take was not written by it, and nothing
    // in it is trusted.
    if (text.size() > kFontMemoMaxBytes ||
        static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) > kFontMemoMaxLines)
        return memo;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // A last line without a line end uses up the rest; npos + 1 would wrap to 0, remove
        // nothing and loop for ever.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // face, roman|script, regular|bold, file, weight, bytes, changed (ns)
        const std::vector<std::string_view> f = Fields(line);
        if (f.size() != 7) continue;
        if ((f[1] != "roman" && f[1] != "script") || (f[2] != "regular" && f[2] != "bold")) continue;
        RememberedFont font;
        font.File = std::string(f[3]);
        if (font.File.empty() || font.File[0] != '/') continue;
        if (!Number(f[4], font.Weight) || !Number(f[5], font.Bytes) || !Number(f[6], font.ChangedNs)) continue;
        // A later line for the same key replaces the earlier one.
        memo[FontMemoKey{std::string(f[0]), f[1] == "script", f[2] == "bold"}] = std::move(font);
    }
    return memo;
}

std::string FormatFontMemo(const FontMemo& memo) {
    std::ostringstream out;
    size_t lines = 0;
    for (const auto& [key, font] : memo) {
        if (!Storable(key.Face) || !Storable(font.File)) continue;
        // Entries left out above do not count, and exactly kFontMemoMaxLines lines still pass the
        // parser's limit.
        if (++lines > kFontMemoMaxLines) break;
        out << key.Face << '\t' << (key.Script ? "script" : "roman") << '\t' << (key.Bold ? "bold" : "regular")
            << '\t' << font.File << '\t' << font.Weight << '\t' << font.Bytes << '\t' << font.ChangedNs << '\n';
    }
    return out.str();
}

std::optional<RememberedFont> DescribeFontFile(const std::string& file, int weight) {
    struct stat st {};
    if (file.empty() || file[0] != '/' || stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    // Widened to 64 bits before multiplying: 2 s and 5 ns become 2000000005.
    return RememberedFont{file, weight, static_cast<uint64_t>(st.st_size),
                          static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

// The weight is passed through unchanged, so only the file's size or time of change can make the
// two differ.
bool StillThere(const RememberedFont& font) {
    const std::optional<RememberedFont> now = DescribeFontFile(font.File, font.Weight);
    return now && *now == font;
}

FontMemo PackagedFontFiles() {
    // fonts-liberation and fonts-dancingscript, where Debian puts them, and
    // the weights fontconfig gives their faces. "Times New Roman" is the
    // name fontconfig's aliases give Liberation Serif.
    struct Packaged {
        const char* Face;
        bool Script, Bold;
        const char* File;
        int Weight;
    };
    static constexpr Packaged kPackaged[] = {
        {"Liberation Sans", false, false, "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf", FC_WEIGHT_REGULAR},
        {"Liberation Sans", false, true, "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf", FC_WEIGHT_BOLD},
        {"Times New Roman", false, true, "/usr/share/fonts/truetype/liberation/LiberationSerif-Bold.ttf", FC_WEIGHT_BOLD},
        {"Script", true, true, "/usr/share/fonts/opentype/dancingscript/DancingScript-Bold.otf", FC_WEIGHT_BOLD},
    };
    FontMemo memo;
    // A file that is not there leaves no entry for its face.
    for (const Packaged& p : kPackaged)
        if (std::optional<RememberedFont> file = DescribeFontFile(p.File, p.Weight))
            memo[FontMemoKey{p.Face, p.Script, p.Bold}] = std::move(*file);
    return memo;
}

// A relative XDG_CACHE_HOME is passed over in favour of HOME. With neither usable, the empty path
// makes ReadFontMemo give nothing and WriteFontMemo return false.
std::string FontMemoPath() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    std::string dir;
    if (cache && cache[0] == '/') {
        dir = cache;
    } else if (const char* home = std::getenv("HOME"); home && home[0] == '/') {
        dir = std::string(home) + "/.cache";
    } else {
        return {};
    }
    return dir + "/purlas-pondlet/font-files";
}

FontMemo ReadFontMemo(const std::string& path) {
    if (path.empty()) return {};
    const BoundedFile file = ReadBoundedFile(path, kFontMemoMaxBytes);
    if (!file.Ok()) return {};
    return ParseFontMemo(file.Bytes);
}

bool WriteFontMemo(const std::string& path, const FontMemo& memo) {
    const size_t slash = path.rfind('/');
    if (path.empty() || slash == std::string::npos || slash == 0) return false;
    if (!MakeDirectories(path.substr(0, slash))) return false;
    // The process id keeps two running games from writing the same temporary file, and the shared
    // directory lets rename replace the old memo in one step.
    const std::string temp = path + ".new." + std::to_string(getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << FormatFontMemo(memo);
        // Stream errors persist, so this one test also catches a failed open or write.
        if (!out.flush()) {
            out.close();
            std::remove(temp.c_str());
            return false;
        }
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace pondlet
