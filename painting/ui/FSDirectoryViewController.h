#pragma once

#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {
class Button;
class Label;
class Storyboard;
class TableViewCell;
}

namespace px {

// A read-only browser of the app's own documents folder: the entries of one
// folder (sub-folders with their file count and total size, files with
// their size), a summary line for the whole folder, a detail screen per
// file, and a button back to the top folder. A diagnostic aid, laid out in
// the storyboard "FSFileSystemView".
class FSDirectoryViewController : public ui::ViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    static constexpr const char* storyboardName = "FSFileSystemView";
    static constexpr const char* sceneIdentifier = "FSDirectory";
    static constexpr const char* navigationIdentifier = "FSNavigation";

    static std::shared_ptr<FSDirectoryViewController> create();
    // Registers the browser's storyboard (its navigation controller, the
    // two screens and their segues) and returns it.
    static std::shared_ptr<ui::Storyboard> fileSystemStoryboard();

    // Empty stands for "not set".
    std::string rootPath;
    std::string rootPathTitle;
    std::string startingPath;
    std::weak_ptr<ui::Label> summaryLabel;
    // Entry names of the folder listed; none when it cannot be read.
    std::optional<std::vector<std::string>> directoryContents;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;
    void viewDidUnload();
    void prepareForSegue(const ui::StoryboardSegue&, const std::shared_ptr<ui::Responder>& sender) override;

    void initializePropertyDefaults();
    void populateDirectoryContents();
    void populateSummaryView();
    void populateDirectoryCell(ui::TableViewCell&, const std::filesystem::path&);
    void populateFileCell(ui::TableViewCell&, const std::filesystem::path&);
    void rootDirectoryTapped();
    void doneTapped();

    // The full path of the entry on a row.
    std::filesystem::path pathForRow(int row) const;
    std::shared_ptr<ui::TableView> tableView() const { return m_tableView; }
    std::shared_ptr<ui::Button> rootButton() const { return m_rootButton; }

    int numberOfRows(ui::TableView&, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView&, ui::IndexPath) override;
    void didSelectRow(ui::TableView&, ui::IndexPath) override;
    void accessoryButtonTapped(ui::TableView&, ui::IndexPath) override;

protected:
    FSDirectoryViewController() = default;

private:
    std::shared_ptr<ui::TableView> m_tableView;
    std::shared_ptr<ui::Label> m_summaryLabel;
    std::shared_ptr<ui::Button> m_rootButton;
    // The row whose file the next file segue shows.
    int m_fileSegueRow { -1 };
};

}
