#pragma once

#include "platform/ui/View.h"

namespace px {

// A transparent view that hands touches on its empty area to another view
// (or to nothing, letting views behind it take them); touches on its own
// subviews stay with them.
class PXEventForwardingView : public ui::View {
public:
    static std::shared_ptr<PXEventForwardingView> create(gfx::Rect frame = {});

    const std::shared_ptr<ui::View>& forwardToView() const { return m_forwardToView; }
    void setForwardToView(std::shared_ptr<ui::View> view) { m_forwardToView = std::move(view); }

    std::shared_ptr<ui::View> hitTest(gfx::Point, const ui::Event*) override;

protected:
    explicit PXEventForwardingView(gfx::Rect frame);

private:
    std::shared_ptr<ui::View> m_forwardToView;
};

}
