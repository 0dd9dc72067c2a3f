#pragma once
#include "platform/gfx/Context.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Size.h"

#include <functional>
#include <string_view>

namespace tools {

// The QR style strip's pictures: a sample contact's code drawn by the
// program's own renderer in the preset the editor applies for the style, so
// each picture shows what choosing it gives.
class QRStylePainter {
public:
    // The preset's logo picture by its resource name, painted as the
    // generator paints that resource.
    using LogoPicture = std::function<gfx::Image(std::string_view name)>;
    // Style `style` (1-9, "temp1"…"temp9") on white, the card a code lies on.
    static void paint(gfx::Context&, gfx::Size, int style, const LogoPicture&);
};

}
