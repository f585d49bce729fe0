/*
 * Turns manifest text into rows and per-SVG layer lists, checking each line before storing it.
 * ParseManifest cuts the text into lines and the lines into tab-separated fields with Split, then
 * passes single fields to Words, ParseInts, ParseKind and IsCodeName. It stops at the first bad
 * line, and what earlier lines stored stays in the output, so the result is complete only when it
 * returns true. Two sets span the whole run to catch names that clash between rows.
 */
#include "manifest.h"

#include <cctype>
#include <set>
#include <sstream>

namespace baker {

namespace {

// Keeps empty fields, so "a", two tabs and "b" give three entries, and an empty string gives one
// empty entry. Carriage returns are dropped, which lets files with Windows line ends parse alike.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (c == sep) {
            out.push_back(cur);
            cur.clear();
        } else if (c != '\r') {
            cur += c;
        }
    }
    out.push_back(cur);
    return out;
}

std::vector<std::string> Words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

bool ParseInts(const std::string& s, std::vector<int>& out, size_t count) {
    out.clear();
    for (const std::string& w : Words(s)) {
        size_t used = 0;
        try {
            out.push_back(std::stoi(w, &used));
        } catch (...) {
            return false;
        }
        // stoi stops at the first character it can't use, so "12px" would pass as 12; comparing
        // the consumed length rejects it.
        if (used != w.size()) return false;
    }
    return out.size() == count;
}

bool ParseKind(const std::string& s, Kind& k) {
    static const std::pair<const char*, Kind> kKinds[] = {
        {"opaque", Kind::Opaque}, {"sprite", Kind::Sprite},   {"cursor", Kind::Cursor},
        {"icon", Kind::Icon},     {"picture", Kind::Picture}, {"carrier", Kind::Carrier},
        {"blank", Kind::Blank}};
    for (const auto& [name, kind] : kKinds)
        if (s == name) {
            k = kind;
            return true;
        }
    return false;
}

// A name the generated header can declare: a letter, then letters and digits.
bool IsCodeName(const std::string& s) {
    // The cast matters because isalpha is undefined for negative char values, which bytes above
    // 127 can be.
    if (s.empty() || !std::isalpha(static_cast<unsigned char>(s[0]))) return false;
    for (char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

const char* KindName(Kind k) {
    switch (k) {
        case Kind::Opaque: return "opaque";
        case Kind::Sprite: return "sprite";
        case Kind::Cursor: return "cursor";
        case Kind::Icon: return "icon";
        case Kind::Picture: return "picture";
        case Kind::Carrier: return "carrier";
        case Kind::Blank: return "blank";
    }
    return "?";
}

bool ParseManifest(const std::string& text, Manifest& out, std::string& error) {
    std::set<std::string> names, codeNames;
    int lineNo = 0;
    for (const std::string& line : Split(text, '\n')) {
        // Counted before blank and comment lines are skipped, so messages match the line numbers
        // of the file.
        ++lineNo;
        // The blank test must come first: it guarantees that line[0] exists.
        if (Words(line).empty() || line[0] == '#') continue;
        const std::vector<std::string> f = Split(line, '\t');
        auto fail = [&](const std::string& why) {
            error = "manifest line " + std::to_string(lineNo) + ": " + why;
            return false;
        };
        if (f[0] == "@layers") {
            if (f.size() != 3) return fail("@layers needs: svg, layer ids");
            // A second @layers line for the same SVG replaces the first list.
            out.DefaultLayers[f[1]] = Words(f[2]);
            continue;
        }
        if (f.size() != 9) return fail("expected 9 tab-separated fields, found " + std::to_string(f.size()));
        Row r;
        r.Line = lineNo;
        r.Name = f[0];
        r.CodeName = f[1];
        if (!IsCodeName(r.CodeName)) return fail("'" + r.CodeName + "' is not a name for the code");
        r.Svg = f[2];
        for (const std::string& w : Words(f[3])) {
            if (w == ".") continue;
            if (w.size() < 2 || (w[0] != '+' && w[0] != '-')) return fail("layer '" + w + "' needs + or -");
            (w[0] == '+' ? r.Show : r.Hide).push_back(w.substr(1));
        }
        std::vector<int> crop;
        if (!ParseInts(f[4], crop, 4)) return fail("crop needs x y w h");
        r.Crop = {crop[0], crop[1], crop[2], crop[3]};
        if (r.Crop.W <= 0 || r.Crop.H <= 0) return fail("empty crop");
        r.Group = f[5];
        if (r.Group != "card" && r.Group != "dice" && r.Group != "none") return fail("unknown group " + r.Group);
        if (!ParseKind(f[6], r.Type)) return fail("unknown kind " + f[6]);
        r.Mask = f[7] == "-" ? "" : f[7];
        // Fails in both directions: a sprite without a mask, or another kind with one.
        if ((r.Type == Kind::Sprite) != !r.Mask.empty()) return fail("a sprite, and only a sprite, names a mask");
        if (r.Type == Kind::Cursor) {
            std::vector<int> hot;
            if (!ParseInts(f[8], hot, 2)) return fail("cursor needs a hot spot x y");
            r.HotX = hot[0];
            r.HotY = hot[1];
        } else if (f[8] != "-") {
            return fail("only cursors have a hot spot");
        }
        const bool needsSvg = r.Type != Kind::Carrier && r.Type != Kind::Blank;
        // True when need and presence disagree: a cursor with "-" compares true with true, a blank
        // with a file name false with false.
        if (needsSvg == (r.Svg == "-")) return fail(needsSvg ? "needs an svg" : "takes no svg");
        const bool paletted = r.Type == Kind::Opaque || r.Type == Kind::Sprite ||
                              r.Type == Kind::Carrier || r.Type == Kind::Blank;
        if (paletted == (r.Group == "none")) return fail("8-bit pictures belong to a group, others to none");
        // Resource names and masks share one set, so a mask can't reuse the name of any row, its
        // own included.
        for (const std::string& n : {r.Name, r.Mask})
            if (!n.empty() && !names.insert(n).second) return fail("resource " + n + " named twice");
        // A sprite called HeadLook1 also reserves HeadLook1Mask, so another row can't take that
        // name.
        for (const std::string& n : {r.CodeName, r.Mask.empty() ? std::string() : r.CodeName + "Mask"})
            if (!n.empty() && !codeNames.insert(n).second) return fail("name " + n + " used twice");
        out.Rows.push_back(std::move(r));
    }
    return true;
}

}  // namespace baker
