// Views: the tree, geometry, drawing, layout, touches and animation.
#include "platform/ui/View.h"

#include "platform/gfx/Context.h"
#include "platform/gfx/ImageContext.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/ui/layout/LayoutEngine.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// Keeps a tree of views and a matching tree of layers in step. Geometry setters write the layer,
// hand the old value to ViewAnimation, and mark layout or the safe area as stale. Those marks are
// plain flags until layoutSubtree walks down from a view, compares insets, runs the constraint
// engine and layoutSubviews, and goes on into the subviews. Adding and removing views changes
// m_subviews, m_superview and the sublayers together, with the will and did notifications around
// the change. Hit testing, coordinate conversion and snapshots all read the layers. Views must be
// owned by a shared_ptr, since the tree methods take shared_from_this.
ContentsGravity gravityFor(ContentMode mode)
{
    switch (mode) {
    case ContentMode::ScaleAspectFit:
        return ContentsGravity::ResizeAspect;
    case ContentMode::ScaleAspectFill:
        return ContentsGravity::ResizeAspectFill;
    case ContentMode::Center:
        return ContentsGravity::Center;
    case ContentMode::Top:
        return ContentsGravity::Top;
    case ContentMode::Bottom:
        return ContentsGravity::Bottom;
    case ContentMode::Left:
        return ContentsGravity::Left;
    case ContentMode::Right:
        return ContentsGravity::Right;
    case ContentMode::TopLeft:
        return ContentsGravity::TopLeft;
    case ContentMode::TopRight:
        return ContentsGravity::TopRight;
    case ContentMode::BottomLeft:
        return ContentsGravity::BottomLeft;
    case ContentMode::BottomRight:
        return ContentsGravity::BottomRight;
    // Both stretch the contents. Redraw differs only in boundsSizeChanged, which asks for a fresh
    // drawing when the size changes.
    case ContentMode::ScaleToFill:
    case ContentMode::Redraw:
        break;
    }
    return ContentsGravity::Resize;
}

// Shares `delta` among the flexible parts of one axis in proportion to their
// sizes (equally when they are all zero).
void distribute(double& margin1, double& size, double& margin2, bool flex1, bool flexSize, bool flex2, double delta)
{
    // With margins 20 and 20, size 60, and a superview growing by 50, a flexible size and second
    // margin give a total of 80: the size gains 37.5 and the margin 12.5, so 20 + 97.5 + 32.5
    // fills the new 150.
    double total = (flex1 ? margin1 : 0) + (flexSize ? size : 0) + (flex2 ? margin2 : 0);
    int count = flex1 + flexSize + flex2;
    // Nothing can stretch, so the first margin and the size stay as they are. This also keeps the
    // equal split below from dividing by zero.
    if (count == 0)
        return;
    auto share = [&](bool flexible, double part) {
        if (!flexible)
            return 0.0;
        // The total can also be negative, when a view sticks out past its superview's edge. The
        // equal split covers that case too.
        return total > 0 ? delta * part / total : delta / count;
    };
    double d1 = share(flex1, margin1), dSize = share(flexSize, size), d2 = share(flex2, margin2);
    margin1 += d1;
    size += dSize;
    margin2 += d2;
}

}

std::shared_ptr<View> View::create(gfx::Rect frame)
{
    // The constructor is protected, which std::make_shared could not reach, so the view is made
    // with new here.
    return std::shared_ptr<View>(new View(frame));
}

// A subclass can pass in its own layer; otherwise a plain one is made. The frame goes straight to
// the layer, so building a view neither animates nor calls frameDidChange.
View::View(gfx::Rect frame, std::shared_ptr<Layer> layer)
    : m_layer(layer ? std::move(layer) : Layer::create())
{
    m_layer->setDelegate(this);
    m_layer->setFrame(frame);
}

View::~View()
{
    // The layer is shared through layer() and may outlive the view, so it must stop calling back
    // into it. Recognizers are shared too and are detached for the same reason.
    m_layer->setDelegate(nullptr);
    for (auto& recognizer : m_gestureRecognizers)
        recognizer->attachToView({});
}

