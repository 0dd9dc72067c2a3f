// One entry of a PXBar: a wrapped view, button, gap or back button.
#include "painting/ui/PXBarItem.h"

#include "painting/model/PXEngineFunctions.h"
#include "platform/gfx/AttributedString.h"
#include "platform/gfx/ImageContext.h"

#include <algorithm>
#include <cmath>

namespace px {

// A gap has no view, so width() answers with m_width, which stays 0 until setWidth stores
// something else.
std::shared_ptr<PXBarItem> PXBarItem::flexibleItem()
{
    auto item = std::make_shared<PXBarItem>();
    item->m_type = PXBarItemTypeFlexible;
    return item;
}

// The width is stored as given. Since the item has no view, width() and setWidth work on this
// number and never on a frame.
std::shared_ptr<PXBarItem> PXBarItem::fixedItemWithWidth(unsigned width)
{
    auto item = std::make_shared<PXBarItem>();
    item->m_type = PXBarItemTypeFixed;
    item->m_width = width;
    return item;
}

std::shared_ptr<PXBarItem> PXBarItem::barItemWithView(std::shared_ptr<ui::View> view)
{
    return barItemWithView(std::move(view), nullptr);
}

std::shared_ptr<PXBarItem> PXBarItem::barItemWithView(std::shared_ptr<ui::View> view, std::shared_ptr<ui::View> landscapeView)
{
    auto item = std::make_shared<PXBarItem>();
    item->m_type = PXBarItemTypeView;
    // Read before the pointer is moved into the item on the next line. A negative width is raised
    // to 0 first, because converting a negative double to unsigned is undefined; a fraction is
    // dropped, so 44.7 becomes 44.
    if (view)
        item->m_width = static_cast<unsigned>(std::max(0.0, view->frame().size.width));
    item->m_view = std::move(view);
    item->m_landscapeView = std::move(landscapeView);
    return item;
}

std::shared_ptr<PXBarItem> PXBarItem::barItemWithImage(const gfx::Image& image, Action action)
{
    return barItemWithImage(image, {}, std::move(action));
}

std::shared_ptr<PXBarItem> PXBarItem::barItemWithImage(const gfx::Image& image, const gfx::Image& landscapeImage, Action action)
{
    // The portrait and landscape buttons share one Action through this pointer, so any state the
    // callable holds is common to both. The check inside the handler lets an item be made with an
    // empty action, which would throw if called.
    auto shared = std::make_shared<Action>(std::move(action));
    auto wire = [&](const std::shared_ptr<ui::Button>& button) {
        button->addTarget(nullptr, ui::ControlEvent::TouchUpInside, [shared](ui::Control&) {
            if (*shared)
                (*shared)();
        });
    };
    // The height matters on a tablet. On a phone buttonWithImage sets 22 whatever is passed here.
    auto button = buttonWithImage(addShadowToImage(image), PXDeviceIsPhone() ? 40 : 48);
    wire(button);
    std::shared_ptr<ui::Button> landscapeButton;
    // Without a landscape image the twin stays null, and activeView() keeps returning the portrait
    // button in either mode.
    if (landscapeImage) {
        landscapeButton = buttonWithImage(addShadowToImage(landscapeImage), 40);
        wire(landscapeButton);
    }
    return barItemWithView(button, landscapeButton);
}

std::shared_ptr<PXBarItem> PXBarItem::backButtonWithTitle(const std::string& title, Action action)
{
    return barItemWithImage(backImageWithTitle(title, false), backImageWithTitle(title, true), std::move(action));
}

gfx::Image PXBarItem::addShadowToImage(const gfx::Image& image)
{
    if (!image)
        return {};
    gfx::Size size = image.size();
    // The canvas is 4 points larger each way and the image is drawn at (2, 2), so a 24 by 24 image
    // comes out as 28 by 28 with an even margin.
    gfx::ImageContext canvas({ size.width + 4, size.height + 4 }, false, 0);
    // The shadow is white at no opacity: what shows is the 2-point margin.
    canvas.context().drawImage(image, gfx::Rect { 2, 2, size.width, size.height });
    auto padded = canvas.image();
    // The canvas yields a new image, so an explicit rendering mode is put back; a template image
    // would otherwise lose its tinting.
    if (image.renderingMode() != gfx::Image::RenderingMode::Automatic)
        padded = padded.withRenderingMode(image.renderingMode());
    return padded;
}

std::shared_ptr<ui::Button> PXBarItem::buttonWithImage(const gfx::Image& image, float height)
{
    auto button = ui::Button::create(ui::ButtonType::Custom);
    button->setImage(image);
    button->setAdjustsImageWhenHighlighted(false);
    button->setShowsTouchWhenHighlighted(true);
    // With no image the width counts as 0, and the minimum below still gives the button a usable
    // size.
    double imageWidth = image ? image.size().width : 0;
    if (PXDeviceIsPhone()) {
        // The minimum applies before the division: a 60 point image gives 40, while a 30 point one
        // is raised to 40 and gives about 26.7. The image view then scales its content to fit the
        // 22 point height.
        button->setFrame({ 0, 0, std::max(imageWidth, 40.0) / 1.5, 22 });
        button->imageView()->setContentMode(ui::ContentMode::ScaleAspectFit);
    } else {
        button->setFrame({ 0, 0, std::max(imageWidth, 48.0), height });
    }
    return button;
}

gfx::Image PXBarItem::backImageWithTitle(const std::string& title, bool)
{
    gfx::TextAttributes attributes;
    attributes.font = gfx::Font::systemFont(17);
    attributes.foregroundColor = gfx::Color::white();
    gfx::AttributedString text(title, attributes);
    gfx::Size measured = text.boundingSize();
    // Rounded up so that the last partial point of the text is not cut off. Text 50.3 wide gives
    // 51, and a canvas of 71 with the 20 points kept for the chevron.
    double w = std::ceil(measured.width);
    double h = std::ceil(measured.height);
    gfx::ImageContext canvas({ w + 20, h }, false, 0);
    auto& context = canvas.context();
    text.draw(context, gfx::Point { 20, 0 });
    context.setStrokeColor(gfx::Color::white());
    context.setLineWidth(2.5);
    context.setLineCap(gfx::LineCap::Butt);
    context.setLineJoin(gfx::LineJoin::Miter);
    context.beginPath();
    // The chevron is centred on half the height and spans 18 points. With h at 21 it runs from
    // (13, 1.5) to its tip at (4, 10.5) and back to (13, 19.5).
    context.moveTo({ 13, h / 2 - 9 });
    context.lineTo({ 4, h / 2 });
    context.lineTo({ 13, h / 2 + 9 });
    context.strokePath();
    return canvas.takeImage();
}

void PXBarItem::setEnabled(bool enabled)
{
    // Stored before the loop, because maxAlpha() reads it. Both views are updated, so a later
    // change of mode shows the same state.
    m_enabled = enabled;
    for (auto* view : { &m_view, &m_landscapeView }) {
        if (!*view)
            continue;
        (*view)->setAlpha(maxAlpha());
        (*view)->setUserInteractionEnabled(enabled);
    }
}

void PXBarItem::setPhoneLandscapeMode(bool mode)
{
    m_phoneLandscapeMode = mode;
    // The flag goes on to the portrait view alone. This call does not swap views in a bar; it
    // changes what activeView() returns from now on.
    if (auto aware = std::dynamic_pointer_cast<PXPhoneLandscapeModeAware>(m_view))
        aware->setPhoneLandscapeMode(mode);
}

std::shared_ptr<ui::View> PXBarItem::activeView() const
{
    if (m_phoneLandscapeMode && m_landscapeView)
        return m_landscapeView;
    return m_view;
}

unsigned PXBarItem::width() const
{
    // The portrait view's width is used even while the landscape twin is active; the twin's own
    // width counts when there is no portrait view.
    if (activeView())
        return static_cast<unsigned>(std::max(0.0, m_view ? m_view->frame().size.width : activeView()->frame().size.width));
    return m_width;
}

void PXBarItem::setWidth(unsigned width)
{
    if (auto view = activeView()) {
        gfx::Rect frame = view->frame();
        frame.size.width = width;
        view->setFrame(frame);
        return;
    }
    m_width = width;
}

void PXBarItem::setImage(const gfx::Image& image)
{
    // A view that is not a button is left alone. The button's frame stays as it was, so a wider
    // image does not widen the item.
    if (auto button = std::dynamic_pointer_cast<ui::Button>(m_view))
        button->setImage(addShadowToImage(image));
}

void PXBarItem::removeFromSuperviewAnimated(bool animated)
{
    if (!m_view)
        return;
    // The portrait view is taken if it is installed somewhere, otherwise the landscape twin is
    // assumed to be the one in the bar.
    auto view = m_view->superview() ? m_view : m_landscapeView;
    if (!view)
        return;
    if (!animated) {
        view->removeFromSuperview();
        return;
    }
    // The closures hold the view itself, so the fade can finish even if the item is released
    // during those 0.2 seconds.
    ui::View::animate(0.2, [view] { view->setAlpha(0); }, [view](bool) {
        // A bar that installed this item again meanwhile has faded it back
        // in: only a view still faded out leaves its bar.
        if (view->alpha() == 0)
            view->removeFromSuperview();
    });
}

}
