#pragma once

#include "platform/gfx/AffineTransform.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/EdgeInsets.h"
#include "platform/gfx/Image.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Responder.h"
#include "platform/ui/ViewAnimation.h"
#include "platform/ui/layout/LayoutAnchor.h"
#include "platform/ui/layout/ViewLayout.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ui {

class GestureRecognizer;
class MotionEffect;
class ViewController;

// How a view lays its content (its layer's contents image) in its bounds.
enum class ContentMode {
    ScaleToFill,
    ScaleAspectFit,
    ScaleAspectFill,
    Redraw,
    Center,
    Top,
    Bottom,
    Left,
    Right,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight,
};

// Which margins and sizes follow the superview when its size changes.
enum class AutoresizingMask : std::uint32_t {
    None = 0,
    FlexibleLeftMargin = 1 << 0,
    FlexibleWidth = 1 << 1,
    FlexibleRightMargin = 1 << 2,
    FlexibleTopMargin = 1 << 3,
    FlexibleHeight = 1 << 4,
    FlexibleBottomMargin = 1 << 5,
};

constexpr AutoresizingMask operator|(AutoresizingMask a, AutoresizingMask b)
{
    return static_cast<AutoresizingMask>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr bool hasFlag(AutoresizingMask set, AutoresizingMask flag)
{
    return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(flag)) != 0;
}

enum class UserInterfaceStyle { Unspecified, Light, Dark };

// A rectangle of the screen that draws and takes touches. Every view is
// backed by a layer; geometry and appearance setters write the layer (the
// frame is computed from bounds, centre and transform as the layer's is).
// Subclasses draw by overriding draw(), lay out in layoutSubviews(), and take
// touches through the Responder methods.
class View : public Responder, public LayerDelegate {
public:
    static std::shared_ptr<View> create(gfx::Rect frame = {});
    ~View() override;

    std::shared_ptr<View> sharedView() { return std::static_pointer_cast<View>(shared_from_this()); }
    std::shared_ptr<const View> sharedView() const
    {
        return std::static_pointer_cast<const View>(shared_from_this());
    }

    const std::shared_ptr<Layer>& layer() const { return m_layer; }

    // Geometry, in the superview's space (frame, centre) or the view's own (bounds).
    gfx::Rect frame() const { return m_layer->frame(); }
    void setFrame(const gfx::Rect&);
    gfx::Rect bounds() const { return m_layer->bounds(); }
    void setBounds(const gfx::Rect&);
    gfx::Point center() const { return m_layer->position(); }
    void setCenter(gfx::Point);
    gfx::AffineTransform transform() const { return m_layer->affineTransform(); }
    void setTransform(const gfx::AffineTransform&);
    double contentScaleFactor() const { return m_layer->contentsScale(); }
    void setContentScaleFactor(double scale) { m_layer->setContentsScale(scale); }

    // Appearance.
    double alpha() const { return m_layer->opacity(); }
    void setAlpha(double);
    bool isHidden() const { return m_layer->isHidden(); }
    virtual void setHidden(bool);
    bool isOpaque() const { return m_layer->isOpaque(); }
    void setOpaque(bool opaque) { m_layer->setOpaque(opaque); }
    std::optional<gfx::Color> backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(std::optional<gfx::Color>);
    // Inherited from the superview when not set; system blue at the top.
    gfx::Color tintColor() const;
    void setTintColor(std::optional<gfx::Color>);
    virtual void tintColorDidChange() { }
    ContentMode contentMode() const { return m_contentMode; }
    void setContentMode(ContentMode);
    bool clipsToBounds() const { return m_layer->masksToBounds(); }
    void setClipsToBounds(bool clips) { m_layer->setMasksToBounds(clips); }
    UserInterfaceStyle overrideUserInterfaceStyle() const { return m_interfaceStyle; }
    void setOverrideUserInterfaceStyle(UserInterfaceStyle style) { m_interfaceStyle = style; }
    // This view's own style, else its superview's; light at the top unless the device says dark.
    UserInterfaceStyle userInterfaceStyle() const;

    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    // This view or the first descendant (depth first) with the tag.
    std::shared_ptr<View> viewWithTag(int tag);