// Geometry.

void View::setFrame(const gfx::Rect& frame)
{
    auto oldFrame = this->frame();
    auto oldSize = bounds().size;
    // A frame is not animated as such: it is split into bounds and position, the values the layer
    // keeps. Both must be read before the layer is written, or the starting point of the animation
    // is lost.
    AnimationValue oldBounds = m_layer->bounds(), oldPosition = m_layer->position();
    m_layer->setFrame(frame);
    ViewAnimation::propertyChanged(*m_layer, "bounds", oldBounds);
    ViewAnimation::propertyChanged(*m_layer, "position", oldPosition);
    // Bounds are compared, not the frame, because under a transform the two sizes differ and
    // subviews are laid out in the bounds.
    if (bounds().size != oldSize)
        boundsSizeChanged(oldSize);
    if (this->frame() != oldFrame)
        safeAreaMayHaveChanged();
    // Called even when the frame came out the same, so an override that cares must compare with
    // oldFrame itself.
    frameDidChange(oldFrame);
}

void View::setBounds(const gfx::Rect& bounds)
{
    auto oldFrame = frame();
    auto oldBounds = this->bounds();
    auto oldSize = oldBounds.size;
    AnimationValue old = m_layer->bounds();
    m_layer->setBounds(bounds);
    ViewAnimation::propertyChanged(*m_layer, "bounds", old);
    if (bounds.size != oldSize)
        boundsSizeChanged(oldSize);
    // A new origin moves the subviews in the window (a scroll), a new size this view's edges.
    if (oldBounds != this->bounds())
        safeAreaMayHaveChanged();
    frameDidChange(oldFrame);
}

void View::setCenter(gfx::Point center)
{
    // Moving the centre leaves the size and the subviews' places within this view alone, so no
    // layout is marked. Only the overlap with the window's unsafe edges can change.
    auto oldCenter = m_layer->position();
    m_layer->setPosition(center);
    ViewAnimation::propertyChanged(*m_layer, "position", oldCenter);
    if (m_layer->position() != oldCenter)
        safeAreaMayHaveChanged();
}

void View::setTransform(const gfx::AffineTransform& transform)
{
    auto oldTransform = m_layer->affineTransform();
    AnimationValue old = m_layer->transform();
    m_layer->setAffineTransform(transform);
    ViewAnimation::propertyChanged(*m_layer, "transform", old);
    if (m_layer->affineTransform() != oldTransform)
        safeAreaMayHaveChanged();
}

void View::boundsSizeChanged(gfx::Size oldSize)
{
    // The layer already has its new size here. The old one is passed along because autoresizing
    // needs both to work out the far margins and the growth.
    setNeedsLayout();
    if (m_contentMode == ContentMode::Redraw)
        setNeedsDisplay();
    if (m_autoresizesSubviews)
        resizeSubviews(oldSize);
}

void View::resizeSubviews(gfx::Size oldSize)
{
    auto newSize = bounds().size;
    // A subview's new frame can reach an overridden frameDidChange, which may edit the tree. The
    // copy keeps the loop valid and the views alive.
    auto subviews = m_subviews;
    for (auto& subview : subviews)
        subview->autoresize(oldSize, newSize);
}

