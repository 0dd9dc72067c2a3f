// The wizard's screens follow a resized view: each panel takes the new size
// (shown panels stay centred, hidden ones wait off its right edge), what
// spanned the old width spans the new one, and what stood centred stays
// centred. A pad's card form is placed again for the new shape.
#include "wizard/NewCardWizard.h"

#include "components/DeviceClass.h"
#include "wizard/MockupPictures.h"

#include <cmath>

namespace ornivel {
namespace {

bool near(double a, double b)
{
    return std::abs(a - b) < 0.5;
}

// A view as wide (or tall) as the old size takes the new size; any other
// keeps its size and moves with the middle of the screen.
void follow(ui::View& view, gfx::Size old, gfx::Size size)
{
    auto frame = view.frame();
    double shift = (size.width - old.width) / 2;
    if (near(frame.width(), old.width))
        frame = { frame.minX(), frame.minY(), size.width, frame.height() };
    else
        frame = { frame.minX() + shift, frame.minY(), frame.width(), frame.height() };
    if (near(frame.maxY(), old.height) && frame.minY() < old.height / 2)
        frame = { frame.minX(), frame.minY(), frame.width(), size.height - frame.minY() };
    view.setFrame(frame);
}

void followPanel(const std::shared_ptr<ui::View>& panel, gfx::Size old, gfx::Size size)
{
    if (!panel)
        return;
    bool shown = near(panel->center().x, old.width / 2);
    panel->setFrame({ 0, 0, size.width, size.height });
    panel->setCenter({ shown ? size.width / 2 : 1.5 * size.width, size.height / 2 });
    for (const auto& subview : panel->subviews())
        follow(*subview, old, size);
}

}

void NewCardWizard::layOutForSize(gfx::Size old, gfx::Size size)
{
    newCard.outsideViewXPoint = 1.5 * size.width;
    if (isPad(currentDeviceClass())) {
        // A pad turns: the form is placed afresh for the new shape.
        m_formStep->placeCardForm();
    } else {
        for (const auto& field : cardInfoFields())
            if (field)
                follow(*field, old, size);
        for (const auto& plate : cardInfoFieldBackgrounds())
            if (plate)
                follow(*plate, old, size);
        if (auto submit = form.submitLogoTextButton.lock()) {
            auto frame = submit->frame();
            submit->setFrame({ frame.minX(), frame.minY(), frame.width() + size.width - old.width, frame.height() });
        }
    }
    if (form.backgroundStripe)
        follow(*form.backgroundStripe, old, size);
    m_formStep->fitBackgroundStripeToForm();

    followPanel(templatePicker.logoPickerView, old, size);
    if (auto grid = templatePicker.logoCollectionPicker.lock()) {
        // The cards change size: their previews are measured and drawn
        // again for it, and the Front and Back captions go over the columns.
        pickerState.previewGeometry.premadeLogoSize.reset();
        grid->reloadData();
        m_pickerStep->placePadCaptionsOverTheirColumns();
    }
    followPanel(mockup.mockupView, old, size);
    if (mockup.mockupScrollView && mockup.mockupImageViewBG) {
        // The Next row goes back to the bottom edge and the cards fit above it.
        placeMockupFrame(*this);
        mockup.mockupScrollView->setContentSize(mockup.mockupScrollView->frame().size);
        layoutMockupButtons();
        placeMockupQRButtons(*this);
    }
    followPanel(finalScreen.finalView, old, size);
    // The export buttons and the cards are placed again for the new shape.
    m_mockupStep->placeFinalScreen(size);
    fitTopPictures(size);
}

void NewCardWizard::fitTopPictures(gfx::Size size)
{
    // The tall top picture of the large tablets, which reaches the bottom
    // edge upright, is cut at the bottom edge of a screen wider than tall
    // (filled, not squeezed) rather than run past it.
    for (const auto& top : { templatePicker.logoPickerTopBG, mockup.mockupTopBG, finalScreen.finalTopBG }) {
        if (!top || top->frame().height() <= size.height)
            continue;
        top->setContentMode(ui::ContentMode::ScaleAspectFill);
        top->setClipsToBounds(true);
        top->setFrame({ 0, 0, size.width, size.height });
    }
}

} // namespace ornivel
