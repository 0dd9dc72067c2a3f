#pragma once

#include "platform/base/RunLoop.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Forward.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Path.h"
#include "platform/gfx/Transform3D.h"
#include "platform/ui/Animation.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

typedef struct _cairo cairo_t;

namespace ui {

class Layer;
struct LayerRaster;

// How a layer lays its contents image in its bounds.
enum class ContentsGravity {
    Center,
    Top,
    Bottom,
    Left,
    Right,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight,
    Resize,
    ResizeAspect,
    ResizeAspectFill,
};

enum class MinificationFilter { Linear, Nearest, Trilinear };

// The animatable state of a layer, as the model holds it and as the
// presentation (model with running animations applied) reads at a moment.
struct LayerState {
    gfx::Rect bounds;
    gfx::Point position;
    gfx::Point anchorPoint { 0.5, 0.5 };
    double zPosition { 0 };
    gfx::Transform3D transform;
    double opacity { 1 };
    bool hidden { false };
    std::optional<gfx::Color> backgroundColor;
    double borderWidth { 0 };
    gfx::Color borderColor { gfx::Color::black() };
    double cornerRadius { 0 };
    bool masksToBounds { false };
    gfx::Color shadowColor { gfx::Color::black() };
    double shadowOpacity { 0 };
    gfx::Size shadowOffset { 0, -3 };
    double shadowRadius { 3 };
    std::optional<gfx::Path> shadowPath;
};

// Maps a layer's own space into its superlayer's: bounds origin to the
// anchor, then the transform (3-D flattened onto the plane), then the position.
gfx::AffineTransform geometryTransform(const LayerState&);

// Who draws a layer's contents and lays out its sublayers (a view for its layer).
class LayerDelegate {
public:
    virtual ~LayerDelegate() = default;
    virtual void drawLayer(Layer&, gfx::Context&) { }
    virtual void layoutSublayers(Layer&) { }
    // Whether drawLayer draws anything; saves a call per frame when not.
    virtual bool drawsLayerContent(const Layer&) const { return false; }
};

// A node of the layer tree: geometry, appearance, contents and sublayers.
// Every property set here is the model value; rendering reads the
// presentation (the model with running animations applied at the clock's
// current time). Changing a property never animates by itself; animations
// come from addAnimation and from view animation blocks.
class Layer : public std::enable_shared_from_this<Layer> {
public:
    static std::shared_ptr<Layer> create();
    virtual ~Layer();

    // Geometry.
    gfx::Rect bounds() const { return m_state.bounds; }
    void setBounds(const gfx::Rect&);
    gfx::Point position() const { return m_state.position; }
    void setPosition(gfx::Point);
    gfx::Point anchorPoint() const { return m_state.anchorPoint; }
    void setAnchorPoint(gfx::Point);
    double zPosition() const { return m_state.zPosition; }
    void setZPosition(double);
    const gfx::Transform3D& transform() const { return m_state.transform; }
    void setTransform(const gfx::Transform3D&);
    gfx::AffineTransform affineTransform() const;
    void setAffineTransform(const gfx::AffineTransform&);
    // The bounding box of the transformed bounds in the superlayer.
    gfx::Rect frame() const;
    void setFrame(const gfx::Rect&);

    // Appearance.
    double opacity() const { return m_state.opacity; }
    void setOpacity(double);
    bool isHidden() const { return m_state.hidden; }
    void setHidden(bool);
    std::optional<gfx::Color> backgroundColor() const { return m_state.backgroundColor; }
    void setBackgroundColor(std::optional<gfx::Color>);
    double borderWidth() const { return m_state.borderWidth; }
    void setBorderWidth(double);
    gfx::Color borderColor() const { return m_state.borderColor; }
    void setBorderColor(const gfx::Color&);
    double cornerRadius() const { return m_state.cornerRadius; }
    void setCornerRadius(double);
    bool masksToBounds() const { return m_state.masksToBounds; }
    void setMasksToBounds(bool);
    gfx::Color shadowColor() const { return m_state.shadowColor; }
    void setShadowColor(const gfx::Color&);
    double shadowOpacity() const { return m_state.shadowOpacity; }
    void setShadowOpacity(double);
    gfx::Size shadowOffset() const { return m_state.shadowOffset; }
    void setShadowOffset(gfx::Size);
    double shadowRadius() const { return m_state.shadowRadius; }
    void setShadowRadius(double);
    const std::optional<gfx::Path>& shadowPath() const { return m_state.shadowPath; }
    void setShadowPath(std::optional<gfx::Path>);
    // When off, sublayers are drawn with the layer's opacity each on their
    // own instead of being composited first.
    bool allowsGroupOpacity() const { return m_allowsGroupOpacity; }
    void setAllowsGroupOpacity(bool value) { m_allowsGroupOpacity = value; }
    // Kept for callers that ask; rendering is always done at the target's resolution.
    bool shouldRasterize() const { return m_shouldRasterize; }
    void setShouldRasterize(bool value) { m_shouldRasterize = value; }
    double rasterizationScale() const { return m_rasterizationScale; }
    void setRasterizationScale(double value) { m_rasterizationScale = value; }