void View::autoresize(gfx::Size oldSuperSize, gfx::Size newSuperSize)
{
    // A view that does not translate its mask is left for constraints to place.
    if (m_autoresizingMask == AutoresizingMask::None || !m_translatesAutoresizingMask)
        return;
    auto frame = this->frame();
    // The far margins are measured against the old superview size: in a width of 100, a frame from
    // 20 to 80 has 20 on the right. They take their share of the change and are then dropped, as
    // the near margin and size fix the frame.
    double left = frame.minX(), width = frame.width(), right = oldSuperSize.width - frame.maxX();
    double top = frame.minY(), height = frame.height(), bottom = oldSuperSize.height - frame.maxY();
    auto m = m_autoresizingMask;
    distribute(left, width, right, hasFlag(m, AutoresizingMask::FlexibleLeftMargin),
        hasFlag(m, AutoresizingMask::FlexibleWidth), hasFlag(m, AutoresizingMask::FlexibleRightMargin),
        newSuperSize.width - oldSuperSize.width);
    distribute(top, height, bottom, hasFlag(m, AutoresizingMask::FlexibleTopMargin),
        hasFlag(m, AutoresizingMask::FlexibleHeight), hasFlag(m, AutoresizingMask::FlexibleBottomMargin),
        newSuperSize.height - oldSuperSize.height);
    // Shrinking can push a flexible size below zero: a width of 10 that alone absorbs a change of
    // -30 would end at -20, and is held at 0.
    gfx::Rect newFrame { left, top, std::max(0.0, width), std::max(0.0, height) };
    if (transform().isIdentity()) {
        setFrame(newFrame);
        return;
    }
    // A transformed view keeps its transform: move the centre, grow the bounds.
    setCenter({ center().x + newFrame.midX() - frame.midX(), center().y + newFrame.midY() - frame.midY() });
    auto b = bounds();
    // The bounds gain as many points as the frame did and keep their origin, so a scrolled view
    // stays at its scroll offset.
    setBounds({ b.origin, { std::max(0.0, b.size.width + newFrame.width() - frame.width()),
                              std::max(0.0, b.size.height + newFrame.height() - frame.height()) } });
}

// Appearance.

void View::setAlpha(double alpha)
{
    AnimationValue old = m_layer->opacity();
    m_layer->setOpacity(alpha);
    ViewAnimation::propertyChanged(*m_layer, "opacity", old);
}

void View::setHidden(bool hidden)
{
    // Visibility is not offered to ViewAnimation, so hiding inside an animation block takes effect
    // at once; fade the alpha instead.
    m_layer->setHidden(hidden);
}

void View::setBackgroundColor(std::optional<gfx::Color> color)
{
    // The view keeps its own copy, where no colour stays distinct from clear. It must be taken
    // before the value is moved into the layer.
    m_backgroundColor = color;
    // No background counts as clear, so a change from nothing to a colour has a value to start
    // from.
    AnimationValue old = m_layer->backgroundColor().value_or(gfx::Color::clear());
    m_layer->setBackgroundColor(std::move(color));
    ViewAnimation::propertyChanged(*m_layer, "backgroundColor", old);
}

gfx::Color View::tintColor() const
{
    // The nearest colour wins, starting with this view's own.
    for (const View* view = this; view; view = view->m_superview.lock().get())
        if (view->m_tintColor)
            return *view->m_tintColor;
    return gfx::Color::systemBlue();
}

void View::setTintColor(std::optional<gfx::Color> color)
{
    m_tintColor = std::move(color);
    // An explicit stack replaces recursion. A subview with a tint of its own is skipped together
    // with everything below it, because those views take their colour from it and see no change.
    std::vector<View*> pending { this };
    while (!pending.empty()) {
        auto* view = pending.back();
        pending.pop_back();
        view->tintColorDidChange();
        view->setNeedsDisplay();
        for (auto& subview : view->m_subviews)
            if (!subview->m_tintColor)
                pending.push_back(subview.get());
    }
}

void View::setContentMode(ContentMode mode)
{
    m_contentMode = mode;
    m_layer->setContentsGravity(gravityFor(mode));
}

UserInterfaceStyle View::userInterfaceStyle() const
{
    // Unspecified means the question passes to the superview; past the top, the main screen
    // answers.
    for (const View* view = this; view; view = view->m_superview.lock().get())
        if (view->m_interfaceStyle != UserInterfaceStyle::Unspecified)
            return view->m_interfaceStyle;
    return Screen::main().userInterfaceStyle();
}

std::shared_ptr<View> View::viewWithTag(int tag)
{
    // Tags start at 0, so asking for 0 gives this view itself unless it was given another tag.
    if (m_tag == tag)
        return sharedView();
    for (auto& subview : m_subviews)
        if (auto found = subview->viewWithTag(tag))
            return found;
    return nullptr;
}

// The tree.

std::shared_ptr<Window> View::window() const
{
    // Worked out by climbing to the root on each call. Nothing is cached, so the answer follows
    // the superview links at once, also in the middle of a tree change.
    return computeWindow();
}

