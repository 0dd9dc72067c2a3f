// The artwork painters' shared helpers: a reproducible random source, palettes and polygons.
#include "tools/DesignKit.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tools::design {

namespace {

// base, deep, accent, light, second accent
constexpr std::array<std::array<uint32_t, 5>, 20> kPalettes { {
    { 0x0E2A47, 0x081A2D, 0xF2A541, 0xE8EEF4, 0x4A7FB0 },  // navy and amber
    { 0x1F4D3A, 0x12301F, 0xC9A227, 0xEFF5EC, 0x6FA386 },  // forest and gold
    { 0x5B2A86, 0x361A52, 0xF15BB5, 0xF3EDF8, 0x9B72CF },  // violet and pink
    { 0xB23A48, 0x6E1F2A, 0xF7D08A, 0xFBEFEF, 0xE98A6B },  // crimson and sand
    { 0x264653, 0x173038, 0x2A9D8F, 0xE9F5F3, 0xE9C46A },  // slate and teal
    { 0x2B2D42, 0x17182A, 0xEF233C, 0xEDF2F4, 0x8D99AE },  // charcoal and red
    { 0x005F73, 0x003845, 0x94D2BD, 0xE9F7F4, 0xEE9B00 },  // ocean and mint
    { 0x3D405B, 0x25273A, 0xE07A5F, 0xF4F1DE, 0x81B29A },  // dusk and terracotta
    { 0x6B4226, 0x3E2614, 0xD9B382, 0xF7F0E6, 0xA47148 },  // coffee and latte
    { 0x1B998B, 0x0F5F56, 0xFFFD82, 0xEAF8F6, 0xFF9B71 },  // jade and lemon
    { 0x14213D, 0x0A1224, 0xFCA311, 0xE5E5E5, 0x3A6EA5 },  // midnight and orange
    { 0x7B2D26, 0x4A1A16, 0x9FC2CC, 0xF5EDEC, 0xD4A373 },  // brick and sky
    { 0x22223B, 0x131326, 0xC9ADA7, 0xF2E9E4, 0x9A8C98 },  // ink and blush
    { 0x283618, 0x1A230F, 0xDDA15E, 0xFEFAE0, 0x606C38 },  // olive and honey
    { 0x03045E, 0x02023A, 0x00B4D8, 0xCAF0F8, 0x0077B6 },  // deep blue and cyan
    { 0x540B0E, 0x33070A, 0xE09F3E, 0xFFF3B0, 0x9E2A2B },  // wine and saffron
    { 0x2F3E46, 0x1E282E, 0x84A98C, 0xCAD2C5, 0x52796F },  // sage and stone
    { 0x3C1642, 0x240D28, 0x1DD3B0, 0xEAFDF8, 0x086375 },  // plum and aqua
    { 0x353535, 0x1F1F1F, 0xD9D9D9, 0xFFFFFF, 0x3C6E71 },  // graphite and silver
    { 0x9D0208, 0x6A040F, 0xFFBA08, 0xFFF1D6, 0xE85D04 },  // scarlet and sun
} };

}

int paletteCount() { return int(kPalettes.size()); }

Palette palette(int index)
{
    const auto& entry = kPalettes[size_t(((index % paletteCount()) + paletteCount()) % paletteCount())];
    return { hex(entry[0]), hex(entry[1]), hex(entry[2]), hex(entry[3]), hex(entry[4]) };
}

gfx::Color hex(uint32_t rgb, double alpha)
{
    return gfx::Color::rgb8(uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb)).withAlpha(alpha);
}

gfx::Color mix(const gfx::Color& from, const gfx::Color& to, double amount)
{
    auto a = from.rgba(), b = to.rgba();
    if (!a || !b)
        return from;
    auto lerp = [amount](double x, double y) { return x + (y - x) * amount; };
    return gfx::Color::rgb(lerp(a->red, b->red), lerp(a->green, b->green), lerp(a->blue, b->blue), lerp(a->alpha, b->alpha));
}

gfx::Path polygon(std::initializer_list<gfx::Point> points)
{
    gfx::Path path;
    bool first = true;
    for (gfx::Point point : points) {
        if (first)
            path.moveTo(point);
        else
            path.lineTo(point);
        first = false;
    }
    path.close();
    return path;
}

gfx::Path regularPolygon(gfx::Point centre, double radius, int corners, double rotation, double innerRatio)
{
    gfx::Path path;
    const bool star = innerRatio < 1;
    const int vertices = star ? corners * 2 : corners;
    for (int i = 0; i < vertices; ++i) {
        double r = star && i % 2 ? radius * innerRatio : radius;
        double angle = rotation - kPi / 2 + 2 * kPi * i / vertices;
        gfx::Point vertex { centre.x + r * std::cos(angle), centre.y + r * std::sin(angle) };
        if (i == 0)
            path.moveTo(vertex);
        else
            path.lineTo(vertex);
    }
    path.close();
    return path;
}

}