    // Contents.
    const gfx::Image& contents() const { return m_contents; }
    void setContents(gfx::Image);
    ContentsGravity contentsGravity() const { return m_contentsGravity; }
    void setContentsGravity(ContentsGravity);
    double contentsScale() const { return m_contentsScale; }
    void setContentsScale(double);
    MinificationFilter minificationFilter() const { return m_minificationFilter; }
    void setMinificationFilter(MinificationFilter filter) { m_minificationFilter = filter; }
    bool isOpaque() const { return m_opaque; }
    void setOpaque(bool value) { m_opaque = value; }
    std::shared_ptr<Layer> mask() const { return m_mask; }
    // Only the mask's alpha shows the layer; the mask is laid out in this layer's space.
    void setMask(std::shared_ptr<Layer>);

    const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }

    // The tree.
    std::shared_ptr<Layer> superlayer() const { return m_superlayer.lock(); }
    const std::vector<std::shared_ptr<Layer>>& sublayers() const { return m_sublayers; }
    void addSublayer(std::shared_ptr<Layer>);
    void insertSublayer(std::shared_ptr<Layer>, size_t index);
    void insertSublayer(std::shared_ptr<Layer>, const std::shared_ptr<Layer>& below, bool above);
    void replaceSublayer(const std::shared_ptr<Layer>& old, std::shared_ptr<Layer> replacement);
    void removeFromSuperlayer();
    void removeAllSublayers();
    bool isDescendant(const Layer& of) const;

    // Borrowed: the delegate (a view) clears itself before it goes away.
    LayerDelegate* delegate() const { return m_delegate; }
    void setDelegate(LayerDelegate* delegate) { m_delegate = delegate; }

    // Display and layout.
    void setNeedsDisplay();
    bool needsDisplay() const { return m_needsDisplay; }
    // Calls display() when setNeedsDisplay was called since the last display.
    void displayIfNeeded();
    // Subclasses that compute their contents (GL layers set them on present)
    // override this; the default does nothing, since delegate drawing happens
    // while rendering, at the target's resolution.
    virtual void display();
    // Draws what the layer draws itself (beyond background, contents image
    // and border) in its own space; subclasses override.
    virtual void drawInContext(gfx::Context&);
    void setNeedsLayout();
    bool needsLayout() const { return m_needsLayout; }
    void layoutIfNeeded();
    virtual void layoutSublayers();

    // Coordinates. Transforms map points of this layer to its superlayer and
    // to the root of its tree (model values).
    gfx::AffineTransform transformToSuperlayer() const;
    gfx::AffineTransform transformToRoot() const;
    gfx::Point convertPoint(gfx::Point, const Layer* to) const;
    gfx::Rect convertRect(const gfx::Rect&, const Layer* to) const;
    // The deepest visible layer containing the point (given in the superlayer's space).
    std::shared_ptr<Layer> hitTest(gfx::Point);
    bool containsPoint(gfx::Point) const;

    // Animations, by key (an empty key gets a unique one).
    void addAnimation(std::shared_ptr<Animation>, std::string key = {});
    std::shared_ptr<Animation> animation(std::string_view key) const;
    std::vector<std::string> animationKeys() const;
    void removeAnimation(std::string_view key);
    void removeAllAnimations();
    bool hasAnimations() const { return !m_animations.empty(); }
    // Holds an animation at a local time, and lets it run again from a local
    // time, forwards to its end or backwards to its start.
    void pauseAnimation(std::string_view key, base::TimeInterval elapsed);
    void resumeAnimation(std::string_view key, base::TimeInterval elapsed, bool backwards);

    // The model state with running animations applied at the clock's current time.
    LayerState presentation() const;
    // The presented value of any animatable key path, subclass ones included.
    std::optional<AnimationValue> presentationValue(std::string_view keyPath) const;
    // Model value of a key path; subclasses add their own keys.
    virtual std::optional<AnimationValue> valueForKeyPath(std::string_view keyPath) const;
    const LayerState& modelState() const { return m_state; }