std::shared_ptr<Window> View::computeWindow() const
{
    const View* root = this;
    while (auto super = root->m_superview.lock().get())
        root = super;
    // Only a tree whose root is a Window is in a window. A detached tree gives null, and a window
    // gives itself.
    if (auto* window = dynamic_cast<const Window*>(root))
        return std::static_pointer_cast<Window>(std::const_pointer_cast<View>(window->sharedView()));
    return nullptr;
}

void View::propagateWindow(const std::shared_ptr<Window>& from, const std::shared_ptr<Window>& to)
{
    windowChanged(from, to);
}

void View::windowChanged(const std::shared_ptr<Window>& from, const std::shared_ptr<Window>& to)
{
    (void)from;
    // Subviews are told first, so didMoveToWindow runs from the deepest views upwards. The copy
    // allows those overrides to add or remove views.
    auto subviews = m_subviews;
    for (auto& subview : subviews)
        subview->windowChanged(from, to);
    didMoveToWindow();
    safeAreaMayHaveChanged();
    if (to)
        setNeedsLayout();
    // Only the controller's current root view reports the change, so a controller hears of it once
    // and not for other views that point to it.
    if (auto controller = m_viewController.lock(); controller && controller->viewIfLoaded().get() == this)
        controller->rootViewWindowChanged(to != nullptr);
}

void View::addSubview(std::shared_ptr<View> view)
{
    if (!view)
        return;
    // attachSubview takes a view already here out of the list before putting it back, so the last
    // index is then one lower: 2 for the last of three.
    size_t index = m_subviews.size();
    if (view->superview().get() == this)
        --index;
    attachSubview(std::move(view), index);
}

void View::insertSubview(std::shared_ptr<View> view, size_t index)
{
    // For a view already in this one, the index counts the list without it. An index past the end
    // puts the view on top.
    attachSubview(std::move(view), index);
}

void View::insertSubview(std::shared_ptr<View> view, const std::shared_ptr<View>& below)
{
    if (!view)
        return;
    // With subviews A, B, C, putting A below C finds C at 2. A sits before it and will be taken
    // out first, so the index drops to 1 and the order becomes B, A, C. An unknown sibling puts
    // the view on top.
    auto it = std::find(m_subviews.begin(), m_subviews.end(), below);
    if (it == m_subviews.end()) {
        addSubview(std::move(view));
        return;
    }
    auto index = static_cast<size_t>(it - m_subviews.begin());
    if (view->superview().get() == this) {
        auto own = std::find(m_subviews.begin(), m_subviews.end(), view);
        if (own < it)
            --index;
    }
    attachSubview(std::move(view), index);
}

void View::insertSubviewAbove(std::shared_ptr<View> view, const std::shared_ptr<View>& above)
{
    if (!view)
        return;
    auto it = std::find(m_subviews.begin(), m_subviews.end(), above);
    if (it == m_subviews.end()) {
        addSubview(std::move(view));
        return;
    }
    // One past the sibling, with the same correction: moving A above B in A, B, C gives 2, then 1,
    // and the order B, A, C.
    auto index = static_cast<size_t>(it - m_subviews.begin()) + 1;
    if (view->superview().get() == this) {
        auto own = std::find(m_subviews.begin(), m_subviews.end(), view);
        if (own < it)
            --index;
    }
    attachSubview(std::move(view), index);
}

