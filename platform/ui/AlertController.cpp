// Alerts and action sheets: a message with buttons over a dimmed screen.
#include "platform/ui/AlertController.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

#include <algorithm>

namespace ui {

namespace {
// Measuring in preferredContentSize and placing in viewDidLayoutSubviews both build on these
// values. The two must add up alike, or the last button falls outside the panel, which clips its
// content.
constexpr double alertWidth = 270;
constexpr double buttonHeight = 44;
constexpr double fieldHeight = 28;
constexpr double padding = 16;
}

std::shared_ptr<AlertAction> AlertAction::create(std::string title, AlertActionStyle style, Handler handler)
{
    // The constructor is private, out of reach of make_shared, hence the plain `new`.
    return std::shared_ptr<AlertAction>(new AlertAction(std::move(title), style, std::move(handler)));
}

gfx::Rect PopoverPresentation::contentFrame(gfx::Size preferred, gfx::Rect windowBounds) const
{
    auto source = sourceView.lock();
    // An empty sourceRect stands for the whole source view. Once the source is gone, the window
    // itself is the anchor.
    auto anchor = source ? source->convertRect(sourceRect.isEmpty() ? source->bounds() : sourceRect, nullptr) : windowBounds;
    // Below the source when allowed and there is room for the content and
    // the gap the arrow takes, else above it. Where neither side has room,
    // the content is moved only as far as it must to stay inside the window.
    constexpr double gap = 8;
    // An arrow pointing up belongs to content below its source. With the anchor ending at 100,
    // content 200 high and a window ending at 480, 100 + 8 + 200 fits and y becomes 108.
    bool below = (static_cast<unsigned>(permittedArrowDirections) & static_cast<unsigned>(PopoverArrowDirection::Up)) != 0
        && anchor.maxY() + gap + preferred.height <= windowBounds.maxY();
    double y = below ? anchor.maxY() + gap : anchor.minY() - gap - preferred.height;
    // The inner max keeps the upper limit from dropping below the lower one, which std::clamp
    // requires. Content taller than the window therefore starts at the window's top edge.
    y = std::clamp(y, windowBounds.minY(), std::max(windowBounds.minY(), windowBounds.maxY() - preferred.height));
    // Centred on the anchor but kept a gap away from the window's sides: for an anchor centred at
    // 20, content 270 wide and a window from 0 to 320, the wanted -115 becomes 8.
    double x = std::clamp(anchor.midX() - preferred.width / 2, windowBounds.minX() + gap, std::max(windowBounds.minX() + gap, windowBounds.maxX() - gap - preferred.width));
    return { x, y, preferred.width, preferred.height };
}

std::shared_ptr<AlertController> AlertController::create(std::string title, std::string message, AlertControllerStyle style)
{
    struct Made : AlertController {
        Made(std::string t, std::string m, AlertControllerStyle s) : AlertController(std::move(t), std::move(m), s) { }
    };
    return std::make_shared<Made>(std::move(title), std::move(message), style);
}

AlertController::AlertController(std::string title, std::string message, AlertControllerStyle style)
    : m_title(std::move(title))
    , m_message(std::move(message))
    , m_style(style)
{
    setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
}

void AlertController::addAction(std::shared_ptr<AlertAction> action)
{
    if (action)
        m_actions.push_back(std::move(action));
}

void AlertController::addTextField(const std::function<void(TextField&)>& configure)
{
    if (m_style != AlertControllerStyle::Alert)
        return;
    auto field = TextField::create({ 0, 0, alertWidth - 2 * padding, fieldHeight });
    field->setBorderStyle(TextBorderStyle::RoundedRect);
    field->setFont(gfx::Font::systemFont(13));
    if (configure)
        configure(*field);
    // The field is kept here until loadView puts it in the panel, so fields have to be added
    // before the view loads.
    m_textFields.push_back(std::move(field));
}

gfx::Size AlertController::preferredContentSize() const
{
    // Sums the same parts in the same order as viewDidLayoutSubviews. With no texts or fields, an
    // alert with two actions is 16 + 8 + 44 = 68 high; with three, stacked, it is 16 + 8 + 132 =
    // 156.
    double height = padding;
    auto measure = [](const std::string& text, const gfx::Font& font) {
        return gfx::AttributedString(text, { .font = font }).boundingSize(alertWidth - 2 * padding).height;
    };
    if (!m_title.empty())
        height += measure(m_title, gfx::Font::boldSystemFont(17)) + 4;
    if (!m_message.empty())
        height += measure(m_message, gfx::Font::systemFont(13)) + 4;
    height += static_cast<double>(m_textFields.size()) * (fieldHeight + 8) + padding / 2;
    // Exactly two buttons of an alert share one row; any other number, and the buttons of a sheet,
    // are stacked.
    bool sideBySide = m_style == AlertControllerStyle::Alert && m_actions.size() == 2;
    height += buttonHeight * (sideBySide ? 1 : static_cast<double>(m_actions.size()));
    return { alertWidth, height };
}

void AlertController::loadView()
{
    // The size is only a starting one: the mask lets the dimming follow its container.
    auto root = View::create({ 0, 0, 320, 480 });
    root->setBackgroundColor(gfx::Color::black().withAlpha(0.4));
    root->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    m_panel = View::create();
    m_panel->setBackgroundColor(gfx::Color::grey(0.97));
    m_panel->layer()->setCornerRadius(13);
    m_panel->setClipsToBounds(true);
    root->addSubview(m_panel);
    // The tag is how viewDidLayoutSubviews finds the label again: 1 for the title, 2 for the
    // message.
    auto addLabel = [&](const std::string& text, const gfx::Font& font, int tag) {
        auto label = Label::create();
        label->setText(text);
        label->setFont(font);
        label->setNumberOfLines(0);
        label->setTextAlignment(gfx::TextAlignment::Center);
        label->setTag(tag);
        m_panel->addSubview(label);
    };
    if (!m_title.empty())
        addLabel(m_title, gfx::Font::boldSystemFont(17), 1);
    if (!m_message.empty())
        addLabel(m_message, gfx::Font::systemFont(13), 2);
    for (auto& field : m_textFields)
        m_panel->addSubview(field);
    // Cancel goes last in a sheet, as people look for it at the bottom.
    auto ordered = m_actions;
    // Works on the copy, so actions() keeps the order of adding. The partition is stable: Cancel,
    // A, B is shown as A, B, Cancel.
    if (m_style == AlertControllerStyle::ActionSheet)
        std::ranges::stable_partition(ordered, [](auto& action) { return action->style() != AlertActionStyle::Cancel; });
    // The alert owns its buttons, so a strong reference in their callbacks would form a cycle and
    // keep the alert alive for good.
    std::weak_ptr<AlertController> weak = std::static_pointer_cast<AlertController>(shared_from_this());
    m_buttons.clear();
    for (auto& action : ordered) {
        auto button = Button::create(ButtonType::System);
        button->setTitle(action->title());
        // Bold type marks both the cancel action and the preferred one. The preference is read
        // only here, so it has to be set before the view loads.
        button->titleLabel()->setFont(action->style() == AlertActionStyle::Cancel || action == m_preferred ? gfx::Font::boldSystemFont(17) : gfx::Font::systemFont(17));
        if (action->style() == AlertActionStyle::Destructive)
            button->setTitleColor(gfx::Color::rgb(1, 0.23, 0.19));
        button->setEnabled(action->isEnabled());
        button->layer()->setBorderWidth(0.5);
        button->layer()->setBorderColor(gfx::Color::grey(0.8));
        button->addTarget(this, ControlEvent::TouchUpInside, [weak, action](Control&) {
            if (auto alert = weak.lock())
                alert->performAction(action);
        });
        m_panel->addSubview(button);
        m_buttons.push_back(button);
    }
    setView(root);
}

std::shared_ptr<Button> AlertController::buttonForAction(const AlertAction& action) const
{
    // Actions are matched to buttons by title; where titles repeat, the first such button is
    // returned.
    for (auto& button : m_buttons)
        if (button->currentTitle() == action.title())
            return button;
    return nullptr;
}

void AlertController::performAction(const std::shared_ptr<AlertAction>& action)
{
    // One action per alert: a second tap during the dismissal does nothing.
    if (m_acting || !action || !action->isEnabled())
        return;
    // Nothing resets this flag, so one alert object serves for a single choice.
    m_acting = true;
    // The completion holds the alert and the action, so both last until the handler has run, even
    // if the presenter lets go of the alert first.
    auto keepAlive = std::static_pointer_cast<AlertController>(shared_from_this());
    // The handler waits for the end of the dismissal. An alert that was never presented has
    // nothing to dismiss and runs it at once.
    if (presentingViewController())
        dismiss(true, [keepAlive, action] { action->run(); });
    else
        action->run();
}

void AlertController::viewDidLayoutSubviews()
{
    auto root = view();
    auto area = root->bounds();
    auto size = preferredContentSize();
    gfx::Rect panel;
    if (m_style == AlertControllerStyle::ActionSheet && hasPopoverSource())
        panel = popoverPresentationController().contentFrame(size, area);
    else if (m_style == AlertControllerStyle::ActionSheet) {
        // A sheet without a source fills the width less 8 on each side, up to 400: an area 320
        // wide gives 304, one 1024 wide gives 400. It sits 8 above the bottom safe area.
        size.width = std::min(area.width() - 16, 400.0);
        panel = { area.midX() - size.width / 2, area.maxY() - size.height - 8 - root->safeAreaInsets().bottom, size.width, size.height };
    } else
        panel = { area.midX() - size.width / 2, area.midY() - size.height / 2, size.width, size.height };
    m_panel->setFrame(panel);
    double y = padding, width = panel.width() - 2 * padding;
    // A title or message left empty has no label, so it takes no room and what follows moves up.
    for (int tag : { 1, 2 })
        if (auto label = m_panel->viewWithTag(tag); label && label.get() != m_panel.get()) {
            double height = label->sizeThatFits({ width, 0 }).height;
            label->setFrame({ padding, y, width, height });
            y += height + 4;
        }
    for (auto& field : m_textFields) {
        field->setFrame({ padding, y, width, fieldHeight });
        y += fieldHeight + 8;
    }
    y += padding / 2;
    bool sideBySide = m_style == AlertControllerStyle::Alert && m_buttons.size() == 2;
    // Side by side, y stays put and the index picks the half: in a panel 270 wide the buttons
    // start at 0 and 135. Stacked, each takes the full width and moves y on.
    for (size_t index = 0; index < m_buttons.size(); ++index) {
        if (sideBySide)
            m_buttons[index]->setFrame({ panel.width() / 2 * static_cast<double>(index), y, panel.width() / 2, buttonHeight });
        else {
            m_buttons[index]->setFrame({ 0, y, panel.width(), buttonHeight });
            y += buttonHeight;
        }
    }
}

}
