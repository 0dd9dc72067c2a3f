// The home screen follows its view's size: when the window is resized (a
// turn, or a desktop window reshaped), the carousel goes back to the bottom
// edge and the card form to the middle, and the wizard lays its screens out
// for the new size.
#include "app/QVDrawingsViewController.h"

#include "components/DeviceClass.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "templates/CardSize.h"
#include "wizard/WizardLayout.h"

void QVDrawingsViewController::viewDidLayoutSubviews()
{
    ui::ViewController::viewDidLayoutSubviews();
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

void QVDrawingsViewController::layOutForSize(gfx::Size old, gfx::Size size)
{
    if (carouselView) {
        auto frame = homeCarouselFrame(currentDeviceClass(), size, carouselView->frame().height());
        carouselView->setFrame(frame);
        if (auto layout = std::dynamic_pointer_cast<ui::CollectionViewFlowLayout>(carouselView->collectionViewLayout()))
            layout->setItemSize({ frame.height() * cardAspectRatio(CardSize::US), frame.height() });
    }
    // What stands centred on the screen stays centred; full-width rows keep their margins.
    double shift = (size.width - old.width) / 2;
    for (const auto& centred : { std::static_pointer_cast<ui::View>(topHomeTemplate), std::static_pointer_cast<ui::View>(homeTemplate),
             std::static_pointer_cast<ui::View>(topAnimation), std::static_pointer_cast<ui::View>(qrButton) })
        if (centred)
            centred->setCenter({ centred->center().x + shift, centred->center().y });
    if (qrButtonHome) {
        auto frame = qrButtonHome->frame();
        qrButtonHome->setFrame({ frame.minX(), frame.minY(), frame.width() + 2 * shift, frame.height() });
    }
    if (settingsButton) {
        auto frame = settingsButton->frame();
        settingsButton->setFrame({ frame.minX() + 2 * shift, frame.minY(), frame.width(), frame.height() });
        if (settingsIcon)
            settingsIcon->setCenter(settingsButton->center());
    }
    wizard().layOutForSize(old, size);
}