void View::attachSubview(std::shared_ptr<View> view, size_t index)
{
    // The last test refuses a view that is an ancestor of this one, which would close the tree
    // into a loop and make every climb to the root endless.
    if (!view || view.get() == this || isDescendant(*view))
        return;
    auto self = sharedView();
    // The old superview and both windows are read before anything changes, since window() follows
    // the links rewritten below.
    auto oldSuper = view->superview();
    auto oldWindow = view->window();
    auto newWindow = window();
    if (oldSuper.get() == this) {
        // A move within this view: no tree notifications, only the order changes.
        std::erase(m_subviews, view);
        // Clamped after the erase: bringing one of three to the front passes 3, and only 2 are
        // left.
        index = std::min(index, m_subviews.size());
        m_subviews.insert(m_subviews.begin() + static_cast<std::ptrdiff_t>(index), view);
    } else {
        // The will notifications go out while the old tree is still whole. The view then passes
        // straight from one superview to the other, with no stop at null in between.
        view->willMoveToSuperview(self);
        if (oldWindow != newWindow)
            view->willMoveToWindow(newWindow);
        if (oldSuper) {
            oldSuper->willRemoveSubview(view);
            std::erase(oldSuper->m_subviews, view);
            oldSuper->m_layer->setNeedsLayout();
        }
        // Clamped only now, as the notifications above may have changed the list.
        index = std::min(index, m_subviews.size());
        m_subviews.insert(m_subviews.begin() + static_cast<std::ptrdiff_t>(index), view);
        view->m_superview = self;
    }
    // The layer goes below the layer of the view now after it, else on top.
    if (index + 1 < m_subviews.size())
        m_layer->insertSublayer(view->m_layer, m_subviews[index + 1]->m_layer, false);
    else
        m_layer->addSublayer(view->m_layer);
    if (oldSuper.get() != this) {
        // The links and layers are already in place, so window() and superview() give the new
        // values inside the did notifications. The window is announced before the superview.
        if (oldWindow != newWindow)
            view->windowChanged(oldWindow, newWindow);
        view->didMoveToSuperview();
        didAddSubview(view);
        view->setNeedsLayout();
    }
    setNeedsLayout();
}

void View::bringSubviewToFront(const std::shared_ptr<View>& view)
{
    // Without this check attachSubview would adopt a view that belongs elsewhere.
    if (!view || view->superview().get() != this)
        return;
    attachSubview(view, m_subviews.size());
}

void View::sendSubviewToBack(const std::shared_ptr<View>& view)
{
    if (!view || view->superview().get() != this)
        return;
    attachSubview(view, 0);
}

void View::exchangeSubviews(size_t index1, size_t index2)
{
    if (index1 >= m_subviews.size() || index2 >= m_subviews.size() || index1 == index2)
        return;
    // Exchanging 0 and 2 in A, B, C gives C, B, A. The loop then puts C's layer below B's and A's
    // on top; B's layer need not be touched.
    std::swap(m_subviews[index1], m_subviews[index2]);
    // Rebuild the sublayer order of the two views around them.
    for (size_t i : { index1, index2 }) {
        if (i + 1 < m_subviews.size())
            m_layer->insertSublayer(m_subviews[i]->m_layer, m_subviews[i + 1]->m_layer, false);
        else
            m_layer->addSublayer(m_subviews[i]->m_layer);
    }
    setNeedsLayout();
}

void View::removeFromSuperview()
{
    auto super = superview();
    if (!super)
        return;
    // The superview's list may hold the last reference, so this one keeps the view alive until the
    // end of the method.
    auto self = sharedView();
    auto oldWindow = window();
    // The first responder gives way while the view is still in the window and its responder chain
    // is intact. It counts if it is this view or lies below it.
    if (oldWindow) {
        if (auto responder = oldWindow->firstResponder()) {
            auto* view = dynamic_cast<View*>(responder.get());
            if (view && (view == this || view->isDescendant(*this)))
                responder->resignFirstResponder();
        }
    }
    // Done before the links are cut, since such constraints are installed on ancestors that the
    // superview chain still leads to.
    removeConstraintsReachingOutside();
    willMoveToSuperview(nullptr);
    if (oldWindow)
        willMoveToWindow(nullptr);
    super->willRemoveSubview(self);
    std::erase(super->m_subviews, self);
    m_superview.reset();
    m_layer->removeFromSuperlayer();
    // The superview link is already gone, so the whole subtree sees no window while it is being
    // told.
    if (oldWindow)
        windowChanged(oldWindow, nullptr);
    didMoveToSuperview();
    super->setNeedsLayout();
}