    // Renders the layer and its sublayers in the layer's own space: the
    // bounds origin lands on the context's origin, the layer's own position
    // and transform are left out, its opacity and hidden flag are honoured.
    // One renderer serves windows, snapshots and exports.
    void renderInContext(gfx::Context&);
    // Renders the layer as it appears in its superlayer's space (position,
    // anchor point and transform applied).
    void renderInSuperlayerSpace(gfx::Context&);

protected:
    Layer();
    // Called whenever a property that changes what the layer draws in its
    // own space changes; marks the screen for redraw.
    void propertyChanged();
    // Called when only where the layer sits in its superlayer changes
    // (position, transform, opacity…): what it drew of itself still holds.
    void geometryChanged();
    // Subclass drawing between the contents image and the sublayers.
    virtual bool drawsOwnContent() const { return false; }
    double presentedDouble(std::string_view keyPath, double model) const;
    gfx::Color presentedColor(std::string_view keyPath, const gfx::Color& model) const;

private:
    friend class LayerRenderer;
    friend class FrameDamage;
    struct RunningAnimation {
        std::string key;
        std::shared_ptr<Animation> animation;
        base::RunLoop::EntryId completion { 0 };
        bool counted { false };
    };

    static void applyValue(LayerState&, std::string_view keyPath, const AnimationValue&);
    static std::optional<AnimationValue> stateValue(const LayerState&, std::string_view keyPath);
    void animationFinished(const std::string& key, const std::shared_ptr<Animation>&);
    void scheduleCompletion(RunningAnimation&);
    void stopAnimation(RunningAnimation&, bool finished);
    void detachSublayer(Layer&);
    // The layer whose drawing includes this one: the superlayer, or the layer this one masks.
    std::shared_ptr<Layer> drawnInto() const;
    static void markChanged(Layer*);

    LayerState m_state;
    gfx::Image m_contents;
    ContentsGravity m_contentsGravity { ContentsGravity::Resize };
    double m_contentsScale { 1 };
    MinificationFilter m_minificationFilter { MinificationFilter::Linear };
    bool m_opaque { false };
    bool m_allowsGroupOpacity { true };
    bool m_shouldRasterize { false };
    double m_rasterizationScale { 1 };
    std::shared_ptr<Layer> m_mask;
    std::string m_name;
    std::weak_ptr<Layer> m_superlayer;
    std::weak_ptr<Layer> m_maskedLayer;
    std::vector<std::shared_ptr<Layer>> m_sublayers;
    LayerDelegate* m_delegate { nullptr };
    bool m_needsDisplay { false };
    bool m_needsLayout { false };
    std::vector<RunningAnimation> m_animations;
    std::uint64_t m_nextAnimationKey { 1 };
    // Set by a change to this layer's drawing or to a layer beneath it, on
    // the layer and each ancestor up to the first one already set: an
    // unmarked layer has no marked layers beneath. Rendering turns the marks
    // into a new content version; what was drawn from the subtree (the
    // shadow's mask, the kept raster) is kept while the version stands.
    bool m_subtreeChanged { false };
    std::uint64_t m_contentVersion { 0 };
    // Counts changes to what the layer draws itself (not its sublayers),
    // and requests for layout, which change it only for a layer that draws.
    std::uint64_t m_ownVersion { 0 };
    std::uint64_t m_layoutRequests { 0 };
    // How a frame on screen last drew the layer, for the next frame to
    // tell whether its pixels may change though the layer did not.
    enum class PaintNote : std::uint8_t {
        NotDrawn,
        // Drawn as it is; `Unsettled` when an unchanged next frame would
        // keep its pixels and composite them instead.
        Drawn,
        Unsettled,
        // Composited from kept pixels on their own grid, or moved, zoomed or
        // turned (drawn exactly again once it holds still).
        Kept,
        KeptMoving,
        // Drawn as it is while fingers are down, to be kept as pixels and
        // composited once they lift.
        WaitsForLift,
    };
    PaintNote m_paintNote { PaintNote::NotDrawn };
    // Its shadow was painted roughly (stretched or at low resolution).
    bool m_shadowRough { false };
    struct ShadowMask;
    std::shared_ptr<ShadowMask> m_shadowMask;
    std::shared_ptr<LayerRaster> m_raster;
};

}
