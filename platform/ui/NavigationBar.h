#pragma once

#include "platform/gfx/TextAttributes.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/View.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ui {

// The bar at the top of a screen: the top item's title (or title view) in
// the middle, its left and right bar button items at the sides, and an
// optional prompt line above.
class NavigationBar : public View {
public:
    static constexpr double barHeight = 44;
    static constexpr double promptHeight = 30;

    static std::shared_ptr<NavigationBar> create(gfx::Rect frame = {});

    const std::vector<std::shared_ptr<NavigationItem>>& items() const { return m_items; }
    void setItems(std::vector<std::shared_ptr<NavigationItem>>, bool animated = false);
    void pushItem(std::shared_ptr<NavigationItem>, bool animated = false);
    std::shared_ptr<NavigationItem> popItem(bool animated = false);
    std::shared_ptr<NavigationItem> topItem() const { return m_items.empty() ? nullptr : m_items.back(); }
    // Shown above the title when the top item has no prompt; empty for none.
    const std::string& prompt() const { return m_prompt; }
    void setPrompt(std::string);
    // Rebuilds the views after the top item's contents changed.
    void reloadItems();

    const gfx::TextAttributes& titleTextAttributes() const { return m_titleAttributes; }
    void setTitleTextAttributes(gfx::TextAttributes attributes) { m_titleAttributes = std::move(attributes); reloadItems(); }
    double titleVerticalPositionAdjustment() const { return m_titleAdjustment; }
    void setTitleVerticalPositionAdjustment(double adjustment) { m_titleAdjustment = adjustment; setNeedsLayout(); }
    std::optional<gfx::Color> barTintColor() const { return m_barTint; }
    void setBarTintColor(std::optional<gfx::Color>);
    bool isTranslucent() const { return m_translucent; }
    void setTranslucent(bool translucent) { m_translucent = translucent; setBarTintColor(m_barTint); }

    const std::shared_ptr<Label>& titleLabel() const { return m_titleLabel; }
    std::shared_ptr<View> viewForItem(const BarButtonItem&) const;

    void layoutSubviews() override;
    gfx::Size sizeThatFits(gfx::Size size) const override { return { size.width, barHeight + (m_promptLabel->isHidden() ? 0 : promptHeight) }; }

protected:
    explicit NavigationBar(gfx::Rect frame);

private:
    void assemble();
    void updatePrompt();

    std::vector<std::shared_ptr<NavigationItem>> m_items;
    std::vector<std::pair<std::shared_ptr<BarButtonItem>, std::shared_ptr<View>>> m_left;
    std::vector<std::pair<std::shared_ptr<BarButtonItem>, std::shared_ptr<View>>> m_right;
    std::shared_ptr<Label> m_titleLabel;
    std::shared_ptr<Label> m_promptLabel;
    std::shared_ptr<View> m_titleView;
    gfx::TextAttributes m_titleAttributes;
    std::string m_prompt;
    std::optional<gfx::Color> m_barTint;
    double m_titleAdjustment { 0 };
    bool m_translucent { true };
    bool m_assembled { false };
};

}
