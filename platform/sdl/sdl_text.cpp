// Fonts of the SDL platform: found by fontconfig (or remembered from an
// earlier start, see font_memo.h), opened with SDL_ttf at the size whose line
// height is the cell height the game asks for, when the font is first used.
#include <fontconfig/fontconfig.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/bounded_file.h"
#include "platform/sdl/sdl_platform.h"

namespace pondlet {

namespace {

struct FontMatch {
    std::string File;
    std::string Family;
    int Weight = 0;
};

std::optional<FontMatch> Match(const char* family, bool bold) {
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return std::nullopt;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!found) return std::nullopt;
    std::optional<FontMatch> out;
    FcChar8* file = nullptr;
    FcChar8* fam = nullptr;
    int weight = 0;
    if (FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetString(found, FC_FAMILY, 0, &fam) == FcResultMatch) {
        FcPatternGetInteger(found, FC_WEIGHT, 0, &weight);
        out = FontMatch{reinterpret_cast<const char*>(file), reinterpret_cast<const char*>(fam),
                        weight};
    }
    FcPatternDestroy(found);
    return out;
}

bool SameFamily(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

bool WantsBold(const FontRequest& r) { return r.Weight >= 600; }

bool WantsScript(const FontRequest& r) { return r.Family == FontFamily::Script || SameFamily(r.Face, "Script"); }

const char* StandIn(const FontRequest& r) { return WantsScript(r) ? "Dancing Script" : "Liberation Serif"; }

// fontconfig answers every question with some font; only the families asked
// for (or their known stand-ins) count as found.
std::optional<FontMatch> FindFont(const FontRequest& r) {
    const bool bold = WantsBold(r);
    const bool script = WantsScript(r);
    if (!script && !r.Face.empty()) {
        if (auto m = Match(r.Face.c_str(), bold)) {
            if (SameFamily(m->Family, r.Face.c_str())) return m;
            if (SameFamily(r.Face, "Times New Roman") && SameFamily(m->Family, "Liberation Serif"))
                return m;
        }
    }
    if (script) {
        if (!r.Face.empty() && !SameFamily(r.Face, "Script")) {
            if (auto m = Match(r.Face.c_str(), bold); m && SameFamily(m->Family, r.Face.c_str()))
                return m;
        }
        if (auto m = Match("Dancing Script", bold); m && SameFamily(m->Family, "Dancing Script"))
            return m;
        return std::nullopt;
    }
    if (auto m = Match("Liberation Serif", bold); m && SameFamily(m->Family, "Liberation Serif"))
        return m;
    return std::nullopt;
}

// When neither the face asked for nor its stand-in is installed: the
// installed faces nearest to it, nearest first, as fontconfig orders them
// (for a script, any script face, else what fontconfig takes for it: a sans
// or a serif), scalable ones only,
// for SDL_ttf draws outlines. Empty when no font at all is installed.
std::vector<FontMatch> NearestFonts(const FontRequest& r) {
    std::vector<FontMatch> out;
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return out;
    const bool script = WantsScript(r);
    auto family = [pattern](const char* f) {
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(f));
    };
    // The face asked for; fontconfig's own rules then add its stand-ins and
    // its kind (a face it knows as a serif or a sans is followed by the
    // installed serif or sans faces).
    if (!r.Face.empty() && !(script && SameFamily(r.Face, "Script"))) family(r.Face.c_str());
    // The stand-in only for the faces it stands in for (a sans face asked
    // for by name is followed by sans faces, not by a serif).
    if (script || r.Face.empty() || SameFamily(r.Face, "Times New Roman")) family(StandIn(r));
    if (script) family("cursive");
    FcPatternAddInteger(pattern, FC_WEIGHT, WantsBold(r) ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcFontSet* sorted = FcFontSort(nullptr, pattern, FcTrue, nullptr, &result);
    FcPatternDestroy(pattern);
    if (!sorted) return out;
    for (int i = 0; i < sorted->nfont && out.size() < 8; ++i) {
        FcPattern* f = sorted->fonts[i];
        FcChar8* file = nullptr;
        FcChar8* fam = nullptr;
        FcBool outline = FcFalse;
        int weight = 0;
        if (FcPatternGetString(f, FC_FILE, 0, &file) != FcResultMatch ||
            FcPatternGetString(f, FC_FAMILY, 0, &fam) != FcResultMatch)
            continue;
        if (FcPatternGetBool(f, FC_OUTLINE, 0, &outline) == FcResultMatch && !outline) continue;
        FcPatternGetInteger(f, FC_WEIGHT, 0, &weight);
        out.push_back(FontMatch{reinterpret_cast<const char*>(file), reinterpret_cast<const char*>(fam), weight});
    }
    FcFontSetDestroy(sorted);
    return out;
}

// A request as a report names it: "Times New Roman" (Liberation Serif) Bold.
std::string Described(const FontRequest& r) {
    std::string out = "\"" + r.Face + "\"";
    if (WantsScript(r) || r.Face.empty() || SameFamily(r.Face, "Times New Roman"))
        out += std::string(" (") + StandIn(r) + ")";
    return out + (WantsBold(r) ? " Bold" : " Regular");
}

// What decides the choice of file: the face, and whether script and bold.
FontMemoKey KeyOf(const FontRequest& r) { return FontMemoKey{r.Face, WantsScript(r), WantsBold(r)}; }

FontRequest RequestOf(const FontMemoKey& key) {
    return FontRequest{key.Face, 0, key.Bold ? 700 : 400, key.Script ? FontFamily::Script : FontFamily::Roman};
}

}  // namespace

void SdlPlatform::StartFontconfig() {
    if (FontconfigLoaded_.valid()) return;
    FontconfigLoaded_ = std::async(std::launch::async, [this] {
        FcInit();
        CheckRememberedFonts();
    });
}

void SdlPlatform::WaitForFontconfig() {
    StartFontconfig();
    FontconfigLoaded_.wait();
}

void SdlPlatform::CheckRememberedFonts() {
    FontMemo now;
    for (const auto& [key, font] : RememberedFonts_) {
        const FontRequest r = RequestOf(key);
        std::optional<FontMatch> m = FindFont(r);
        if (!m) {
            std::vector<FontMatch> nearest = NearestFonts(r);
            if (!nearest.empty()) m = std::move(nearest.front());
        }
        if (!m) continue;
        if (std::optional<RememberedFont> d = DescribeFontFile(m->File, m->Weight)) now[key] = *d;
    }
    if (now != RememberedFonts_ || !FontMemoRead_) WriteFontMemo(FontMemoPath_, now);
    FontMemoNow_ = std::move(now);
}

void SdlPlatform::RememberFont(const FontMemoKey& key, const std::string& file, int weight) {
    const std::optional<RememberedFont> d = DescribeFontFile(file, weight);
    if (!d) return;
    const auto it = FontMemoNow_.find(key);
    if (it != FontMemoNow_.end() && it->second == *d) return;
    FontMemoNow_[key] = *d;
    WriteFontMemo(FontMemoPath_, FontMemoNow_);
}

TTF_Font* SdlPlatform::OpenFontFile(const std::string& file, int weight, const FontRequest& request) {
    // Opened as the game's own files are (a regular file, not waited on, of
    // a bound); the font library reads it through this descriptor.
    FileRefusal why = FileRefusal::None;
    const int fd = OpenBoundedFile(file, kFontFileMaxBytes, why);
    if (fd < 0) return nullptr;
    FILE* fp = fdopen(fd, "rb");
    if (!fp) {
        close(fd);
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromFP(fp, SDL_TRUE);
    if (!rw) {
        std::fclose(fp);
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFontRW(rw, 1, request.CellHeight);  // closes rw when it fails
    if (!font) return nullptr;
    // The point size is not the line height: take the largest size whose
    // height is the cell height asked for, else the largest that fits in it.
    int exact = 0, fits = 0;
    for (int pt = 1; pt <= request.CellHeight * 2; ++pt) {
        if (TTF_SetFontSize(font, pt) != 0) break;
        const int h = TTF_FontHeight(font);
        if (h == request.CellHeight) exact = pt;
        if (h <= request.CellHeight) fits = pt;
        if (h > request.CellHeight + 4) break;
    }
    TTF_SetFontSize(font, exact ? exact : std::max(fits, 1));
    // A family without a bold face is emboldened.
    if (WantsBold(request) && weight < FC_WEIGHT_DEMIBOLD) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    return font;
}

TTF_Font* SdlPlatform::OpenFont(const FontRequest& request) {
    if (!TtfReady_ || request.CellHeight <= 0) return nullptr;
    const FontMemoKey key = KeyOf(request);
    // As an earlier start chose, when the file is still there and still
    // opens as a font; else fontconfig decides on this start.
    if (const auto it = RememberedFonts_.find(key); it != RememberedFonts_.end() && StillThere(it->second)) {
        if (TTF_Font* font = OpenFontFile(it->second.File, it->second.Weight, request)) return font;
        std::fprintf(stderr, "pondlet: the remembered font file \"%s\" does not open as a font; asking fontconfig\n",
                     it->second.File.c_str());
    }
    WaitForFontconfig();
    const std::optional<FontMatch> wanted = FindFont(request);
    if (wanted) {
        if (TTF_Font* font = OpenFontFile(wanted->File, wanted->Weight, request)) {
            RememberFont(key, wanted->File, wanted->Weight);
            return font;
        }
    }
    // The face and its stand-in are not installed (or do not open): the
    // nearest face that is draws the text.
    for (const FontMatch& m : NearestFonts(request)) {
        if (wanted && m.File == wanted->File) continue;
        TTF_Font* font = OpenFontFile(m.File, m.Weight, request);
        if (!font) continue;
        if (ReportedFonts_.insert(key).second)
            std::fprintf(stderr, "pondlet: font missing: %s; drawn in %s instead\n", Described(request).c_str(),
                         m.Family.c_str());
        RememberFont(key, m.File, m.Weight);
        return font;
    }
    if (ReportedFonts_.insert(key).second)
        std::fprintf(stderr, "pondlet: font missing: %s, and no other font is installed; its text is not drawn\n",
                     Described(request).c_str());
    NoFontsToSay_ = true;  // said at the next safe point (TellIfNoFonts), not inside a paint
    return nullptr;
}

void SdlPlatform::ProbeDialogFont() {
    if (DialogFontProbed_) return;
    DialogFontProbed_ = true;
    // Only where the dialog's face is not remembered: there the first dialog
    // waits for fontconfig anyway, and whether any font is installed is
    // known before it opens, so the box that says so comes first.
    const FontRequest dialog{"Liberation Sans", 16, 400, FontFamily::Roman};
    const auto it = RememberedFonts_.find(KeyOf(dialog));
    if (it != RememberedFonts_.end() && StillThere(it->second)) return;
    if (TTF_Font* font = OpenFont(dialog)) TTF_CloseFont(font);
}

FontHandle SdlPlatform::AddFont(FontEntry entry) {
    entry.Used = true;
    for (size_t i = 0; i < Fonts_.size(); ++i) {
        if (!Fonts_[i].Used) {
            Fonts_[i] = std::move(entry);
            return static_cast<FontHandle>(i);
        }
    }
    Fonts_.push_back(std::move(entry));
    return static_cast<FontHandle>(Fonts_.size() - 1);
}

FontHandle SdlPlatform::CreateFont(const FontRequest& request) {
    FontEntry entry;
    entry.Unopened = request;
    return AddFont(std::move(entry));
}

FontHandle SdlPlatform::CreateFontNow(const FontRequest& request) {
    TTF_Font* font = OpenFont(request);
    if (!font) return -1;
    FontEntry entry;
    entry.Font = font;
    return AddFont(std::move(entry));
}

TTF_Font* SdlPlatform::FontOf(FontHandle font) {
    if (font < 0 || font >= static_cast<int>(Fonts_.size()) || !Fonts_[font].Used) return nullptr;
    FontEntry& f = Fonts_[font];
    if (f.Unopened) {
        f.Font = OpenFont(*f.Unopened);
        f.Unopened.reset();
    }
    return f.Font;
}

void SdlPlatform::DestroyFont(FontHandle font) {
    if (font < 0 || font >= static_cast<int>(Fonts_.size()) || !Fonts_[font].Used) return;
    if (Fonts_[font].Font) TTF_CloseFont(Fonts_[font].Font);
    Fonts_[font] = FontEntry{};
}

Size SdlPlatform::MeasureText(FontHandle font, std::string_view text) {
    TTF_Font* f = FontOf(font);
    if (!f) return Size{};
    const std::string t(text);
    int w = 0, h = 0;
    if (t.empty()) return Size{0, TTF_FontHeight(f)};
    if (TTF_SizeUTF8(f, t.c_str(), &w, &h) != 0) return Size{};
    return Size{w, h};
}

void SdlPlatform::DrawText(Surface& target, FontHandle font, int x, int y, std::string_view text,
                           Color color) {
    TTF_Font* f = FontOf(font);
    if (!f || text.empty() || target.Empty()) return;
    const std::string t(text);
    const SDL_Color c{static_cast<Uint8>(RedOf(color)), static_cast<Uint8>(GreenOf(color)),
                      static_cast<Uint8>(BlueOf(color)), 255};
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(f, t.c_str(), c);
    if (!rendered) return;
    SDL_Surface* argb = rendered;
    if (rendered->format->format != SDL_PIXELFORMAT_ARGB8888) {
        argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(rendered);
        if (!argb) return;
    }
    SDL_LockSurface(argb);
    const int x0 = std::max(0, -x), y0 = std::max(0, -y);
    const int x1 = std::min(argb->w, target.Width - x), y1 = std::min(argb->h, target.Height - y);
    target.MarkDirty(x, y, argb->w, argb->h);
    for (int sy = y0; sy < y1; ++sy) {
        const auto* src =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + sy * argb->pitch);
        uint32_t* dst = target.Row(y + sy) + x;
        for (int sx = x0; sx < x1; ++sx) {
            const uint32_t s = src[sx];
            const uint32_t a = s >> 24;
            if (a == 0) continue;
            if (a == 255) {
                dst[sx] = s & 0xFFFFFF;
                continue;
            }
            const uint32_t d = dst[sx];
            auto mix = [a](uint32_t sc, uint32_t dc) { return (sc * a + dc * (255 - a) + 127) / 255; };
            const uint32_t r = mix((s >> 16) & 0xFF, (d >> 16) & 0xFF);
            const uint32_t g = mix((s >> 8) & 0xFF, (d >> 8) & 0xFF);
            const uint32_t b = mix(s & 0xFF, d & 0xFF);
            dst[sx] = (r << 16) | (g << 8) | b;
        }
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
}

}  // namespace pondlet
