// One colour table for all pictures of a screen, and the exact remapping of
// every picture to it.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace baker {

struct Color {
    uint8_t R = 0, G = 0, B = 0;
    bool operator==(const Color&) const = default;
};

// A picture ready for quantising: opaque RGB, and for sprites which pixels
// belong to the sprite (the rest is black and turns into the mask's white).
struct Picture {
    int Width = 0, Height = 0;
    std::vector<Color> Pixels;  // top-down
    std::vector<uint8_t> Solid; // 1 where the pixel is part of the picture
    bool IsSprite = false;
};

struct SharedPalette {
    std::vector<Color> Colors;  // at most the requested count; contains black and white
    int Black = -1, White = -1;
};

// Quantises the pictures together with libimagequant (their histograms
// added up, exact black and white fixed) to at most maxColors colours.
bool BuildSharedPalette(const std::vector<const Picture*>& pictures, int maxColors,
                        SharedPalette& out, std::string& error);

// Maps colours to the nearest entry of a palette, without dithering: a colour
// always gets the same index, whichever picture it is in, so pieces cut from
// a scene keep the scene's indices. Ties go to the lower index.
class Remapper {
public:
    explicit Remapper(const SharedPalette& palette) : Palette_(palette) {}
    // avoidBlack: a sprite's own pixel never takes the black entry, which
    // marks the outside of a sprite.
    uint8_t Map(Color c, bool avoidBlack);

private:
    const SharedPalette& Palette_;
    std::unordered_map<uint32_t, uint8_t> Cache_[2];
};

// A sprite's pixel that is exactly black is lifted to this near-black.
constexpr Color kLiftedBlack{8, 8, 8};

}  // namespace baker
