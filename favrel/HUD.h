#pragma once

#include "favrel/BackgroundView.h"
#include "favrel/HUDEnum.h"
#include "platform/base/Clock.h"
#include "platform/base/Timer.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <optional>

namespace ui {
class Label;
}

namespace favrel {

class HUD;

class FAVREL_EXPORT HUDDelegate {
public:
    virtual ~HUDDelegate() = default;
    virtual void hudDidHide(HUD&) = 0;
};

// A progress and status overlay that covers a host view: a bezel with an
// indicator and labels over a full-size background. A grace time keeps quick
// tasks from flashing it; a minimum show time keeps it up once visible.
class FAVREL_EXPORT HUD : public ui::View {
public:
    static constexpr double maxOffset = 1000000;

    // Makes an overlay over the host's bounds, adds it on top and shows it.
    static std::shared_ptr<HUD> show(const std::shared_ptr<ui::View>& host, bool animated);
    // Hides the topmost unfinished overlay of the host; false when none.
    static bool hide(const std::shared_ptr<ui::View>& host, bool animated);
    static std::shared_ptr<HUD> hud(const std::shared_ptr<ui::View>& host);

    static std::shared_ptr<HUD> create(gfx::Rect frame = {});
    // An overlay sized to the view's bounds, not added to it.
    static std::shared_ptr<HUD> create(const std::shared_ptr<ui::View>& view);
    ~HUD() override;

    // Public properties; their order is part of the library's interface.
    std::shared_ptr<HUDDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<HUDDelegate> delegate) { m_delegate = std::move(delegate); }
    const std::function<void()>& completionBlock() const { return m_completionBlock; }
    void setCompletionBlock(std::function<void()> block) { m_completionBlock = std::move(block); }
    double graceTime() const { return m_graceTime; }
    void setGraceTime(double seconds) { m_graceTime = seconds; }
    double minShowTime() const { return m_minShowTime; }
    void setMinShowTime(double seconds) { m_minShowTime = seconds; }
    bool removeFromSuperViewOnHide() const { return m_removeFromSuperViewOnHide; }
    void setRemoveFromSuperViewOnHide(bool remove) { m_removeFromSuperViewOnHide = remove; }
    HUDMode mode() const { return m_mode; }
    void setMode(HUDMode);
    const gfx::Color& contentColor() const { return m_contentColor; }
    void setContentColor(const gfx::Color&);
    HUDAnimation animationType() const { return m_animationType; }
    void setAnimationType(HUDAnimation type) { m_animationType = type; }
    double progress() const { return m_progress; }
    void setProgress(double);
    const std::shared_ptr<BackgroundView>& bezelView();
    const std::shared_ptr<BackgroundView>& backgroundView();
    const std::shared_ptr<ui::View>& customView() const { return m_customView; }
    void setCustomView(std::shared_ptr<ui::View>);
    const std::shared_ptr<ui::Label>& label();
    const std::shared_ptr<ui::Label>& detailsLabel();

    void show(bool animated);
    void hide(bool animated);
    void hide(bool animated, double delay);

    const std::shared_ptr<ui::View>& indicator() const { return m_indicator; }
    bool isFinished() const { return m_finished; }

    void didMoveToSuperview() override;

protected:
    explicit HUD(gfx::Rect frame);

private:
    void commonInit();
    void updateIndicators();
    void updateViews(const gfx::Color&);
    void showUsingAnimation(bool animated);
    void hideUsingAnimation(bool animated);
    void animateIn(bool in, HUDAnimation, std::function<void(bool)> completion);
    void done();
    void handleGraceTimer();
    void handleMinShowTimer();
    void handleHideTimer(const base::Timer&);
    static void invalidate(std::shared_ptr<base::Timer>&);
    std::shared_ptr<base::Timer> scheduleTimer(double seconds, void (HUD::*handler)(), std::any userInfo = {});

    std::weak_ptr<HUDDelegate> m_delegate;
    std::function<void()> m_completionBlock;
    double m_graceTime { 0 };
    double m_minShowTime { 0 };
    bool m_removeFromSuperViewOnHide { true };
    HUDMode m_mode { HUDMode::Indeterminate };
    gfx::Color m_contentColor;
    HUDAnimation m_animationType { HUDAnimation::Fade };
    double m_progress { 0 };
    std::shared_ptr<BackgroundView> m_bezelView;
    std::shared_ptr<BackgroundView> m_backgroundView;
    std::shared_ptr<ui::View> m_customView;
    std::shared_ptr<ui::Label> m_label;
    std::shared_ptr<ui::Label> m_detailsLabel;

    bool m_useAnimation { false };
    bool m_finished { false };
    std::shared_ptr<ui::View> m_indicator;
    std::optional<double> m_showStarted;
    std::shared_ptr<base::Timer> m_graceTimer;
    std::shared_ptr<base::Timer> m_minShowTimer;
    std::shared_ptr<base::Timer> m_hideDelayTimer;
};

}
