// A small pop-up menu's rows, chosen by sliding a finger over them.
#include "painting/ui/PXMenu.h"

#include "platform/gfx/AttributedString.h"
#include "platform/gfx/Context.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopoverController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Touch.h"

#include <algorithm>
#include <cmath>

namespace px {

namespace {

// Builds one rectangle per item and keeps a single selected index into that list, with -1 for no
// selection. setItems stacks the rectangles and their views from the top of the bounds; separators
// take an index too. While a touch is tracked, handlePoint turns its position into the index, and
// a change asks for a redraw, in which draw fills the selected rectangle behind the row's label
// and icon. When tracking ends, the selected item's action is sent and dismiss clears the index
// and closes the popover.
constexpr double labelIndent = 20;
constexpr double iconMargin = 15;
constexpr double minimumWidth = 200;
constexpr double widthPadding = 40;
constexpr double wideRow = 160;

}

gfx::Color PXMenu::rowColor()
{
    return gfx::Color::rgb(0, 118.0 / 255.0, 1);
}

std::shared_ptr<PXMenu> PXMenu::create(std::vector<std::shared_ptr<PXMenuItem>> items)
{
    struct Made : PXMenu { };
    auto menu = std::make_shared<Made>();
    // The frame must be set before the items, because setItems takes the row widths from the
    // bounds. It also has to be measured before the list is moved away.
    menu->setFrame({ { 0, 0 }, sizeForItems(items) });
    menu->setItems(std::move(items));
    return menu;
}

PXMenu::PXMenu()
{
    setOpaque(false);
    setBackgroundColor(gfx::Color::clear());
    setDrawsContent(true);
}

gfx::Size PXMenu::sizeForItems(const std::vector<std::shared_ptr<PXMenuItem>>& items)
{
    double widest = 0;
    double height = 0;
    for (auto& item : items) {
        double imageSpace = item->image() ? std::trunc(item->imageWidth() + iconMargin) : 0;
        double titleWidth = gfx::AttributedString(item->title(), { .font = gfx::Font::boldSystemFont(17) }).boundingSize().width;
        widest = std::max(widest, titleWidth + imageSpace);
        height += item->separator() ? separatorHeight : rowHeight;
    }
    // The two cases meet at the threshold: a widest row of 160 gives the minimum of 200, and one
    // of 180 gives 220.
    double width = widest > wideRow ? widest + widthPadding : minimumWidth;
    return { std::floor(width), height };
}

void PXMenu::setItems(std::vector<std::shared_ptr<PXMenuItem>> items)
{
    // Rows of an earlier list go, so that no rectangle outlives its item.
    for (auto& view : m_rowViews)
        view->removeFromSuperview();
    m_rowViews.clear();
    m_rects.clear();
    m_items = std::move(items);

    double scale = ui::Screen::main().scale();
    auto b = bounds();
    double top = b.minY();
    for (auto& item : m_items) {
        double height = item->separator() ? separatorHeight : rowHeight;
        auto row = gfx::Rect(b.minX(), top, b.width(), height).integral();
        // The next row starts at the rounded bottom of this one, so rows touch without gaps. A
        // title, a separator and a title from 0 cover 0 to 40, 40 to 45 and 45 to 85.
        top = row.maxY();
        m_rects.push_back(row);
        if (item->separator()) {
            auto line = gfx::Rect(0, row.minY() + row.height() / 2, b.width(), row.height()).integral();
            // Inset by 4 points at both ends and one device pixel thick: half a point at scale 2.
            line = gfx::Rect(line.minX() + 4, line.minY(), line.width() - 8, 1 / scale);
            auto hairline = ui::View::create(line);
            hairline->setOpaque(false);
            hairline->layer()->setBorderColor(gfx::Color::grey(0.25, 0.25));
            hairline->layer()->setBorderWidth(1 / scale);
            addSubview(hairline);
            m_rowViews.push_back(hairline);
            continue;
        }
        auto label = ui::Label::create(row.offsetBy(labelIndent, 0));
        label->setOpaque(false);
        label->setBackgroundColor(gfx::Color::clear());
        label->setTextColor(rowColor());
        label->setTextAlignment(gfx::TextAlignment::Left);
        label->setFont(gfx::Font::systemFont(17));
        label->setText(item->title());
        addSubview(label);
        m_rowViews.push_back(label);
        item->setLabel(label);
        if (item->image()) {
            auto icon = ui::ImageView::create();
            // Template rendering draws only the image's shape, in the tint colour set next.
            icon->setImage(item->image().withRenderingMode(gfx::Image::RenderingMode::AlwaysTemplate));
            icon->setTintColor(rowColor());
            auto size = item->image().size();
            icon->setFrame({ std::round(row.maxX() - size.width - iconMargin), std::round(row.midY() - size.height / 2),
                size.width, size.height });
            addSubview(icon);
            m_rowViews.push_back(icon);
            item->setImageView(icon);
        }
        // Rows made for a disabled item start dimmed.
        item->setEnabled(item->enabled());
    }
    setNeedsDisplay();
}

void PXMenu::setIndexOfSelectedItem(int index)
{
    m_indexOfSelectedItem = index;
    setNeedsDisplay();
}

void PXMenu::dismiss()
{
    setIndexOfSelectedItem(-1);
    // The local strong reference keeps the popover alive until the delegate has been told.
    auto popover = m_popover.lock();
    if (!popover)
        return;
    popover->dismissPopoverAnimated(true);
    if (auto delegate = m_delegate.lock())
        delegate->popoverControllerDidDismissPopover(*popover);
}

// Outside the bounds, or on a separator or disabled row, the selection becomes -1. A point inside
// the bounds that no rectangle contains leaves it as it was. With rows at 0 to 40, 40 to 45
// (separator) and 45 to 85, a y of 42 gives -1 and a y of 50 gives 2.
void PXMenu::handlePoint(gfx::Point point)
{
    int selection = m_indexOfSelectedItem;
    if (!bounds().contains(point)) {
        selection = -1;
    } else {
        for (size_t i = 0; i < m_rects.size() && i < m_items.size(); ++i) {
            if (!m_rects[i].contains(point))
                continue;
            auto& item = m_items[i];
            selection = (item->separator() || !item->enabled()) ? -1 : static_cast<int>(i);
            break;
        }
    }
    if (selection != m_indexOfSelectedItem)
        setIndexOfSelectedItem(selection);
}

bool PXMenu::beginTracking(const ui::Touch& touch, const ui::Event& event)
{
    handlePoint(touch.locationIn(this));
    return Control::beginTracking(touch, event);
}

bool PXMenu::continueTracking(const ui::Touch& touch, const ui::Event& event)
{
    handlePoint(touch.locationIn(this));
    return Control::continueTracking(touch, event);
}

void PXMenu::endTracking(const ui::Touch* touch, const ui::Event* event)
{
    // Without a touch, the row highlighted last decides.
    if (touch)
        handlePoint(touch->locationIn(this));
    if (m_indexOfSelectedItem >= 0 && static_cast<size_t>(m_indexOfSelectedItem) < m_items.size()) {
        // Copying the pointer keeps the item alive even if its action replaces the menu's items.
        // The action has to go out before dismiss, which resets the index.
        auto item = m_items[static_cast<size_t>(m_indexOfSelectedItem)];
        if (!item->separator() && item->enabled())
            item->sendAction();
    }
    dismiss();
    Control::endTracking(touch, event);
}

void PXMenu::draw(gfx::Context& context, gfx::Rect)
{
    // setIndexOfSelectedItem accepts any number and setItems leaves the index alone, so the range
    // is checked before it is used.
    if (m_indexOfSelectedItem < 0 || static_cast<size_t>(m_indexOfSelectedItem) >= m_rects.size())
        return;
    context.setFillColor(gfx::Color::rgb(193.0 / 255.0, 220.0 / 255.0, 1));
    context.fillRect(m_rects[static_cast<size_t>(m_indexOfSelectedItem)]);
}

}
