// The final screen's five export actions: PNG and JPEG shares of both sides,
// JPEG to the photo library, print and mail.
#include "wizard/CardExportActions.h"

#include "wizard/NewCardWizard.h"

#include "components/Toast.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/FileManager.h"
#include "platform/base/Log.h"
#include "wizard/CardImageExport.h"
#include "wizard/CardSharing.h"

namespace ornivel {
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

// An export that cannot be made says why instead of doing nothing.
void tellNotExported(const char* why)
{
    Toast::make(std::string("The card could not be exported: ") + why, 0, 6)->show();
}

}

std::string CardExportActions::exportProjectFolder() const
{
    if (!newCard.newLogoID.empty())
        return newCard.newLogoID;
    if (auto shown = shownProjectPath())
        return std::filesystem::path(*shown).filename().string();
    return {};
}

CardSize CardExportActions::exportCardSize() const
{
    if (!finalScreen.finalFrontImageView)
        return CardSize::US;
    auto frame = finalScreen.finalFrontImageView->frame();
    return cardSizeForShape(frame.width(), frame.height());
}

namespace {

// Prepares the pair and hands the two pictures to `deliver`: at once when
// the stored files were reused, else a second after writing them.
void exportThen(NewCardWizard& screen, const ExportPlan& plan,
    std::function<void(NewCardWizard&, const CardExportImages&)> deliver)
{
    if (plan.asksPhotoAccess)
        requestPhotoLibraryAccess();
    auto project = screen.exportProjectFolder();
    auto folder = std::filesystem::path(screen.drawingsDirectoryURL()) / project;
    if (project.empty() || !base::FileManager::defaultManager().fileExists(folder)) {
        tellNotExported("it is no longer among your cards.");
        return;
    }
    auto pair = prepareCardExportPair({ folder, plan.format, screen.exportCardSize(), std::nullopt });
    if (!pair) {
        tellNotExported("a side of it is missing or can't be read.");
        return;
    }
    if (!pair->reused && plan.format == CardImageFormat::PNG)
        base::log(folder.string());
    auto weak = std::weak_ptr<NewCardWizard>(screen.self());
    // The rating prompt follows the delivery, once the share sheet, the
    // print panel or the mail composer has closed.
    bool review = plan.asksForReview && !pair->reused;
    auto readAndDeliver = [weak, pair = *pair, deliver, review] {
        auto self = weak.lock();
        if (!self)
            return;
        if (auto images = readCardExportPair(pair)) {
            deliver(*self, *images);
        } else {
            base::log("Error loading images");
            tellNotExported("its exported pictures can't be read back.");
            return;
        }
        if (review)
            requestReviewOnce(self->presenter());
    };
    if (pair->reused) {
        readAndDeliver();
        return;
    }
    base::DispatchQueue::main().asyncAfter(1.0, readAndDeliver);
}

}

void CardExportActions::download3Action()
{
    exportThen(m_wizard, { CardImageFormat::PNG, true, true }, [](auto& screen, const auto& images) { screen.exportActions().exportPNGFiles(images); });
}

void CardExportActions::exportPNGFiles(const CardExportImages& images)
{
    shareImages(images, centreY(finalScreen.download3BTN));
}

void CardExportActions::download4Action()
{
    exportThen(m_wizard, { CardImageFormat::JPEG, true, true }, [](auto& screen, const auto& images) { screen.exportActions().exportJPGFiles(images); });
}

void CardExportActions::exportJPGFiles(const CardExportImages& images)
{
    shareImages(images, centreY(finalScreen.download4BTN));
}

void CardExportActions::download5Action()
{
    exportThen(m_wizard, { CardImageFormat::JPEG, true, false }, [](auto& screen, const auto& images) { screen.exportActions().exportJPGToPhotos(images); });
}

void CardExportActions::exportJPGToPhotos(const CardExportImages& images)
{
    // Both sides go to the photo library, as stored, then to the share sheet.
    std::weak_ptr<NewCardWizard> weak = self();
    saveImagesToPhotos({ images.frontFile, images.backFile }, [weak, images](bool saved) {
        if (!saved)
            return;
        base::DispatchQueue::main().async([weak, images] {
            if (auto self = weak.lock(); auto presenter = self ? self->presenter() : nullptr)
                presentShareSheet(*presenter, { { images.front, images.back }, singleImageShareExclusions(), self->view(),
                                             std::nullopt, {}, { images.frontFile, images.backFile },
                                             { images.frontName, images.backName } });
        });
    });
}

void CardExportActions::downloadAllAction()
{
    exportThen(m_wizard, { CardImageFormat::PNG, false, true }, [](auto& screen, const auto& images) { screen.exportActions().printCards(images); });
}

void CardExportActions::printCards(const CardExportImages& images)
{
    bool presented = printCardSheets(images.front, images.back, [](auto&, bool completed, auto) {
        if (!completed)
            base::log("FAILED! due to error in domain ");
    });
    if (!presented) {
        base::log("error printing");
        tellNoPrinter();
        shareImages(images, centreY(finalScreen.download1BTN));
    }
}

void CardExportActions::sendAllAction()
{
    exportThen(m_wizard, { CardImageFormat::PNG, true, true }, [](auto& screen, const auto& images) { screen.exportActions().mailCards(images); });
}

void CardExportActions::mailCards(const CardExportImages& images)
{
    // The desktop composer always delivers: to the mail program when there
    // is one, else as a message file in the outbox.
    if (auto from = presenter())
        presentCardMail(*from, images.frontFile, images.backFile, cardMailDelegate());
}

void CardExportActions::shareImages(const CardExportImages& images, double anchorY)
{
    std::weak_ptr<NewCardWizard> weak = self();
    if (auto from = presenter())
        presentShareSheet(*from, { { images.front, images.back }, {}, view(), anchorY,
                                 [weak](bool completed) {
                                     if (auto self = weak.lock(); self && completed)
                                         self->showSuccessHUD();
                                 },
                                 { images.frontFile, images.backFile }, { images.frontName, images.backName } });
    hideLoadingAnimation();
}

} // namespace ornivel
