// An image button that can carry a check mark in its corner.
#include "painting/ui/PXImageButton.h"

#include "painting/ui/PXInterfaceImage.h"
#include "painting/ui/PXViewAdditions.h"

namespace px {

// Adds a check mark to a plain image button, as a subview that setMarked creates when the mark
// goes on and drops when it goes off.
std::shared_ptr<PXImageButton> PXImageButton::create(gfx::Rect frame)
{
    struct Constructible : PXImageButton {
        explicit Constructible(gfx::Rect f)
            : PXImageButton(f)
        {
        }
    };
    return std::make_shared<Constructible>(frame);
}

std::shared_ptr<PXImageButton> PXImageButton::imageButtonWithImage(const gfx::Image& image)
{
    auto button = create();
    button->setImage(image);
    button->sizeToFit();
    return button;
}

PXImageButton::PXImageButton(gfx::Rect frame)
    : ui::Button(ui::ButtonType::Custom, frame)
{
}

void PXImageButton::setMarked(bool marked)
{
    // Setting the same state again leaves the existing mark untouched.
    if (marked == m_marked)
        return;
    m_marked = marked;
    if (marked) {
        if (!m_markView) {
            auto checkmark = interfaceImageNamed("checkmark.png");
            m_markView = ui::ImageView::create({ {}, checkmark.size() });
            m_markView->setImage(checkmark);
            addSubview(m_markView);
        }
        // The mark's centre lies 12 points in from the right and bottom edges, at (88, 88) in a
        // 100 by 100 button, using the bounds at the time of marking.
        setSharpCenter(*m_markView, { bounds().maxX() - 12, bounds().maxY() - 12 });
    } else if (m_markView) {
        m_markView->removeFromSuperview();
        m_markView.reset();
    }
}

}