    // Touch handling flags.
    bool isUserInteractionEnabled() const { return m_userInteractionEnabled; }
    void setUserInteractionEnabled(bool enabled) { m_userInteractionEnabled = enabled; }
    bool isMultipleTouchEnabled() const { return m_multipleTouchEnabled; }
    void setMultipleTouchEnabled(bool enabled) { m_multipleTouchEnabled = enabled; }
    bool isExclusiveTouch() const { return m_exclusiveTouch; }
    void setExclusiveTouch(bool exclusive) { m_exclusiveTouch = exclusive; }

    // The tree. Subviews are in drawing order: the last is on top.
    std::shared_ptr<View> superview() const { return m_superview.lock(); }
    const std::vector<std::shared_ptr<View>>& subviews() const { return m_subviews; }
    std::shared_ptr<Window> window() const;
    void addSubview(std::shared_ptr<View>);
    void insertSubview(std::shared_ptr<View>, size_t index);
    void insertSubview(std::shared_ptr<View>, const std::shared_ptr<View>& below);
    void insertSubviewAbove(std::shared_ptr<View>, const std::shared_ptr<View>& above);
    void bringSubviewToFront(const std::shared_ptr<View>&);
    void sendSubviewToBack(const std::shared_ptr<View>&);
    void exchangeSubviews(size_t index1, size_t index2);
    void removeFromSuperview();
    bool isDescendant(const View& of) const;

    // Tree notifications for subclasses.
    virtual void willMoveToSuperview(const std::shared_ptr<View>&) { }
    virtual void didMoveToSuperview() { }
    virtual void willMoveToWindow(const std::shared_ptr<Window>&) { }
    virtual void didMoveToWindow() { }
    virtual void didAddSubview(const std::shared_ptr<View>&) { }
    virtual void willRemoveSubview(const std::shared_ptr<View>&) { }

    // Layout.
    void setNeedsLayout();
    bool needsLayout() const { return m_needsLayout; }
    // Lays out this view's subtree now where layout is due.
    void layoutIfNeeded();
    virtual void layoutSubviews();
    virtual gfx::Size sizeThatFits(gfx::Size) const;
    void sizeToFit();
    // No intrinsic size in a direction is given as noIntrinsicMetric.
    static constexpr double noIntrinsicMetric = -1;
    virtual gfx::Size intrinsicContentSize() const { return { noIntrinsicMetric, noIntrinsicMetric }; }
    void invalidateIntrinsicContentSize();
    AutoresizingMask autoresizingMask() const { return m_autoresizingMask; }
    void setAutoresizingMask(AutoresizingMask mask) { m_autoresizingMask = mask; }
    bool autoresizesSubviews() const { return m_autoresizesSubviews; }
    void setAutoresizesSubviews(bool value) { m_autoresizesSubviews = value; }
    bool translatesAutoresizingMaskIntoConstraints() const { return m_translatesAutoresizingMask; }
    void setTranslatesAutoresizingMaskIntoConstraints(bool);
    // The window's safe area (status bar, home indicator) in this view's space, as insets.
    gfx::EdgeInsets safeAreaInsets() const;
    // Called in the layout pass when the insets differ from those the view was
    // last laid out with (it moved into or out of a band, the window changed
    // shape or turned); the view is laid out again right after.
    virtual void safeAreaInsetsDidChange() { }
    // Whether a move or a change of window waits for the layout pass to
    // compare this view's insets (and its descendants') with the last ones.
    bool safeAreaNeedsUpdate() const { return m_safeAreaStale; }

    // Drawing. draw() paints the view's content in its own space, over the
    // background colour and under the subviews; setNeedsDisplay asks for it.
    virtual void draw(gfx::Context&, gfx::Rect) { }
    void setNeedsDisplay();
    void setNeedsDisplay(const gfx::Rect&) { setNeedsDisplay(); }

    // Coordinates between views (null: the window's space).
    gfx::Point convertPoint(gfx::Point, const View* to) const;
    gfx::Point convertPointFrom(gfx::Point, const View* from) const;
    gfx::Rect convertRect(const gfx::Rect&, const View* to) const;
    gfx::Rect convertRectFrom(const gfx::Rect&, const View* from) const;

    // Hit testing: the deepest visible, interactive descendant containing
    // the point (in this view's space), or null.
    virtual std::shared_ptr<View> hitTest(gfx::Point, const Event*);
    virtual bool pointInside(gfx::Point, const Event*) const;

