#pragma once

#include "painting/model/PXColor.h"
#include "platform/ui/View.h"

#include <memory>

namespace px {

class PXColorDragging;
class PXDragChip;

// A view a colour can be lifted from with a finger. Once the finger moves, a
// drag chip floats 62.5 points above it in the window and every view under
// the finger that accepts dragged colours (PXColorDragging) hears about it;
// on release the view under the finger may take the colour, and the chip
// shrinks into its new place or flies back, fading out either way.
// Subclasses say what colour a drag carries (color()) and hear when a drag
// from them ended (dragEnded()).
class PXColorSourceView : public ui::View {
public:
    static constexpr double chipLift = 62.5;
    static constexpr double chipAnimationDuration = 0.2;

    bool moved() const { return m_moved; }
    const std::shared_ptr<PXDragChip>& dragChip() const { return m_dragChip; }
    std::shared_ptr<ui::View> lastTarget() const { return m_lastTarget.lock(); }
    gfx::Point initialTap() const { return m_initialTap; }

    // The colour a drag from the current touch would carry; none: no drag.
    virtual PXColor::Ptr color() const { return nullptr; }
    // A drag that began here ended (wherever it ended).
    virtual void dragEnded() { }

    void touchesBegan(const ui::TouchSet&, const ui::Event&) override;
    void touchesMoved(const ui::TouchSet&, const ui::Event&) override;
    void touchesEnded(const ui::TouchSet&, const ui::Event&) override;
    void touchesCancelled(const ui::TouchSet&, const ui::Event&) override;

protected:
    explicit PXColorSourceView(gfx::Rect frame);

private:
    std::shared_ptr<ui::View> chipHost() const;

    gfx::Point m_initialTap;
    bool m_moved { false };
    std::shared_ptr<PXDragChip> m_dragChip;
    std::weak_ptr<ui::View> m_lastTarget;
};

}
