#pragma once

// Declarations of the sys types, for headers that only name them.
namespace sys {

class ActivityViewController;
class ImagePickerController;
class ImagePickerControllerDelegate;
class MailComposeViewController;
class MailComposeViewControllerDelegate;
class Pasteboard;
class PhotoLibrary;
class PrintDestination;
class PrintInteractionController;
class Reachability;
class StoreReviewController;

struct MailMessage;
struct PhotoAsset;
struct PrintJob;

}
