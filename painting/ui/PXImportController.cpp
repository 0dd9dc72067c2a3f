// The shell of a browser of a remote folder tree whose files could be imported into the engine.
#include "painting/ui/PXImportController.h"

#include "painting/model/PXEngineFunctions.h"
#include "painting/ui/PXInterfaceImage.h"
#include "painting/ui/PXNavigationChrome.h"
#include "platform/base/Bundle.h"
#include "platform/base/FileManager.h"
#include "platform/base/NoDestructor.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/PropertyList.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/Toolbar.h"

#include <algorithm>
#include <cctype>

namespace px {

namespace {

// Sorts files by extension into those that can be imported and those that cannot, and provides the
// navigation around a folder list. A controller is made for a path, or becomes the root when it
// first appears without one. Its buttons are made in the constructor, get their working actions in
// viewDidLoad, and are put into the navigation controller's toolbar by installToolbar. The table
// shows whatever dropboxItems holds.
std::string lowercased(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// A missing or unreadable list, or one whose top level is not an array, gives an empty set, and
// then isImageType is false for every extension. Entries that are not strings are skipped. The
// rest are stored in lower case because isImageType looks them up that way.
std::set<std::string> readImportFormats()
{
    std::set<std::string> formats;
    auto data = base::Bundle::main().dataForResource("ImportFormats", "plist");
    if (!data)
        return formats;
    auto list = base::PropertyList::parse(*data);
    if (!list)
        return formats;
    if (auto* entries = list->array()) {
        for (auto& entry : *entries) {
            if (auto* text = entry.string())
                formats.insert(lowercased(*text));
        }
    }
    return formats;
}

// The toolbar's items, shown in the navigation controller's toolbar area.
constexpr int toolbarTag = 0x1A70;

}

std::shared_ptr<PXImportController> PXImportController::create()
{
    struct Made : PXImportController { };
    return std::make_shared<Made>();
}

PXImportController::PXImportController()
{
    // Must be set before prepareIconCacheDirectory, which uses the pointer unchecked.
    fileManager = &base::FileManager::defaultManager();
    prepareIconCacheDirectory();
    importButton = ui::BarButtonItem::withTitle(base::localized("Import"), ui::BarButtonItemStyle::Done, [] { });
    importButton->setEnabled(false);
    navigationItem().setRightBarButtonItem(importButton);
    // Kept as a member so that viewDidLoad can give these same items their actions and
    // installToolbar can show them again.
    m_toolbarItems = toolbarItems();
    setPreferredContentSize({ 320, 480 });
}

void PXImportController::prepareIconCacheDirectory()
{
    imageCacheDirectory = fileManager->cachesDirectory() / "Dropbox_Icons/";
    // Creation is also tried when a plain file has the folder's name. A failure is ignored, so the
    // folder is not certain to exist afterwards.
    if (!fileManager->fileExists(imageCacheDirectory) || !fileManager->isDirectory(imageCacheDirectory))
        (void)fileManager->createDirectory(imageCacheDirectory, true);
}

const std::set<std::string>& PXImportController::supportedImageFormats()
{
    // Filled on the first call and never destroyed, so the returned reference stays valid until
    // the process ends.
    static base::NoDestructor<std::set<std::string>> formats(readImportFormats());
    return *formats;
}

bool PXImportController::isPennixType(std::string_view extension)
{
    return lowercased(extension) == "pennix";
}

bool PXImportController::isImageType(std::string_view extension)
{
    // The extension comes without its dot and in either case: "PNG" matches a listed "png".
    return supportedImageFormats().contains(lowercased(extension));
}

bool PXImportController::canImportType(std::string_view extension)
{
    return isPennixType(extension) || isImageType(extension);
}

bool PXImportController::isFontType(std::string_view extension)
{
    return extension == "ttf" || extension == "otf";
}

void PXImportController::viewDidLoad()
{
    ViewController::viewDidLoad();
    view()->setBackgroundColor(PXDeviceIsPhone() ? gfx::Color::white() : gfx::Color::clear());
    // The buttons were made before this controller could be referred to
    // weakly; their actions reach it only while it exists.
    std::weak_ptr<PXImportController> weak = sharedAs<PXImportController>();
    importButton->setAction([weak] {
        if (auto self = weak.lock())
            self->importSelectedItems();
    });
    // The Cancel item has no member of its own and is found by its system kind. Away from the
    // phone there is none, and the loop changes nothing.
    for (auto& item : m_toolbarItems) {
        if (item->systemItem() == ui::BarButtonSystemItem::Cancel) {
            item->setAction([weak] {
                if (auto self = weak.lock())
                    self->cancel();
            });
        }
    }
    installToolbar();
}

// The toolbar area belongs to the navigation controller and is shared by the controllers on its
// stack. The bar left by an earlier one is found by its tag and removed, so bars do not pile up.
// Without a navigation controller nothing happens.
void PXImportController::installToolbar()
{
    auto navigation = navigationController();
    if (!navigation)
        return;
    navigation->setToolbarHidden(false, false);
    auto area = navigation->toolbar();
    if (auto old = area->viewWithTag(toolbarTag))
        old->removeFromSuperview();
    auto toolbar = ui::Toolbar::create(area->bounds());
    toolbar->setTag(toolbarTag);
    toolbar->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth);
    toolbar->setItems(m_toolbarItems);
    area->addSubview(toolbar);
}

void PXImportController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    // A path set beforehand marks a subfolder. An empty one makes this controller the root, and
    // isRoot stays true on later appearances, when the path is already "/".
    if (!remotePath.empty()) {
        if (activityIndicator)
            activityIndicator->startAnimating();
    } else {
        remotePath = "/";
        isRoot = true;
    }
    // Repeated at each appearance, because another controller may have put its own bar in the area
    // since viewDidLoad.
    installToolbar();
    showNavigationItem(*this);
}

