// What the picture-making test tools (e2e_*_shots) share: their command line
// and the binary PPM files they write.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "pictures/surface.h"

namespace pondlet::shots {

// Writes the surface as a binary PPM file, each pixel as a scale x scale block.
inline bool WritePpm(const std::string& file, const Surface& s, int scale = 1) {
    FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) return false;
    std::fprintf(f, "P6\n%d %d\n255\n", s.Width * scale, s.Height * scale);
    for (int y = 0; y < s.Height * scale; ++y)
        for (int x = 0; x < s.Width * scale; ++x) {
            const uint32_t c = s.At(x / scale, y / scale);
            const unsigned char rgb[3] = {static_cast<unsigned char>(RedOf(c)), static_cast<unsigned char>(GreenOf(c)),
                                          static_cast<unsigned char>(BlueOf(c))};
            std::fwrite(rgb, 1, 3, f);
        }
    return std::fclose(f) == 0;
}

// Writes one picture of a tool's; says so on stderr when it cannot.
inline bool WriteShot(const char* tool, const std::string& file, const Surface& s, int scale = 1) {
    if (WritePpm(file, s, scale)) return true;
    std::fprintf(stderr, "%s: %s not written\n", tool, file.c_str());
    return false;
}

// The one argument, OUT_DIR; on SDL's dummy drivers unless told otherwise.
// False (after saying how to call it) when the command line is wrong.
inline bool StartShots(int argc, char** argv, std::string& outDir) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
        return false;
    }
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    outDir = argv[1];
    return true;
}

}  // namespace pondlet::shots
