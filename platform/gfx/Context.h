#pragma once

#include "platform/gfx/Gradient.h"
#include "platform/gfx/GraphicsTypes.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Path.h"
#include "platform/gfx/Shadow.h"

#include <functional>
#include <optional>
#include <vector>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace gfx {

// A drawing context over a Cairo surface: the platform's graphics context.
// Holds a stack of drawing states (transform, clip, colours, line settings,
// alpha, blend mode, shadow, interpolation) and draws paths, images and
// gradients with them.
//
// The base transform maps the context's default user space to device
// pixels: image contexts have y pointing down and one unit per point; bitmap
// contexts have y pointing up from the bottom row, as the platform's bitmap
// contexts do. Drawing through cairo() directly skips this context's alpha,
// blend mode and shadow; wrap such drawing in drawWithEffects() to get them.
class Context {
public:
    // Draws into `surface` (a reference is taken).
    explicit Context(cairo_surface_t* surface, const AffineTransform& base = {});
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    cairo_t* cairo() const { return m_cairo; }
    cairo_surface_t* surface() const;
    const AffineTransform& baseTransform() const { return m_base; }

    // Drawing state.
    void save();
    void restore();
    void translate(double tx, double ty);
    void scale(double sx, double sy);
    void rotate(double angle);
    void concat(const AffineTransform&);
    // User space → default user space (the base transform taken out).
    AffineTransform ctm() const;
    // User space → device pixels.
    AffineTransform deviceTransform() const;

    void setFillColor(const Color&);
    void setStrokeColor(const Color&);
    const Color& fillColor() const;
    const Color& strokeColor() const;
    void setLineWidth(double);
    double lineWidth() const;
    void setLineCap(LineCap);
    void setLineJoin(LineJoin);
    void setMiterLimit(double);
    void setLineDash(double phase, const std::vector<double>& lengths);
    void setAlpha(double);
    double alpha() const;
    void setBlendMode(BlendMode);
    BlendMode blendMode() const;
    void setInterpolationQuality(InterpolationQuality);
    InterpolationQuality interpolationQuality() const;
    void setShouldAntialias(bool);
    // No colour (or a fully transparent one) turns the shadow off.
    void setShadow(Size offset, double blur, std::optional<Color> = Color::black().withAlpha(1.0 / 3.0));
    void setShadow(const Shadow&);
    void clearShadow();
    std::optional<Shadow> shadow() const;

    // The current path, in user space.
    void beginPath();
    void moveTo(Point);
    void lineTo(Point);
    void curveTo(Point control1, Point control2, Point end);
    void quadCurveTo(Point control, Point end);
    void addArc(Point center, double radius, double startAngle, double endAngle, bool clockwise);
    void addRect(const Rect&);
    void addEllipse(const Rect&);
    void addPath(const Path&);
    void closePath();
    bool isPathEmpty() const;

    // Painting. Each consumes the current path.
    void fillPath(FillRule = FillRule::NonZero);
    void strokePath();
    void fillAndStrokePath(FillRule = FillRule::NonZero);
    void fill(const Path&, FillRule = FillRule::NonZero);
    void stroke(const Path&);
    void fillRect(const Rect&);
    void strokeRect(const Rect&);
    void fillEllipse(const Rect&);
    void strokeEllipse(const Rect&);
    // Makes the rectangle fully transparent (ignores alpha, blend mode and shadow).
    void clearRect(const Rect&);
    // Fills the clip area with the fill colour.
    void fillAll();

    // Clipping narrows the clip area of the current state.
    void clip(FillRule = FillRule::NonZero);  // to the current path
    void clipToRect(const Rect&);
    void clipToPath(const Path&, FillRule = FillRule::NonZero);
    // Limits drawing to the mask image's coverage (Image::maskSurface) laid
    // over `rect` the way drawImageBottomUp lays an image: the first row at
    // the rectangle's max y. In a context with y pointing down (image
    // contexts) the mask therefore appears upside down unless the space is
    // flipped first, exactly as on the platform.
    void clipToMask(const Rect&, const Image& mask);
    // In user space.
    Rect clipBoundingBox() const;

    // Draws the image upright with its top at the rectangle's min y, its
    // orientation applied (the platform image's draw-in-rect).
    void drawImage(const Image&, const Rect&);
    void drawImage(const Image&, Point);  // at the image's point size
    // Draws the stored bitmap with its first row at the rectangle's max y,
    // ignoring orientation (the platform's context draw-image).
    void drawImageBottomUp(const Rect&, const Image&);
    // Draws the image tiled from the user-space origin over the clip area.
    void drawTiledImage(const Rect& tile, const Image&);

    void drawLinearGradient(const Gradient&, Point start, Point end, GradientExtend = {});
    void drawRadialGradient(const Gradient&, Point startCenter, double startRadius,
        Point endCenter, double endRadius, GradientExtend = {});

    // Runs drawing done with Cairo directly (text, for one) through this
    // context's alpha, blend mode and shadow. The function draws with the
    // current transform and source already set to the fill colour.
    // `inkBounds`, when given, holds all it paints (user space): a shadow
    // is then made from that area only, not from the whole surface.
    void drawWithEffects(const std::function<void(cairo_t*)>&, const std::optional<Rect>& inkBounds = std::nullopt);

    // A copy of the pixels drawn so far (null for surfaces that are not
    // bitmaps, such as PDF pages); its scale is the base transform's.
    Image currentImage() const;

    void flush();

private:
    struct State;
    State& state();
    const State& state() const;
    void applySource(const Color&);
    void paintOperation(const std::function<void(cairo_t*)>&, const std::optional<Rect>& inkBounds = std::nullopt);
    void drawShadow(cairo_surface_t* blurredAlpha, Size offset);
    std::optional<Rect> currentPathInk(std::optional<FillRule> fill, bool stroked) const;
    void paintCurrentPath(std::optional<FillRule> fill, bool stroked);

    cairo_t* m_cairo { nullptr };
    AffineTransform m_base;
    std::vector<State> m_states;
};

}
