// The start-up benchmark's peer: an SDL window that draws one Cairo frame,
// shows it, writes it as PNG and quits. What the app's first gallery frame is
// measured against.
#include <SDL.h>
#include <cairo.h>

#include <cstdio>
#include <cstdlib>

// Cairo draws into an image surface in memory, whose pixels are copied to a streaming texture and
// presented by SDL's software renderer. The same surface is then written as PNG if a path was
// given. The exit code is 0 only when set-up and any PNG write succeeded.
int main(int argc, char** argv)
{
    // The size is read only when both numbers are given; a lone argument leaves both defaults.
    int width = argc > 2 ? std::atoi(argv[1]) : 390;
    int height = argc > 2 ? std::atoi(argv[2]) : 844;
    const char* png = argc > 3 ? argv[3] : nullptr;

    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "Cannot open a window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("peer", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    // Each step is skipped when the one before gave null, so the single check below covers window,
    // renderer and texture.
    SDL_Texture* texture = renderer
        ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height)
        : nullptr;
    if (!texture) {
        std::fprintf(stderr, "Cannot draw in the window: %s\n", SDL_GetError());
        return 1;
    }

    // ARGB32 has the same 32-bit layout as the texture's ARGB8888, so the pixels are copied
    // without conversion.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cairo = cairo_create(surface);
    cairo_set_source_rgb(cairo, 0.26, 0.32, 0.42);
    cairo_paint(cairo);
    cairo_set_source_rgb(cairo, 0.33, 0.41, 0.53);
    // At a height of 812 this band starts at 203 and is about 341 tall.
    cairo_rectangle(cairo, 0, height * 0.25, width, height * 0.42);
    cairo_fill(cairo);
    cairo_set_source_rgb(cairo, 0, 0, 1);
    cairo_rectangle(cairo, width * 0.19, height * 0.38, width * 0.62, height * 0.16);
    cairo_fill(cairo);
    cairo_set_source_rgb(cairo, 1, 1, 1);
    cairo_select_font_face(cairo, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cairo, 14);
    cairo_move_to(cairo, width * 0.38, height * 0.76);
    cairo_show_text(cairo, "Create a card");
    // Pending drawing must reach the pixel buffer before it is read directly below.
    cairo_surface_flush(surface);

    SDL_UpdateTexture(texture, nullptr, cairo_image_surface_get_data(surface), cairo_image_surface_get_stride(surface));
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    int code = png && cairo_surface_write_to_png(surface, png) != CAIRO_STATUS_SUCCESS ? 1 : 0;

    cairo_destroy(cairo);
    cairo_surface_destroy(surface);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return code;
}
