#pragma once

#include "platform/gfx/Image.h"
#include "platform/kit/QRDocument.h"

namespace kit {

// Draws a QR document in its design.
class QRRenderer {
public:
    // A square picture `pixels` a side; its point size is pixels × 72 / dpi.
    // The null image when the text could not be encoded or the size is not positive.
    static gfx::Image render(const QRDocument&, int pixels, double dpi = 72);

    // Modules of plain quiet zone always kept around the code, so that it scans.
    static constexpr int baseQuietZone = 2;
};

}
