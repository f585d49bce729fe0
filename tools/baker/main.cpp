// The bitmap baker: renders the art sources, cuts the pictures, quantises
// each screen's pictures to one shared colour table, writes the BMP files and
// the C++ source that binds them into the program.
//
//   pondlet_baker --manifest bake.tsv --art DIR --standin DIR --out DIR
//   pondlet_baker --manifest bake.tsv --header FILE
//
// The second form writes only the header that names the pictures for the
// program's code (it renders nothing).
//
// An SVG is taken from the art folder, or from the stand-in folder while the
// art folder does not have it yet.

#include <cairo.h>
#include <omp.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include "bmp_writer.h"
#include "header_writer.h"
#include "manifest.h"
#include "quantise.h"
#include "render.h"
#include "source_writer.h"

namespace fs = std::filesystem;
using namespace baker;

namespace {

// Each 8-bit BMP has room for 256 colours, but a screen's shared table stops at this many;
// EncodeBmp8 fills the entries after it with black. Any index into the table therefore fits in one
// byte.
constexpr int kMaxColors = 236;
constexpr int kCursorSize = 32;
constexpr int kIconSize = 32;
// Each size is a rendering of its own rather than a scaled copy. The 32 entry has the same key as
// the kIconSize rendering, so addJob hands back that job instead of making a second one.
constexpr int kIconPngSizes[] = {16, 32, 48, 64, 128, 256};

struct Options {
    fs::path Manifest, Art, Standin, Out, Header;
};

// Ends the whole process, so it is called from the main thread only; the rendering workers leave
// their failures in RenderJob::Error for main to report after they have been joined.
[[noreturn]] void Die(const std::string& message) {
    std::cerr << "pondlet_baker: " << message << "\n";
    std::exit(1);
}

// Binary mode keeps the bytes as they are on disk, which the comparison of the old header with the
// new one relies on. When the file cannot be opened, out is left unchanged.
bool ReadFile(const fs::path& p, std::string& out) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

void WriteFile(const fs::path& p, const void* data, size_t size) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    // One check covers both steps: a stream that failed to open is already in a failed state, and
    // writing to it keeps it there.
    if (!out) Die("cannot write " + p.string());
}

Options ParseArgs(int argc, char** argv) {
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        if (key == "--manifest") o.Manifest = argv[i + 1];
        else if (key == "--art") o.Art = argv[i + 1];
        else if (key == "--standin") o.Standin = argv[i + 1];
        else if (key == "--out") o.Out = argv[i + 1];
        else if (key == "--header") o.Header = argv[i + 1];
        else Die("unknown option " + key);
    }
    // The header form is accepted only without any of the bake options. With --art added, for
    // example, this test fails and the next one stops with the usage text, because the other
    // folders are not given.
    if (!o.Manifest.empty() && !o.Header.empty() && o.Art.empty() && o.Standin.empty() && o.Out.empty()) return o;
    if (o.Manifest.empty() || o.Art.empty() || o.Standin.empty() || o.Out.empty())
        Die("usage: pondlet_baker --manifest FILE --art DIR --standin DIR --out DIR\n"
            "       pondlet_baker --manifest FILE --header FILE");
    return o;
}

// One rendering of one document with one choice of layers, shared by every
// row that asks for the same.
struct RenderJob {
    fs::path Svg;
    std::string Stylesheet;
    int Width = 0, Height = 0;
    std::vector<std::string> MustExist;
    // Result, Missing and Error are filled by the one worker that takes the job, and read only
    // after RunJobs has joined the threads, so they need no lock.
    Image Result;
    std::vector<std::string> Missing;
    std::string Error;
};

// Rounds to nearest by adding half the divisor: c = 64 with a = 128 gives (16320 + 64) / 128 =
// 128. The clamp catches a channel larger than its alpha, and zero alpha returns 0 instead of
// dividing by zero.
uint8_t Unpremultiply(uint32_t c, uint32_t a) { return a ? static_cast<uint8_t>(std::min<uint32_t>(255, (c * 255 + a / 2) / a)) : 0; }

