/*
 * Loads an SVG with librsvg, draws it through cairo into memory and hands back the raw pixels.
 * LayerStylesheet turns a layer choice into CSS text, which RenderSvg takes as its stylesheet and
 * applies before drawing. SvgSize reads the document's own size without drawing. Both SVG
 * functions open the file afresh through Load and release the handle before returning, so no state
 * is kept between calls.
 */
#include "render.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <cstring>
#include <sstream>

namespace baker {

namespace {

RsvgHandle* Load(const std::string& path, std::string& error) {
    GError* err = nullptr;
    RsvgHandle* h = rsvg_handle_new_from_file(path.c_str(), &err);
    if (!h) {
        error = path + ": " + (err ? err->message : "cannot load");
        if (err) g_error_free(err);
    }
    return h;
}

}  // namespace

std::string LayerStylesheet(const LayerChoice& choice) {
    std::ostringstream css;
    // An id selector outranks "svg > g" when both are !important, so a group named in Show
    // reappears. Show and Hide rules rank equally and the later one wins, so an id in both lists
    // ends up hidden.
    if (choice.HideTopLevel) css << "svg > g { display: none !important; }\n";
    for (const std::string& id : choice.Show) css << "#" << id << " { display: inline !important; }\n";
    for (const std::string& id : choice.Hide) css << "#" << id << " { display: none !important; }\n";
    return css.str();
}

bool SvgSize(const std::string& svgPath, int& width, int& height, std::string& error) {
    RsvgHandle* h = Load(svgPath, error);
    if (!h) return false;
    gdouble w = 0, hgt = 0;
    const bool ok = rsvg_handle_get_intrinsic_size_in_pixels(h, &w, &hgt);
    g_object_unref(h);
    if (!ok) {
        error = svgPath + ": the document has no size in pixels";
        return false;
    }
    width = static_cast<int>(std::lround(w));
    height = static_cast<int>(std::lround(hgt));
    return true;
}

bool RenderSvg(const std::string& svgPath, const std::string& stylesheet, int width, int height,
               const std::vector<std::string>& mustExist, Image& out,
               std::vector<std::string>& missing, std::string& error) {
    RsvgHandle* h = Load(svgPath, error);
    if (!h) return false;
    // A missing id is only reported and does not make the render fail.
    for (const std::string& id : mustExist)
        if (!rsvg_handle_has_sub(h, ("#" + id).c_str())) missing.push_back(id);

    GError* err = nullptr;
    bool ok = true;
    // A failure from here on only clears ok, so the cleanup at the end still runs.
    if (!stylesheet.empty() &&
        !rsvg_handle_set_stylesheet(h, reinterpret_cast<const guint8*>(stylesheet.data()),
                                    stylesheet.size(), &err)) {
        error = svgPath + ": stylesheet: " + (err ? err->message : "rejected");
        ok = false;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    if (ok) {
        const RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
        if (!rsvg_handle_render_document(h, cr, &viewport, &err)) {
            error = svgPath + ": render: " + (err ? err->message : "failed");
            ok = false;
        }
    }
    cairo_destroy(cr);
    if (ok) {
        // Cairo must finish pending drawing before its memory is read directly. out is written
        // only on success.
        cairo_surface_flush(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        out.Width = width;
        out.Height = height;
        out.Pixels.resize(static_cast<size_t>(width) * height);
        // Stride counts bytes and may include padding, while out is packed: at width 100, row 2
        // starts at pixel 200.
        for (int y = 0; y < height; ++y)
            std::memcpy(out.Pixels.data() + static_cast<size_t>(y) * width, data + static_cast<size_t>(y) * stride,
                        static_cast<size_t>(width) * 4);
    }
    cairo_surface_destroy(surface);
    if (err) g_error_free(err);
    g_object_unref(h);
    return ok;
}

}  // namespace baker
