#pragma once

namespace gl {

// A size in device pixels, as renderbuffers and drawables are measured.
struct PixelSize {
    int width { 0 };
    int height { 0 };

    bool isEmpty() const { return width <= 0 || height <= 0; }
    bool operator==(const PixelSize&) const = default;
};

// A rectangle of a framebuffer in GL's window coordinates: x and y count
// from the bottom-left pixel.
struct PixelRect {
    int x { 0 };
    int y { 0 };
    int width { 0 };
    int height { 0 };

    PixelSize size() const { return { width, height }; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    bool operator==(const PixelRect&) const = default;
};

}
