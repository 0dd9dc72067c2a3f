// A toast's bubble: white text on translucent black above the window's bottom, blind to touches.
#include "components/ToastView.h"

#include "components/ToastWindow.h"
#include "platform/ui/Device.h"

namespace ornivel {
namespace {

struct ToastMetrics {
    ui::UserInterfaceIdiom idiom;
    double bottomOffsetPortrait;
    double bottomOffsetLandscape;
    double fontSize;
};

// The first row doubles as the fallback: metricsForDevice() gives an idiom not listed here the
// phone's values.
constexpr ToastMetrics kToastMetrics[] = {
    { ui::UserInterfaceIdiom::Phone, 30, 20, 12 },
    { ui::UserInterfaceIdiom::Pad, 60, 40, 16 },
};

const ToastMetrics& metricsForDevice()
{
    auto idiom = ui::Device::current().userInterfaceIdiom();
    for (auto& metrics : kToastMetrics)
        if (metrics.idiom == idiom)
            return metrics;
    return kToastMetrics[0];
}

}

std::shared_ptr<ToastView> ToastView::create()
{
    struct Made : ToastView { };
    auto view = std::make_shared<Made>();
    // Later subviews draw on top, so the background goes in before the label.
    view->addSubview(view->m_backgroundView);
    view->addSubview(view->m_textLabel);
    return view;
}

ToastView::ToastView()
    : ui::View(gfx::Rect {})
    , textInsets { 6, 10, 6, 10 }
    , bottomOffsetPortrait(metricsForDevice().bottomOffsetPortrait)
    , bottomOffsetLandscape(metricsForDevice().bottomOffsetLandscape)
    , m_backgroundView(ui::View::create())
    , m_textLabel(ui::Label::create())
{
    m_backgroundView->setBackgroundColor(gfx::Color::grey(0, 0.7));
    m_backgroundView->layer()->setCornerRadius(5);
    m_backgroundView->setClipsToBounds(true);
    m_textLabel->setTextColor(gfx::Color::white());
    m_textLabel->setBackgroundColor(gfx::Color::clear());
    m_textLabel->setFont(gfx::Font::systemFont(metricsForDevice().fontSize));
    m_textLabel->setNumberOfLines(0);
    m_textLabel->setTextAlignment(gfx::TextAlignment::Center);
    // hitTest() reads this flag, so the bubble lets touches through as long as it stays off.
    setUserInteractionEnabled(false);
}

std::optional<std::string> ToastView::text() const
{
    // The label stores an absent text as an empty string; m_hasText keeps the two apart, so a
    // caller gets nullopt back only if no text was set.
    if (!m_hasText)
        return std::nullopt;
    return m_textLabel->text();
}

void ToastView::setText(std::optional<std::string> text)
{
    m_hasText = text.has_value();
    m_textLabel->setText(text.value_or(""));
    setNeedsLayout();
}

void ToastView::layoutSubviews()
{
    ui::View::layoutSubviews();
    // The toast window's size is used even while the bubble sits in an application window, so the
    // place is worked out the same way in both.
    auto windowSize = ToastWindow::shared().frame().size;
    // Text wraps at seven eighths of the window: 350 in a window 400 wide.
    auto labelSize = m_textLabel->sizeThatFits({ windowSize.width * 7 / 8, 0 });
    // Without text the label takes no room and the bubble shrinks to its insets.
    if (!m_hasText || m_textLabel->text().empty())
        labelSize = {};
    m_textLabel->setFrame({ textInsets.left, textInsets.top, labelSize.width, labelSize.height });
    gfx::Rect bubble { 0, 0, labelSize.width + textInsets.left + textInsets.right, labelSize.height + textInsets.top + textInsets.bottom };
    m_backgroundView->setFrame(bubble);

    double width = windowSize.width;
    double height = windowSize.height;
    double offset = bottomOffsetPortrait;
    auto orientation = ui::Screen::main().interfaceOrientation();
    bool portrait = orientation == ui::InterfaceOrientation::Portrait || orientation == ui::InterfaceOrientation::PortraitUpsideDown;
    if (!portrait && ToastWindow::needsManualRotation()) {
        std::swap(width, height);
        offset = bottomOffsetLandscape;
    }
    // Centred across and lifted by the offset: with a 400 by 800 window, a 200 by 40 bubble and an
    // offset of 30, the origin is (100, 730).
    setFrame({ (width - bubble.width()) / 2, height - (offset + bubble.height()), bubble.width(), bubble.height() });
}

std::shared_ptr<ui::View> ToastView::hitTest(gfx::Point point, const ui::Event*)
{
    auto parent = superview();
    if (!parent)
        return nullptr;
    // frame() is in the superview's coordinates while the point is in the bubble's own, so it is
    // converted before the test.
    auto inSuperview = convertPoint(point, parent.get());
    if (frame().contains(inSuperview) && isUserInteractionEnabled())
        return sharedView();
    return nullptr;
}

} // namespace ornivel
