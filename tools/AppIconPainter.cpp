// Draws the program's application icon for the desktop's icon theme, one PNG
// per size: app_icon_painter <output folder> <size>... writes
// <folder>/<size>x<size>/org.ornivel.Ornivel.png. A blue-grey tile holding a
// white business card with a name line, two text lines and a QR mark.
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

void roundedRect(cairo_t* cr, double x, double y, double width, double height, double radius)
{
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + width - radius, y + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, x + width - radius, y + height - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, x + radius, y + height - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// The icon on a 256-unit grid.
void paint(cairo_t* cr)
{
    roundedRect(cr, 16, 16, 224, 224, 44);
    cairo_set_source_rgb(cr, 0x40 / 255.0, 0x50 / 255.0, 0x6D / 255.0);
    cairo_fill(cr);

    cairo_save(cr);
    cairo_translate(cr, 128, 132);
    cairo_rotate(cr, -8 * M_PI / 180);
    // The card's shadow, then the card.
    roundedRect(cr, -92, -50, 184, 112, 12);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
    cairo_fill(cr);
    roundedRect(cr, -96, -58, 184, 112, 12);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    // Name, then two lines of contact details.
    cairo_set_source_rgb(cr, 0xE0 / 255.0, 0x5A / 255.0, 0x3A / 255.0);
    roundedRect(cr, -80, -40, 90, 16, 8);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0x8A / 255.0, 0x95 / 255.0, 0xA8 / 255.0);
    roundedRect(cr, -80, -6, 70, 9, 4.5);
    cairo_fill(cr);
    roundedRect(cr, -80, 12, 56, 9, 4.5);
    cairo_fill(cr);
    // A QR mark: three finder squares and a few modules.
    cairo_set_source_rgb(cr, 0x22 / 255.0, 0x2B / 255.0, 0x3A / 255.0);
    for (auto [x, y] : { std::pair { 26.0, -40.0 }, std::pair { 58.0, -40.0 }, std::pair { 26.0, -8.0 } }) {
        cairo_rectangle(cr, x, y, 20, 20);
        cairo_rectangle(cr, x + 15, y + 5, -10, 10);
    }
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(cr);
    for (auto [x, y] : { std::pair { 58.0, -8.0 }, std::pair { 70.0, 4.0 }, std::pair { 58.0, 16.0 } })
        cairo_rectangle(cr, x, y, 8, 8);
    cairo_fill(cr);
    cairo_restore(cr);
}

}

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: app_icon_painter <output folder> <size>...\n");
        return 2;
    }
    std::filesystem::path output = argv[1];
    for (int i = 2; i < argc; ++i) {
        int size = std::atoi(argv[i]);
        if (size <= 0) {
            std::fprintf(stderr, "not a size: %s\n", argv[i]);
            return 2;
        }
        auto folder = output / (std::to_string(size) + "x" + std::to_string(size));
        std::filesystem::create_directories(folder);
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
        cairo_t* cr = cairo_create(surface);
        cairo_scale(cr, size / 256.0, size / 256.0);
        paint(cr);
        cairo_destroy(cr);
        auto file = folder / "org.ornivel.Ornivel.png";
        cairo_status_t status = cairo_surface_write_to_png(surface, file.c_str());
        cairo_surface_destroy(surface);
        if (status != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
