#pragma once
// The final screen's exports: PNG and JPEG shares of both sides, JPEG to the
// photo library, print and mail, and the hand-off to Instagram.

#include "platform/base/Error.h"
#include "platform/gfx/Image.h"
#include "templates/CardSize.h"
#include "wizard/WizardStep.h"

#include <optional>
#include <string>

namespace ornivel {

struct CardExportImages;

class CardExportActions : public WizardStep {
public:
    using WizardStep::WizardStep;

    // Exports and deliveries (wizard/CardExportActions.cpp).
    void download3Action();
    void download4Action();
    void download5Action();
    void downloadAllAction();
    void sendAllAction();
    // What each export does with the sides it wrote: PNG or JPEG files to
    // the share sheet, JPEG pictures to the photo library first.
    void exportPNGFiles(const CardExportImages&);
    void exportJPGFiles(const CardExportImages&);
    void exportJPGToPhotos(const CardExportImages&);
    // Both exported sides printed on a sheet (the share sheet when no
    // printer is set up), or mailed.
    void printCards(const CardExportImages&);
    void mailCards(const CardExportImages&);
    // The share sheet of both exported sides, each handed as its own file.
    void shareImages(const CardExportImages&, double anchorY);
    // Opens Instagram on the newest picture of the photo library, or tells
    // the user it is missing (wizard/InstagramHandOff.cpp).
    void shareToInstagram();
    // What a one-picture album save reports back: with instagramExport set,
    // the picture goes on to Instagram; else a failure is shown, and success
    // once the last of newCard.exportAllCounter saves is in. No save names it yet.
    void imageDidFinishSavingWithError(const gfx::Image& image, const std::optional<base::Error>& error,
        void* contextInfo);
    // The project folder the exports read and write, and their card size.
    std::string exportProjectFolder() const;
    CardSize exportCardSize() const;
};

} // namespace ornivel
