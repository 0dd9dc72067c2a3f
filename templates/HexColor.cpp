// The value of a hexadecimal colour text such as "ffffff" or "#F5E8E2".
#include "templates/HexColor.h"

#include "platform/base/Scanner.h"

namespace ornivel {
namespace templates {

uint32_t intFromHex(std::string_view text)
{
    base::Scanner scanner(text, "#");
    uint32_t value = 0;
    for (int read = 0; read < 2; ++read)
        if (auto found = scanner.scanHexInt())
            value = *found;
    return value;
}

gfx::Color colorFromHex(std::string_view text, double alpha)
{
    uint32_t value = intFromHex(text);
    return gfx::Color::rgb(((value >> 16) & 0xff) / 255.0, ((value >> 8) & 0xff) / 255.0, (value & 0xff) / 255.0, alpha);
}

}

} // namespace ornivel