    // Pictures of the view as it looks now (presentation values), at `scale`
    // (0: the screen's).
    gfx::Image snapshotImage(double scale = 0, bool opaque = false);
    std::shared_ptr<View> snapshotView();

    // Tilt effects; see MotionEffect.h for why they never move a view here.
    const std::vector<std::shared_ptr<MotionEffect>>& motionEffects() const { return m_motionEffects; }
    void addMotionEffect(std::shared_ptr<MotionEffect> effect) { m_motionEffects.push_back(std::move(effect)); }
    void removeMotionEffect(const std::shared_ptr<MotionEffect>& effect) { std::erase(m_motionEffects, effect); }

    // Animation. Changes made to frame, bounds, centre, transform, alpha and
    // background colour inside `animations` animate from their old values.
    static void animate(double duration, const std::function<void()>& animations,
        std::function<void(bool finished)> completion = {});
    static void animate(double duration, double delay, ViewAnimationOptions, const std::function<void()>& animations,
        std::function<void(bool finished)> completion = {});
    static void animateWithSpring(double duration, double delay, double dampingRatio, double initialVelocity,
        ViewAnimationOptions, const std::function<void()>& animations, std::function<void(bool finished)> completion = {});
    // Changes the view inside `animations` and shows the change as a whole
    // (cross-dissolve from a picture of the view before).
    static void transition(const std::shared_ptr<View>&, double duration, ViewAnimationOptions,
        const std::function<void()>& animations, std::function<void(bool finished)> completion = {});
    static void performWithoutAnimation(const std::function<void()>& changes);

    // Gesture recognisers, attachable at any time.
    void addGestureRecognizer(std::shared_ptr<GestureRecognizer>);
    void removeGestureRecognizer(const std::shared_ptr<GestureRecognizer>&);
    const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const { return m_gestureRecognizers; }

    // The controller whose root view this is, if any.
    std::shared_ptr<ViewController> viewController() const { return m_viewController.lock(); }
    void setViewController(std::weak_ptr<ViewController> controller) { m_viewController = std::move(controller); }

    // Responder.
    std::shared_ptr<Responder> nextResponder() const override;
    std::shared_ptr<Window> responderWindow() const override { return window(); }
    // Resigns the first responder in this view's subtree.
    bool endEditing(bool force);

    // LayerDelegate.
    void drawLayer(Layer&, gfx::Context&) override;
    void layoutSublayers(Layer&) override;
    bool drawsLayerContent(const Layer&) const override { return m_drawsContent; }

