#pragma once

#include "painting/ui/PXScrollView.h"
#include "platform/ui/ImageView.h"

#include <cstddef>
#include <limits>
#include <string>
#include <vector>

namespace px {

// What the stamp picker and the blend-mode picker share: a strip of items
// side by side that scrolls under a fixed selection marker, insets that let
// the first and the last item reach the centre, choosing an item (which
// sends the action when the selection changes) and snapping to the item
// under the centre when a drag or a deceleration ends.
class PXStripPicker : public ui::View, public ui::ScrollViewDelegate {
public:
    static constexpr size_t noSelection = std::numeric_limits<size_t>::max();

    const std::shared_ptr<PXScrollView>& scrollView() const { return m_scrollView; }
    // The receiver of the action; none sends it up the responder chain.
    std::shared_ptr<ui::Responder> target() const { return m_target.lock(); }
    void setTarget(std::weak_ptr<ui::Responder> target) { m_target = std::move(target); }
    const std::string& action() const { return m_action; }
    void setAction(std::string action) { m_action = std::move(action); }
    size_t selectedIndex() const { return m_selectedIndex; }
    // Each item's frame in the strip's content, in item order.
    const std::vector<gfx::Rect>& buttonBounds() const { return m_buttonBounds; }
    const std::shared_ptr<ui::ImageView>& indicatorImageView() const { return m_indicatorImageView; }

    void chooseItemAtIndex(size_t index) { chooseItemAtIndex(index, false); }
    void chooseItemAtIndex(size_t index, bool animated);
    // The content offset that brings the item's centre under the picker's centre.
    gfx::Point contentOffsetForIndex(size_t index) const;
    // Chooses the item under the picker's centre, if any.
    void snapToItem();
    void scrollToItem(size_t index) { chooseItemAtIndex(index, true); }

    void scrollViewDidEndDragging(ui::ScrollView&, bool willDecelerate) override;
    void scrollViewDidEndDecelerating(ui::ScrollView&) override;

protected:
    explicit PXStripPicker(gfx::Rect frame);
    // Makes the strip with the picker as its delegate; subclasses call it once owned.
    void installScrollView(gfx::Rect stripFrame);
    // Lays the items out side by side from x = 0, as high as the strip; the
    // subclass makes each item's view with `makeItem(index, frame)`. Ends by
    // choosing item 0.
    void layoutItems(const std::vector<float>& widths, const std::function<void(size_t, gfx::Rect)>& makeItem);
    // The selection without any action, scrolled to without animation.
    void selectSilently(size_t index);
    void updateContentInsets();
    // Rebuilds what depends on the picker's size; run when the size changed
    // or the marker does not exist yet.
    virtual void buildIndicatorImage() = 0;
    virtual void configureLayer() { }
    virtual size_t itemCount() const = 0;
    void frameDidChange(const gfx::Rect& oldFrame) override;
    void setIndicatorImageView(std::shared_ptr<ui::ImageView> view) { m_indicatorImageView = std::move(view); }
    std::vector<gfx::Rect>& mutableButtonBounds() { return m_buttonBounds; }

private:
    gfx::Rect itemFrame(size_t index) const;
    size_t clampedIndex(size_t index) const;
    void sendAction();

    std::shared_ptr<PXScrollView> m_scrollView;
    std::weak_ptr<ui::Responder> m_target;
    std::string m_action;
    std::vector<gfx::Rect> m_buttonBounds;
    size_t m_selectedIndex { noSelection };
    std::shared_ptr<ui::ImageView> m_indicatorImageView;
};

}
