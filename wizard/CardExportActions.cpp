// The final screen's five export actions: PNG and JPEG shares of both sides,
// JPEG to the photo library, print and mail.
#include "app/QVDrawingsViewController.h"

#include "components/Toast.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/FileManager.h"
#include "platform/base/Log.h"
#include "wizard/CardImageExport.h"
#include "wizard/CardSharing.h"

namespace {

struct ExportPlan {
    CardImageFormat format;
    bool asksPhotoAccess;
    bool asksForReview;
};

double centreY(const std::shared_ptr<ui::Button>& button)
{
    return button ? button->frame().midY() : 0;
}

// Print falls back to the share sheet; the user hears why it opened instead.
void tellNoPrinter()
{
    Toast::make("No printer is set up. Share the card instead, or save it and print it later.", 0, 6)->show();
}

}

std::string QVDrawingsViewController::exportProjectFolder() const
{
    if (!newCard.newLogoID.empty())
        return newCard.newLogoID;
    if (currentPage >= 0 && static_cast<size_t>(currentPage) < drawings.size() && drawings[static_cast<size_t>(currentPage)].imagePath)
        return std::filesystem::path(*drawings[static_cast<size_t>(currentPage)].imagePath).filename().string();
    return {};
}

CardSize QVDrawingsViewController::exportCardSize() const
{
    if (!finalScreen.finalFrontImageView)
        return CardSize::US;
    auto frame = finalScreen.finalFrontImageView->frame();
    return cardSizeForShape(frame.width(), frame.height());
}

namespace {

// Prepares the pair and hands the two pictures to `deliver`: at once when
// the stored files were reused, else a second after writing them.
void exportThen(QVDrawingsViewController& screen, const ExportPlan& plan,
    std::function<void(QVDrawingsViewController&, const CardExportImages&)> deliver)
{
    if (plan.asksPhotoAccess)
        requestPhotoLibraryAccess();
    auto folder = std::filesystem::path(screen.drawingsDirectoryURL()) / screen.exportProjectFolder();
    auto pair = prepareCardExportPair({ folder, plan.format, screen.exportCardSize(), screen.newCard.colorForExport });
    if (!pair)
        return;
    if (!pair->reused && plan.format == CardImageFormat::PNG)
        base::log(folder.string());
    auto weak = std::weak_ptr<QVDrawingsViewController>(screen.self());
    // The rating prompt follows the delivery: shown first, it would stand
    // in the way of the share sheet, the print panel or the mail composer.
    bool review = plan.asksForReview && !pair->reused;
    auto readAndDeliver = [weak, pair = *pair, deliver, review] {
        auto self = weak.lock();
        if (!self)
            return;
        if (auto images = readCardExportPair(pair))
            deliver(*self, *images);
        else if (pair.frontPath.extension() == ".jpg")
            base::log("Error loading images");
        if (review)
            requestReviewOnce();
    };
    if (pair->reused) {
        readAndDeliver();
        return;
    }
    base::DispatchQueue::main().asyncAfter(1.0, readAndDeliver);
}

}

void QVDrawingsViewController::download3Action()
{
    exportThen(*this, { CardImageFormat::PNG, true, true }, [](auto& screen, const auto& images) {
        screen.shareImages(images, centreY(screen.finalScreen.download3BTN));
    });
}

void QVDrawingsViewController::download4Action()
{
    exportThen(*this, { CardImageFormat::JPEG, true, true }, [](auto& screen, const auto& images) {
        screen.shareImages(images, centreY(screen.finalScreen.download4BTN));
    });
}

void QVDrawingsViewController::download5Action()
{
    // Both sides go to the photo library, as stored, then to the share sheet.
    exportThen(*this, { CardImageFormat::JPEG, true, false }, [](auto& screen, const auto& images) {
        std::weak_ptr<QVDrawingsViewController> weak = screen.self();
        saveImagesToPhotos({ images.frontFile, images.backFile }, [weak, images](bool saved) {
            if (!saved)
                return;
            base::DispatchQueue::main().async([weak, images] {
                if (auto self = weak.lock())
                    presentShareSheet(*self, { { images.front, images.back }, singleImageShareExclusions(), self->view(),
                                                 std::nullopt, {}, { images.frontFile, images.backFile } });
            });
        });
    });
}

void QVDrawingsViewController::downloadAllAction()
{
    exportThen(*this, { CardImageFormat::PNG, false, true }, [](auto& screen, const auto& images) {
        bool presented = printCardSheets(images.front, images.back, [](auto&, bool completed, auto) {
            if (!completed)
                base::log("FAILED! due to error in domain ");
        });
        if (!presented) {
            base::log("error printing");
            tellNoPrinter();
            screen.shareImages(images, centreY(screen.finalScreen.download1BTN));
        }
    });
}

void QVDrawingsViewController::sendAllAction()
{
    // The desktop composer always delivers: to the mail program when there
    // is one, else as a message file in the outbox.
    exportThen(*this, { CardImageFormat::PNG, true, true }, [](auto& screen, const auto& images) {
        presentCardMail(screen, images.frontFile, images.backFile, screen.template self<QVDrawingsViewController>());
    });
}

void QVDrawingsViewController::shareImages(const CardExportImages& images, double anchorY)
{
    std::weak_ptr<QVDrawingsViewController> weak = self();
    presentShareSheet(*this, { { images.front, images.back }, {}, view(), anchorY,
                                 [weak](bool completed) {
                                     if (auto self = weak.lock(); self && completed)
                                         self->showSuccessHUD();
                                 },
                                 { images.frontFile, images.backFile } });
    hideLoadingAnimation();
}
