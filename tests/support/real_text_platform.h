// FakePlatform with SDL's real fonts: the game's virtual clock, scripted
// boxes and logged sounds, and text measured and drawn as the real program
// draws it. Every wait on the media clock can keep a copy of the screen.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/sdl_platform.h"
#include "support/fake_platform.h"

namespace pondlet {

class RealTextPlatform : public FakePlatform {
public:
    SdlPlatform Sdl;
    // With Snap set: the screen at every wait on the media clock, and at
    // every wait on either clock with their virtual times.
    bool Snap = false;
    std::vector<Surface> MediaFrames;
    std::vector<std::pair<uint32_t, Surface>> Frames;

    FontHandle CreateFont(const FontRequest& r) override { return Sdl.CreateFont(r); }
    void DestroyFont(FontHandle f) override { Sdl.DestroyFont(f); }
    Size MeasureText(FontHandle f, std::string_view t) override { return Sdl.MeasureText(f, t); }
    void DrawText(Surface& target, FontHandle f, int x, int y, std::string_view t, Color c) override {
        Texts.push_back({Now, x, y, std::string(t), c, f});
        Sdl.DrawText(target, f, x, y, t, c);
    }
    void WaitUntilMedia(uint32_t deadline) override {
        if (Snap) {
            MediaFrames.push_back(Screen());
            Frames.emplace_back(Now, Screen());
        }
        FakePlatform::WaitUntilMedia(deadline);
    }
    void WaitUntilTick(uint32_t deadline) override {
        if (Snap) Frames.emplace_back(Now, Screen());
        FakePlatform::WaitUntilTick(deadline);
    }
};

}  // namespace pondlet