struct Straight {
    uint8_t R, G, B, A;
};
Straight StraightOf(uint32_t argb) {
    const uint32_t a = argb >> 24;
    return {Unpremultiply((argb >> 16) & 0xFF, a), Unpremultiply((argb >> 8) & 0xFF, a),
            Unpremultiply(argb & 0xFF, a), static_cast<uint8_t>(a)};
}

// An opaque cut: the document over white, so that any uncovered corner is plain.
Picture CutOpaque(const Image& img, const Rect& r) {
    Picture p;
    p.Width = r.W;
    p.Height = r.H;
    for (int y = r.Y; y < r.Y + r.H; ++y)
        for (int x = r.X; x < r.X + r.W; ++x) {
            const uint32_t c = img.At(x, y);
            // The channels are already multiplied by alpha, so laying them over white only adds
            // the uncovered share. With alpha 128 and a red of 100, under is 127 and red becomes
            // 227; a fully clear pixel becomes 255 in all three. A channel never exceeds its
            // alpha, so the sum stays within a byte.
            const uint32_t under = 255 - (c >> 24);
            p.Pixels.push_back(Color{static_cast<uint8_t>(((c >> 16) & 0xFF) + under),
                                     static_cast<uint8_t>(((c >> 8) & 0xFF) + under),
                                     static_cast<uint8_t>((c & 0xFF) + under)});
            p.Solid.push_back(1);
        }
    return p;
}

// A sprite cut: hard-edged at half opacity; outside black, inside never black.
Picture CutSprite(const Image& img, const Rect& r) {
    Picture p;
    p.Width = r.W;
    p.Height = r.H;
    p.IsSprite = true;
    for (int y = r.Y; y < r.Y + r.H; ++y)
        for (int x = r.X; x < r.X + r.W; ++x) {
            // The colour is divided by its alpha again before the edge is made hard; otherwise
            // half-covered edge pixels would stay darkened and leave a dark rim.
            const Straight s = StraightOf(img.At(x, y));
            const bool solid = s.A >= 128;
            Color c = solid ? Color{s.R, s.G, s.B} : Color{};
            // Pure black is kept for the outside of a sprite. Remapper::Map guards this a second
            // time through IsSprite, since a near-black such as 2, 2, 2 could otherwise land on
            // the black entry.
            if (solid && c == Color{}) c = kLiftedBlack;
            p.Pixels.push_back(c);
            p.Solid.push_back(solid ? 1 : 0);
        }
    return p;
}

// Gives the layout EncodeBmp32 takes: rows from the top, four bytes a pixel in the order blue,
// green, red, alpha, with the colour not multiplied by alpha.
std::vector<uint8_t> CutBgra(const Image& img, const Rect& r) {
    std::vector<uint8_t> out;
    out.reserve(static_cast<size_t>(r.W) * r.H * 4);
    for (int y = r.Y; y < r.Y + r.H; ++y)
        for (int x = r.X; x < r.X + r.W; ++x) {
            const Straight s = StraightOf(img.At(x, y));
            out.insert(out.end(), {s.B, s.G, s.R, s.A});
        }
    return out;
}

void WritePng(const Image& img, const fs::path& p) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, img.Width, img.Height);
    const int stride = cairo_image_surface_get_stride(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    // Image rows are packed without gaps, while cairo chooses its own stride, so the rows are
    // copied one at a time. The pixels go over unconverted because this cairo format also holds
    // premultiplied colour.
    for (int y = 0; y < img.Height; ++y)
        std::memcpy(data + static_cast<size_t>(y) * stride, img.Pixels.data() + static_cast<size_t>(y) * img.Width,
                    static_cast<size_t>(img.Width) * 4);
    // Cairo must be told that the pixels were changed behind its back before it reads the surface
    // again.
    cairo_surface_mark_dirty(s);
    const cairo_status_t st = cairo_surface_write_to_png(s, p.string().c_str());
    cairo_surface_destroy(s);
    if (st != CAIRO_STATUS_SUCCESS) Die("cannot write " + p.string());
}

