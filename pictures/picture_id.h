// What names a picture bound into the program. The constants themselves,
// one per row of resources/art/bake.tsv, are written by the bitmap baker into
// "resources/pictures.h" (namespace pondlet::pictures).
#pragma once

namespace pondlet {

// An 8-bit picture: its resource name ("BITMAP_n"), its number n, its size and
// the name the code calls it by.
struct PictureId {
    const char* Resource;
    int Number;
    int Width, Height;
    const char* Name;
};

// A cursor picture and its hot spot.
struct CursorId {
    const char* Resource;
    int HotX, HotY;
};

struct IconId {
    const char* Resource;
};

}  // namespace pondlet
