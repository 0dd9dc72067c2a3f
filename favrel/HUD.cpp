// The progress and status overlay over a host view: bezel, indicator, labels, button, grace and minimum show times.
#include "favrel/HUD.h"

#include "favrel/BarProgressView.h"
#include "favrel/RoundProgressView.h"
#include "platform/base/NotificationCenter.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/DisplayLink.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/MotionEffect.h"

namespace favrel {

namespace {
// Lets make_shared reach the protected constructor from within create().
struct Constructible : HUD {
    explicit Constructible(gfx::Rect frame) : HUD(frame) { }
};

// Both the start of a showing and the time elapsed at hide are read here, so they come from the
// same clock.
double now()
{
    return base::Clock::current().now();
}

constexpr std::string_view statusBarOrientationNotification = "UIApplicationDidChangeStatusBarOrientationNotification";
}

std::shared_ptr<HUD> HUD::create(gfx::Rect frame)
{
    auto hud = std::make_shared<Constructible>(frame);
    // Runs after make_shared because it calls sharedView(), which needs an owner; the constructor
    // is too early for that.
    hud->commonInit();
    return hud;
}

std::shared_ptr<HUD> HUD::create(const std::shared_ptr<ui::View>& view)
{
    return create(view->bounds());
}

std::shared_ptr<HUD> HUD::show(const std::shared_ptr<ui::View>& host, bool animated)
{
    auto hud = create(host);
    hud->setRemoveFromSuperViewOnHide(true);
    // Added while still transparent: commonInit() set alpha to 0, and the show that follows raises
    // it.
    host->addSubview(hud);
    hud->show(animated);
    return hud;
}

bool HUD::hide(const std::shared_ptr<ui::View>& host, bool animated)
{
    auto found = hud(host);
    if (!found)
        return false;
    found->setRemoveFromSuperViewOnHide(true);
    found->hide(animated);
    return true;
}

// Walks the subviews from last to first, so the topmost overlay wins. Overlays already told to
// hide are passed over even while they are still fading out; one that was created but not yet
// shown does count.
std::shared_ptr<HUD> HUD::hud(const std::shared_ptr<ui::View>& host)
{
    const auto& subviews = host->subviews();
    for (auto it = subviews.rbegin(); it != subviews.rend(); ++it) {
        auto candidate = std::dynamic_pointer_cast<HUD>(*it);
        if (candidate && !candidate->isFinished())
            return candidate;
    }
    return nullptr;
}

HUD::HUD(gfx::Rect frame) : View(frame), m_contentColor(gfx::Color::label().withAlpha(0.7)) { }

HUD::~HUD()
{
    // The observer was registered under this raw pointer, so it has to go before the object does.
    base::NotificationCenter::defaultCenter().removeObserver(this);
    invalidate(m_graceTimer);
    invalidate(m_minShowTimer);
    invalidate(m_hideDelayTimer);
    if (m_progressObjectDisplayLink)
        m_progressObjectDisplayLink->invalidate();
}

void HUD::commonInit()
{
    setOpaque(false);
    setBackgroundColor(gfx::Color::clear());
    setAlpha(0);
    setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    layer()->setAllowsGroupOpacity(false);
    setupViews();
    updateIndicators();
    // A strong capture would let the notification centre keep the overlay alive, and the
    // destructor that removes the observer would never run.
    std::weak_ptr<HUD> weak = std::static_pointer_cast<HUD>(sharedView());
    base::NotificationCenter::defaultCenter().addObserver(this, std::string(statusBarOrientationNotification), nullptr,
        [weak](const base::Notification&) {
            if (auto self = weak.lock())
                self->statusBarOrientationDidChange();
        });
}

// Fits the overlay to its superview again after a rotation; without a superview the frame stays as
// it is.
void HUD::statusBarOrientationDidChange()
{
    if (auto superview = this->superview())
        setFrame(superview->bounds());
}

// Made on first use, so the result is never null, even after a setter stored null. It refers to
// the member itself: code that must hold on to one particular view across a replacement should
// copy the pointer. The getters below for the background, labels, button and spacers work the same
// way.
const std::shared_ptr<BackgroundView>& HUD::bezelView()
{
    if (!m_bezelView)
        m_bezelView = BackgroundView::create();
    return m_bezelView;
}

const std::shared_ptr<BackgroundView>& HUD::backgroundView()
{
    if (!m_backgroundView)
        m_backgroundView = BackgroundView::create(bounds());
    return m_backgroundView;
}

const std::shared_ptr<ui::Label>& HUD::label()
{
    if (!m_label)
        m_label = ui::Label::create();
    return m_label;
}

const std::shared_ptr<ui::Label>& HUD::detailsLabel()
{
    if (!m_detailsLabel)
        m_detailsLabel = ui::Label::create();
    return m_detailsLabel;
}

const std::shared_ptr<RoundedButton>& HUD::button()
{
    if (!m_button)
        m_button = RoundedButton::create();
    return m_button;
}

const std::shared_ptr<ui::View>& HUD::topSpacer()
{
    if (!m_topSpacer)
        m_topSpacer = ui::View::create();
    return m_topSpacer;
}

const std::shared_ptr<ui::View>& HUD::bottomSpacer()
{
    if (!m_bottomSpacer)
        m_bottomSpacer = ui::View::create();
    return m_bottomSpacer;
}

void HUD::setOffset(gfx::Point offset)
{
    // An equal value is dropped, which saves a constraint pass; the other layout setters below
    // follow the same pattern.
    if (offset.x == m_offset.x && offset.y == m_offset.y)
        return;
    m_offset = offset;
    setNeedsUpdateConstraints();
}

void HUD::setMargin(double margin)
{
    if (margin == m_margin)
        return;
    m_margin = margin;
    setNeedsUpdateConstraints();
}

void HUD::setTopBottomMargin(double margin)
{
    if (margin == m_topBottomMargin)
        return;
    m_topBottomMargin = margin;
    setNeedsUpdateConstraints();
}

void HUD::setMinSize(gfx::Size size)
{
    if (size.width == m_minSize.width && size.height == m_minSize.height)
        return;
    m_minSize = size;
    setNeedsUpdateConstraints();
}

void HUD::setSquare(bool square)
{
    if (square == m_square)
        return;
    m_square = square;
    setNeedsUpdateConstraints();
}

void HUD::setMotionEffectsEnabled(bool enabled)
{
    if (enabled == m_motionEffectsEnabled)
        return;
    m_motionEffectsEnabled = enabled;
    updateBezelMotionEffects();
}

// Brings the bezel in line with the flag. m_bezelMotionEffects records what is attached, so
// calling this on each show neither adds the effects twice nor removes them twice.
void HUD::updateBezelMotionEffects()
{
    auto bezel = bezelView();
    if (m_motionEffectsEnabled && !m_bezelMotionEffects) {
        auto tilt = [](const char* keyPath, ui::InterpolatingMotionEffectType type) {
            auto effect = ui::InterpolatingMotionEffect::create(keyPath, type);
            // The bezel's centre drifts by up to 10 either way along each axis as the device
            // tilts.
            effect->setMinimumRelativeValue(-10);
            effect->setMaximumRelativeValue(10);
            return effect;
        };
        auto group = ui::MotionEffectGroup::create();
        group->setMotionEffects({ tilt("center.x", ui::InterpolatingMotionEffectType::TiltAlongHorizontalAxis),
            tilt("center.y", ui::InterpolatingMotionEffectType::TiltAlongVerticalAxis) });
        bezel->addMotionEffect(group);
        m_bezelMotionEffects = std::move(group);
    } else if (!m_motionEffectsEnabled && m_bezelMotionEffects) {
        auto group = std::move(m_bezelMotionEffects);
        m_bezelMotionEffects.reset();
        bezel->removeMotionEffect(group);
    }
}

void HUD::setProgressObject(std::shared_ptr<base::Progress> progress)
{
    if (progress == m_progressObject)
        return;
    m_progressObject = std::move(progress);
    // This also serves a null object, for which the call below drops the link. With a link already
    // running nothing is restarted: its callback reads m_progressObject on each tick and so picks
    // up the new object.
    setProgressDisplayLinkEnabled(true);
}

void HUD::setProgressDisplayLinkEnabled(bool enabled)
{
    if (!enabled || !m_progressObject) {
        setProgressObjectDisplayLink(nullptr);
        return;
    }
    if (m_progressObjectDisplayLink)
        return;
    // The link's callback must not own the overlay, as the overlay owns the link and the two would
    // keep each other alive.
    std::weak_ptr<HUD> weak = std::static_pointer_cast<HUD>(sharedView());
    setProgressObjectDisplayLink(ui::DisplayLink::create([weak](ui::DisplayLink&) {
        if (auto self = weak.lock())
            self->updateProgressFromProgressObject();
    }));
}

void HUD::setProgressObjectDisplayLink(std::shared_ptr<ui::DisplayLink> link)
{
    if (link == m_progressObjectDisplayLink)
        return;
    // The old link is stopped before it is let go, so two links never feed progress at once.
    if (m_progressObjectDisplayLink)
        m_progressObjectDisplayLink->invalidate();
    m_progressObjectDisplayLink = std::move(link);
    if (m_progressObjectDisplayLink)
        m_progressObjectDisplayLink->addToRunLoop();
}

void HUD::updateProgressFromProgressObject()
{
    // Going through setProgress() means a tick without change ends early and does not touch the
    // indicator.
    if (m_progressObject)
        setProgress(m_progressObject->fractionCompleted());
}

void HUD::setMode(HUDMode mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    updateIndicators();
}

void HUD::setContentColor(const gfx::Color& color)
{
    if (color == m_contentColor)
        return;
    m_contentColor = color;
    updateViews(color);
}

void HUD::setCustomView(std::shared_ptr<ui::View> view)
{
    if (view == m_customView)
        return;
    m_customView = std::move(view);
    // In other modes the view is only remembered, and is put in place once the mode becomes
    // CustomView.
    if (m_mode == HUDMode::CustomView)
        updateIndicators();
}

void HUD::setProgress(double progress)
{
    if (progress == m_progress)
        return;
    // Stored even when the indicator cannot show it. A value of 0.4 set in Text mode appears when
    // a later switch to Determinate builds its indicator.
    m_progress = progress;
    if (auto progressive = std::dynamic_pointer_cast<Progressive>(m_indicator))
        progressive->setProgress(progress);
}

// Matches the indicator to the mode. A spinner or round view of the right type is kept, so the
// spinner does not restart; the bar is built anew each time. Whatever indicator results is then
// given its priorities, the stored progress and the content colour.
void HUD::updateIndicators()
{
    auto bezel = bezelView();
    // Takes the old indicator out of the bezel before the new one goes in; null leaves the bezel
    // without one.
    auto replace = [&](std::shared_ptr<ui::View> indicator) {
        if (m_indicator)
            m_indicator->removeFromSuperview();
        m_indicator = std::move(indicator);
        if (m_indicator)
            bezel->addSubview(m_indicator);
    };
    switch (m_mode) {
    case HUDMode::Indeterminate:
        if (!std::dynamic_pointer_cast<ui::ActivityIndicatorView>(m_indicator)) {
            auto spinner = ui::ActivityIndicatorView::create(ui::ActivityIndicatorViewStyle::Large);
            spinner->startAnimating();
            replace(spinner);
        }
        break;
    case HUDMode::Determinate:
    case HUDMode::AnnularDeterminate:
        if (!std::dynamic_pointer_cast<RoundProgressView>(m_indicator))
            replace(RoundProgressView::create());
        // Only ever switched on: going back to the pie mode keeps the ring.
        if (m_mode == HUDMode::AnnularDeterminate)
            std::static_pointer_cast<RoundProgressView>(m_indicator)->setAnnular(true);
        break;
    case HUDMode::DeterminateHorizontalBar:
        replace(BarProgressView::create());
        break;
    case HUDMode::CustomView:
        if (m_customView && m_customView != m_indicator)
            replace(m_customView);
        break;
    case HUDMode::Text:
        replace(nullptr);
        break;
    }
    if (m_indicator) {
        // Its place comes from constraints, so the autoresizing mask must not be turned into
        // constraints that compete with them.
        m_indicator->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_indicator->setContentCompressionResistancePriority(998, ui::LayoutAxis::Horizontal);
        m_indicator->setContentCompressionResistancePriority(998, ui::LayoutAxis::Vertical);
        if (auto progressive = std::dynamic_pointer_cast<Progressive>(m_indicator))
            progressive->setProgress(m_progress);
    }
    updateViews(m_contentColor);
    setNeedsUpdateConstraints();
}

// Labels and button come first because they take the colour in every mode, also in Text mode,
// where there is no indicator and the method returns early.
void HUD::updateViews(const gfx::Color& color)
{
    label()->setTextColor(color);
    detailsLabel()->setTextColor(color);
    button()->setTitleColor(color, ui::ControlState::Normal);
    if (!m_indicator)
        return;
    if (auto spinner = std::dynamic_pointer_cast<ui::ActivityIndicatorView>(m_indicator)) {
        spinner->setColor(color);
    } else if (auto round = std::dynamic_pointer_cast<RoundProgressView>(m_indicator)) {
        round->setProgressTintColor(color);
        round->setBackgroundTintColor(color.withAlpha(0.1));
    } else if (auto bar = std::dynamic_pointer_cast<BarProgressView>(m_indicator)) {
        bar->setProgressColor(color);
        bar->setLineColor(color);
    } else {
        // A custom view of another type gets the colour as its tint.
        m_indicator->setTintColor(color);
    }
}

// Takes the pointer by reference and clears it, so a cancelled timer leaves null behind. Calling
// it with no timer set does nothing.
void HUD::invalidate(std::shared_ptr<base::Timer>& timer)
{
    if (timer)
        timer->invalidate();
    timer.reset();
}

// Runs the handler once. The weak pointer means a waiting timer does not prolong the overlay's
// life; if the overlay is gone, the handler is skipped.
std::shared_ptr<base::Timer> HUD::scheduleTimer(double seconds, void (HUD::*handler)(), std::any userInfo)
{
    std::weak_ptr<HUD> weak = std::static_pointer_cast<HUD>(sharedView());
    return base::Timer::scheduled(seconds, false, [weak, handler](base::Timer&) {
        if (auto self = weak.lock())
            ((*self).*handler)();
    }, std::move(userInfo));
}

void HUD::show(bool animated)
{
    // A hide still waiting out the minimum show time is called off, or it would take down the
    // overlay just asked for.
    invalidate(m_minShowTimer);
    m_useAnimation = animated;
    m_finished = false;
    if (m_graceTime > 0) {
        // A second show while waiting keeps the first wait: the overlay comes
        // up when the first grace time ends, not a grace time after the last show.
        if (!m_graceTimer || !m_graceTimer->isValid())
            m_graceTimer = scheduleTimer(m_graceTime, &HUD::handleGraceTimer);
        return;
    }
    showUsingAnimation(animated);
}

void HUD::handleGraceTimer()
{
    // The flag is checked again although hide() cancels this timer. The animation choice is that
    // of the latest call, which may differ from the one that started the wait.
    m_graceTimer.reset();
    if (!m_finished)
        showUsingAnimation(m_useAnimation);
}

// Puts the overlay on screen at once, with the grace time already over. Running animations are
// removed first so that a fade-out in progress does not work against the new state, and a delayed
// hide pending at this moment is dropped.
void HUD::showUsingAnimation(bool animated)
{
    bezelView()->layer()->removeAllAnimations();
    backgroundView()->layer()->removeAllAnimations();
    invalidate(m_hideDelayTimer);
    // The minimum show time counts from here, not from the call to show(), so a grace time does
    // not eat into it.
    m_showStarted = now();
    // The overlay itself turns opaque at once; the fade is carried by the bezel and the
    // background.
    setAlpha(1);
    setProgressDisplayLinkEnabled(true);
    updateBezelMotionEffects();
    if (animated) {
        animateIn(true, m_animationType, {});
    } else {
        bezelView()->setAlpha(1);
        backgroundView()->setAlpha(1);
    }
    // Hidden until now, the blur behind the bezel has no picture yet.
    if (auto& effect = bezelView()->effectView())
        effect->setNeedsLayout();
}

void HUD::hide(bool animated)
{
    invalidate(m_graceTimer);
    m_useAnimation = animated;
    m_finished = true;
    if (m_showStarted && m_minShowTime > 0) {
        const double elapsed = now() - *m_showStarted;
        if (elapsed < m_minShowTime) {
            // A repeated hide replaces the timer, but the end point stays the same because the
            // remainder is worked out afresh.
            invalidate(m_minShowTimer);
            m_minShowTimer = scheduleTimer(m_minShowTime - elapsed, &HUD::handleMinShowTimer);
            return;
        }
    }
    hideUsingAnimation(m_useAnimation);
}

void HUD::handleMinShowTimer()
{
    m_minShowTimer.reset();
    hideUsingAnimation(m_useAnimation);
}

// Only the latest delayed hide counts. When it fires it goes through hide(bool), so the minimum
// show time still applies and the wait can last longer than the delay.
void HUD::hide(bool animated, double delay)
{
    invalidate(m_hideDelayTimer);
    std::weak_ptr<HUD> weak = std::static_pointer_cast<HUD>(sharedView());
    m_hideDelayTimer = base::Timer::scheduled(delay, false, [weak](base::Timer& timer) {
        if (auto self = weak.lock())
            self->handleHideTimer(timer);
    }, animated);
}

void HUD::handleHideTimer(const base::Timer& timer)
{
    // The pointer form of any_cast gives null instead of throwing when the value is not a bool;
    // the hide is then animated.
    const bool* animated = std::any_cast<bool>(&timer.userInfo());
    m_hideDelayTimer.reset();
    hide(animated ? *animated : true);
}

void HUD::hideUsingAnimation(bool animated)
{
    invalidate(m_hideDelayTimer);
    // An empty start time means the overlay is not up, so there is nothing to animate and done()
    // runs straight away.
    if (animated && m_showStarted) {
        m_showStarted.reset();
        // The strong pointer in the completion keeps the overlay alive until the animation has
        // ended and done() has run.
        auto self = std::static_pointer_cast<HUD>(sharedView());
        animateIn(false, m_animationType, [self](bool) { self->done(); });
        return;
    }
    m_showStarted.reset();
    bezelView()->setAlpha(0);
    // The background stays opaque; done() makes the whole overlay transparent.
    backgroundView()->setAlpha(1);
    done();
}

// Serves both directions. Zoom becomes ZoomIn for showing and ZoomOut for hiding, so the bezel
// grows from 0.5 to 1 and later shrinks back to 0.5. A plain ZoomIn leaves by growing to 1.5, and
// a plain ZoomOut arrives from 1.5. Fade changes only the alpha.
void HUD::animateIn(bool in, HUDAnimation type, std::function<void(bool)> completion)
{
    if (type == HUDAnimation::Zoom)
        type = in ? HUDAnimation::ZoomIn : HUDAnimation::ZoomOut;
    const auto small = gfx::AffineTransform::scale(0.5, 0.5);
    const auto large = gfx::AffineTransform::scale(1.5, 1.5);
    auto bezel = bezelView();
    auto background = backgroundView();
    // The starting scale is set only on an invisible bezel; on one still partly visible it would
    // cause a jump.
    if (in && bezel->alpha() == 0) {
        if (type == HUDAnimation::ZoomIn)
            bezel->setTransform(small);
        else if (type == HUDAnimation::ZoomOut)
            bezel->setTransform(large);
    }
    ui::View::animateWithSpring(0.3, 0, 1.0, 0, ui::ViewAnimationOptions::BeginFromCurrentState, [=] {
        if (in)
            bezel->setTransform(gfx::AffineTransform::identity());
        else if (type == HUDAnimation::ZoomIn)
            bezel->setTransform(large);
        else if (type == HUDAnimation::ZoomOut)
            bezel->setTransform(small);
        bezel->setAlpha(in ? 1 : 0);
        background->setAlpha(in ? 1 : 0);
    }, std::move(completion));
}

void HUD::done()
{
    invalidate(m_hideDelayTimer);
    setProgressObjectDisplayLink(nullptr);
    // Keeps the overlay alive through its own removal and the callbacks.
    auto self = std::static_pointer_cast<HUD>(sharedView());
    // A show during the fade-out has cleared the flag. The overlay then keeps its alpha and its
    // superview, though the callbacks below still run.
    if (m_finished) {
        setAlpha(0);
        if (m_removeFromSuperViewOnHide)
            removeFromSuperview();
    }
    // The callbacks come after the removal, so they find the overlay already gone from its host;
    // the completion block runs before the delegate.
    if (m_completionBlock)
        m_completionBlock();
    if (auto delegate = m_delegate.lock())
        delegate->hudDidHide(*this);
}

void HUD::didMoveToSuperview()
{
    // Removal also leads here, with no superview left to fit to.
    if (auto superview = this->superview())
        setFrame(superview->bounds());
}

}