bool View::isDescendant(const View& ancestor) const
{
    // The climb starts at the superview, so a view is not its own descendant; callers that want to
    // include it test for that separately.
    for (auto view = m_superview.lock(); view; view = view->m_superview.lock())
        if (view.get() == &ancestor)
            return true;
    return false;
}

// Layout.

void View::setNeedsLayout()
{
    // Marks this view only, not its ancestors. The layout pass still finds it because it visits
    // every subview.
    m_needsLayout = true;
    m_layer->setNeedsLayout();
}

void View::layoutIfNeeded()
{
    // Starts at this view with no knowledge of its ancestors: a move of one of them stays marked
    // there until a pass reaches it.
    layoutSubtree(false);
}

void View::layoutSubtree(bool placeMoved)
{
    // Insets are compared only below what moved since the last pass, so a
    // still tree costs one flag per view, and a drawn frame none.
    bool moved = placeMoved || m_safeAreaStale;
    // Cleared before the comparison, so a move made from safeAreaInsetsDidChange is marked again
    // and not lost.
    m_safeAreaStale = false;
    if (moved)
        updateSafeAreaInsets();
    if (m_needsLayout) {
        // Cleared before the work, so a setNeedsLayout made during layout survives for the next
        // pass.
        m_needsLayout = false;
        auto controller = m_viewController.lock();
        // Only the controller's root view makes the controller's calls. Holding the controller
        // here keeps it alive from the first call to the second.
        if (controller && controller->viewIfLoaded().get() != this)
            controller = nullptr;
        if (controller)
            controller->viewWillLayoutSubviews();
        // Constraints are solved first, so layoutSubviews sees their result and can adjust it.
        LayoutEngine::layoutIfNeeded(*this);
        layoutSubviews();
        if (controller)
            controller->viewDidLayoutSubviews();
    }
    // A layout above moved its subviews, which marked themselves.
    auto subviews = m_subviews;
    // The flag is passed down because a scroll marks only the scrolled view, though every
    // descendant has moved in the window.
    for (auto& subview : subviews)
        subview->layoutSubtree(moved);
}

void View::updateSafeAreaInsets()
{
    auto insets = safeAreaInsets();
    if (insets == m_safeAreaInsets)
        return;
    // Stored before the callback, so the next comparison is against these insets.
    m_safeAreaInsets = insets;
    safeAreaInsetsDidChange();
    // Laid out in this very pass, right after; the layer is not marked, as
    // that would throw away its kept pixels when the layout moves nothing.
    m_needsLayout = true;
}

void View::layoutSubviews() { }

gfx::Size View::sizeThatFits(gfx::Size) const
{
    // The default offers the present size, so sizeToFit changes nothing unless a subclass
    // overrides this.
    return bounds().size;
}

void View::sizeToFit()
{
    auto size = sizeThatFits(bounds().size);
    auto frame = this->frame();
    setFrame({ frame.origin, size });
}

void View::invalidateIntrinsicContentSize()
{
    // The superview is marked as well, because the places it gives this view and its siblings can
    // depend on the size.
    m_viewLayout.setNeedsUpdateConstraints(true);
    setNeedsLayout();
    if (auto super = superview())
        super->setNeedsLayout();
}

void View::setTranslatesAutoresizingMaskIntoConstraints(bool translates)
{
    m_translatesAutoresizingMask = translates;
    if (auto super = superview())
        super->setNeedsLayout();
}

gfx::EdgeInsets View::safeAreaInsets() const
{
    auto window = this->window();
    if (!window)
        return {};
    auto insets = window->windowSafeAreaInsets();
    auto windowBounds = window->bounds();
    // In a window 800 high with insets of 50 at the top and 30 at the bottom, a view from 20 to
    // 800 gets 30 at both ends. One that starts at 100 clears the top band, and its negative
    // result is held at 0.
    auto rect = convertRect(bounds(), window.get());
    return { std::max(0.0, windowBounds.minY() + insets.top - rect.minY()),
        std::max(0.0, windowBounds.minX() + insets.left - rect.minX()),
        std::max(0.0, rect.maxY() - (windowBounds.maxY() - insets.bottom)),
        std::max(0.0, rect.maxX() - (windowBounds.maxX() - insets.right)) };
}

