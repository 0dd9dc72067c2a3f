// The engine screens' tool bar: items left to right with flexible gaps and an optional centred title.
#include "painting/ui/PXBar.h"

#include "platform/gfx/Contrast.h"

#include "painting/model/PXEngineFunctions.h"

#include <algorithm>
#include <cmath>

namespace px {

// Lays out a row of bar items, shares the spare width among flexible gaps or stretching items, and
// fits a centred title between them. setItems() swaps the item views and requests a layout;
// layoutSubviews() then sizes, places and reveals them, so an animated change is finished there.
// The title's colour follows the bar's current background. Set the bar type before adding an edge,
// because the edge is placed by the type held at that moment. hitTest() can let touches on empty
// parts of the bar go unclaimed.
std::shared_ptr<PXBar> PXBar::create(gfx::Rect frame)
{
    struct Constructible : PXBar {
        explicit Constructible(gfx::Rect f)
            : PXBar(f)
        {
        }
    };
    return std::make_shared<Constructible>(frame);
}

double PXBar::standardHeight()
{
    return PXDeviceIsPhone() ? 40 : 48;
}

std::shared_ptr<PXBar> PXBar::bottomBar()
{
    // The width is a placeholder equal to the height; the caller sets the real one, and the
    // flexible width then follows the superview.
    double side = standardHeight();
    auto bar = create({ 0, 0, side, side });
    bar->setBarType(PXBarTypeBottom);
    return bar;
}

std::shared_ptr<PXBar> PXBar::topBar()
{
    double side = standardHeight();
    auto bar = create({ 0, 0, side, side });
    bar->setBarType(PXBarTypeTop);
    return bar;
}

PXBar::PXBar(gfx::Rect frame)
    : ui::View(frame)
{
    setOpaque(false);
    setBackgroundColor(gfx::Color::clear());
    setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleTopMargin);
}

void PXBar::setBarType(int type)
{
    m_barType = type;
    // The flexible margin lies on the side away from the screen edge, so a top bar stays at the
    // top and any other type at the bottom when the superview grows.
    setAutoresizingMask(type == PXBarTypeTop
            ? ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleBottomMargin
            : ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleTopMargin);
}

gfx::Font PXBar::portraitFont()
{
    return gfx::Font::boldSystemFont(17);
}

gfx::Font PXBar::landscapeFont()
{
    return gfx::Font::boldSystemFont(17);
}

void PXBar::setItems(std::vector<std::shared_ptr<PXBarItem>> items)
{
    setItems(std::move(items), false);
}

void PXBar::setItems(std::vector<std::shared_ptr<PXBarItem>> items, bool animated)
{
    // Compares pointers in order, so passing the same items again neither rebuilds nor animates,
    // even if an item has changed inside.
    if (items == m_items)
        return;
    for (auto& item : m_items)
        item->removeFromSuperviewAnimated(animated);
    m_items = std::move(items);
    for (auto& item : m_items) {
        item->setPhoneLandscapeMode(m_phoneLandscapeMode);
        if (auto view = item->activeView()) {
            // Starts the view invisible; the next layout fades it up to the item's maxAlpha().
            if (animated)
                view->setAlpha(0);
            addSubview(view);
        }
    }
    m_animateAfterLayout = animated;
    setNeedsLayout();
}

void PXBar::layoutSubviews()
{
    ui::View::layoutSubviews();
    if (m_titleLabel)
        m_titleLabel->setTextColor(titleColor());
    double barWidth = bounds().size.width;
    double barHeight = bounds().size.height;

    float total = 0;
    int flexibleGaps = 0;
    std::vector<std::shared_ptr<PXBarItem>> stretching;
    for (auto& item : m_items) {
        total += item->width();
        if (item->type() == PXBarItemTypeFlexible) {
            ++flexibleGaps;
        } else if (item->flexibleContent()) {
            stretching.push_back(item);
            // A stretching item's present width is taken out again, as it is about to be replaced
            // by a share of the free space.
            total -= item->width();
        }
    }

    double gap = 0;
    if (!stretching.empty()) {
        gap = m_defaultFlexibleSpacing;
        // With stretching items the gaps keep their default size and the items take the rest: a
        // 320 wide bar with 80 of fixed items, no gaps and two stretching items gives each 120.
        double share = std::round((barWidth - total - gap * flexibleGaps) / stretching.size());
        for (auto& item : stretching) {
            if (auto view = item->activeView()) {
                gfx::Rect frame = view->frame();
                frame.size.width = share;
                view->setFrame(frame);
            }
        }
    } else if (flexibleGaps > 0) {
        // With two 40 wide buttons around one flexible item of width 0 in a 320 wide bar, the gap
        // is 320 - 80 = 240, and the second button lands at 280.
        gap = (barWidth - total) / flexibleGaps;
    }

    double x = 0;
    double gapStart = 0;
    double gapEnd = 0;
    for (auto& item : m_items) {
        if (auto view = item->activeView()) {
            gfx::Rect frame = view->frame();
            // Only the frame is rounded. The running x keeps its fraction, so rounding errors do
            // not add up along the bar.
            frame.origin = { std::round(x), std::floor((barHeight - frame.size.height) * 0.5) };
            view->setFrame(frame);
        }
        if (item->type() == PXBarItemTypeFlexible) {
            // With several flexible items the last gap is the one remembered for the title.
            if (m_titleLabel)
                gapStart = x;
            x += gap;
            if (m_titleLabel)
                gapEnd = x;
        } else {
            x += item->width();
        }
    }

    if (m_titleLabel) {
        // The larger side is used on both sides to keep the title centred. For a gap from 40 to
        // 280 in a 320 wide bar, the inset is max(40, 40) + 10 = 50 and the title is 220 wide.
        double inset = std::max(barWidth - gapEnd, gapStart) + 10;
        gfx::Rect frame = bounds();
        frame.origin.x += inset;
        frame.size.width -= 2 * inset;
        // With no room left the title keeps a zero width at the centre.
        if (frame.size.width < 0) {
            frame.origin.x += frame.size.width / 2;
            frame.size.width = 0;
        }
        m_titleLabel->setFrame(frame);
    }

    for (auto& item : m_items) {
        auto view = item->activeView();
        if (!view)
            continue;
        if (m_animateAfterLayout) {
            double alpha = item->maxAlpha();
            ui::View::animate(0.2, [view, alpha] { view->setAlpha(alpha); });
        } else {
            view->setAlpha(item->maxAlpha());
        }
    }
    // The fade applies to one layout; later ones, such as after a rotation, set the alpha at once.
    m_animateAfterLayout = false;
}