// Renders all jobs on up to four threads. The shared counter gives each index to exactly one
// worker, and the vector does not change size meanwhile, so the workers never touch the same job.
// Which thread renders a job has no effect on where its result goes.
void RunJobs(std::vector<RenderJob>& jobs) {
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next++) < jobs.size();) {
            RenderJob& j = jobs[i];
            RenderSvg(j.Svg.string(), j.Stylesheet, j.Width, j.Height, j.MustExist, j.Result, j.Missing, j.Error);
        }
    };
    // hardware_concurrency may return 0 when the count is unknown; the clamp turns that into 1.
    // The calling thread works too, so with 8 cores n is 4 and three threads are started.
    const unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    std::vector<std::thread> threads;
    for (unsigned t = 1; t < n; ++t) threads.emplace_back(work);
    work();
    for (std::thread& t : threads) t.join();
}

}  // namespace

// The stages hand results on by manifest row: rowJob[i] is the rendering of row i and pictures[i]
// its 8-bit cut. The encoded bytes then gather in files under their resource names, and nothing is
// written below the output folder until every rendering and palette has succeeded.
int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    const Options opt = ParseArgs(argc, argv);
    // One quantiser thread: the bytes of a bake must not depend on how the
    // work was split between threads.
    omp_set_num_threads(1);

    std::string text, error;
    if (!ReadFile(opt.Manifest, text)) Die("cannot read " + opt.Manifest.string());
    Manifest manifest;
    if (!ParseManifest(text, manifest, error)) Die(error);
    if (!opt.Header.empty()) {
        // An empty string is the failure signal here, with the reason in error; a successful
        // header always has text.
        const std::string header = PicturesHeader(manifest, error);
        if (header.empty()) Die(error);
        // Rewritten only when it changes, so that an unchanged manifest
        // recompiles nothing.
        std::string old;
        if (!ReadFile(opt.Header, old) || old != header) {
            fs::create_directories(opt.Header.parent_path());
            WriteFile(opt.Header, header.data(), header.size());
        }
        return 0;
    }

    // Where each SVG comes from.
    std::map<std::string, fs::path> sources;
    // The document's own size. Rows other than icons are rendered at exactly this size, so their
    // crop numbers are pixel positions in the rendering.
    std::map<std::string, std::pair<int, int>> docSize;
    for (const Row& r : manifest.Rows) {
        // A dash marks a row that has no drawing; such a row gets no rendering either.
        if (r.Svg == "-" || sources.count(r.Svg)) continue;
        fs::path p = opt.Art / r.Svg;
        if (!fs::exists(p)) p = opt.Standin / r.Svg;
        if (!fs::exists(p)) Die(r.Svg + ": neither the art nor a stand-in exists");
        if (p.parent_path() == opt.Standin) std::cerr << "pondlet_baker: " << r.Svg << ": using the stand-in\n";
        sources[r.Svg] = p;
        int w = 0, h = 0;
        if (!SvgSize(p.string(), w, h, error)) Die(error);
        docSize[r.Svg] = {w, h};
    }

    // The renderings the rows need, each once.
    std::vector<RenderJob> jobs;
    std::map<std::string, size_t> jobOf;  // key -> index in jobs
    // SIZE_MAX stands for a row without a rendering.
    std::vector<size_t> rowJob(manifest.Rows.size(), SIZE_MAX);
    std::vector<size_t> pngJobs;
    // Returns the index of the rendering for this row and size, adding a job only if no earlier
    // row asked for the same one. It returns an index rather than a pointer because jobs may move
    // while it grows.
    auto addJob = [&](const Row& r, int w, int h) {
        LayerChoice choice;
        std::vector<std::string> mustExist = r.Show;
        mustExist.insert(mustExist.end(), r.Hide.begin(), r.Hide.end());
        // With default layers, the top-level layers are hidden and the defaults are shown along
        // with the row's own. If the defaults are backdrop and purla and a row has
        // -purla_head_rest +head_look_1, Show becomes backdrop, purla, head_look_1 and Hide
        // becomes purla_head_rest. All four names go into mustExist, so a misspelt one is
        // reported.
        if (auto it = manifest.DefaultLayers.find(r.Svg); it != manifest.DefaultLayers.end()) {
            choice.HideTopLevel = true;
            choice.Show = it->second;
            mustExist.insert(mustExist.end(), it->second.begin(), it->second.end());
        }
        choice.Show.insert(choice.Show.end(), r.Show.begin(), r.Show.end());
        choice.Hide = r.Hide;
        RenderJob j;
        j.Svg = sources[r.Svg];
        j.Stylesheet = LayerStylesheet(choice);
        j.Width = w;
        j.Height = h;
        j.MustExist = mustExist;
        const std::string key = j.Svg.string() + "\n" + std::to_string(w) + "x" + std::to_string(h) + "\n" + j.Stylesheet;
        // The size is read before the push, so it is the index the new job will get. If the key is
        // already present, emplace changes nothing and it points to the earlier index.
        auto [it, fresh] = jobOf.emplace(key, jobs.size());
        if (fresh) jobs.push_back(std::move(j));
        return it->second;
    };
    for (size_t i = 0; i < manifest.Rows.size(); ++i) {
        const Row& r = manifest.Rows[i];
        if (r.Svg == "-") continue;
        auto [w, h] = docSize[r.Svg];
        if (r.Type == Kind::Icon) {
            rowJob[i] = addJob(r, kIconSize, kIconSize);
            for (int s : kIconPngSizes) pngJobs.push_back(addJob(r, s, s));
            continue;
        }
        // The cut functions walk the crop without checking it against the image, so it must be
        // checked here. A cut may end exactly at the edge: in a document 600 wide, X 500 with W
        // 100 passes and W 101 stops the bake.
        if (r.Crop.X < 0 || r.Crop.Y < 0 || r.Crop.X + r.Crop.W > w || r.Crop.Y + r.Crop.H > h)
            Die(r.Name + ": the cut lies outside " + r.Svg);
        if (r.Type == Kind::Cursor && (r.Crop.W != kCursorSize || r.Crop.H != kCursorSize))
            Die(r.Name + ": a cursor is 32 by 32");
        rowJob[i] = addJob(r, w, h);
    }
    RunJobs(jobs);
    std::set<std::string> warned;
    // Walking the jobs in order makes the reported error independent of which thread finished
    // first. A missing layer is only a warning, given once per document and layer even when
    // several renderings lack it.
    for (const RenderJob& j : jobs) {
        if (!j.Error.empty()) Die(j.Error);
        for (const std::string& id : j.Missing)
            if (warned.insert(j.Svg.filename().string() + "#" + id).second)
                std::cerr << "pondlet_baker: warning: " << j.Svg.filename().string() << " has no layer '" << id << "'\n";
    }

    // Cut the 8-bit pictures and gather them by screen.
    std::vector<Picture> pictures(manifest.Rows.size());
    std::map<std::string, std::vector<size_t>> groups;
    for (size_t i = 0; i < manifest.Rows.size(); ++i) {
        const Row& r = manifest.Rows[i];
        if (r.Group == "none") continue;
        groups[r.Group].push_back(i);
        if (r.Type == Kind::Opaque) pictures[i] = CutOpaque(jobs[rowJob[i]].Result, r.Crop);
        if (r.Type == Kind::Sprite) pictures[i] = CutSprite(jobs[rowJob[i]].Result, r.Crop);
    }

    std::map<std::string, std::vector<uint8_t>> files;
    for (const auto& [group, rows] : groups) {
        // Carriers have no pixels and so no say in the colours, but they stay in rows and are
        // written with the finished table.
        std::vector<const Picture*> input;
        for (size_t i : rows)
            if (!pictures[i].Pixels.empty()) input.push_back(&pictures[i]);
        SharedPalette palette;
        if (!BuildSharedPalette(input, kMaxColors, palette, error)) Die(group + ": " + error);
        std::cerr << "pondlet_baker: " << group << " screen: " << palette.Colors.size() << " colours, "
                  << input.size() << " pictures\n";
        // One remapper per screen, because its cached answers hold for a single palette only.
        Remapper remap(palette);
        const auto black = static_cast<uint8_t>(palette.Black), white = static_cast<uint8_t>(palette.White);
        for (size_t i : rows) {
            const Row& r = manifest.Rows[i];
            const int w = r.Crop.W, h = r.Crop.H;
            std::vector<uint8_t> indices(static_cast<size_t>(w) * h, white);
            // A carrier shows the table itself: pixel k takes index k, and the last index repeats
            // once the colours run out. With 200 colours, pixels 0 to 199 take 0 to 199 and all
            // later ones 199.
            if (r.Type == Kind::Carrier)
                for (size_t k = 0; k < indices.size(); ++k)
                    indices[k] = static_cast<uint8_t>(std::min(k, palette.Colors.size() - 1));
            if (r.Type == Kind::Opaque || r.Type == Kind::Sprite) {
                const Picture& p = pictures[i];
                for (size_t k = 0; k < indices.size(); ++k)
                    indices[k] = p.Solid[k] ? remap.Map(p.Pixels[k], p.IsSprite) : black;
            }
            files[r.Name] = EncodeBmp8(w, h, indices, palette.Colors);
            if (r.Type == Kind::Sprite) {
                std::vector<uint8_t> mask(indices.size());
                // The mask is black where the sprite is solid and white outside, while the sprite
                // is black outside. Combining the background with the mask by AND and then with
                // the sprite by OR keeps the background around it and the sprite's own colours
                // inside.
                for (size_t k = 0; k < mask.size(); ++k) mask[k] = pictures[i].Solid[k] ? black : white;
                files[r.Mask] = EncodeBmp8(w, h, mask, palette.Colors);
            }
        }
    }

    // Cursors, the icon and the 32-bit pictures keep their alpha.
    fs::create_directories(opt.Out / "bmp");
    // Opening a file for writing does not create its folder, so both folders must exist before the
    // first WritePng or WriteFile into them.
    fs::create_directories(opt.Out / "icons");
    for (size_t i = 0; i < manifest.Rows.size(); ++i) {
        const Row& r = manifest.Rows[i];
        if (r.Type == Kind::Cursor)
            files[r.Name] = EncodeBmp32(r.Crop.W, r.Crop.H, CutBgra(jobs[rowJob[i]].Result, r.Crop), r.HotX, r.HotY);
        if (r.Type == Kind::Picture)
            files[r.Name] = EncodeBmp32(r.Crop.W, r.Crop.H, CutBgra(jobs[rowJob[i]].Result, r.Crop));
        // An icon row uses its whole rendering, so its crop plays no part.
        if (r.Type == Kind::Icon)
            files[r.Name] = EncodeBmp32(kIconSize, kIconSize,
                                        CutBgra(jobs[rowJob[i]].Result, Rect{0, 0, kIconSize, kIconSize}));
    }
    for (size_t j : pngJobs) {
        const Image& img = jobs[j].Result;
        WritePng(img, opt.Out / "icons" / ("pondlet-" + std::to_string(img.Width) + ".png"));
    }

    // The files, in the order of the manifest, masks after their sprites.
    std::vector<Blob> blobs;
    for (const Row& r : manifest.Rows)
        for (const std::string& name : {r.Name, r.Mask})
            if (!name.empty()) {
                // files is sorted by name, so the manifest is walked again to get its order. at()
                // throws if a row left no bytes, where operator[] would quietly add an empty
                // entry.
                const std::vector<uint8_t>& bytes = files.at(name);
                WriteFile(opt.Out / "bmp" / (name + ".bmp"), bytes.data(), bytes.size());
                blobs.emplace_back(name, bytes);
            }
    const std::string source = ResourceSource(blobs);
    WriteFile(opt.Out / "pondlet_resources.cpp", source.data(), source.size());

    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::fprintf(stderr, "pondlet_baker: %zu resources from %zu renderings in %.1f s\n", blobs.size(), jobs.size(), secs);
    return 0;
}