// Drawing.

void View::setNeedsDisplay()
{
    m_layer->setNeedsDisplay();
}

void View::drawLayer(Layer&, gfx::Context& context)
{
    // The layer calls back here when it needs content, and the whole bounds are passed, so draw()
    // must paint the complete view.
    draw(context, bounds());
}

void View::layoutSublayers(Layer&) { }

// Coordinates.

static const Layer* targetLayer(const View* from, const View* to)
{
    // No target view means the window. For a view outside any window the result is null.
    if (to)
        return to->layer().get();
    auto window = from->window();
    return window ? window->layer().get() : nullptr;
}

gfx::Point View::convertPoint(gfx::Point point, const View* to) const
{
    return m_layer->convertPoint(point, targetLayer(this, to));
}

gfx::Point View::convertPointFrom(gfx::Point point, const View* from) const
{
    // Without a window there is no space to convert from, and the point comes back unchanged;
    // convertRectFrom does the same.
    if (!from) {
        auto window = this->window();
        if (!window)
            return point;
        return window->layer()->convertPoint(point, m_layer.get());
    }
    return from->m_layer->convertPoint(point, m_layer.get());
}

gfx::Rect View::convertRect(const gfx::Rect& rect, const View* to) const
{
    return m_layer->convertRect(rect, targetLayer(this, to));
}

gfx::Rect View::convertRectFrom(const gfx::Rect& rect, const View* from) const
{
    if (!from) {
        auto window = this->window();
        if (!window)
            return rect;
        return window->layer()->convertRect(rect, m_layer.get());
    }
    return from->m_layer->convertRect(rect, m_layer.get());
}

// Hit testing.

bool View::pointInside(gfx::Point point, const Event*) const
{
    return bounds().contains(point);
}

std::shared_ptr<View> View::hitTest(gfx::Point point, const Event* event)
{
    // Any of these rules out the whole subtree, not just this view. So does a point outside,
    // unless a subclass widens pointInside.
    if (isHidden() || !m_userInteractionEnabled || alpha() < 0.01)
        return nullptr;
    if (!pointInside(point, event))
        return nullptr;
    // Runs backwards because the last subview is drawn on top and must be asked first.
    for (auto it = m_subviews.rbegin(); it != m_subviews.rend(); ++it) {
        auto& subview = *it;
        // Undoes the subview's placement: for a plain subview at (10, 20), the point (15, 25)
        // becomes (5, 5) in its own space.
        auto local = subview->m_layer->transformToSuperlayer().inverted().apply(point);
        if (auto hit = subview->hitTest(local, event))
            return hit;
    }
    return sharedView();
}

// Snapshots.

gfx::Image View::snapshotImage(double scale, bool opaque)
{
    // Layout that is still due is done first, so the picture does not show old places.
    layoutIfNeeded();
    if (scale <= 0)
        scale = Screen::main().scale();
    auto size = bounds().size;
    if (size.width <= 0 || size.height <= 0)
        return {};
    gfx::ImageContext context(size, opaque, scale);
    m_layer->renderInContext(context.context());
    return context.takeImage();
}

std::shared_ptr<View> View::snapshotView()
{
    // The copy has the same frame, so it covers the original when put in the same superview. It is
    // a flat picture with no subviews and lets touches through.
    auto snapshot = View::create(frame());
    snapshot->layer()->setContents(snapshotImage());
    snapshot->setUserInteractionEnabled(false);
    return snapshot;
}

// Gestures.

void View::addGestureRecognizer(std::shared_ptr<GestureRecognizer> recognizer)
{
    if (!recognizer)
        return;
    // A recognizer belongs to one view at a time, so it leaves the old one before it joins this
    // one.
    if (auto old = recognizer->view()) {
        if (old.get() == this)
            return;
        old->removeGestureRecognizer(recognizer);
    }
    m_gestureRecognizers.push_back(recognizer);
    recognizer->attachToView(std::static_pointer_cast<View>(shared_from_this()));
}

