// The plain QR generator: one grey pixel a module with a white border, scaled up.
#include "platform/kit/QRCodeGenerator.h"

#include <vector>

namespace kit {

gfx::Image QRCodeGenerator::generate(const std::string& text, QRErrorCorrection level, int factor)
{
    QRDocument document(text, level);
    if (document.size() == 0 || factor < 1)
        return {};
    int side = (document.size() + 2) * factor;
    std::vector<uint8_t> grey(static_cast<size_t>(side) * side, 255);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            if (document.isDark(x / factor - 1, y / factor - 1))
                grey[static_cast<size_t>(y) * side + x] = 0;
    return gfx::Image::fromGrey8(side, side, grey.data(), static_cast<size_t>(side));
}

}
