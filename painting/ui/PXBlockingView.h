#pragma once

#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <vector>

namespace px {

// Covers the screen while a floating panel is up: touches on the
// passthrough views (the panel) go through to them, every other touch is
// taken, and one that ends on the blocker sends its action.
class PXBlockingView : public ui::View {
public:
    using Action = std::function<void(PXBlockingView& sender)>;

    static std::shared_ptr<PXBlockingView> create(gfx::Rect frame);

    const std::vector<std::weak_ptr<ui::View>>& passthroughViews() const { return m_passthroughViews; }
    void setPassthroughViews(std::vector<std::weak_ptr<ui::View>> views) { m_passthroughViews = std::move(views); }
    // The action runs only while the target is alive.
    void setTarget(std::weak_ptr<void> target, Action action)
    {
        m_target = std::move(target);
        m_action = std::move(action);
    }

    std::shared_ptr<ui::View> hitTest(gfx::Point, const ui::Event*) override;
    void touchesBegan(const ui::TouchSet&, const ui::Event&) override;
    void touchesMoved(const ui::TouchSet&, const ui::Event&) override { }
    void touchesEnded(const ui::TouchSet&, const ui::Event&) override;
    void touchesCancelled(const ui::TouchSet&, const ui::Event&) override { m_sendAction = false; }

protected:
    explicit PXBlockingView(gfx::Rect frame);

private:
    std::vector<std::weak_ptr<ui::View>> m_passthroughViews;
    bool m_sendAction { false };
    Action m_action;
    std::weak_ptr<void> m_target;
};

}
