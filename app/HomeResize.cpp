// The home screen follows its view's size: when the window is resized (a
// turn, or a desktop window reshaped), the carousel goes back to the bottom
// edge and the card form to the middle (a pad's form placed afresh for its
// new shape, the intro lines above it), the bottom pictures stay on the
// bottom edge, and the wizard lays its screens out for the new size.
#include "app/HomeIntro.h"

#include "app/QVDrawingsViewController.h"
#include "app/RatingAndFeedback.h"

#include "components/DeviceClass.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/Screen.h"
#include "templates/CardSize.h"
#include "wizard/WizardLayout.h"

namespace ornivel {

void HomeIntro::viewDidLayoutSubviews()
{
    auto size = view()->bounds().size;
    if (!m_laidOutSize) {
        m_laidOutSize = size;
        return;
    }
    if (*m_laidOutSize == size)
        return;
    auto old = *m_laidOutSize;
    m_laidOutSize = size;
    layOutForSize(old, size);
}

void HomeIntro::layOutForSize(gfx::Size old, gfx::Size size)
{
    auto device = currentDeviceClass();
    bool pad = isPad(device);
    double topInset = ui::Screen::main().safeAreaInsets().top;
    double carouselTopBefore = carouselView ? carouselView->frame().minY() : 0;
    if (carouselView) {
        // A pad's form is placed afresh for the new shape and the carousel
        // takes the room it leaves; a phone's form keeps its rows.
        double height = pad ? homeCarouselHeight(device, size, topInset) : carouselView->frame().height();
        auto frame = homeCarouselFrame(device, size, height);
        carouselView->setFrame(frame);
        if (auto layout = std::dynamic_pointer_cast<ui::CollectionViewFlowLayout>(carouselView->collectionViewLayout()))
            layout->setItemSize({ frame.height() * cardAspectRatio(CardSize::US), frame.height() });
    }
    // What stands centred on the screen stays centred; full-width rows keep their margins.
    double shift = (size.width - old.width) / 2;
    for (const auto& centred : { std::static_pointer_cast<ui::View>(topHomeTemplate), std::static_pointer_cast<ui::View>(qrButton) })
        if (centred)
            centred->setCenter({ centred->center().x + shift, centred->center().y });
    if (qrButtonHome && pad) {
        qrButtonHome->setFrame(cardFormPlacement(device, size, topInset).digitalCard);
    } else if (qrButtonHome) {
        auto frame = qrButtonHome->frame();
        qrButtonHome->setFrame({ frame.minX(), frame.minY(), frame.width() + 2 * shift, frame.height() });
    }
    if (settingsButton) {
        auto frame = settingsButton->frame();
        settingsButton->setFrame({ frame.minX() + 2 * shift, frame.minY(), frame.width(), frame.height() });
        if (settingsIcon)
            settingsIcon->setCenter(settingsButton->center());
    }
    // The web page covers the whole home screen, whatever shape a turn gives it.
    if (webView)
        webView->setFrame(view()->bounds());
    wizard().layOutForSize(old, size);
    placeIntroLines();
    placeTopAnimation();
    m_home.rating().followResize();
    placeBottomDecorations(size, carouselView ? carouselView->frame().minY() - carouselTopBefore : 0, shift);
}

void HomeIntro::placeBottomDecorations(gfx::Size size, double carouselDrop, double shift)
{
    // The pictures the intro put on the bottom edge stay on it.
    placeHomeTemplate();
    double side = 1.3 * (carouselView ? carouselView->frame().height() : 0);
    for (const auto& corner : { m_bottomLeftPicture, m_bottomRightPicture }) {
        if (!corner || corner->bounds().width() <= 0)
            continue;
        double height = corner->bounds().height() * side / corner->bounds().width();
        corner->setBounds({ 0, 0, side, height });
        double x = corner == m_bottomLeftPicture ? side / 2 : size.width - side / 2;
        corner->setCenter({ x, size.height - side + height / 2 });
    }
    // The carousel's delete prompt stands above it.
    for (const auto& part : { std::static_pointer_cast<ui::View>(aiDeleteBubbleImageView),
             std::static_pointer_cast<ui::View>(deleteNOButton), std::static_pointer_cast<ui::View>(deleteYESButton) })
        if (part)
            part->setCenter({ part->center().x + shift, part->center().y + carouselDrop });
}

} // namespace ornivel
