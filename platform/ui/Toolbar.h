#pragma once

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/View.h"

#include <memory>
#include <optional>
#include <vector>

namespace ui {

// A bar of items laid out from the leading edge; fixed spaces take their
// width and flexible spaces share what is left.
class Toolbar : public View {
public:
    static std::shared_ptr<Toolbar> create(gfx::Rect frame = {});

    const std::vector<std::shared_ptr<BarButtonItem>>& items() const { return m_items; }
    void setItems(std::vector<std::shared_ptr<BarButtonItem>>, bool animated = false);
    std::optional<gfx::Color> barTintColor() const { return m_barTint; }
    void setBarTintColor(std::optional<gfx::Color>);
    bool isTranslucent() const { return m_translucent; }
    void setTranslucent(bool translucent) { m_translucent = translucent; setBarTintColor(m_barTint); }
    // The view shown for an item (null for spaces).
    std::shared_ptr<View> viewForItem(const BarButtonItem&) const;

    void layoutSubviews() override;
    gfx::Size sizeThatFits(gfx::Size size) const override { return { size.width, 44 }; }
    gfx::Size intrinsicContentSize() const override { return { noIntrinsicMetric, 44 }; }

protected:
    explicit Toolbar(gfx::Rect frame);

private:
    std::vector<std::shared_ptr<BarButtonItem>> m_items;
    std::vector<std::shared_ptr<View>> m_views;  // parallel to m_items; null for spaces
    std::optional<gfx::Color> m_barTint;
    bool m_translucent { true };
};

}
