// The bake manifest: one row per resource (what to render, where to cut it,
// which colour table it shares) and, per SVG, the layers shown by default.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace baker {

enum class Kind { Opaque, Sprite, Cursor, Icon, Picture, Carrier, Blank };

struct Rect {
    int X = 0, Y = 0, W = 0, H = 0;
};

struct Row {
    std::string Name;               // resource name, e.g. "BITMAP_26"
    std::string CodeName;           // what the program's code calls it, e.g. "HeadLook1"
    std::string Svg;                // file name under the art folder, "-" for none
    std::vector<std::string> Show;  // layer ids shown over the defaults (+id)
    std::vector<std::string> Hide;  // layer ids hidden over the defaults (-id)
    Rect Crop;                      // the cut, in document pixels (blank, carrier: size only)
    std::string Group;              // shared colour table: "card", "dice", or "none"
    Kind Type = Kind::Opaque;
    std::string Mask;               // sprites: the resource name of the mask
    int HotX = 0, HotY = 0;         // cursors: the hot spot
    int Line = 0;                   // line of the manifest, for messages
};

struct Manifest {
    // SVG file -> top-level layers shown by default. An SVG without an entry is
    // rendered with the visibility it stands with.
    std::map<std::string, std::vector<std::string>> DefaultLayers;
    std::vector<Row> Rows;
};

// Reads the manifest; on a malformed line writes a message to `error` and
// returns false.
bool ParseManifest(const std::string& text, Manifest& out, std::string& error);

const char* KindName(Kind k);

}  // namespace baker
