// The hand-off helpers the wizard's steps share: the card editor made from
// the storyboard with the wizard as its delegate, the mockup's pictures and
// card background, and the places of its add-QR buttons.
#include "wizard/MockupPictures.h"

#include "components/DeviceClass.h"
#include "editor/QVDrawingViewController.h"
#include "platform/base/Log.h"
#include "platform/ui/Storyboard.h"
#include "storage/StoredCardBackground.h"
#include "wizard/NewCardWizard.h"

#include <algorithm>

namespace ornivel {

std::shared_ptr<QVDrawingViewController> makeCardEditor(NewCardWizard& screen)
{
    auto storyboard = screen.storyboard();
    if (!storyboard)
        storyboard = ui::Storyboard::named("Main");
    auto editor = storyboard ? storyboard->instantiateAs<QVDrawingViewController>("EditScreenVC") : nullptr;
    if (!editor)
        base::log("No card editor in the storyboard");
    return editor;
}

std::shared_ptr<QVDrawingViewControllerDelegate> cardEditorDelegate(NewCardWizard& screen)
{
    return std::dynamic_pointer_cast<QVDrawingViewControllerDelegate>(screen.shared_from_this());
}

void loadMockupPictures(NewCardWizard& screen, const std::string& projectID)
{
    auto project = std::filesystem::path(screen.drawingsDirectoryURL()) / projectID;
    for (auto [picture, side] : { std::pair { screen.mockup.mockupFrontImageView, "Front" }, std::pair { screen.mockup.mockupBackImageView, "Back" } }) {
        if (!picture)
            continue;
        picture->setImage(gfx::Image::fromFile(project / side / "flat.png"));
        // The flat picture leaves the plain card clear: each side shows on its own colour.
        picture->setBackgroundColor(cardside::storedCardBackground(project / side));
    }
}

void placeMockupQRButtons(NewCardWizard& screen)
{
    auto frameOf = [](const std::shared_ptr<ui::View>& view) { return view ? view->frame() : gfx::Rect {}; };
    auto frontLogo = frameOf(screen.mockup.mockupFrontAddLogoBTN), backLogo = frameOf(screen.mockup.mockupBackAddLogoBTN);
    auto frontPicture = frameOf(screen.mockup.mockupFrontImageView), backPicture = frameOf(screen.mockup.mockupBackImageView);
    double centreX = screen.view()->bounds().midX();
    // Each button keeps its place on its own card (the cards move when the
    // mockup lays them out for a picture's shape), so the two never overlap.
    double backTop = backPicture.minY();
    gfx::Size frontSize;
    gfx::Rect backQR;
    constexpr double kCornerMargin = 6;
    if (isPad(currentDeviceClass())) {
        frontSize = { frontLogo.width(), frontLogo.height() + 36 };
        // On the bottom edge of the card, below its middle, where the button
        // puts the code (a fixed height above the bottom lands on the
        // middle of a large tablet's card).
        double height = backLogo.height() + 36;
        backQR = { centreX - backLogo.width() / 2, backPicture.maxY() - height - kCornerMargin, backLogo.width(), height };
    } else {
        bool six = CurrentDeviceCheck::getDeviceName() == DeviceType::iPhone6;
        frontSize = { frontLogo.width() - 10, frontLogo.height() + 26 };
        backQR = { centreX - backLogo.width() / 2 + 4, backTop + backPicture.height() / 1.14 + (six ? 18 : 0) - backLogo.height() - 26,
            backLogo.width() - 10, backLogo.height() + 26 };
    }
    // The front's middle holds the layout's logo and name: its button goes
    // into the card's bottom right corner.
    gfx::Rect frontQR { frontPicture.maxX() - frontSize.width - kCornerMargin, frontPicture.maxY() - frontSize.height - kCornerMargin,
        frontSize.width, frontSize.height };
    // A small card (a short or wide screen) keeps the back's button on it,
    // below the Edit and Logo buttons standing on its top edge.
    double highest = backTop + backLogo.height() / 2 + kCornerMargin;
    double lowest = backPicture.maxY() - backQR.height() - kCornerMargin;
    backQR.origin.y = std::max(highest, std::min(backQR.minY(), lowest));
    if (screen.mockup.mockupFrontAddQRBTN)
        screen.mockup.mockupFrontAddQRBTN->setFrame(frontQR);
    if (screen.mockup.mockupBackAddQRBTN)
        screen.mockup.mockupBackAddQRBTN->setFrame(backQR);
}

} // namespace ornivel
