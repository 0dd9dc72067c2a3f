// A modal card with a coloured icon, title, text and buttons, in a window of its own.
#include "platform/kit/StyledAlertView.h"

#include "platform/base/NotificationCenter.h"
#include "platform/base/RunLoop.h"
#include "platform/gfx/Context.h"
#include "platform/gfx/Contrast.h"
#include "platform/gfx/Font.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kit {

namespace {

// Builds a fresh window and card for each show(), stacks the texts and buttons by measured height,
// and then holds a strong reference to itself in m_keepAlive. Buttons, the optional timer, the
// termination notification and the window's disappearance all close it through hideView(), where
// m_showing lets only the first call do the work. Those callbacks hold weak pointers, so
// m_keepAlive is the one self-reference to release.
constexpr const char* hideSelector = "hideView";
constexpr double cardWidth = 240;
constexpr double iconSide = 56;
constexpr double margin = 12;
constexpr double buttonHeight = 36;

// Button titles are white where white reads on the style's colour (3:1, as
// for large text); on the light ones (warning yellow, success green) white
// washes out, so they take a near-black.
gfx::Color buttonTitleColor(gfx::Color background)
{
    return gfx::inkReadableOn(background, gfx::Color::white(), gfx::Color::rgb8(0x22, 0x22, 0x22));
}

// The round badge at the top of the card: the style's colour with a glyph.
class AlertIcon : public ui::View {
public:
    // The size is fixed here; show() only moves the centre.
    AlertIcon(StyledAlertStyle style, gfx::Color circle, gfx::Color tint)
        : ui::View(gfx::Rect(0, 0, iconSide, iconSide))
        , m_style(style)
        , m_circle(circle)
        , m_tint(tint)
    {
        setDrawsContent(true);
    }
    void draw(gfx::Context& context, gfx::Rect) override
    {
        double s = bounds().width();
        context.setFillColor(m_circle);
        // The disc goes first so that the glyph lands on top of it.
        context.fillEllipse(bounds());
        context.setFillColor(m_tint);
        context.setStrokeColor(m_tint);
        context.setLineWidth(s / 12);
        switch (m_style) {
        // These three share an exclamation mark and differ only in colour. Bar and dot are both
        // centred on half the width: 0.46 + 0.04 and 0.45 + 0.05.
        case StyledAlertStyle::Warning:
        case StyledAlertStyle::Notice:
        case StyledAlertStyle::Info:
            context.fillRect(gfx::Rect(s * 0.46, s * 0.22, s * 0.08, s * 0.36));
            context.fillEllipse(gfx::Rect(s * 0.45, s * 0.66, s * 0.1, s * 0.1));
            break;
        case StyledAlertStyle::Success:
            context.moveTo({ s * 0.28, s * 0.52 });
            context.lineTo({ s * 0.44, s * 0.68 });
            context.lineTo({ s * 0.72, s * 0.34 });
            context.strokePath();
            break;
        case StyledAlertStyle::Error:
            context.moveTo({ s * 0.32, s * 0.32 });
            context.lineTo({ s * 0.68, s * 0.68 });
            context.moveTo({ s * 0.68, s * 0.32 });
            context.lineTo({ s * 0.32, s * 0.68 });
            context.strokePath();
            break;
        }
    }

private:
    StyledAlertStyle m_style;
    gfx::Color m_circle;
    gfx::Color m_tint;
};

// The alert window's root: whoever hides the window (the app going, a test)
// closes the alert, so a shown alert never outlives its window.
class AlertScreen : public ui::ViewController {
public:
    // Weak because the alert owns the window, which owns this controller; a strong pointer back
    // would close a cycle.
    explicit AlertScreen(std::weak_ptr<StyledAlertView> alert)
        : m_alert(std::move(alert))
    {
    }
    // Clear: the window's dimmed backdrop shows through.
    void loadView() override { setView(ui::View::create(ui::Screen::main().bounds())); }
    void viewDidDisappear(bool) override
    {
        // Empty when the alert's destructor is what hides the window, so nothing is called on a
        // dying object. When hideView() does the hiding, the call made here returns at its
        // m_showing check.
        if (auto alert = m_alert.lock())
            alert->hideView();
    }

private:
    std::weak_ptr<StyledAlertView> m_alert;
};

}