void PXBar::setTitle(std::optional<std::string> title)
{
    // No value removes the label, whereas an empty string keeps it with empty text.
    if (!title) {
        if (m_titleLabel) {
            m_titleLabel->removeFromSuperview();
            m_titleLabel.reset();
        }
        return;
    }
    if (!m_titleLabel) {
        auto label = ui::Label::create(bounds());
        label->setBackgroundColor(gfx::Color::clear());
        label->setOpaque(false);
        label->setTextColor(titleColor());
        label->setTextAlignment(gfx::TextAlignment::Center);
        label->setLineBreakMode(gfx::LineBreakMode::TruncatingMiddle);
        label->setFont(portraitFont());
        label->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth);
        label->layer()->setShadowRadius(1);
        label->layer()->setShadowOpacity(0);
        label->layer()->setShadowOffset({ 0, 0 });
        label->layer()->setShouldRasterize(true);
        // Without the screen's scale the rasterized label would be drawn at scale 1 and look
        // blurred on a denser screen.
        label->layer()->setRasterizationScale(ui::Screen::main().scale());
        m_titleLabel = label;
        addSubview(label);
        // Needed for a new label alone: its frame depends on the gaps and not on the text, so a
        // changed title needs no layout.
        setNeedsLayout();
    }
    m_titleLabel->setText(*title);
}

// White over the dark screens and bands the bars were made for; a bar whose
// own background is light (an edged bar left as it is) takes the edge's dark
// grey instead, since white cannot be read on it. Read from the background the
// bar has now, so a screen that darkens an edged bar gets its white back.
gfx::Color PXBar::titleColor() const
{
    auto background = backgroundColor();
    // A background less than half opaque counts as see-through, so what lies behind it is taken to
    // be dark.
    if (!background || background->alpha() < 0.5)
        return gfx::Color::white();
    // Judged as if opaque: the 0.75 alpha white that addEdge() sets is treated as plain white.
    return gfx::inkReadableOn(background->withAlpha(1), gfx::Color::white(), gfx::Color::darkGray());
}

void PXBar::addEdge()
{
    setBackgroundColor(gfx::Color::grey(1, 0.75));
    if (m_titleLabel)
        m_titleLabel->setTextColor(titleColor());
    addEdge(gfx::Color::darkGray(), 1);
}

void PXBar::addEdge(const gfx::Color& color, double offset)
{
    gfx::Rect bar = bounds();
    auto edge = ui::View::create({ bar.origin.x, 0, bar.size.width, 1 });
    edge->setBackgroundColor(color);
    // The line goes on the side facing the content. With offset 1, a 48 high top bar has it at y
    // 47 and a bottom bar at y 0; a larger offset moves it inwards.
    if (m_barType == PXBarTypeTop) {
        edge->setFrame({ bar.origin.x, bar.size.height - offset, bar.size.width, 1 });
        edge->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleTopMargin);
    } else {
        edge->setFrame({ bar.origin.x, offset - 1, bar.size.width, 1 });
        edge->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth);
    }
    addSubview(edge);
}

std::shared_ptr<ui::View> PXBar::hitTest(gfx::Point point, const ui::Event* event)
{
    auto hit = ui::View::hitTest(point, event);
    if (!m_ignoreTouches)
        return hit;
    // The touch met the bar itself and no subview. Unless the test is tight, a near miss goes to
    // an item whose frame, widened by enlargedHitArea, contains the point; where two overlap, the
    // later item wins.
    if (hit.get() == this) {
        if (m_tightHitTest)
            return nullptr;
        for (auto& item : m_items) {
            auto view = item->activeView();
            if (view && view->frame().insetBy(-enlargedHitArea, -enlargedHitArea).contains(point))
                hit = view;
        }
    }
    // The bar's bare surface and its title do not claim touches in this mode.
    if (hit.get() == this || (hit && hit == m_titleLabel))
        return nullptr;
    return hit;
}

}
