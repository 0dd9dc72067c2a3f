// Each thread's Pango context, and the one a worker warms up with the fonts matched ahead.
#include "platform/gfx/TextLayoutPangoContext.h"

#include "platform/base/DispatchQueue.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/FontMap.h"
#include "platform/gfx/TextLayoutWarmUp.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <hb.h>
#include <pango/pangocairo.h>

#include <future>
#include <memory>

namespace gfx {

namespace {

struct ContextDeleter {
    void operator()(PangoContext* context) const { g_object_unref(context); }
};

using ContextPointer = std::unique_ptr<PangoContext, ContextDeleter>;

ContextPointer makeContext()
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
    return ContextPointer(context);
}

// Lays out a line in `font`: the font map sorts the fonts that may draw it
// (the slow step, once per face and size), opens the face and shapes.
void warmFont(PangoContext* context, const Font& font)
{
    PangoLayout* layout = pango_layout_new(context);
    PangoFontDescription* description = font.createPangoDescription();
    pango_layout_set_font_description(layout, description);
    pango_font_description_free(description);
    pango_layout_set_text(layout, "Hamburgefonstiv 0123456789", -1);
    PangoRectangle ink {}, logical {};
    pango_layout_get_extents(layout, &ink, &logical);
    g_object_unref(layout);
}

// This thread's context while a worker makes it. Waits for the worker when
// the thread ends without having taken it, so that no worker is left at
// work in Pango while the process exits.
struct PreparedContext {
    std::future<ContextPointer> context;
    bool taken { false };

    ~PreparedContext()
    {
        if (context.valid())
            context.wait();
    }
};

PreparedContext& preparedContext()
{
    thread_local PreparedContext prepared;
    return prepared;
}

ContextPointer preparedOrNewContext()
{
    auto& prepared = preparedContext();
    prepared.taken = true;
    if (prepared.context.valid())
        if (auto context = prepared.context.get())
            return context;
    return makeContext();
}

}

PangoContext* textLayoutPangoContext()
{
    thread_local ContextPointer context { preparedOrNewContext() };
    return context.get();
}

void warmUpTextLayout(std::function<std::vector<Font>()> fonts)
{
    auto& prepared = preparedContext();
    if (prepared.taken || prepared.context.valid())
        return;
    // What reads the locale is done here, where nothing switches it, and not
    // on the worker: this thread may open a window meanwhile, whose input
    // method switches the locale for a moment. Fontconfig reads numbers in
    // its configuration by the locale; Pango and HarfBuzz take their default
    // languages from it, once. (Pango declares its look-up free of side
    // effects: the volatile keeps the call.)
    FcInit();
    FontMap::shared().defaultFace();
    PangoLanguage* volatile pangoLanguage = pango_language_get_default();
    hb_language_t harfBuzzLanguage = hb_language_get_default();
    (void)pangoLanguage;
    (void)harfBuzzLanguage;
    auto promise = std::make_shared<std::promise<ContextPointer>>();
    prepared.context = promise->get_future();
    base::DispatchQueue::global(base::QoS::UserInteractive).async([promise, fonts = std::move(fonts)] {
        ContextPointer context;
        try {
            context = makeContext();
            for (auto& font : fonts())
                warmFont(context.get(), font);
        } catch (...) {
            // The thread that asked makes its own context instead.
            context.reset();
        }
        promise->set_value(std::move(context));
    });
}

}
