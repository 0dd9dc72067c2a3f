// A cropped picture button that shades while pressed and can carry a check mark.
#include "painting/ui/PXThumbButton.h"

#include "painting/render/PXImageUtilities.h"
#include "painting/ui/PXInterfaceImage.h"
#include "painting/ui/PXThumbnailView.h"
#include "painting/render/SharpCenter.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"

#include <algorithm>

namespace px {

// Shows a picture as the layer's contents and lays up to two subviews over it: a shade while
// pressed and a check mark while marked. Both are made when needed and dropped afterwards. Touches
// drive the shade, and lifting the finger runs the action as long as its target is alive.
std::shared_ptr<PXThumbButton> PXThumbButton::create(gfx::Rect frame)
{
    struct Made : PXThumbButton {
        explicit Made(gfx::Rect f) : PXThumbButton(f) { }
    };
    return std::make_shared<Made>(frame);
}

PXThumbButton::PXThumbButton(gfx::Rect frame)
    : View(frame)
{
    // While a finger is on the button, other views get no touches, and a second finger on it is
    // ignored.
    setExclusiveTouch(true);
    setMultipleTouchEnabled(false);
    setOpaque(true);
    setBackgroundColor(gfx::Color::white());
}

void PXThumbButton::setImage(gfx::Image image)
{
    m_image = std::move(image);
    layer()->setContents(m_image);
    // The picture is scaled until it covers the button, and the mask cuts the rest: a 200 by 100
    // picture in a 100 by 100 button shows its middle half.
    layer()->setContentsGravity(ui::ContentsGravity::ResizeAspectFill);
    layer()->setMasksToBounds(true);
}

void PXThumbButton::setMarked(bool marked)
{
    if (marked == m_marked)
        return;
    m_marked = marked;
    if (marked) {
        if (!m_markView) {
            m_markView = ui::ImageView::withImage(interfaceImageNamed("checkmark.png"));
            auto b = bounds();
            double centreY = b.maxY() - markInset;
            // In a gallery thumbnail the name field covers the button's
            // lower edge: the mark stands just above the name, not on it.
            if (auto thumbnail = std::dynamic_pointer_cast<PXThumbnailView>(superview()); thumbnail && thumbnail->titleField()) {
                // The field's frame is in the thumbnail's coordinates and the mark is placed in
                // the button's, hence the conversion.
                double nameTop = thumbnail->convertRect(thumbnail->titleField()->frame(), this).minY();
                // With the name at 100 and a mark 24 high, the centre is at most 86, so the mark
                // ends at 98, 2 points above the name.
                centreY = std::min(centreY, nameTop - m_markView->frame().height() / 2 - 2);
            }
            m_markView->setCenter({ b.maxX() - markInset, centreY });
            addSubview(m_markView);
        }
    } else if (m_markView) {
        m_markView->removeFromSuperview();
        // Dropped, so the next mark is placed by the layout of that moment.
        m_markView.reset();
    }
}

void PXThumbButton::setPressed(bool pressed)
{
    if (pressed == m_pressed)
        return;
    m_pressed = pressed;
    if (pressed) {
        // Made anew for each press, so it fits the current bounds.
        m_hightlightView = ui::View::create(bounds());
        m_hightlightView->setOpaque(false);
        m_hightlightView->setBackgroundColor(gfx::Color::black().withAlpha(0.333));
        addSubview(m_hightlightView);
    } else if (m_hightlightView) {
        m_hightlightView->removeFromSuperview();
        m_hightlightView.reset();
    }
}

void PXThumbButton::touchesBegan(const ui::TouchSet&, const ui::Event&)
{
    setPressed(true);
}

void PXThumbButton::touchesEnded(const ui::TouchSet&, const ui::Event& event)
{
    // The shade is removed first, so the action finds the button released.
    setPressed(false);
    // The target is not called itself; once it is gone, the action no longer runs.
    if (m_action && m_target.lock())
        m_action(*this, &event);
}

// A cancelled touch removes the shade without running the action.
void PXThumbButton::touchesCancelled(const ui::TouchSet&, const ui::Event&)
{
    setPressed(false);
}

}