// The alert must be owned by a shared_ptr, since show() calls shared_from_this().
std::shared_ptr<StyledAlertView> StyledAlertView::create() { return std::make_shared<StyledAlertView>(); }

StyledAlertView::~StyledAlertView()
{
    // Observer and timer are registered under the raw `this`, so both registrations have to go
    // before the object does.
    base::NotificationCenter::defaultCenter().removeObserver(this);
    base::RunLoop::main().cancelPerform(this, hideSelector);
    if (m_window)
        m_window->setHidden(true);
}

gfx::Color StyledAlertView::styleColor(StyledAlertStyle style)
{
    switch (style) {
    case StyledAlertStyle::Warning: return gfx::Color::rgb8(0xff, 0xd1, 0x10);
    case StyledAlertStyle::Success: return gfx::Color::rgb8(0x22, 0xb5, 0x73);
    case StyledAlertStyle::Error: return gfx::Color::rgb8(0xc1, 0x27, 0x2d);
    case StyledAlertStyle::Info: return gfx::Color::rgb8(0x28, 0x66, 0xbf);
    case StyledAlertStyle::Notice: return gfx::Color::rgb8(0x72, 0x73, 0x75);
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return gfx::Color::gray();
}

void StyledAlertView::addButton(std::string title, std::function<void()> action)
{
    // Only stored here: build() turns the list into buttons at the next show(), and as the list is
    // not emptied, later shows get them again.
    m_extras.push_back({ std::move(title), std::move(action) });
}

void StyledAlertView::showWarning(const std::string& title, const std::string& subTitle,
    const std::string& closeButtonTitle, double duration)
{
    show(StyledAlertStyle::Warning, title, subTitle, closeButtonTitle, duration);
}

void StyledAlertView::show(StyledAlertStyle style, const std::string& title, const std::string& subTitle,
    const std::string& closeButtonTitle, double duration)
{
    // Hiding a window shown before closes this alert, which may hold the last reference to itself.
    auto keepAlive = shared_from_this();
    // Set before build(), which takes the button colour and the icon from it.
    m_style = style;
    build(closeButtonTitle);
    m_title->setText(title);
    m_text->setText(subTitle);

    // Lay out top to bottom: icon overlapping the card's top edge, texts, buttons.
    double width = cardWidth - 2 * margin;
    double titleHeight = std::ceil(m_title->sizeThatFits({ width, 1e6 }).height);
    // An empty text gets no height, though the gaps around it remain.
    double textHeight = subTitle.empty() ? 0 : std::ceil(m_text->sizeThatFits({ width, 1e6 }).height);
    // Half the icon hangs into the card, so content starts at 28 + 12 = 40.
    double y = iconSide / 2 + margin;
    m_title->setFrame(gfx::Rect(margin, y, width, titleHeight));
    y += titleHeight + margin / 2;
    m_text->setFrame(gfx::Rect(margin, y, width, textHeight));
    y += textHeight + margin;
    for (auto& button : m_buttons) {
        button->setFrame(gfx::Rect(margin, y, width, buttonHeight));
        y += buttonHeight + margin / 2;
    }
    gfx::Rect screen = ui::Screen::main().bounds();
    m_window->setFrame(screen);
    // The loop leaves half a margin below the last button and this adds the other half. With a
    // title 24 high, a text 34 high and one button, the button starts at 116 and ends at 152, and
    // the card is 164 high.
    m_card->setFrame(gfx::Rect(0, 0, cardWidth, y + margin / 2));
    m_card->setCenter({ screen.midX(), screen.midY() });
    // The icon is a sibling of the card, so its place is read from the card's final frame: 28
    // points above the top edge and 28 below.
    m_icon->setCenter({ m_card->frame().midX(), m_card->frame().minY() });

    // Set after build(), because hiding an earlier window there runs hideView(), which would clear
    // both this flag and m_keepAlive again.
    m_showing = true;
    m_keepAlive = keepAlive;
    m_window->setHidden(false);
    // The program is ending: an open alert goes with it.
    auto& center = base::NotificationCenter::defaultCenter();
    // Dropping any earlier registration first keeps a repeated show() from observing twice.
    center.removeObserver(this);
    center.addObserver(this, std::string(ui::Application::willTerminateNotification), nullptr,
        [weak = weak_from_this()](const base::Notification&) {
            if (auto self = weak.lock())
                self->hideView();
        });
    // A timer left from an earlier show would close this one too soon. A duration of zero or less
    // arms none, and the alert waits for another way to close.
    base::RunLoop::main().cancelPerform(this, hideSelector);
    if (duration > 0) {
        std::weak_ptr<StyledAlertView> weak = weak_from_this();
        base::RunLoop::main().perform(this, hideSelector, duration, [weak] {
            if (auto self = weak.lock())
                self->hideView();
        });
    }
}

void StyledAlertView::hideView()
{
    base::RunLoop::main().cancelPerform(this, hideSelector);
    // Makes repeated calls harmless, including the nested one that arrives through AlertScreen
    // while the window is being hidden below.
    if (!m_showing)
        return;
    // Cleared before the window is hidden, so that the nested call finds it false and returns.
    m_showing = false;
    base::NotificationCenter::defaultCenter().removeObserver(this);
    if (m_window)
        m_window->setHidden(true);
    // Last: this may be the only reference left.
    auto keep = std::exchange(m_keepAlive, nullptr);
}

std::shared_ptr<ui::Button> StyledAlertView::makeButton(const std::string& title, gfx::Color background, gfx::Color text)
{
    auto button = ui::Button::create(ui::ButtonType::Custom);
    button->setTitle(title);
    button->setTitleColor(text);
    button->setBackgroundColor(background);
    button->layer()->setCornerRadius(4);
    return button;
}

void StyledAlertView::build(const std::string& closeButtonTitle)
{
    // Showing again while open closes the previous presentation first, through AlertScreen and
    // hideView().
    if (m_window)
        m_window->setHidden(true);
    m_window = ui::Window::create(ui::Screen::main().bounds());
    m_window->setWindowLevel(ui::WindowLevel::alert);
    // The dimmed backdrop takes every touch: the app waits for an answer.
    m_window->setBackgroundColor(gfx::Color::grey(0, 0.7));
    m_window->setRootViewController(std::make_shared<AlertScreen>(weak_from_this()));
    // The view made by AlertScreen::loadView(); card and icon are both placed on it.
    auto backdrop = m_window->rootViewController()->view();
    m_card = ui::View::create();
    m_card->setBackgroundColor(gfx::Color::white());
    m_card->layer()->setCornerRadius(5);
    m_title = ui::Label::create();
    m_title->setFont(gfx::Font::systemFont(20, gfx::FontWeight::Semibold));
    m_title->setTextAlignment(gfx::TextAlignment::Center);
    m_title->setNumberOfLines(0);
    m_text = ui::Label::create();
    m_text->setFont(gfx::Font::systemFont(14));
    m_text->setTextColor(gfx::Color::darkGray());
    m_text->setTextAlignment(gfx::TextAlignment::Center);
    m_text->setNumberOfLines(0);
    m_card->addSubview(m_title);
    m_card->addSubview(m_text);

    gfx::Color color = styleColor(m_style);
    // Only the previous show's button objects are dropped; their titles and actions stay in
    // m_extras.
    m_buttons.clear();
    std::weak_ptr<StyledAlertView> weak = weak_from_this();
    for (const auto& extra : m_extras) {
        auto button = makeButton(extra.title, color, buttonTitleColor(color));
        // The action is copied into the handler, so it does not depend on m_extras afterwards.
        button->addTarget(this, ui::ControlEvent::TouchUpInside, [weak, action = extra.action](auto&) {
            auto self = weak.lock();
            if (!self)
                return;
            // The alert is closed before the action runs, so the action may show it again without
            // that being undone here. The local strong pointer keeps the alert alive after
            // hideView() releases m_keepAlive.
            self->hideView();
            if (action)
                action();
        });
        m_buttons.push_back(button);
    }
    auto close = makeButton(closeButtonTitle, color, buttonTitleColor(color));
    close->addTarget(this, ui::ControlEvent::TouchUpInside, [weak](auto&) {
        if (auto self = weak.lock())
            self->hideView();
    });
    // Added last, which puts it at the bottom of the card, as show() stacks the buttons in vector
    // order.
    m_buttons.push_back(close);
    for (auto& button : m_buttons)
        m_card->addSubview(button);

    m_icon = std::make_shared<AlertIcon>(m_style, color, m_iconTint);
    backdrop->addSubview(m_card);
    // Added after the card so it lies over the card's top edge.
    backdrop->addSubview(m_icon);
}

}
