#pragma once

#include "platform/gfx/Context.h"
#include "platform/gfx/CurrentContext.h"

#include <memory>
#include <optional>

namespace gfx {

// An offscreen bitmap to draw into, then take as an Image (the platform's
// begin-image-context / get-image / end-image-context pattern, as an object).
// The context's space has y pointing down with one unit per point; the
// bitmap has ceil(size × scale) pixels. A non-opaque context starts fully
// transparent, an opaque one black. While it lives, its context is the
// thread's current context (CurrentContext.h).
class ImageContext {
public:
    // A scale of 0 or less means the main screen's (screenScale()).
    ImageContext(Size, bool opaque, double scale);
    ~ImageContext();
    ImageContext(const ImageContext&) = delete;
    ImageContext& operator=(const ImageContext&) = delete;

    Context& context() { return *m_context; }
    // The pixels drawn so far; later drawing does not change it.
    Image image() const;
    // The pixels drawn, handed over without copying the bitmap: for the
    // last look at a context. Drawing afterwards does nothing, and image()
    // answers the same picture.
    Image takeImage();

    Size size() const { return m_size; }
    double scale() const { return m_scale; }
    bool isOpaque() const { return m_opaque; }

    // The scale used when none is given. A documented setting, 1 until the
    // UI layer sets it from its screen; tests reset it with setScreenScale(1).
    static double screenScale();
    static void setScreenScale(double);

private:
    Size m_size;
    double m_scale { 1 };
    bool m_opaque { false };
    cairo_surface_t* m_surface { nullptr };
    std::unique_ptr<Context> m_context;
    std::optional<CurrentContextEntry> m_current;
    // The bitmap the surface draws into, ours so takeImage can hand it over;
    // null when the size is beyond what an Image holds (Cairo then owns it).
    std::shared_ptr<Image::Pixels> m_pixels;
    std::optional<Image> m_taken;
};

}
