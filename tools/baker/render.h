// Rendering an SVG document with a chosen set of layers visible.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace baker {

// Premultiplied ARGB pixels (cairo's ARGB32: alpha in the top byte), top-down.
struct Image {
    int Width = 0, Height = 0;
    std::vector<uint32_t> Pixels;
    uint32_t At(int x, int y) const { return Pixels[static_cast<size_t>(y) * Width + x]; }
};

struct LayerChoice {
    bool HideTopLevel = false;        // hide every top-level group first
    std::vector<std::string> Show;    // then show these ids
    std::vector<std::string> Hide;    // and hide these
};

// The user stylesheet that applies a layer choice. Editors write inline
// display styles on layers, so every rule is !important.
std::string LayerStylesheet(const LayerChoice& choice);

// Renders `svgPath` with `stylesheet` into width x height pixels (the whole
// document scaled to fit). Ids of `mustExist` that the document lacks are
// appended to `missing`. Returns false with a message in `error` on failure.
bool RenderSvg(const std::string& svgPath, const std::string& stylesheet, int width, int height,
               const std::vector<std::string>& mustExist, Image& out,
               std::vector<std::string>& missing, std::string& error);

// The document's own size in pixels.
bool SvgSize(const std::string& svgPath, int& width, int& height, std::string& error);

}  // namespace baker
