// Renders the game's dialogs as every platform draws them (PaintDialog), with
// the real fonts and Purla's face, at scale 1 and 2. Written as binary PPM
// files into OUT_DIR, NAME-1x.ppm and NAME-2x.ppm for each of:
//   setup         the set-up dialog on a new machine ("Me", Easy, Addition)
//   setup-known   the same with three known children, the last who played first
//   setup-chosen  another known child chosen (his name, skill and level)
//   setup-wide    eight W's typed, all shown
//   help          the help menu for Sam, "How is Sam doing?" below
//   quit, about   two message boxes
// for the docs, and to compare the drawing before and after a change.
//
// Usage: e2e_dialog_shots OUT_DIR   (runs on SDL's dummy video driver)
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "dialogs/dialog_records.h"
#include "dialogs/dialog_templates.h"
#include "dialog_engine/dialog_painter.h"
#include "dialog_engine/message_box_layout.h"
#include "platform/sdl/sdl_platform.h"
#include "shot_tool.h"

using namespace pondlet;

int main(int argc, char** argv) {
    std::string out;
    if (!shots::StartShots(argc, argv, out)) return 2;
    SdlPlatform platform;
    bool ok = true;
    using Input = std::function<void(DialogEngine&)>;
    auto shoot = [&](const std::string& name, const DialogTemplate& dialog, uint8_t* record, size_t size,
                     const Input& input = {}) {
        for (int scale = 1; scale <= 2; ++scale) {
            std::vector<uint8_t> copy(record, record + size);
            DialogEngine engine(dialog, copy.data(), copy.size());
            engine.Open();
            const FontHandle font = CreateDialogFont(platform, engine, scale, [&](const FontRequest& r) {
                return platform.CreateFontNow(r);
            });
            engine.MeasureText = [&platform, font, scale](std::string_view t) {
                return platform.MeasureText(font, t).Width / scale;
            };
            if (input) input(engine);
            Surface canvas(engine.PixelWidth() * scale, engine.PixelHeight() * scale);
            PaintDialog(platform, font, engine, canvas, scale, true);
            if (font >= 0) platform.DestroyFont(font);
            const std::string file = out + "/" + name + "-" + std::to_string(scale) + "x.ppm";
            if (!shots::WriteShot("e2e_dialog_shots", file, canvas)) ok = false;
        }
    };

    {
        std::vector<uint8_t> r = PlayerSetupTransfer(ChildSettings{}, 0, true);
        shoot("setup", PlayerSetupDialog(), r.data(), r.size());
        shoot("setup-wide", PlayerSetupDialog(), r.data(), r.size(),
              [](DialogEngine& e) { e.TypeText("WWWWWWWW"); });
    }
    {
        const std::vector<ChildSettings> known = {
            {"Sam", SkillLevel::Medium, MathLevel::SubtractionTo12},
            {"Lena", SkillLevel::Hard, MathLevel::MultiplicationTo9},
            {"Tom", SkillLevel::Easy, MathLevel::AdditionTo12},
        };
        const DialogTemplate d = PlayerSetupDialogFor(known);
        std::vector<uint8_t> r = PlayerSetupTransfer(known[0], ChildrenListed(known), true);
        shoot("setup-known", d, r.data(), r.size());
        shoot("setup-chosen", d, r.data(), r.size(), [](DialogEngine& e) {
            e.KeyDown(DialogKey::Tab);   // to the children listed
            e.KeyDown(DialogKey::Down);  // Lena
        });
    }
    {
        HelpChoiceRecord help;
        const DialogTemplate d = HelpMenuDialogFor("Sam");
        shoot("help", d, reinterpret_cast<uint8_t*>(&help), sizeof help);
    }
    const FontHandle font = platform.CreateFontNow(FontRequest{"Liberation Sans", 16, 400, FontFamily::Roman});
    const TextWidth width = [&](std::string_view t) { return platform.MeasureText(font, t).Width; };
    const MessageBoxLayout quit =
        LayOutMessageBox("Do you want to quit?", "Quit", MessageBoxButtons::YesNo, width, Size{632, 428});
    const MessageBoxLayout about = LayOutMessageBox(
        "Purla's Pondlet: a card game and a dice game for young children.", "About", MessageBoxButtons::Ok,
        width, Size{632, 428});
    platform.DestroyFont(font);
    shoot("quit", quit.Dialog, nullptr, 0);
    shoot("about", about.Dialog, nullptr, 0);
    return ok ? 0 : 1;
}
