#pragma once

#include "platform/gfx/Image.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace base {
class FileManager;
}

namespace ui {
class ActivityIndicatorView;
class BarButtonItem;
}

namespace px {

class PXImportController;

// Told about imports from the browser; the browser sends nothing yet.
class PXImportControllerDelegate {
public:
    virtual ~PXImportControllerDelegate() = default;
};

// The shell of a browser of a remote folder tree whose files can be
// imported into the painting engine: painting documents, images and fonts.
// It decides which files can be imported and which icon each gets, keeps a
// cache folder for file icons, and carries an Import button that counts the
// chosen files. The remote listing and the transfer are not part of it: the
// listing stays empty and Import does nothing.
class PXImportController : public ui::ViewController, public ui::TableViewDataSource {
public:
    static std::shared_ptr<PXImportController> create();

    // Lower-case image extensions from the bundle's "ImportFormats.plist",
    // read once.
    static const std::set<std::string>& supportedImageFormats();
    static bool isPennixType(std::string_view extension);
    static bool isImageType(std::string_view extension);
    static bool canImportType(std::string_view extension);
    static bool isFontType(std::string_view extension);

    std::shared_ptr<ui::BarButtonItem> importButton;
    std::shared_ptr<ui::ActivityIndicatorView> activityIndicator;
    std::shared_ptr<ui::TableView> contentsTable;
    // Remote paths of the listed items, the chosen ones, and by icon path.
    std::vector<std::string> dropboxItems;
    std::set<std::string> selectedItems;
    std::map<std::string, std::string> itemsKeyedByImagePath;
    std::set<std::string> itemsFailedImageLoading;
    std::string remotePath;
    bool isRoot { false };
    std::filesystem::path imageCacheDirectory;
    base::FileManager* fileManager { nullptr };
    std::weak_ptr<PXImportControllerDelegate> delegate;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidUnload();

    // A flexible space, and on a phone a Cancel button.
    std::vector<std::shared_ptr<ui::BarButtonItem>> toolbarItems();
    const std::vector<std::shared_ptr<ui::BarButtonItem>>& installedToolbarItems() const { return m_toolbarItems; }
    void cancel();
    void importSelectedItems();
    // "Import", or "Import <n>" while files are chosen.
    std::string importButtonTitle() const;
    gfx::Image iconForPathExtension(std::string_view extension) const;
    // The bundle image name iconForPathExtension loads.
    static std::string iconNameForPathExtension(std::string_view extension);
    std::shared_ptr<PXImportController> subdirectoryImportControllerForPath(const std::string& path) const;
    std::shared_ptr<PXImportController> scrivloDirectoryImportController() const;
    void failedLoadingMissingSubdirectory();

    ui::InterfaceOrientationMask supportedInterfaceOrientations() const override;

    int numberOfRows(ui::TableView&, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView&, ui::IndexPath) override;

protected:
    PXImportController();

private:
    void prepareIconCacheDirectory();
    void installToolbar();

    std::vector<std::shared_ptr<ui::BarButtonItem>> m_toolbarItems;
};

}
