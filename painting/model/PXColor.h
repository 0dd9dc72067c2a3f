#pragma once

#include "painting/model/PXCoding.h"
#include "painting/model/PXValue.h"
#include "platform/gfx/Color.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

typedef struct _cairo cairo_t;

namespace px {

// The engine's colour: hue, saturation, brightness and alpha, each narrowed
// to single precision and clamped to 0…1. A colour never changes once made;
// the reader fills an empty instance before anyone else sees it.
class PXColor final : public PXCoding, public std::enable_shared_from_this<PXColor> {
public:
    using Ptr = std::shared_ptr<PXColor>;

    PXColor() = default;
    PXColor(double hue, double saturation, double brightness, double alpha);

    static Ptr colorWithHue(double hue, double saturation, double brightness, double alpha);
    static Ptr colorWithWhite(double white, double alpha);
    static Ptr colorWithRed(float red, float green, float blue, double alpha);
    static Ptr randomColor();
    static Ptr colorWithDictionary(const PXDictionary&);
    static Ptr colorWithData(const PXBytes&);

    static Ptr blackColor();
    static Ptr grayColor();
    static Ptr whiteColor();
    static Ptr redColor();
    static Ptr greenColor();
    static Ptr blueColor();
    static Ptr cyanColor();
    static Ptr magentaColor();
    static Ptr yellowColor();

    double hue() const { return m_hue; }
    double saturation() const { return m_saturation; }
    double brightness() const { return m_brightness; }
    double alpha() const { return m_alpha; }
    float red() const;
    float green() const;
    float blue() const;

    Ptr colorWithAlphaComponent(double alpha) const;
    Ptr desaturated() const;
    Ptr inverted() const;
    Ptr complement() const;
    Ptr adjustHue(float hueShift, float saturationShift, float brightnessShift) const;
    Ptr colorBalanceRed(float redShift, float greenShift, float blueShift) const;
    Ptr blendedColorWithFraction(float fraction, const PXColor& other) const;
    Ptr adjustColor(const std::function<Ptr(const PXColor&)>&) const;

    gfx::Color UIColor() const;
    gfx::Color opaqueUIColor() const;
    // Sets the colour as the source of a Cairo context.
    void set(cairo_t*) const;
    void drawSwatchInRect(cairo_t*, const gfx::Rect&) const;
    void drawEyedropperSwatchInRect(cairo_t* context, const gfx::Rect& rect) const { drawSwatchInRect(context, rect); }
    bool transformable() const { return false; }
    bool canPaintStroke() const { return true; }

    PXDictionary dictionary() const;
    // Four little-endian 16-bit values: hue, saturation, brightness, alpha.
    PXBytes colorData() const;
    // "#rrggbb", lower case; alpha is not part of it.
    std::string hexValue() const;
    std::string description() const;
    size_t hash() const;

    // The colour itself: colours are immutable.
    Ptr copy() const { return std::const_pointer_cast<PXColor>(shared_from_this()); }
    bool operator==(const PXColor&) const;

    std::string codingTypeName() const override { return "PXColor"; }
    void updateWithPXDecoder(PXDecoder&, bool deep) override;
    void encodeWithPXCoder(PXCoder&, bool deep) const override;
    bool isEqualToObject(const PXCoding& other) const override;

private:
    static Ptr make(double hue, double saturation, double brightness, double alpha);
    void store(double hue, double saturation, double brightness, double alpha);

    double m_hue { 0 };
    double m_saturation { 0 };
    double m_brightness { 0 };
    double m_alpha { 0 };
};

}
