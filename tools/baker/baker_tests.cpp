// Tests of the baker's own parts: the manifest reader, the shared palette and
// its remapping, and that a bake is reproducible.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "manifest.h"
#include "quantise.h"

namespace baker {
namespace {

TEST(Manifest, ReadsDefaultsAndEveryField) {
    const std::string text =
        "# comment\n"
        "@layers\tscene.svg\tbackdrop purla\n"
        "BITMAP_26\tHeadLook1\tscene.svg\t-purla_head_rest +head_look_1\t194 25 238 155\tcard\topaque\t-\t-\n"
        "BITMAP_2\tPurlaCard\tcards.svg\t.\t0 0 79 63\tcard\tsprite\tBITMAP_12\t-\n"
        "CURSOR_4\tPointCursor\tcursors.svg\t.\t120 0 32 32\tnone\tcursor\t-\t12 2\n"
        "PICTURE_1\tDialogFace\tface.svg\t.\t0 0 128 128\tnone\tpicture\t-\t-\n";
    Manifest m;
    std::string error;
    ASSERT_TRUE(ParseManifest(text, m, error)) << error;
    ASSERT_EQ(m.Rows.size(), 4u);
    EXPECT_EQ(m.DefaultLayers.at("scene.svg"), (std::vector<std::string>{"backdrop", "purla"}));
    const Row& head = m.Rows[0];
    EXPECT_EQ(head.CodeName, "HeadLook1");
    EXPECT_EQ(head.Show, std::vector<std::string>{"head_look_1"});
    EXPECT_EQ(head.Hide, std::vector<std::string>{"purla_head_rest"});
    EXPECT_EQ(head.Crop.X + head.Crop.Y + head.Crop.W + head.Crop.H, 194 + 25 + 238 + 155);
    EXPECT_EQ(m.Rows[1].Type, Kind::Sprite);
    EXPECT_EQ(m.Rows[1].Mask, "BITMAP_12");
    EXPECT_EQ(m.Rows[2].HotX, 12);
    EXPECT_EQ(m.Rows[2].HotY, 2);
    EXPECT_EQ(m.Rows[3].Type, Kind::Picture);
    EXPECT_EQ(m.Rows[3].Crop.W, 128);
}

TEST(Manifest, RejectsMalformedRowsNamingTheLine) {
    const char* bad[] = {
        "B\tN\tx.svg\t.\t0 0 10\tcard\topaque\t-\t-",          // crop needs four numbers
        "B\tN\tx.svg\t.\t0 0 10 10\tcard\topaque\t-",           // a field missing
        "B\tN\tx.svg\tlayer\t0 0 10 10\tcard\topaque\t-\t-",    // layer without + or -
        "B\tN\tx.svg\t.\t0 0 10 10\tcard\tsprite\t-\t-",        // a sprite without mask
        "B\tN\tx.svg\t.\t0 0 10 10\tcard\topaque\tM\t-",        // a mask on an opaque picture
        "B\tN\tx.svg\t.\t0 0 10 10\tnone\topaque\t-\t-",        // 8-bit without a screen
        "B\tN\tx.svg\t.\t0 0 32 32\tcard\tcursor\t-\t1 1",      // a cursor in a screen
        "B\tN\tx.svg\t.\t0 0 32 32\tnone\tcursor\t-\t-",        // a cursor without hot spot
        "B\tN\tx.svg\t.\t0 0 64 64\tcard\tpicture\t-\t-",       // a 32-bit picture in a screen
        "B\tN\tx.svg\t.\t0 0 64 64\tnone\tpicture\t-\t1 1",     // a hot spot on a picture
        "B\tN\t-\t.\t0 0 10 10\tcard\topaque\t-\t-",            // an opaque picture without svg
        "B\tN\tx.svg\t.\t0 0 0 10\tcard\topaque\t-\t-",         // an empty cut
        "B\tN\tx.svg\t.\t0 0 10 10\tcard\tshiny\t-\t-",         // unknown kind
        "B\tN\tx.svg\t.\t0 0 10 10\tcard\topaque\t-\t-\nB\tN\tx.svg\t.\t0 0 10 10\tcard\topaque\t-\t-",  // twice
        "B\t1st\tx.svg\t.\t0 0 10 10\tcard\topaque\t-\t-",    // a name that is no C++ name
        "B\tA-b\tx.svg\t.\t0 0 10 10\tcard\topaque\t-\t-",    // likewise
        "B\tN\tx.svg\t.\t0 0 10 10\tcard\topaque\t-\t-\nC\tN\tx.svg\t.\t0 0 10 10\tcard\topaque\t-\t-",  // one name, two pictures
        "B\tN\tx.svg\t.\t0 0 10 10\tcard\tsprite\tM\t-\nC\tNMask\tx.svg\t.\t0 0 10 10\tcard\topaque\t-\t-",  // the name of a mask
    };
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        Manifest m;
        std::string error;
        EXPECT_FALSE(ParseManifest(std::string("# first\n") + line + "\n", m, error));
        EXPECT_NE(error.find("line "), std::string::npos) << error;
    }
}

Picture Gradient(int w, int h, int seed) {
    Picture p;
    p.Width = w;
    p.Height = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            p.Pixels.push_back(Color{static_cast<uint8_t>(40 + (x * 7 + seed) % 180), static_cast<uint8_t>(30 + (y * 5) % 200),
                                     static_cast<uint8_t>(60 + ((x + y) * 3 + seed) % 150)});
            p.Solid.push_back(1);
        }
    return p;
}

