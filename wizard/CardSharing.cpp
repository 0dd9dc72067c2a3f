// How finished card pictures leave the app: photo library, share sheet, printer and mail.
#include "wizard/CardSharing.h"

#include "components/Toast.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/Log.h"
#include "platform/base/UserDefaults.h"
#include "platform/sys/ActivityViewController.h"
#include "platform/sys/MailComposeViewController.h"
#include "platform/sys/PhotoLibrary.h"
#include "platform/sys/StoreReviewController.h"
#include "platform/ui/Application.h"
#include "platform/ui/Device.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "templates/AlertView.h"
#include "wizard/CardMail.h"
#include "wizard/CardPrintSheet.h"

#include <atomic>

namespace ornivel {

// Hands finished card pictures to the photo library, the share sheet, the printer or the mail
// composer, and decides when the rating prompt may appear. Each route sets up its controller
// completely before presenting it and reports back through a completion or delegate. The rating
// prompt goes through a wait that looks again until the screen over the presenter is clear.
// Several objects used here are shared by the whole app, among them the print controller, the QR
// pop-up and the user defaults.
const std::vector<sys::ActivityType>& singleImageShareExclusions()
{
    using namespace sys::Activity;
    static const std::vector<sys::ActivityType> excluded { postToTwitter, message, mail, print, copyToPasteboard,
        assignToContact, saveToCameraRoll, addToReadingList, postToFlickr, postToVimeo, postToWeibo, postToTencentWeibo,
        airDrop, openInIBooks, markupAsPDF };
    return excluded;
}

void requestPhotoLibraryAccess()
{
    auto& library = sys::PhotoLibrary::shared();
    // The answer is ignored here; the request only brings up the question ahead of a later save.
    if (library.authorizationStatus() == sys::PhotoAuthorizationStatus::NotDetermined)
        library.requestAuthorization([](sys::PhotoAuthorizationStatus) { });
}

void saveImagesToPhotos(std::vector<base::Data> pictures, std::function<void(bool)> completion)
{
    // With no pictures no save would ever count down to zero, so the completion is called here, at
    // once and on the caller's thread.
    if (pictures.empty()) {
        if (completion)
            completion(false);
        return;
    }
    // The library's queue is serial: the saves run in order and the last
    // one to finish reports for all of them.
    auto remaining = std::make_shared<std::atomic<size_t>>(pictures.size());
    auto allSaved = std::make_shared<std::atomic<bool>>(true);
    for (auto& picture : pictures) {
        // Each handler holds the same counter and flag, which live until the last handler is gone.
        // The flag must be cleared before the count drops, or the last save could report success
        // too early. With three pictures and the second failing, the count goes 2, 1, 0 and the
        // completion hears false once.
        sys::PhotoLibrary::shared().performSaveImageData(std::move(picture), [remaining, allSaved, completion](auto result) {
            if (!result) {
                base::log("Error saving image to photo library: " + result.error().localizedDescription());
                *allSaved = false;
            }
            if (--*remaining == 0 && completion)
                completion(*allSaved);
        });
    }
}

std::optional<std::string> shareOutcomeNotice(const std::optional<sys::ActivityType>& activity, bool completed,
    const std::optional<base::Error>& error, const std::filesystem::path& folder)
{
    // An error wins over the completed flag. Without one, only a completed folder save gives a
    // notice; other finished or cancelled activities stay silent.
    if (error)
        return "The card could not be shared: " + error->localizedDescription();
    if (completed && activity == sys::Activity::saveToFolder)
        return "The card's files were saved in the folder " + folder.string();
    return std::nullopt;
}

std::shared_ptr<sys::ActivityViewController> presentShareSheet(ui::ViewController& presenter, ShareSheetRequest request)
{
    std::vector<sys::ActivityItem> items;
    for (size_t index = 0; index < request.images.size(); ++index) {
        auto& image = request.images[index];
        // The name and file lists may be shorter than the list of images; a missing name becomes
        // an empty text.
        auto name = index < request.imageNames.size() ? request.imageNames[index] : std::string();
        // A picture without bytes is shared as a plain image, and its name is then not passed on.
        // The moves empty only this function's own request, which was taken by value.
        if (index < request.imageFiles.size() && !request.imageFiles[index].empty())
            items.push_back(sys::ActivityItem::withImageFile(std::move(image), std::move(request.imageFiles[index]), std::move(name)));
        else
            items.push_back(sys::ActivityItem::withImage(std::move(image)));
    }
    auto sheet = sys::ActivityViewController::create(std::move(items));
    sheet->excludedActivityTypes = std::move(request.excluded);
    if (ui::Device::current().userInterfaceIdiom() == ui::UserInterfaceIdiom::Pad) {
        auto& popover = sheet->popoverPresentation();
        popover.sourceView = request.sourceView;
        if (auto source = request.sourceView.lock()) {
            if (request.anchorY) {
                popover.permittedArrowDirections = ui::PopoverArrowDirection::Up;
                // The anchor is a one-unit square in the source view: a view 300 wide with anchorY
                // 40 gives (150, 40, 1, 1). If the source view is already gone, no rectangle is
                // set.
                popover.sourceRect = { source->frame().width() / 2, *request.anchorY, 1, 1 };
            } else {
                popover.sourceRect = source->bounds();
            }
        }
    }
    // A folder is somewhere the person must go to find the files: they are
    // told which, in the window; a failure is told too.
    std::weak_ptr<sys::ActivityViewController> weakSheet = sheet;
    // The sheet stores this handler, so holding the sheet strongly in it would form a cycle and
    // keep both alive. If the sheet is gone by then, the notice gets an empty folder path.
    sheet->completionWithItemsHandler = [completion = std::move(request.completion), weakSheet](auto type, bool completed, auto error) {
        auto shown = weakSheet.lock();
        if (auto notice = shareOutcomeNotice(type, completed, error, shown ? shown->saveFolder() : std::filesystem::path {}))
            Toast::make(*notice, 0, 5)->show();
        if (completion)
            completion(completed);
    };
    presenter.present(sheet, true);
    return sheet;
}

bool printCardSheets(const gfx::Image& front, const gfx::Image& back, sys::PrintInteractionController::Completion completion)
{
    auto frontPNG = front.pngData();
    // The front's PNG bytes serve only this check; the sheets are built from the images
    // themselves. Returning here leaves the shared controller untouched, and the completion is not
    // called.
    if (frontPNG.empty() || back.isNull() || !sys::PrintInteractionController::canPrintData(frontPNG))
        return false;
    auto& printer = sys::PrintInteractionController::shared();
    // The controller is shared, so the settings and items of this job replace those of an earlier
    // one before it is presented.
    printer.printInfo = cardPrintInfo();
    printer.showsPaperSelectionForLoadedPapers = true;
    printer.setPrintingItems({ sys::PrintItem::fromImage(printSheetImage(front)), sys::PrintItem::fromImage(printSheetImage(back)) });
    return printer.present(true, std::move(completion));
}

std::shared_ptr<sys::MailComposeViewController> presentCardMail(ui::ViewController& presenter, base::Data frontPNG,
    base::Data backPNG, std::weak_ptr<sys::MailComposeViewControllerDelegate> delegate)
{
    auto message = cardMailMessage(std::move(frontPNG), std::move(backPNG), applicationDisplayName());
    auto composer = sys::MailComposeViewController::create();
    for (auto& attachment : message.attachments)
        composer->addAttachmentData(std::move(attachment.data), attachment.mimeType, attachment.fileName);
    composer->setSubject(message.subject);
    composer->setMessageBody(message.body, message.bodyIsHTML);
    // Only a weak reference comes in, so the caller must keep the delegate alive until the
    // composer is done.
    composer->mailComposeDelegate = std::move(delegate);
    presenter.present(composer, true);
    return composer;
}

namespace {

bool somethingStandsOver(const ui::ViewController& presenter)
{
    if (presenter.presentedViewController())
        return true;
    // A screen presented full over the presenter takes the presenter's view
    // out of the window: then the window is the key window.
    auto view = presenter.viewIfLoaded();
    // The presenter's own window is preferred, and the key window stands in when the view is not
    // loaded or not in a window. With neither, nothing can stand over it and the answer is false.
    auto window = view && view->window() ? view->window() : ui::Application::shared().keyWindow();
    if (!window)
        return false;
    if (auto root = window->rootViewController(); root && root->presentedViewController())
        return true;
    // The QR pop-up lies on the window itself while it is open.
    auto& popUp = AlertView::shared();
    // A parent view that exists but is not attached to this window does not count as open.
    return popUp.parentView && popUp.parentView->superview() == window;
}

}

// When the way is clear the action runs at once, inside this call; otherwise the check is repeated
// every half second, with no limit on the number of tries. The timer holds the presenter weakly,
// so waiting does not keep it alive and ends when it goes.
void whenNothingStandsOver(std::weak_ptr<ui::ViewController> presenter, std::function<void()> action)
{
    auto shown = presenter.lock();
    if (!shown)
        return;
    if (!somethingStandsOver(*shown)) {
        action();
        return;
    }
    constexpr double kLookAgain = 0.5;
    // The lambda is mutable because each round moves the presenter and the action on to the next.
    base::DispatchQueue::main().asyncAfter(kLookAgain, [presenter = std::move(presenter), action = std::move(action)]() mutable {
        whenNothingStandsOver(std::move(presenter), std::move(action));
    });
}

void requestReviewOnce(std::weak_ptr<ui::ViewController> presenter)
{
    whenNothingStandsOver(std::move(presenter), [] {
        // The flag is read when the action runs, not when it is queued: of two requests waiting
        // together, the first sets it and the second finds it set.
        auto& defaults = base::UserDefaults::standard();
        if (defaults.boolForKey("reviewRequested"))
            return;
        sys::StoreReviewController::requestReview();
        defaults.setBool(true, "reviewRequested");
    });
}

} // namespace ornivel