    // ---- Constraint layout (owned by the layout engine) ----
    // Anchors and constraint storage; platform/ui/layout/ViewConstraints.cpp implements these.
    LayoutXAxisAnchor leadingAnchor() { return { sharedView(), LayoutAttribute::Leading }; }
    LayoutXAxisAnchor trailingAnchor() { return { sharedView(), LayoutAttribute::Trailing }; }
    LayoutXAxisAnchor leftAnchor() { return { sharedView(), LayoutAttribute::Left }; }
    LayoutXAxisAnchor rightAnchor() { return { sharedView(), LayoutAttribute::Right }; }
    LayoutXAxisAnchor centerXAnchor() { return { sharedView(), LayoutAttribute::CenterX }; }
    LayoutYAxisAnchor topAnchor() { return { sharedView(), LayoutAttribute::Top }; }
    LayoutYAxisAnchor bottomAnchor() { return { sharedView(), LayoutAttribute::Bottom }; }
    LayoutYAxisAnchor centerYAnchor() { return { sharedView(), LayoutAttribute::CenterY }; }
    LayoutDimension widthAnchor() { return { sharedView(), LayoutAttribute::Width }; }
    LayoutDimension heightAnchor() { return { sharedView(), LayoutAttribute::Height }; }
    // Constraints installed on this view (activation installs on the items' closest common ancestor).
    const LayoutConstraints& constraints() const { return m_viewLayout.constraints(); }
    void addConstraint(const std::shared_ptr<LayoutConstraint>&);
    void addConstraints(const LayoutConstraints&);
    void removeConstraint(const std::shared_ptr<LayoutConstraint>&);
    void removeConstraints(const LayoutConstraints&);
    // The constraint pass: runs before layout, subviews first, on views marked for it
    // (every new view is). Overrides make their constraints and call the base last.
    virtual void updateConstraints() { }
    // Asked of every view before each constraint pass, for constraints that follow state the
    // view is not told about (a stack and its arranged views' visibility): mark yourself here.
    virtual void constraintPassWillRun() { }
    void setNeedsUpdateConstraints() { m_viewLayout.setNeedsUpdateConstraints(true); setNeedsLayout(); }
    bool needsUpdateConstraints() const { return m_viewLayout.needsUpdateConstraints(); }
    void updateConstraintsIfNeeded();
    LayoutPriority contentHuggingPriority(LayoutAxis axis) const { return m_viewLayout.huggingPriority(axis); }
    void setContentHuggingPriority(LayoutPriority, LayoutAxis);
    LayoutPriority contentCompressionResistancePriority(LayoutAxis axis) const { return m_viewLayout.compressionResistancePriority(axis); }
    void setContentCompressionResistancePriority(LayoutPriority, LayoutAxis);
    // Removing a view from its superview deactivates the constraints that relate it to views outside its own subtree.
    void removeConstraintsReachingOutside();
    ViewLayout& viewLayout() { return m_viewLayout; }
    const ViewLayout& viewLayout() const { return m_viewLayout; }
    // ---- end of constraint layout ----

protected:
    explicit View(gfx::Rect frame = {}, std::shared_ptr<Layer> layer = nullptr);
    // Subclasses that draw in draw() say so once (usually in their constructor).
    void setDrawsContent(bool draws) { m_drawsContent = draws; }
    // Called after every setFrame and setBounds (autoresizing included), with
    // the frame from before. Views whose state follows their geometry override
    // this rather than hiding setFrame, so no path around them skips it.
    virtual void frameDidChange(const gfx::Rect& /*oldFrame*/) { }
    // Called when the window changed under this view or an ancestor.
    void windowChanged(const std::shared_ptr<Window>& from, const std::shared_ptr<Window>& to);

private:
    friend class Window;
    // A controller puts back the view a whole-window presentation took out,
    // resized as it would have been had it stayed.
    friend class ViewController;
    void attachSubview(std::shared_ptr<View>, size_t index);
    void resizeSubviews(gfx::Size oldSize);
    void autoresize(gfx::Size oldSuperSize, gfx::Size newSuperSize);
    void boundsSizeChanged(gfx::Size oldSize);
    // The layout pass over this subtree; `placeMoved` says an ancestor moved
    // in the window since the last pass, so every inset below is compared.
    void layoutSubtree(bool placeMoved);
    void updateSafeAreaInsets();
    void safeAreaMayHaveChanged() { m_safeAreaStale = true; }
    std::shared_ptr<Window> computeWindow() const;
    void propagateWindow(const std::shared_ptr<Window>& from, const std::shared_ptr<Window>& to);

    std::shared_ptr<Layer> m_layer;
    std::weak_ptr<View> m_superview;
    std::vector<std::shared_ptr<View>> m_subviews;
    std::weak_ptr<ViewController> m_viewController;
    std::vector<std::shared_ptr<GestureRecognizer>> m_gestureRecognizers;
    std::vector<std::shared_ptr<MotionEffect>> m_motionEffects;
    std::optional<gfx::Color> m_backgroundColor;
    std::optional<gfx::Color> m_tintColor;
    ContentMode m_contentMode { ContentMode::ScaleToFill };
    UserInterfaceStyle m_interfaceStyle { UserInterfaceStyle::Unspecified };
    AutoresizingMask m_autoresizingMask { AutoresizingMask::None };
    int m_tag { 0 };
    bool m_userInteractionEnabled { true };
    bool m_multipleTouchEnabled { false };
    bool m_exclusiveTouch { false };
    bool m_autoresizesSubviews { true };
    bool m_translatesAutoresizingMask { true };
    bool m_needsLayout { true };
    bool m_drawsContent { false };
    bool m_safeAreaStale { true };
    // The insets as of the last layout pass, to tell when they change.
    gfx::EdgeInsets m_safeAreaInsets;
    ViewLayout m_viewLayout;
};

}
