/*
 * Covers a host view with a status overlay and governs when it appears and goes. show() either
 * waits out the grace time or makes the overlay visible; hide() waits for what is left of the
 * minimum show time, then animates out and ends in the step that runs the callbacks. Setters for
 * mode, colour and progress pass changes on to the indicator, while layout setters only ask for
 * new constraints. The timers, the finished flag and the start time are shared by both paths, so a
 * change to one path must be checked against the other.
 */
#pragma once

#include "favrel/BackgroundView.h"
#include "favrel/HUDEnum.h"
#include "favrel/RoundedButton.h"
#include "platform/base/Clock.h"
#include "platform/base/Progress.h"
#include "platform/base/Timer.h"
#include "platform/ui/Forward.h"
#include "platform/ui/View.h"

#include <any>
#include <functional>
#include <memory>
#include <optional>

namespace favrel {

class HUD;

// Held weakly by the overlay, so the client has to keep its delegate alive.
class FAVREL_EXPORT HUDDelegate {
public:
    virtual ~HUDDelegate() = default;
    // Called last, after the removal and the completion block. If show() was called during the
    // fade-out the overlay is still up, which isFinished() tells.
    virtual void hudDidHide(HUD&) = 0;
};

// A progress and status overlay that covers a host view: a bezel with an
// indicator, labels and a button over a full-size background. A grace time
// keeps quick tasks from flashing it; a minimum show time keeps it up once
// visible.
class FAVREL_EXPORT HUD : public ui::View {
public:
    // Exported for clients; the overlay itself never clamps its offset.
    static constexpr double maxOffset = 1000000;

    // Makes an overlay over the host's bounds, adds it on top and shows it.
    static std::shared_ptr<HUD> show(const std::shared_ptr<ui::View>& host, bool animated);
    // Hides the topmost unfinished overlay of the host; false when none.
    static bool hide(const std::shared_ptr<ui::View>& host, bool animated);
    // The topmost overlay of the host that has not been told to hide, or null.
    static std::shared_ptr<HUD> hud(const std::shared_ptr<ui::View>& host);

    // The result is fully transparent until it is shown, and the caller has to add it to a view.
    static std::shared_ptr<HUD> create(gfx::Rect frame = {});
    // An overlay sized to the view's bounds, not added to it.
    static std::shared_ptr<HUD> create(const std::shared_ptr<ui::View>& view);
    ~HUD() override;

    // The public properties. Clients compiled against the library reach
    // them through the virtual table, so their order is part of its
    // interface: only ever append.
    virtual std::shared_ptr<HUDDelegate> delegate() const { return m_delegate.lock(); }
    virtual void setDelegate(std::weak_ptr<HUDDelegate> delegate) { m_delegate = std::move(delegate); }
    virtual const std::function<void()>& completionBlock() const { return m_completionBlock; }
    // The block is kept after a hide and runs again on the next one. A block that holds a shared
    // pointer to this overlay keeps it alive until the block is replaced.
    virtual void setCompletionBlock(std::function<void()> block) { m_completionBlock = std::move(block); }
    virtual double graceTime() const { return m_graceTime; }
    // In seconds, read when show() is called; a change during a running wait does not alter that
    // wait. Zero shows at once.
    virtual void setGraceTime(double seconds) { m_graceTime = seconds; }
    virtual double minShowTime() const { return m_minShowTime; }
    // In seconds, read when hide() is called, so it can still be changed while the overlay is up.
    virtual void setMinShowTime(double seconds) { m_minShowTime = seconds; }
    virtual bool removeFromSuperViewOnHide() const { return m_removeFromSuperViewOnHide; }
    // When false, a hidden overlay stays in its host with alpha 0 and can be shown again.
    virtual void setRemoveFromSuperViewOnHide(bool remove) { m_removeFromSuperViewOnHide = remove; }
    virtual HUDMode mode() const { return m_mode; }
    virtual void setMode(HUDMode);
    virtual const gfx::Color& contentColor() const { return m_contentColor; }
    virtual void setContentColor(const gfx::Color&);
    virtual HUDAnimation animationType() const { return m_animationType; }
    virtual void setAnimationType(HUDAnimation type) { m_animationType = type; }
    virtual gfx::Point offset() const { return m_offset; }
    virtual void setOffset(gfx::Point);
    virtual double margin() const { return m_margin; }
    virtual void setMargin(double);
    virtual double topBottomMargin() const { return m_topBottomMargin; }
    virtual void setTopBottomMargin(double);
    virtual gfx::Size minSize() const { return m_minSize; }
    virtual void setMinSize(gfx::Size);
    virtual bool isSquare() const { return m_square; }
    virtual void setSquare(bool);
    virtual bool isMotionEffectsEnabled() const { return m_motionEffectsEnabled; }
    virtual void setMotionEffectsEnabled(bool);
    virtual double progress() const { return m_progress; }
    virtual void setProgress(double);
    virtual std::shared_ptr<base::Progress> progressObject() const { return m_progressObject; }
    // While the overlay holds such an object, a display link copies its completed fraction into
    // progress, overwriting values set by hand. Null stops the link.
    virtual void setProgressObject(std::shared_ptr<base::Progress>);
    virtual const std::shared_ptr<BackgroundView>& bezelView();
    virtual void setBezelView(std::shared_ptr<BackgroundView> view) { m_bezelView = std::move(view); }
    virtual const std::shared_ptr<BackgroundView>& backgroundView();
    virtual void setBackgroundView(std::shared_ptr<BackgroundView> view) { m_backgroundView = std::move(view); }
    virtual const std::shared_ptr<ui::View>& customView() const { return m_customView; }
    virtual void setCustomView(std::shared_ptr<ui::View>);
    virtual const std::shared_ptr<ui::Label>& label();
    virtual void setLabel(std::shared_ptr<ui::Label> label) { m_label = std::move(label); }
    virtual const std::shared_ptr<ui::Label>& detailsLabel();
    virtual void setDetailsLabel(std::shared_ptr<ui::Label> label) { m_detailsLabel = std::move(label); }
    virtual const std::shared_ptr<RoundedButton>& button();
    virtual void setButton(std::shared_ptr<RoundedButton> button) { m_button = std::move(button); }