void PXImportController::viewWillDisappear(bool animated)
{
    ViewController::viewWillDisappear(animated);
    // A selection lasts only while the list is on screen; opening a subfolder drops it too.
    selectedItems.clear();
}

void PXImportController::viewDidUnload()
{
    activityIndicator.reset();
    contentsTable.reset();
}

std::vector<std::shared_ptr<ui::BarButtonItem>> PXImportController::toolbarItems()
{
    std::vector<std::shared_ptr<ui::BarButtonItem>> items { ui::BarButtonItem::withSystemItem(ui::BarButtonSystemItem::FlexibleSpace) };
    if (PXDeviceIsPhone()) {
        // During the constructor no shared pointer owns the object yet, so this is empty and
        // Cancel does nothing until viewDidLoad replaces the action. In a later call it works at
        // once.
        std::weak_ptr<PXImportController> weak = std::static_pointer_cast<PXImportController>(weak_from_this().lock());
        items.push_back(ui::BarButtonItem::withSystemItem(ui::BarButtonSystemItem::Cancel, [weak] {
            if (auto self = weak.lock())
                self->cancel();
        }));
    }
    return items;
}

void PXImportController::cancel()
{
    dismiss(true);
}

void PXImportController::importSelectedItems()
{
}

// The translated text is used as a format string, so it must hold "%lu" and no other percent sign.
// "Import %lu" with three chosen files gives "Import 3"; a text with "100%" added has two percent
// signs and falls back to the English pattern.
std::string PXImportController::importButtonTitle() const
{
    if (selectedItems.empty())
        return base::localized("Import");
    auto pattern = base::localized("Import %lu");
    // Only a translation that keeps the one count conversion is trusted as a format.
    if (pattern.find("%lu") == std::string::npos || std::count(pattern.begin(), pattern.end(), '%') != 1)
        pattern = "Import %lu";
    return base::format(pattern.c_str(), static_cast<unsigned long>(selectedItems.size()));
}

std::string PXImportController::iconNameForPathExtension(std::string_view extension)
{
    // Tested first, because canImportType also accepts painting documents and would give them the
    // generic icon.
    if (isPennixType(extension))
        return "dropbox_icon_pennix.png";
    if (canImportType(extension))
        return "dropbox_icon_generic.png";
    return "dropbox_icon_unsupported.png";
}

gfx::Image PXImportController::iconForPathExtension(std::string_view extension) const
{
    return interfaceImageNamed(iconNameForPathExtension(extension));
}

std::shared_ptr<PXImportController> PXImportController::subdirectoryImportControllerForPath(const std::string& path) const
{
    auto controller = create();
    controller->remotePath = path;
    auto trimmed = std::filesystem::path(path);
    // A trailing slash leaves the path without a file name: "/Photos/Summer/" is cut to
    // "/Photos/Summer", titled "Summer". The check for a relative path ends the loop at "/", which
    // is its own parent.
    while (trimmed.has_relative_path() && !trimmed.has_filename())
        trimmed = trimmed.parent_path();
    controller->setTitle(trimmed.filename().string());
    controller->delegate = delegate;
    return controller;
}

std::shared_ptr<PXImportController> PXImportController::scrivloDirectoryImportController() const
{
    return subdirectoryImportControllerForPath("/Pennix");
}

void PXImportController::failedLoadingMissingSubdirectory()
{
    if (!isRoot)
        return;
    if (auto navigation = navigationController())
        navigation->popToRootViewController(true);
}

ui::InterfaceOrientationMask PXImportController::supportedInterfaceOrientations() const
{
    return ui::InterfaceOrientationMask::All;
}

int PXImportController::numberOfRows(ui::TableView&, int)
{
    return static_cast<int>(dropboxItems.size());
}

std::shared_ptr<ui::TableViewCell> PXImportController::cellForRow(ui::TableView&, ui::IndexPath indexPath)
{
    auto cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, "ImportCell");
    // A row outside the list gives a blank cell. The negative test comes before the cast, which
    // would turn -1 into a huge index.
    if (indexPath.row() >= 0 && static_cast<size_t>(indexPath.row()) < dropboxItems.size()) {
        auto& item = dropboxItems[static_cast<size_t>(indexPath.row())];
        cell->textLabel()->setText(std::filesystem::path(item).filename().string());
    }
    return cell;
}

}
