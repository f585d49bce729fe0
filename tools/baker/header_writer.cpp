#include "header_writer.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace baker {

namespace {

struct Picture {
    std::string CodeName, Resource;
    int Number, Width, Height;
    bool Loaded;  // palette carriers are read for their colour table only
};

// The n of "BITMAP_n", or -1.
int BitmapNumber(const std::string& resource) {
    const std::string prefix = "BITMAP_";
    if (resource.rfind(prefix, 0) != 0 || resource.size() == prefix.size()) return -1;
    int n = -1;
    const char* end = resource.data() + resource.size();
    const auto [at, ec] = std::from_chars(resource.data() + prefix.size(), end, n);
    return ec == std::errc() && at == end && n > 0 ? n : -1;
}

}  // namespace

std::string PicturesHeader(const Manifest& manifest, std::string& error) {
    std::vector<Picture> pictures;
    std::string cursors, icons;
    for (const Row& r : manifest.Rows) {
        if (r.Type == Kind::Cursor) {
            cursors += "constexpr CursorId " + r.CodeName + "{\"" + r.Name + "\", " + std::to_string(r.HotX) +
                       ", " + std::to_string(r.HotY) + "};\n";
            continue;
        }
        if (r.Type == Kind::Icon || r.Type == Kind::Picture) {
            icons += "constexpr IconId " + r.CodeName + "{\"" + r.Name + "\"};\n";
            continue;
        }
        for (const std::string& resource : {r.Name, r.Mask}) {
            if (resource.empty()) continue;
            const int number = BitmapNumber(resource);
            if (number < 0) {
                error = "manifest line " + std::to_string(r.Line) + ": " + resource +
                        " is an 8-bit picture but not named BITMAP_n";
                return "";
            }
            const std::string name = resource == r.Name ? r.CodeName : r.CodeName + "Mask";
            pictures.push_back({name, resource, number, r.Crop.W, r.Crop.H, r.Type != Kind::Carrier});
        }
    }

    std::string out =
        "// Written by the bitmap baker from resources/art/bake.tsv: do not edit.\n"
        "// The pictures bound into the program, by the names the code uses.\n"
        "#pragma once\n\n"
        "#include \"pictures/picture_id.h\"\n\n"
        "namespace pondlet::pictures {\n\n"
        "// 8-bit pictures: resource name, number, width, height, name.\n";
    int limit = 1;
    for (const Picture& p : pictures) {
        out += "constexpr PictureId " + p.CodeName + "{\"" + p.Resource + "\", " + std::to_string(p.Number) + ", " +
               std::to_string(p.Width) + ", " + std::to_string(p.Height) + ", \"" + p.CodeName + "\"};\n";
        limit = std::max(limit, p.Number + 1);
    }
    out += "\n// Cursors: resource name, hot spot.\n" + cursors;
    out += "\n// The window's icon and the 32-bit pictures (colour with alpha).\n" + icons;
    out += "\n// One more than the highest picture number.\n";
    out += "constexpr int kNumberLimit = " + std::to_string(limit) + ";\n";

    std::vector<Picture> loaded;
    for (const Picture& p : pictures)
        if (p.Loaded) loaded.push_back(p);
    std::sort(loaded.begin(), loaded.end(), [](const Picture& a, const Picture& b) { return a.Number < b.Number; });
    out += "\n// Every picture the program loads, by number (the palette carriers are not).\n";
    out += "constexpr PictureId kLoaded[] = {\n";
    for (const Picture& p : loaded) out += "    " + p.CodeName + ",\n";
    out += "};\n\n}  // namespace pondlet::pictures\n";
    return out;
}

}  // namespace baker
