#pragma once

#include "platform/base/Error.h"
#include "platform/base/Forward.h"
#include "platform/gfx/Image.h"
#include "platform/sys/ActivityType.h"
#include "platform/sys/PrintInteractionController.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {
class View;
class ViewController;
}

namespace sys {
class ActivityViewController;
class MailComposeViewController;
class MailComposeViewControllerDelegate;
}

// How finished card pictures leave the app: the photo library, the share
// sheet, the printer and mail. The home screen's export actions call these.

// The fifteen activities the one-side share sheet leaves out.
namespace ornivel {

const std::vector<sys::ActivityType>& singleImageShareExclusions();

// Asks for photo library access only while it was never answered.
void requestPhotoLibraryAccess();

// Adds the pictures (PNG or JPEG bytes, kept as they are) to the photo
// library, in order. The completion hears whether every one was saved; it
// is called on the library's own queue. A failure logs "Error saving image
// to photo library: " with the reason.
void saveImagesToPhotos(std::vector<base::Data> pictures, std::function<void(bool saved)> completion);

struct ShareSheetRequest {
    std::vector<gfx::Image> images;
    std::vector<sys::ActivityType> excluded;
    // On a pad the sheet is a popover from `sourceView`: at (half its width,
    // anchorY) pointing up when an anchor is given, else over its bounds.
    std::weak_ptr<ui::View> sourceView;
    std::optional<double> anchorY;
    std::function<void(bool completed)> completion;
    // Each picture's own file (PNG or JPEG bytes), by position: what the
    // sheet saves or opens, so a JPEG export leaves as JPEG files.
    std::vector<base::Data> imageFiles;
    // Each picture's file name without extension, by position: what a
    // folder save names it ("Image" for a picture without one).
    std::vector<std::string> imageNames;
};

// What the person is told when the share sheet is done: where "Save to
// Folder" put the files, or why the activity failed; nothing otherwise.
std::optional<std::string> shareOutcomeNotice(const std::optional<sys::ActivityType>& activity, bool completed,
    const std::optional<base::Error>& error, const std::filesystem::path& folder);

// Presents the share sheet over `presenter`; it tells the person the outcome
// (`shareOutcomeNotice`) in a toast.
std::shared_ptr<sys::ActivityViewController> presentShareSheet(ui::ViewController& presenter, ShareSheetRequest);

// Prints both sides, each as an A4 sheet of ten cards, through the shared
// print controller, front sheet first. False when nothing can be printed
// (no printer, or the front picture has no PNG form); the completion hears
// how the job ended.
bool printCardSheets(const gfx::Image& front, const gfx::Image& back, sys::PrintInteractionController::Completion);

// Presents the mail composer with the card mail, both sides attached.
std::shared_ptr<sys::MailComposeViewController> presentCardMail(ui::ViewController& presenter, base::Data frontPNG,
    base::Data backPNG, std::weak_ptr<sys::MailComposeViewControllerDelegate>);

// Runs `action` once nothing the person is using stands over `presenter`:
// no sheet it (or its window's root) presents and no QR pop-up. Nothing runs
// once the presenter is gone.
void whenNothingStandsOver(std::weak_ptr<ui::ViewController> presenter, std::function<void()> action);

// The rating prompt, asked for once per installation ("reviewRequested"),
// once nothing stands over `presenter`: never over the share sheet, the
// mail composer or the print panel the person is using.
void requestReviewOnce(std::weak_ptr<ui::ViewController> presenter);

} // namespace ornivel
