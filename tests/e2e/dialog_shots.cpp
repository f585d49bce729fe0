// Renders the game's dialogs as the SDL platform draws them, with the real
// fonts, at scale 1 and 2: the set-up dialog as it first opens, the help
// menu, and the quit box. Written as binary PPM files into OUT_DIR
// (setup-1x, setup-2x, help-1x, help-2x, quit-1x, quit-2x), for the docs and
// to compare the drawing before and after a change.
//
// Usage: e2e_dialog_shots OUT_DIR   (runs on SDL's dummy video driver)
#include <cstdio>
#include <cstdlib>
#include <string>

#include "dialogs/dialog_records.h"
#include "dialogs/dialog_templates.h"
#include "shell/message_box_layout.h"
#include "shell/dialog_painter.h"
#include "shell/sdl/sdl_platform.h"

namespace {

using namespace pondlet;

bool WritePpm(const std::string& file, const Surface& s) {
    FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) return false;
    std::fprintf(f, "P6\n%d %d\n255\n", s.Width, s.Height);
    for (uint32_t c : s.Pixels) {
        const unsigned char rgb[3] = {static_cast<unsigned char>(RedOf(c)), static_cast<unsigned char>(GreenOf(c)),
                                      static_cast<unsigned char>(BlueOf(c))};
        std::fwrite(rgb, 1, 3, f);
    }
    return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
        return 2;
    }
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::string out = argv[1];
    SdlPlatform platform;
    bool ok = true;
    auto shoot = [&](const std::string& name, const DialogTemplate& dialog, uint8_t* record, size_t size) {
        for (int scale = 1; scale <= 2; ++scale) {
            DialogEngine engine(dialog, record, size);
            engine.Open();
            const FontHandle font = CreateDialogFont(platform, engine, scale, [&](const FontRequest& r) { return platform.CreateFontNow(r); });
            engine.MeasureText = [&platform, font, scale](std::string_view t) {
                return platform.MeasureText(font, t).Width / scale;
            };
            Surface canvas(engine.PixelWidth() * scale, engine.PixelHeight() * scale);
            PaintDialog(platform, font, engine, canvas, scale, true);
            if (font >= 0) platform.DestroyFont(font);
            const std::string file = out + "/" + name + "-" + std::to_string(scale) + "x.ppm";
            if (!WritePpm(file, canvas)) {
                std::fprintf(stderr, "e2e_dialog_shots: %s not written\n", file.c_str());
                ok = false;
            }
        }
    };

    PlayerSetupRecord setup;
    shoot("setup", PlayerSetupDialog(), reinterpret_cast<uint8_t*>(&setup), sizeof setup);
    HelpChoiceRecord help;
    shoot("help", HelpMenuDialog(), reinterpret_cast<uint8_t*>(&help), sizeof help);
    const FontHandle font = platform.CreateFontNow(FontRequest{"Liberation Sans", 16, 400, FontFamily::Roman});
    const MessageBoxLayout box = LayOutMessageBox(
        "Do you want to quit?", "Purla's Pondlet", MessageBoxButtons::YesNo,
        [&](std::string_view t) { return platform.MeasureText(font, t).Width; }, Size{632, 428});
    platform.DestroyFont(font);
    shoot("quit", box.Dialog, nullptr, 0);
    return ok ? 0 : 1;
}