    void show(bool animated);
    void hide(bool animated);
    // The delay is in seconds. A further call replaces the pending one.
    void hide(bool animated, double delay);

    // Read-only views of the private state, for inspection.
    const std::shared_ptr<ui::View>& indicator() const { return m_indicator; }
    // Turns true as soon as hide(bool) is called, even if the minimum show time or the animation
    // keeps the overlay visible a while longer. It is false before the first show.
    bool isFinished() const { return m_finished; }
    const std::optional<ui::LayoutConstraints>& bezelConstraints() const { return m_bezelConstraints; }
    const std::optional<ui::LayoutConstraints>& paddingConstraints() const { return m_paddingConstraints; }
    const std::shared_ptr<ui::MotionEffectGroup>& bezelMotionEffects() const { return m_bezelMotionEffects; }
    bool isUpdatingProgressFromProgressObject() const { return m_progressObjectDisplayLink != nullptr; }

    void didMoveToSuperview() override;
    void layoutSubviews() override;
    void updateConstraints() override;
    void constraintPassWillRun() override;

protected:
    explicit HUD(gfx::Rect frame);

private:
    void commonInit();
    void setupViews();
    void updatePaddingConstraints();
    const std::shared_ptr<ui::View>& topSpacer();
    const std::shared_ptr<ui::View>& bottomSpacer();
    void updateIndicators();
    void updateViews(const gfx::Color&);
    void updateBezelMotionEffects();
    // setNSProgressDisplayLink(enabled:)
    void setProgressDisplayLinkEnabled(bool);
    void setProgressObjectDisplayLink(std::shared_ptr<ui::DisplayLink>);
    void updateProgressFromProgressObject();
    void statusBarOrientationDidChange();
    void showUsingAnimation(bool animated);
    void hideUsingAnimation(bool animated);
    void animateIn(bool in, HUDAnimation, std::function<void(bool)> completion);
    void done();
    void handleGraceTimer();
    void handleMinShowTimer();
    void handleHideTimer(const base::Timer&);
    static void invalidate(std::shared_ptr<base::Timer>&);
    // For handlers without arguments; the delayed hide sets up its own timer because its handler
    // reads the timer's user info.
    std::shared_ptr<base::Timer> scheduleTimer(double seconds, void (HUD::*handler)(), std::any userInfo = {});

    std::weak_ptr<HUDDelegate> m_delegate;
    std::function<void()> m_completionBlock;
    double m_graceTime { 0 };
    double m_minShowTime { 0 };
    bool m_removeFromSuperViewOnHide { true };
    HUDMode m_mode { HUDMode::Indeterminate };
    // Set by the constructor to the label colour at 0.7 alpha.
    gfx::Color m_contentColor;
    HUDAnimation m_animationType { HUDAnimation::Fade };
    gfx::Point m_offset;
    double m_margin { 20 };
    double m_topBottomMargin { 20 };
    gfx::Size m_minSize;
    bool m_square { false };
    bool m_motionEffectsEnabled { false };
    double m_progress { 0 };
    std::shared_ptr<base::Progress> m_progressObject;
    std::shared_ptr<BackgroundView> m_bezelView;
    std::shared_ptr<BackgroundView> m_backgroundView;
    std::shared_ptr<ui::View> m_customView;
    std::shared_ptr<ui::Label> m_label;
    std::shared_ptr<ui::Label> m_detailsLabel;
    std::shared_ptr<RoundedButton> m_button;

    // The choice of the latest show or hide, kept for the timer handlers that act later.
    bool m_useAnimation { false };
    bool m_finished { false };
    // The view now in the bezel, null in Text mode. In CustomView mode it can be the same object
    // as m_customView.
    std::shared_ptr<ui::View> m_indicator;
    // Set when the overlay becomes visible, emptied when its hiding begins. Empty therefore means
    // that no minimum time applies and no animation out is needed.
    std::optional<double> m_showStarted;
    std::optional<ui::LayoutConstraints> m_paddingConstraints;
    std::optional<ui::LayoutConstraints> m_bezelConstraints;
    std::shared_ptr<ui::View> m_topSpacer;
    std::shared_ptr<ui::View> m_bottomSpacer;
    // Pending between show() and the first appearance; hide() cancels it.
    std::shared_ptr<base::Timer> m_graceTimer;
    // Pending between hide() and the actual disappearance; show() cancels it.
    std::shared_ptr<base::Timer> m_minShowTimer;
    std::shared_ptr<base::Timer> m_hideDelayTimer;
    // Non-null exactly while the tilt effects count as attached to the bezel.
    std::shared_ptr<ui::MotionEffectGroup> m_bezelMotionEffects;
    // Non-null while progress is being followed; done() drops it, and a new showing makes another
    // if there is a progress object.
    std::shared_ptr<ui::DisplayLink> m_progressObjectDisplayLink;
};

}
