// Handing the newest photo to Instagram, and the album-save call-back that
// leads there.
#include "wizard/InstagramHandOff.h"

#include "wizard/CardExportActions.h"

#include "wizard/NewCardWizard.h"
#include "platform/base/AsciiText.h"
#include "platform/base/Bundle.h"
#include "platform/base/Log.h"
#include "platform/kit/StatusOverlay.h"
#include "platform/sys/PhotoLibrary.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"

namespace ornivel {

std::string instagramLibraryURL(std::string_view localIdentifier)
{
    return "instagram://library?LocalIdentifier=" + base::percentEncode(localIdentifier, "/:@!$'()*,");
}

// Takes whatever picture is newest in the photo library, so it has to run after the export has
// landed there. With an empty library it ends without a message.
void CardExportActions::shareToInstagram()
{
    auto newest = sys::PhotoLibrary::shared().latestAsset();
    if (!newest)
        return;
    // Encoding leaves every identifier a valid address, so there always is one.
    auto url = instagramLibraryURL(newest->localIdentifier);
    auto& application = ui::Application::shared();
    // The alert below is reached only when no installed application answers the address.
    if (application.canOpenURL(url)) {
        application.openURL(url);
        return;
    }
    auto alert = ui::AlertController::create(base::localized("Error!!"), base::localized("No Instagram Application Found!"),
        ui::AlertControllerStyle::Alert);
    alert->addAction(ui::AlertAction::create(base::localized("Okay"), ui::AlertActionStyle::Default));
    present(alert, true);
}

void CardExportActions::imageDidFinishSavingWithError(const gfx::Image&, const std::optional<base::Error>& error,
    void*)
{
    // The flag lasts for one save: it is cleared after the hand-off, so the next save takes the
    // ordinary path. The return also keeps this save out of the export counter and shows no
    // success message.
    if (instagramExport) {
        shareToInstagram();
        instagramExport = false;
        return;
    }
    if (error) {
        base::log("Image Can not be saved");
        auto& overlay = kit::StatusOverlay::shared();
        overlay.setBackgroundColor(gfx::Color::clear());
        overlay.setDefaultStyle(kit::StatusOverlayStyle::Dark);
        overlay.setOffsetFromCenter({ 0, view()->center().y / 3 });
        overlay.setMinimumDismissTimeInterval(0);
        overlay.showError(base::localized("Image cannot be saved. \n Go to Settings and allow access to Photos"));
        return;
    }
    base::log("KKKKKKKKKKKKKKKK " + std::to_string(newCard.exportAllCounter));
    // One call-back comes per saved image, and only the last of a batch reports success. With the
    // counter at 2, the first call lowers it to 1 and the second shows the message and resets it
    // to 0. A single save with the counter at 0 reports at once.
    if (newCard.exportAllCounter <= 1) {
        showSuccessHUD();
        base::log("Successfully saved Image");
        newCard.exportAllCounter = 0;
    } else {
        --newCard.exportAllCounter;
    }
}

} // namespace ornivel
