// A toolbar of items with fixed and flexible spaces.
#include "platform/ui/Toolbar.h"

#include "platform/ui/BarItemViews.h"

namespace ui {

namespace {
// Lays out bar button items in a row from left to right, centred vertically. setItems makes views
// for the items that are not spaces and keeps them index for index with the items. layoutSubviews
// then makes two passes: the first adds up the fixed widths and counts the flexible spaces, the
// second places the views. The tint is stored as given, so that a change of translucency can work
// out the background again.
constexpr double edgeMargin = 8;
constexpr double itemGap = 8;
}

std::shared_ptr<Toolbar> Toolbar::create(gfx::Rect frame)
{
    // make_shared cannot reach the protected constructor; this local subclass gives it a public
    // one.
    struct Made : Toolbar {
        explicit Made(gfx::Rect f) : Toolbar(f) { }
    };
    return std::make_shared<Made>(frame);
}

Toolbar::Toolbar(gfx::Rect frame) : View(frame)
{
    setBarTintColor(std::nullopt);
}

void Toolbar::setBarTintColor(std::optional<gfx::Color> color)
{
    m_barTint = color;
    auto base = color.value_or(gfx::Color::grey(0.97));
    // Only the default grey is made see-through; a given tint keeps its own alpha.
    setBackgroundColor(m_translucent && !color ? base.withAlpha(0.94) : base);
}

void Toolbar::setItems(std::vector<std::shared_ptr<BarButtonItem>> items, bool)
{
    for (auto& view : m_views)
        if (view)
            view->removeFromSuperview();
    m_items = std::move(items);
    m_views.clear();
    for (auto& item : m_items) {
        auto view = item && !isSpace(*item) ? makeBarItemView(item, 44) : nullptr;
        if (view)
            addSubview(view);
        // Nulls are pushed too, since layout and viewForItem look views up by the item's index.
        m_views.push_back(view);
    }
    setNeedsLayout();
}

std::shared_ptr<View> Toolbar::viewForItem(const BarButtonItem& item) const
{
    for (size_t index = 0; index < m_items.size(); ++index)
        if (m_items[index].get() == &item)
            return m_views[index];
    return nullptr;
}

void Toolbar::layoutSubviews()
{
    View::layoutSubviews();
    auto area = bounds();
    double used = 2 * edgeMargin;
    int flexible = 0;
    for (size_t index = 0; index < m_items.size(); ++index) {
        auto& item = m_items[index];
        if (!item)
            continue;
        if (item->systemItem() == BarButtonSystemItem::FlexibleSpace)
            ++flexible;
        else if (item->systemItem() == BarButtonSystemItem::FixedSpace)
            used += item->width();
        else if (m_views[index])
            used += m_views[index]->frame().width() + itemGap;
    }
    // In a bar 320 wide with two views of 50 and one flexible space, used is 16 + 58 + 58 = 132
    // and the space gets 188. When the content is too wide the share is 0, as a negative one would
    // pull later views back over earlier ones.
    double share = flexible > 0 ? std::max(0.0, area.width() - used) / flexible : 0;
    double x = edgeMargin;
    for (size_t index = 0; index < m_items.size(); ++index) {
        auto& item = m_items[index];
        if (!item)
            continue;
        if (item->systemItem() == BarButtonSystemItem::FlexibleSpace)
            x += share;
        else if (item->systemItem() == BarButtonSystemItem::FixedSpace)
            x += item->width();
        else if (auto& view = m_views[index]) {
            auto size = view->frame().size;
            view->setFrame({ x, area.midY() - size.height / 2, size.width, size.height });
            x += size.width + itemGap;
        }
    }
}

}
