// Renders the reference pictures the end-to-end scripts read the child's
// cards with: the card face with every problem text "a + b" (a, b = 0..6)
// written on it by the real text code, at the place where the card table
// writes it. One binary PPM per problem: OUT_DIR/face_<a>_<b>.ppm.
//
// Given names, it also writes the name plate of the card table with each
// name written on it where the table writes the child's name, cut out as
// name_plate.h says: OUT_DIR/name_<name>.ppm.
//
// Usage: e2e_card_faces OUT_DIR [NAME...]   (runs on SDL's dummy video driver)
#include <cstdio>
#include <cstdlib>
#include <string>

#include "resources/pictures.h"
#include "board/board_places.h"
#include "pictures/bmp.h"
#include "pictures/resources.h"
#include "platform/sdl/sdl_platform.h"
#include "tests/e2e/name_plate.h"

namespace {

bool WritePpm(const std::string& file, const pondlet::Surface& s) {
    FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) return false;
    std::fprintf(f, "P6\n%d %d\n255\n", s.Width, s.Height);
    for (int y = 0; y < s.Height; ++y)
        for (int x = 0; x < s.Width; ++x) {
            const pondlet::Color c = s.At(x, y);
            const unsigned char rgb[3] = {static_cast<unsigned char>(pondlet::RedOf(c)),
                                          static_cast<unsigned char>(pondlet::GreenOf(c)),
                                          static_cast<unsigned char>(pondlet::BlueOf(c))};
            std::fwrite(rgb, 1, 3, f);
        }
    return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR [NAME...]\n", argv[0]);
        return 2;
    }
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    pondlet::SdlPlatform platform;
    if (!platform.VideoReady()) return 1;
    const auto face = pondlet::DecodeBmp(pondlet::FindResource(pondlet::pictures::PlayerCard.Resource));
    if (!face) {
        std::fprintf(stderr, "no card face bound into the program\n");
        return 1;
    }
    // The font of the card texts, asked for as the card table asks for it.
    const pondlet::FontHandle font =
        platform.CreateFont({"Times New Roman", 25, 700, pondlet::FontFamily::Roman});
    if (font < 0) {
        std::fprintf(stderr, "the card text font is missing\n");
        return 1;
    }
    const pondlet::Color ink = pondlet::Rgb(34, 53, 72);
    for (int a = 0; a <= 6; ++a)
        for (int b = 0; b <= 6; ++b) {
            pondlet::Surface card = face->Pixels;
            const std::string text = std::to_string(a) + " + " + std::to_string(b);
            const int width = platform.MeasureText(font, text).Width;
            platform.DrawText(card, font, (90 - width) / 2, 25, text, ink);
            const std::string file =
                std::string(argv[1]) + "/face_" + std::to_string(a) + "_" + std::to_string(b) + ".ppm";
            if (!WritePpm(file, card)) {
                std::fprintf(stderr, "cannot write %s\n", file.c_str());
                return 1;
            }
        }
    const auto board = pondlet::DecodeBmp(pondlet::FindResource(pondlet::pictures::CardTable.Resource));
    if (!board) {
        std::fprintf(stderr, "no card table bound into the program\n");
        return 1;
    }
    for (int i = 2; i < argc; ++i) {
        pondlet::Surface table = board->Pixels;
        platform.DrawText(table, font, pondlet::board::kName.X, pondlet::board::kName.Y, argv[i], ink);
        const pondlet::e2e::Cut cut = pondlet::e2e::kNamePlate;
        pondlet::Surface plate(cut.W, cut.H);
        pondlet::BitBlt(plate, 0, 0, cut.W, cut.H, table, cut.X, cut.Y, pondlet::RasterOp::Copy);
        const std::string file = std::string(argv[1]) + "/name_" + argv[i] + ".ppm";
        if (!WritePpm(file, plate)) {
            std::fprintf(stderr, "cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