void View::removeGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer)
{
    auto it = std::find(m_gestureRecognizers.begin(), m_gestureRecognizers.end(), recognizer);
    if (it == m_gestureRecognizers.end())
        return;
    // The argument may refer to the very element being erased, and that element may be the last
    // owner, so a copy is kept for the detach.
    auto keep = *it;
    m_gestureRecognizers.erase(it);
    keep->attachToView({});
}

// Responder.

std::shared_ptr<Responder> View::nextResponder() const
{
    // A controller's root view passes events to the controller before the superview gets them.
    if (auto controller = m_viewController.lock())
        if (controller->viewIfLoaded().get() == this)
            return controller;
    return superview();
}

bool View::endEditing(bool force)
{
    auto window = this->window();
    if (!window)
        return false;
    auto responder = window->firstResponder();
    // Nothing to end counts as success, as does a first responder outside this subtree.
    if (!responder)
        return true;
    auto* view = dynamic_cast<View*>(responder.get());
    if (!view) {
        // A controller can be first responder too; it is judged by where its root view stands.
        if (auto* controller = dynamic_cast<ViewController*>(responder.get()))
            view = controller->viewIfLoaded().get();
    }
    if (!view || (view != this && !view->isDescendant(*this)))
        return true;
    // Forcing goes through the window, while the ordinary way lets the responder's own answer
    // decide the result.
    if (force)
        return window->forceResignFirstResponder();
    return responder->resignFirstResponder();
}

// Animation.

void View::animate(double duration, const std::function<void()>& animations, std::function<void(bool)> completion)
{
    animate(duration, 0, ViewAnimationOptions::None, animations, std::move(completion));
}

void View::animate(double duration, double delay, ViewAnimationOptions options, const std::function<void()>& animations,
    std::function<void(bool)> completion)
{
    ViewAnimation::Parameters parameters;
    parameters.duration = duration;
    parameters.delay = delay;
    parameters.options = options;
    ViewAnimation::run(parameters, animations, std::move(completion));
}

void View::animateWithSpring(double duration, double delay, double dampingRatio, double initialVelocity,
    ViewAnimationOptions options, const std::function<void()>& animations, std::function<void(bool)> completion)
{
    ViewAnimation::Parameters parameters;
    parameters.duration = duration;
    parameters.delay = delay;
    parameters.options = options;
    parameters.spring = true;
    parameters.dampingRatio = dampingRatio;
    parameters.initialVelocity = initialVelocity;
    ViewAnimation::run(parameters, animations, std::move(completion));
}

void View::transition(const std::shared_ptr<View>& view, double duration, ViewAnimationOptions options,
    const std::function<void()>& animations, std::function<void(bool)> completion)
{
    if (!view) {
        if (animations)
            animations();
        // Posted, not called, so the completion runs after this method has returned, as it would
        // after a real animation.
        if (completion)
            base::RunLoop::main().post([completion] { completion(true); });
        return;
    }
    // Bits 20 to 23 hold the kind of transition as one number, so they are masked and compared as
    // a whole and not tested bit by bit.
    bool dissolve = (static_cast<std::uint32_t>(options) & (0xFu << 20))
        == static_cast<std::uint32_t>(ViewAnimationOptions::TransitionCrossDissolve);
    // The picture must be taken before the changes run, as the fade starts from it.
    gfx::Image before = dissolve ? view->snapshotImage() : gfx::Image {};
    // The changes apply at once, even inside an animation block; the fade alone shows them.
    ViewAnimation::withoutAnimation([&] {
        if (animations)
            animations();
    });
    // Other kinds of transition, or no duration, leave just the changes, with the completion
    // posted to the main loop.
    if (!dissolve || duration <= 0) {
        if (completion)
            base::RunLoop::main().post([completion] { completion(true); });
        return;
    }
    auto fade = TransitionAnimation::create();
    fade->fromImage = before;
    fade->duration = duration;
    fade->timingFunction = TimingFunction::easeInEaseOut();
    if (completion)
        fade->didStop = std::move(completion);
    view->layer()->addAnimation(fade, "transition");
}

void View::performWithoutAnimation(const std::function<void()>& changes)
{
    ViewAnimation::withoutAnimation(changes);
}

}
