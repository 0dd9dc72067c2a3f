// The status overlay that shows a short message or error over the app; a documented singleton.
#include "platform/kit/StatusOverlay.h"

#include "platform/base/NoDestructor.h"
#include "platform/base/RunLoop.h"
#include "platform/gfx/Context.h"
#include "platform/gfx/Font.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <cmath>

namespace kit {

namespace {

// Shows one bezel in one reusable window. Every show goes through present(), which drops the
// pending timer, bumps m_generation, then updates the views with build() and sizes them with
// layout() before fading in. Success, error and info then arm a timer through scheduleDismiss(),
// the same path dismiss() takes, and the timer ends in fadeOut(). Timers and fades remember the
// generation they started with, so one overtaken by a newer show leaves the window alone.
constexpr const char* dismissSelector = "dismiss";
constexpr double bezelPadding = 14;
// Side of the glyph only; the spinner is laid out at its own intrinsic width.
constexpr double glyphSide = 28;

// The check mark, cross or "i" of a status, drawn in the content colour.
class StatusGlyph : public ui::View {
public:
    static std::shared_ptr<StatusGlyph> create()
    {
        // The constructor is protected, which make_shared cannot call; the local subclass has a
        // public implicit one.
        struct Made : StatusGlyph { };
        return std::make_shared<Made>();
    }
    void setKind(StatusOverlayKind kind, gfx::Color color)
    {
        m_kind = kind;
        m_color = color;
        setNeedsDisplay();
    }
    void draw(gfx::Context& context, gfx::Rect) override
    {
        // All coordinates are fractions of the width, so the glyph scales with its frame: at a
        // side of 28 the stroke is 2.8 wide.
        double s = bounds().width();
        context.setStrokeColor(m_color);
        context.setFillColor(m_color);
        context.setLineWidth(s / 10);
        switch (m_kind) {
        case StatusOverlayKind::Success:
            context.moveTo({ s * 0.15, s * 0.55 });
            context.lineTo({ s * 0.4, s * 0.8 });
            context.lineTo({ s * 0.85, s * 0.22 });
            context.strokePath();
            break;
        case StatusOverlayKind::Error:
            context.moveTo({ s * 0.2, s * 0.2 });
            context.lineTo({ s * 0.8, s * 0.8 });
            context.moveTo({ s * 0.8, s * 0.2 });
            context.lineTo({ s * 0.2, s * 0.8 });
            context.strokePath();
            break;
        case StatusOverlayKind::Info:
            context.fillEllipse(gfx::Rect(s * 0.42, s * 0.08, s * 0.16, s * 0.16));
            context.fillRect(gfx::Rect(s * 0.43, s * 0.35, s * 0.14, s * 0.55));
            break;
        // Nothing to draw: build() hides the glyph and shows the spinner for this kind.
        case StatusOverlayKind::Progress:
            break;
        }
    }

protected:
    StatusGlyph() { setDrawsContent(true); }

private:
    StatusOverlayKind m_kind { StatusOverlayKind::Success };
    gfx::Color m_color { gfx::Color::black() };
};

}

StatusOverlay& StatusOverlay::shared()
{
    // Never destroyed, so the raw `this` held by timer and animation blocks stays valid for the
    // shared overlay until the process ends.
    static base::NoDestructor<StatusOverlay> overlay;
    return *overlay;
}

void StatusOverlay::setOffsetFromCenter(gfx::Point offset)
{
    m_offset = offset;
    // layout() needs the window, which the first show creates; until then the offset is only
    // stored and that show picks it up.
    if (m_window)
        layout();
}

void StatusOverlay::show() { present(StatusOverlayKind::Progress, {}); }
void StatusOverlay::show(const std::string& status) { present(StatusOverlayKind::Progress, status); }

void StatusOverlay::showSuccess(const std::string& status)
{
    present(StatusOverlayKind::Success, status);
    // Must follow present(), which cancels the timer and bumps the generation; armed earlier, this
    // timer would be cancelled at once.
    scheduleDismiss(displayDuration(status), {});
}

void StatusOverlay::showError(const std::string& status)
{
    present(StatusOverlayKind::Error, status);
    scheduleDismiss(displayDuration(status), {});
}

void StatusOverlay::showInfo(const std::string& status)
{
    present(StatusOverlayKind::Info, status);
    scheduleDismiss(displayDuration(status), {});
}

double StatusOverlay::displayDuration(const std::string& status) const
{
    // With the default minimum of 1.5, a size of 10 gives 1.1 s and is raised to 1.5, while a size
    // of 50 gives 3.5 s. The maximum is applied last, so it wins if it is set below the minimum.
    double byLength = 0.5 + 0.06 * static_cast<double>(status.size());
    return std::min(std::max(byLength, m_minimumDismiss), m_maximumDismiss);
}

void StatusOverlay::dismiss(std::function<void()> completion) { dismiss(0, std::move(completion)); }

void StatusOverlay::dismiss(double delay, std::function<void()> completion)
{
    // With nothing on screen the completion runs at once, before this call returns, and no timer
    // is armed.
    if (!isVisible()) {
        if (completion)
            completion();
        return;
    }
    scheduleDismiss(delay, std::move(completion));
}

// Still true during a fade-out, because the window is hidden only when the fade ends.
bool StatusOverlay::isVisible() const { return m_window && !m_window->isHidden(); }

void StatusOverlay::present(StatusOverlayKind kind, const std::string& status)
{
    // A new message replaces the old one and whatever dismissal it had pending.
    base::RunLoop::main().cancelPerform(this, dismissSelector);
    // Makes a fade-out already in progress stale, so its end block does not hide the window under
    // the new message.
    ++m_generation;
    m_kind = kind;
    m_status = status;
    build();
    layout();
    // Read before the window is unhidden. Only a bezel coming from hidden starts at alpha 0;
    // replacing a visible message keeps its current alpha, so it does not blink.
    bool wasVisible = isVisible();
    m_window->setHidden(false);
    if (!wasVisible)
        m_bezel->setAlpha(0);
    ui::View::animate(fadeDuration, [bezel = m_bezel] { bezel->setAlpha(1); });
}

void StatusOverlay::build()
{
    // The views are created once and reused. What follows this block runs on every show, which is
    // how a changed style, colour or mask takes effect.
    if (!m_window) {
        m_window = ui::Window::create(ui::Screen::main().bounds());
        m_window->setWindowLevel(ui::WindowLevel::alert + 1);
        m_bezel = ui::View::create();
        m_bezel->layer()->setCornerRadius(14);
        m_spinner = ui::ActivityIndicatorView::create(ui::ActivityIndicatorViewStyle::Large);
        m_glyph = StatusGlyph::create();
        m_label = ui::Label::create();
        m_label->setNumberOfLines(0);
        m_label->setTextAlignment(gfx::TextAlignment::Center);
        m_label->setFont(gfx::Font::systemFont(15));
        m_bezel->addSubview(m_spinner);
        m_bezel->addSubview(m_glyph);
        m_bezel->addSubview(m_label);
        m_window->addSubview(m_bezel);
    }
    auto [bezelColor, content] = colors();
    m_bezel->setBackgroundColor(bezelColor);
    m_spinner->setColor(content);
    m_label->setTextColor(content);
    m_label->setText(m_status);
    m_label->setHidden(m_status.empty());
    // The cast holds because m_glyph is only ever assigned from StatusGlyph::create().
    static_cast<StatusGlyph&>(*m_glyph).setKind(m_kind, content);
    // Spinner and glyph share one spot in the layout, so exactly one of them is left visible.
    if (m_kind == StatusOverlayKind::Progress) {
        m_glyph->setHidden(true);
        m_spinner->setHidden(false);
        m_spinner->startAnimating();
    } else {
        m_spinner->stopAnimating();
        m_spinner->setHidden(true);
        m_glyph->setHidden(false);
    }
    // Only a mask stops touches from reaching the app below.
    m_window->setUserInteractionEnabled(m_mask != StatusOverlayMaskType::None);
    m_window->setBackgroundColor(
        m_mask == StatusOverlayMaskType::Black ? std::optional(gfx::Color::grey(0, 0.5)) : std::nullopt);
}

std::pair<gfx::Color, gfx::Color> StatusOverlay::colors() const
{
    const gfx::Color lightBezel = gfx::Color::grey(1, 0.95), darkBezel = gfx::Color::grey(0, 0.8);
    switch (m_style) {
    case StatusOverlayStyle::Dark:
        return { darkBezel, gfx::Color::white() };
    case StatusOverlayStyle::Custom:
        return { m_backgroundColor.value_or(lightBezel), m_textColor.value_or(gfx::Color::black()) };
    case StatusOverlayStyle::Light:
        break;
    }
    return { lightBezel, gfx::Color::black() };
}

void StatusOverlay::layout()
{
    gfx::Rect screen = ui::Screen::main().bounds();
    m_window->setFrame(screen);
    // Leaves room for padding on narrow screens: a width of 240 gives 240 - 56 = 184, while 320 is
    // capped at 200.
    double textWidth = std::min(200.0, screen.width() - 4 * bezelPadding);
    // The huge height lets the text wrap as far as it needs; an empty status takes no space at
    // all.
    gfx::Size text = m_status.empty() ? gfx::Size {} : m_label->sizeThatFits({ textWidth, 1e6 });
    text.width = std::ceil(std::min(text.width, textWidth));
    text.height = std::ceil(text.height);
    double iconSide = m_kind == StatusOverlayKind::Progress ? m_spinner->intrinsicContentSize().width : glyphSide;
    double width = std::max({ iconSide, text.width }) + 2 * bezelPadding;
    // For a glyph with text 80 by 18, the width is 80 + 28 = 108 and the height 28 + (18 + 7) + 28
    // = 81.
    double height = iconSide + (text.height > 0 ? text.height + bezelPadding / 2 : 0) + 2 * bezelPadding;
    width = std::max(width, 100.0);
    // The minimum height of 100 applies only without text, giving a square bezel around a lone
    // icon; with text the factor is 0 and the height stays as computed.
    height = std::max(height, 100.0 * (m_status.empty() ? 1 : 0));
    m_bezel->setFrame(gfx::Rect(0, 0, width, height));
    m_bezel->setCenter({ screen.midX() + m_offset.x, screen.midY() + m_offset.y });
    // Centres icon and text as one block. In the 81 high example top is 14; for a lone glyph in a
    // 100 high bezel it is 36.
    double top = (height - iconSide - (text.height > 0 ? text.height + bezelPadding / 2 : 0)) / 2;
    gfx::Rect icon((width - iconSide) / 2, top, iconSide, iconSide);
    m_spinner->setFrame(icon);
    m_glyph->setFrame(icon);
    m_label->setFrame(gfx::Rect((width - text.width) / 2, icon.maxY() + bezelPadding / 2, text.width, text.height));
}

void StatusOverlay::scheduleDismiss(double delay, std::function<void()> completion)
{
    // At most one dismissal is pending: a later request replaces the earlier one and its delay.
    base::RunLoop::main().cancelPerform(this, dismissSelector);
    unsigned generation = m_generation;
    base::RunLoop::main().perform(this, dismissSelector, std::max(0.0, delay),
        [this, generation, completion = std::move(completion)]() mutable {
            if (generation == m_generation)
                fadeOut(std::move(completion));
            else if (completion)
                completion();
        });
}

void StatusOverlay::fadeOut(std::function<void()> completion)
{
    // The fade takes a generation of its own. If it gets 6 and a show then moves the counter to 7,
    // the end block finds a mismatch and leaves the window up, but still runs the completion.
    unsigned generation = ++m_generation;
    ui::View::animate(fadeDuration, [bezel = m_bezel] { bezel->setAlpha(0); },
        [this, generation, completion = std::move(completion)](bool) {
            // A show during the fade keeps the overlay up.
            if (generation == m_generation && m_window) {
                // Stopped only after the fade, so the spinner keeps turning while it disappears.
                m_spinner->stopAnimating();
                m_window->setHidden(true);
            }
            if (completion)
                completion();
        });
}

void StatusOverlay::resetForTesting()
{
    base::RunLoop::main().cancelPerform(this, dismissSelector);
    // Hidden before the members are reset, since a caller may still hold the window through
    // window().
    if (m_window)
        m_window->setHidden(true);
    if (m_spinner)
        m_spinner->stopAnimating();
    *this = StatusOverlay();
}

}
