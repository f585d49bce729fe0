/*
 * Finds one colour table for a group of pictures and maps single colours to it. BuildSharedPalette
 * feeds all the pictures into one libimagequant histogram, takes the resulting colours, makes sure
 * of black and white, and sorts. Remapper then chooses the nearest entry for each colour and
 * remembers the answer. Because the pictures share the histogram, a colour common in one of them
 * can earn an entry that serves the others too.
 */
#include "quantise.h"

#include <libimagequant.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <tuple>

namespace baker {

namespace {

// Brightness scaled by 1000 to stay in integers: white is 255000. It is only compared, so the
// scale does not matter.
int Luma(const Color& c) { return 299 * c.R + 587 * c.G + 114 * c.B; }

int IndexOf(const std::vector<Color>& colors, Color c) {
    auto it = std::find(colors.begin(), colors.end(), c);
    return it == colors.end() ? -1 : static_cast<int>(it - colors.begin());
}

}  // namespace

bool BuildSharedPalette(const std::vector<const Picture*>& pictures, int maxColors,
                        SharedPalette& out, std::string& error) {
    liq_attr* attr = liq_attr_create();
    liq_set_max_colors(attr, maxColors);
    // A minimum of 0 means that no result is rejected for poor quality.
    liq_set_quality(attr, 0, 100);
    liq_set_speed(attr, 3);
    liq_histogram* hist = liq_histogram_create(attr);

    // liq_image only borrows its pixels: keep the buffers until the
    // histogram has been quantised.
    std::vector<std::vector<uint8_t>> buffers;
    buffers.reserve(pictures.size());
    bool ok = true;
    for (const Picture* p : pictures) {
        std::vector<uint8_t>& rgba = buffers.emplace_back(p->Pixels.size() * 4);
        for (size_t i = 0; i < p->Pixels.size(); ++i) {
            rgba[i * 4 + 0] = p->Pixels[i].R;
            rgba[i * 4 + 1] = p->Pixels[i].G;
            rgba[i * 4 + 2] = p->Pixels[i].B;
            // Every pixel goes in as opaque, including the black around a sprite.
            rgba[i * 4 + 3] = 255;
        }
        liq_image* img = liq_image_create_rgba(attr, rgba.data(), p->Width, p->Height, 0);
        if (!img || liq_histogram_add_image(hist, attr, img) != LIQ_OK) {
            error = "libimagequant refused a picture";
            ok = false;
        }
        if (img) liq_image_destroy(img);
        if (!ok) break;
    }
    liq_histogram_add_fixed_color(hist, liq_color{0, 0, 0, 255}, 0);
    liq_histogram_add_fixed_color(hist, liq_color{255, 255, 255, 255}, 0);

    liq_result* result = nullptr;
    if (ok && liq_histogram_quantize(hist, attr, &result) != LIQ_OK) {
        error = "libimagequant could not quantise";
        ok = false;
    }
    // The palette belongs to the result, so the colours are copied out before it is destroyed.
    if (ok) {
        liq_set_dithering_level(result, 0);
        const liq_palette* pal = liq_get_palette(result);
        out.Colors.clear();
        for (unsigned i = 0; i < pal->count; ++i) {
            const Color c{pal->entries[i].r, pal->entries[i].g, pal->entries[i].b};
            // Entries that are equal in red, green and blue are kept once, so the table can be
            // shorter than the library's.
            if (IndexOf(out.Colors, c) < 0) out.Colors.push_back(c);
        }
        liq_result_destroy(result);
    }
    // Reached on success and on failure alike, so both paths release the histogram and the
    // attributes.
    liq_histogram_destroy(hist);
    liq_attr_destroy(attr);
    if (!ok) return false;

    // The fixed colours come back exact; make sure of it rather than trust it.
    for (Color must : {Color{0, 0, 0}, Color{255, 255, 255}}) {
        if (IndexOf(out.Colors, must) >= 0) continue;
        // With room left the colour is added; in a full table it replaces the entry closest in
        // brightness, so the limit holds.
        if (static_cast<int>(out.Colors.size()) < maxColors) {
            out.Colors.push_back(must);
        } else {
            auto nearest = std::min_element(out.Colors.begin(), out.Colors.end(), [&](Color a, Color b) {
                return std::abs(Luma(a) - Luma(must)) < std::abs(Luma(b) - Luma(must));
            });
            *nearest = must;
        }
    }
    // A stable order, dark to light, so that a table reads well in a dump.
    std::sort(out.Colors.begin(), out.Colors.end(), [](Color a, Color b) {
        const int la = Luma(a), lb = Luma(b);
        if (la != lb) return la < lb;
        return std::tie(a.R, a.G, a.B) < std::tie(b.R, b.G, b.B);
    });
    // Looked up only after the sort, which moves the entries. Black, with brightness 0, comes
    // first and white last.
    out.Black = IndexOf(out.Colors, Color{0, 0, 0});
    out.White = IndexOf(out.Colors, Color{255, 255, 255});
    return true;
}

uint8_t Remapper::Map(Color c, bool avoidBlack) {
    // Red, green and blue packed into one number. There are two caches because the same colour can
    // have a different answer when black is excluded.
    const uint32_t key = (uint32_t{c.R} << 16) | (uint32_t{c.G} << 8) | c.B;
    auto& cache = Cache_[avoidBlack ? 1 : 0];
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    int best = -1;
    long bestDist = std::numeric_limits<long>::max();
    for (int i = 0; i < static_cast<int>(Palette_.Colors.size()); ++i) {
        if (avoidBlack && i == Palette_.Black) continue;
        const Color& p = Palette_.Colors[i];
        const long dr = c.R - p.R, dg = c.G - p.G, db = c.B - p.B;
        // Weighted for the eye: green counts most, blue least.
        const long d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        // The strict comparison gives a tie to the lower index, the darker entry. A difference of
        // 10 costs 300 in red, 400 in green and 200 in blue.
        if (d < bestDist) {
            bestDist = d;
            best = i;
        }
    }
    // Needs at least one candidate. A table from BuildSharedPalette contains white, so one remains
    // even when black is skipped.
    const uint8_t index = static_cast<uint8_t>(best);
    cache.emplace(key, index);
    return index;
}

}  // namespace baker