TEST(SharedPalette, HoldsExactBlackAndWhiteWithinTheLimit) {
    // Many colours, none of them black or white.
    const Picture a = Gradient(64, 64, 0), b = Gradient(40, 30, 17);
    SharedPalette pal;
    std::string error;
    ASSERT_TRUE(BuildSharedPalette({&a, &b}, 236, pal, error)) << error;
    EXPECT_LE(pal.Colors.size(), 236u);
    EXPECT_GT(pal.Colors.size(), 100u);
    ASSERT_GE(pal.Black, 0);
    ASSERT_GE(pal.White, 0);
    EXPECT_EQ(pal.Colors[pal.Black], (Color{0, 0, 0}));
    EXPECT_EQ(pal.Colors[pal.White], (Color{255, 255, 255}));

    SharedPalette again;
    ASSERT_TRUE(BuildSharedPalette({&a, &b}, 236, again, error));
    EXPECT_TRUE(again.Colors == pal.Colors) << "the same pictures give the same table";
}

TEST(Remapper, MapsAColourTheSameWayEverywhereAndKeepsSpritesOffBlack) {
    SharedPalette pal;
    pal.Colors = {{0, 0, 0}, {6, 6, 6}, {100, 0, 0}, {255, 255, 255}};
    pal.Black = 0;
    pal.White = 3;
    Remapper r(pal);
    EXPECT_EQ(r.Map({255, 255, 255}, false), 3);
    EXPECT_EQ(r.Map({100, 0, 0}, false), 2);
    EXPECT_EQ(r.Map({2, 2, 2}, false), 0);
    EXPECT_EQ(r.Map({2, 2, 2}, true), 1) << "a sprite's near-black takes the nearest other colour";
    EXPECT_EQ(r.Map({0, 0, 0}, true), 1);
    EXPECT_EQ(r.Map({2, 2, 2}, false), 0) << "the cache keeps the two uses apart";
    EXPECT_EQ(r.Map({90, 10, 5}, false), r.Map({90, 10, 5}, false));
}

#if defined(BAKER_PATH) && defined(BAKER_SOURCE_DIR)
// The same sources bake to the same bytes: nothing of the time, the thread
// schedule or the order of a hash table may reach the files.
TEST(Bake, IsReproducible) {
    namespace fs = std::filesystem;
    const fs::path tmp = fs::temp_directory_path() / ("pondlet_bake_" + std::to_string(::getpid()));
    const fs::path art = fs::path(BAKER_SOURCE_DIR) / "resources" / "art";
    auto bake = [&](const std::string& out, const char* threads) {
        const std::string cmd = std::string("OMP_NUM_THREADS=") + threads + " '" + BAKER_PATH + "' --manifest '" +
                                (art / "bake.tsv").string() + "' --art '" + art.string() + "' --standin '" +
                                (art / "standin").string() + "' --out '" + (tmp / out).string() + "' 2>/dev/null";
        return std::system(cmd.c_str());
    };
    ASSERT_EQ(bake("a", "1"), 0);
    ASSERT_EQ(bake("b", "4"), 0);
    auto slurp = [](const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    int files = 0;
    for (const auto& e : fs::recursive_directory_iterator(tmp / "a")) {
        if (!e.is_regular_file()) continue;
        ++files;
        const fs::path other = tmp / "b" / fs::relative(e.path(), tmp / "a");
        EXPECT_TRUE(slurp(e.path()) == slurp(other)) << fs::relative(e.path(), tmp / "a");
    }
    EXPECT_GT(files, 60);
    fs::remove_all(tmp);
}
#endif

}  // namespace
}  // namespace baker
