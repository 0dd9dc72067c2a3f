#include "platform/ui/ScreenRenderer.h"

#include "platform/gfx/Context.h"
#include "platform/gfx/ImageContext.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

#include <cairo.h>

namespace ui {

void ScreenRenderer::layoutWindows()
{
    for (auto& window : Application::shared().windows())
        if (!window->isHidden())
            window->layoutIfNeeded();
}

void ScreenRenderer::render(gfx::Context& context)
{
    layoutWindows();
    auto bounds = Screen::main().bounds();
    cairo_t* cr = context.cairo();
    cairo_save(cr);
    cairo_rectangle(cr, bounds.minX(), bounds.minY(), bounds.width(), bounds.height());
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_fill(cr);
    cairo_restore(cr);
    for (auto& window : Application::shared().windows())
        if (!window->isHidden())
            window->renderIntoScreenContext(context);
}

gfx::Image ScreenRenderer::image(double scale)
{
    if (scale <= 0)
        scale = Screen::main().scale();
    gfx::ImageContext context(Screen::main().bounds().size, true, scale);
    render(context.context());
    return context.image();
}

}
