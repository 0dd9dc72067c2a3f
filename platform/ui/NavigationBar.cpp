// The navigation bar: title, side items and prompt.
#include "platform/ui/NavigationBar.h"

#include "platform/ui/BarItemViews.h"

namespace ui {

std::shared_ptr<NavigationBar> NavigationBar::create(gfx::Rect frame)
{
    // The constructor is protected, so make_shared can only reach it through a local subclass.
    // assemble() runs after the shared_ptr exists, not from the constructor.
    struct Made : NavigationBar {
        explicit Made(gfx::Rect f) : NavigationBar(f) { }
    };
    auto bar = std::make_shared<Made>(frame);
    bar->assemble();
    return bar;
}

NavigationBar::NavigationBar(gfx::Rect frame)
    : View(frame)
    , m_titleLabel(Label::create())
    , m_promptLabel(Label::create())
{
    m_titleLabel->setFont(gfx::Font::boldSystemFont(17));
    m_titleLabel->setTextAlignment(gfx::TextAlignment::Center);
    m_promptLabel->setFont(gfx::Font::systemFont(13));
    m_promptLabel->setTextAlignment(gfx::TextAlignment::Center);
    m_promptLabel->setHidden(true);
    setBarTintColor(std::nullopt);
}

void NavigationBar::assemble()
{
    // Both create() and reloadItems() call this; the flag keeps the two labels from being added
    // twice.
    if (m_assembled)
        return;
    m_assembled = true;
    addSubview(m_titleLabel);
    addSubview(m_promptLabel);
}

void NavigationBar::setBarTintColor(std::optional<gfx::Color> color)
{
    m_barTint = color;
    auto base = color.value_or(gfx::Color::grey(0.97));
    // Translucency touches only the default colour: with no tint the bar is 0.97 grey at 0.94
    // alpha, while a given colour is used unchanged. setTranslucent() comes back through here with
    // the stored tint.
    setBackgroundColor(m_translucent && !color ? base.withAlpha(0.94) : base);
}

void NavigationBar::setItems(std::vector<std::shared_ptr<NavigationItem>> items, bool)
{
    m_items = std::move(items);
    reloadItems();
}

void NavigationBar::pushItem(std::shared_ptr<NavigationItem> item, bool)
{
    if (!item)
        return;
    m_items.push_back(std::move(item));
    reloadItems();
}

std::shared_ptr<NavigationItem> NavigationBar::popItem(bool)
{
    if (m_items.empty())
        return nullptr;
    auto top = m_items.back();
    m_items.pop_back();
    reloadItems();
    return top;
}

void NavigationBar::setPrompt(std::string prompt)
{
    m_prompt = std::move(prompt);
    updatePrompt();
}

void NavigationBar::updatePrompt()
{
    // The top item's prompt wins over the bar's own.
    auto top = topItem();
    // Both branches are lvalues, so this binds without a copy; `top` keeps the item, and with it
    // the string, alive.
    const std::string& shown = top && !top->prompt().empty() ? top->prompt() : m_prompt;
    m_promptLabel->setText(shown);
    m_promptLabel->setHidden(shown.empty());
    setNeedsLayout();
}

void NavigationBar::reloadItems()
{
    assemble();
    for (auto* side : { &m_left, &m_right }) {
        // The views are taken down before the lists are cleared, because the lists are how they
        // are found.
        for (auto& [item, view] : *side)
            view->removeFromSuperview();
        side->clear();
    }
    if (m_titleView)
        m_titleView->removeFromSuperview();
    m_titleView.reset();
    updatePrompt();
    auto top = topItem();
    gfx::AttributedString title(top ? top->title() : std::string(), m_titleAttributes);
    m_titleLabel->setAttributedText(title);
    if (top) {
        m_titleView = top->titleView();
        if (m_titleView)
            addSubview(m_titleView);
        m_titleLabel->setHidden(m_titleView != nullptr);
        // Null entries and spaces get no view, so viewForItem() finds nothing for them.
        for (auto& item : top->leftBarButtonItems())
            if (item && !isSpace(*item))
                m_left.emplace_back(item, makeBarItemView(item, barHeight));
        for (auto& item : top->rightBarButtonItems())
            if (item && !isSpace(*item))
                m_right.emplace_back(item, makeBarItemView(item, barHeight));
        // A pushed screen without left items gets a way back.
        if (m_left.empty() && m_items.size() > 1 && !top->hidesBackButton()) {
            auto& previous = m_items[m_items.size() - 2];
            auto back = top->backBarButtonItem() ? top->backBarButtonItem()
                                                 : BarButtonItem::withTitle("‹ " + (previous->title().empty() ? std::string("Back") : previous->title()), BarButtonItemStyle::Plain, {});
            m_left.emplace_back(back, makeBarItemView(back, barHeight));
        }
        for (auto* side : { &m_left, &m_right })
            for (auto& [item, view] : *side)
                addSubview(view);
    }
    setNeedsLayout();
}

std::shared_ptr<View> NavigationBar::viewForItem(const BarButtonItem& item) const
{
    // Matches by address, so an equal but separate item is not found.
    for (auto* side : { &m_left, &m_right })
        for (auto& [shown, view] : *side)
            if (shown.get() == &item)
                return view;
    return nullptr;
}

void NavigationBar::layoutSubviews()
{
    View::layoutSubviews();
    auto area = bounds();
    double top = 0;
    if (!m_promptLabel->isHidden()) {
        m_promptLabel->setFrame({ 0, 0, area.width(), promptHeight });
        top = promptHeight;
    }
    // The 44-point row sits at the bottom of the bounds but never rises into the prompt. A height
    // of 64 without a prompt gives 20; a height of 74 with one gives 30.
    double barTop = std::max(top, area.height() - barHeight);
    double left = 8;
    for (auto& [item, view] : m_left) {
        auto size = view->frame().size;
        view->setFrame({ left, barTop + (barHeight - size.height) / 2, size.width, size.height });
        left += size.width + 4;
    }
    // Right items are placed from the edge inwards, so the first in the list is the outermost.
    double right = area.width() - 8;
    for (auto& [item, view] : m_right) {
        auto size = view->frame().size;
        right -= size.width;
        view->setFrame({ right, barTop + (barHeight - size.height) / 2, size.width, size.height });
        right -= 4;
    }
    // The title stays centred on the bar while it fits between the sides.
    double inset = std::max(left, area.width() - right) + 4;
    gfx::Rect titleArea(inset, barTop + m_titleAdjustment, std::max(0.0, area.width() - 2 * inset), barHeight);
    m_titleLabel->setFrame(titleArea);
    // A title view keeps its own size and is only centred on the title area.
    if (m_titleView) {
        auto size = m_titleView->frame().size;
        m_titleView->setFrame({ titleArea.midX() - size.width / 2, titleArea.midY() - size.height / 2, size.width, size.height });
    }
}

}
