#include "platform/gfx/TextLayoutPangoContext.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <memory>

namespace gfx {

namespace {

struct ContextDeleter {
    void operator()(PangoContext* context) const { g_object_unref(context); }
};

PangoContext* makeContext()
{
    // A font map of our own rather than the thread's default, so that it
    // sees the fonts the font map file adds when it is first used.
    PangoFontMap* fontMap = pango_cairo_font_map_new();
    PangoContext* context = pango_font_map_create_context(fontMap);
    g_object_unref(fontMap);
    pango_cairo_context_set_resolution(context, 72);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(context, FALSE);
    return context;
}

}

PangoContext* textLayoutPangoContext()
{
    thread_local std::unique_ptr<PangoContext, ContextDeleter> context { makeContext() };
    return context.get();
}

}
