// A read-only browser of the app's documents folder: entries, sizes and file counts.
#include "painting/ui/FSDirectoryViewController.h"

#include "painting/ui/FSFileAdditions.h"
#include "painting/ui/FSFileViewController.h"
#include "painting/ui/PXInterfaceImage.h"
#include "painting/ui/PXNavigationChrome.h"
#include "platform/base/FileManager.h"
#include "platform/base/NumberFormat.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableViewCell.h"

namespace px {

namespace {

// Shows one folder per screen and reaches deeper folders by pushing further screens of the same
// class. loadView builds the table and its header; viewDidLoad fills in missing paths, reads the
// folder, then totals its subtree. A tap on a folder row or on a file's detail button runs a
// storyboard segue, and prepareForSegue hands the next screen its paths. They must arrive before
// that screen's view loads, because its defaults and listing are worked out there. rootPath is
// passed along from folder to folder, so the top folder stays reachable from any depth.
constexpr const char* directoryCellIdentifier = "DirectoryCell";
constexpr const char* fileCellIdentifier = "FileCell";
constexpr const char* directorySegue = "DirectorySegue";
constexpr const char* fileSegue = "FileSegue";
constexpr double headerHeight = 64;

// The row background: stretched sideways as a whole, its top 5 points kept.
std::shared_ptr<ui::View> rowBackground()
{
    auto image = interfaceImageNamed("row.png");
    auto view = ui::ImageView::create();
    if (image) {
        auto size = image.size();
        // The bottom cap takes the height less 6, which leaves a band 1 point high to stretch
        // under the top cap: an image 44 high gets caps of 5 and 38. For an image under 6 points
        // the cap stops at 0 instead of going negative.
        view->setImage(image.withCapInsets({ 5, 0, std::max(0.0, size.height - 6), 0 }));
    }
    return view;
}

}

std::shared_ptr<FSDirectoryViewController> FSDirectoryViewController::create()
{
    // The constructor is protected, so make_shared cannot call it; this local subclass has a
    // public one.
    struct Made : FSDirectoryViewController { };
    return std::make_shared<Made>();
}

std::shared_ptr<ui::Storyboard> FSDirectoryViewController::fileSystemStoryboard()
{
    // The registrations run on every call, so callers such as didSelectRow can ask for the
    // storyboard without an earlier setup step.
    ui::Storyboard::registerScene(storyboardName, sceneIdentifier, [] { return create(); });
    ui::Storyboard::registerScene(storyboardName, FSFileViewController::sceneIdentifier, [] { return FSFileViewController::create(); });
    ui::Storyboard::registerScene(storyboardName, navigationIdentifier, [] {
        auto storyboard = ui::Storyboard::named(storyboardName);
        return ui::NavigationController::create(storyboard ? storyboard->instantiate(sceneIdentifier) : create());
    });
    ui::Storyboard::setInitialScene(storyboardName, navigationIdentifier);
    ui::Storyboard::registerSegue(storyboardName, sceneIdentifier, directorySegue, sceneIdentifier, ui::SegueKind::Show);
    ui::Storyboard::registerSegue(storyboardName, sceneIdentifier, fileSegue, FSFileViewController::sceneIdentifier, ui::SegueKind::Show);
    return ui::Storyboard::named(storyboardName);
}

void FSDirectoryViewController::loadView()
{
    m_tableView = ui::TableView::create(ui::Screen::main().bounds());
    m_tableView->setRowHeight(56);
    m_tableView->registerCell(directoryCellIdentifier, [](const std::string& identifier) {
        auto cell = ui::TableViewCell::create(ui::TableViewCellStyle::Subtitle, identifier);
        cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
        return cell;
    });
    m_tableView->registerCell(fileCellIdentifier, [](const std::string& identifier) {
        auto cell = ui::TableViewCell::create(ui::TableViewCellStyle::Subtitle, identifier);
        cell->setAccessoryType(ui::TableViewCellAccessoryType::DetailButton);
        return cell;
    });

    auto header = ui::View::create({ 0, 0, m_tableView->bounds().width(), headerHeight });
    header->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth);
    m_summaryLabel = ui::Label::create({ 16, 8, header->bounds().width() - 32, 22 });
    m_summaryLabel->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth);
    m_summaryLabel->setFont(gfx::Font::boldSystemFont(15));
    header->addSubview(m_summaryLabel);
    summaryLabel = m_summaryLabel;
    m_rootButton = ui::Button::create(ui::ButtonType::System, { 16, 32, 160, 26 });
    m_rootButton->setTitle("Top Folder");
    m_rootButton->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Left);
    header->addSubview(m_rootButton);
    m_tableView->setTableHeaderView(header);
    setView(m_tableView);

    navigationItem().setRightBarButtonItem(ui::BarButtonItem::withSystemItem(ui::BarButtonSystemItem::Done));
}

void FSDirectoryViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    // The controller's own button and bar item keep these closures, so a strong pointer in them
    // would form a cycle and the screen would never be freed.
    std::weak_ptr<FSDirectoryViewController> weak = sharedAs<FSDirectoryViewController>();
    m_rootButton->addTarget(this, ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
        if (auto self = weak.lock())
            self->rootDirectoryTapped();
    });
    if (auto done = navigationItem().rightBarButtonItem()) {
        done->setAction([weak] {
            if (auto self = weak.lock())
                self->doneTapped();
        });
    }

    initializePropertyDefaults();
    populateDirectoryContents();
    // Done dismisses a presentation, so a browser that was not presented loses the button loadView
    // gave it.
    if (!presentingViewController())
        navigationItem().setRightBarButtonItem(nullptr);
    populateSummaryView();
    // The table is connected last, so that its first questions about rows find directoryContents
    // already filled.
    m_tableView->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(sharedAs<FSDirectoryViewController>()));
    m_tableView->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(sharedAs<FSDirectoryViewController>()));
}

void FSDirectoryViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    showNavigationItem(*this);
    fitScrollViewToBars(*this, *m_tableView);
}

void FSDirectoryViewController::viewDidLayoutSubviews()
{
    ViewController::viewDidLayoutSubviews();
    fitScrollViewToBars(*this, *m_tableView);
}

void FSDirectoryViewController::viewDidUnload()
{
    summaryLabel.reset();
}

void FSDirectoryViewController::initializePropertyDefaults()
{
    if (rootPath.empty())
        rootPath = base::FileManager::defaultManager().documentsDirectory().string();
    // Only a screen given no starting path takes the root and its title. A sub-folder arrives with
    // startingPath set and keeps the folder name that prepareForSegue gave it.
    if (startingPath.empty()) {
        startingPath = rootPath;
        if (!rootPathTitle.empty()) {
            setTitle(rootPathTitle);
            navigationItem().setTitle(rootPathTitle);
        }
    }
}

void FSDirectoryViewController::populateDirectoryContents()
{
    // A failed read also drops an earlier list. numberOfRows then answers 0, as it does for an
    // empty folder; only directoryContents tells the two apart.
    auto names = base::FileManager::defaultManager().contentsOfDirectory(startingPath);
    if (names)
        directoryContents = std::move(*names);
    else
        directoryContents.reset();
}

void FSDirectoryViewController::populateSummaryView()
{
    int64_t count = 0;
    int64_t size = 0;
    // The total reaches below the rows on screen: a folder with one file and one sub-folder of
    // three files lists two rows but counts 4 files.
    subFileCount(count, size, startingPath);
    if (auto label = summaryLabel.lock())
        label->setText(base::format("Total: %ld files, %s", static_cast<long>(count), stringWithFileSize(size).c_str()));
}

std::filesystem::path FSDirectoryViewController::pathForRow(int row) const
{
    // An empty path answers for an unread folder and for a row out of range, including the -1 that
    // m_fileSegueRow rests at. The sign is tested before the cast, which would turn -1 into a huge
    // index.
    if (!directoryContents || row < 0 || static_cast<size_t>(row) >= directoryContents->size())
        return {};
    // A separator between the folder and the name, so "Documents" + "a.png"
    // never becomes "Documentsa.png".
    return std::filesystem::path(startingPath) / (*directoryContents)[static_cast<size_t>(row)];
}

int FSDirectoryViewController::numberOfRows(ui::TableView&, int)
{
    return directoryContents ? static_cast<int>(directoryContents->size()) : 0;
}

std::shared_ptr<ui::TableViewCell> FSDirectoryViewController::cellForRow(ui::TableView& table, ui::IndexPath indexPath)
{
    auto path = pathForRow(indexPath.row());
    // directoryContents holds bare names, so the kind of entry is asked of the file system for
    // each cell. The two identifiers must not be mixed: the accessory is set when a cell is made,
    // not here, so a reused file cell would put a detail button on a folder.
    if (base::FileManager::defaultManager().isDirectory(path)) {
        auto cell = table.dequeueReusableCell(directoryCellIdentifier, indexPath);
        populateDirectoryCell(*cell, path);
        return cell;
    }
    auto cell = table.dequeueReusableCell(fileCellIdentifier, indexPath);
    populateFileCell(*cell, path);
    return cell;
}

void FSDirectoryViewController::populateDirectoryCell(ui::TableViewCell& cell, const std::filesystem::path& path)
{
    int64_t count = 0;
    int64_t size = 0;
    subFileCount(count, size, path);
    cell.textLabel()->setText(path.filename().string());
    cell.detailTextLabel()->setText(base::format("%ld files, %s total", static_cast<long>(count), stringWithFileSize(size).c_str()));
}

void FSDirectoryViewController::populateFileCell(ui::TableViewCell& cell, const std::filesystem::path& path)
{
    auto attributes = base::FileManager::defaultManager().attributesOfItem(path);
    int64_t size = attributes ? static_cast<int64_t>(attributes->size) : 0;
    cell.textLabel()->setText(path.filename().string());
    cell.detailTextLabel()->setText(stringWithFileSize(size));
    // Two separate views are made because a view can have only one superview, and the cell needs a
    // background for each state.
    cell.setBackgroundView(rowBackground());
    cell.setSelectedBackgroundView(rowBackground());
}

void FSDirectoryViewController::didSelectRow(ui::TableView& table, ui::IndexPath indexPath)
{
    // A folder row leads to the folder, as its cell's segue does.
    if (base::FileManager::defaultManager().isDirectory(pathForRow(indexPath.row())))
        fileSystemStoryboard()->performSegue(sharedAs<ui::ViewController>(), directorySegue, table.cellForRow(indexPath));
    // The row is deselected only after the segue, because prepareForSegue finds the tapped folder
    // through the table's selection. A file row is merely deselected; its details open from the
    // detail button.
    table.deselectRow(indexPath, true);
}

void FSDirectoryViewController::accessoryButtonTapped(ui::TableView&, ui::IndexPath indexPath)
{
    // The row reaches prepareForSegue through this member, not through the table's selection. It
    // has to be set before the segue runs, and goes back to -1 afterwards so that no later segue
    // picks up an old row.
    m_fileSegueRow = indexPath.row();
    fileSystemStoryboard()->performSegue(sharedAs<ui::ViewController>(), fileSegue, nullptr);
    m_fileSegueRow = -1;
}

void FSDirectoryViewController::prepareForSegue(const ui::StoryboardSegue& segue, const std::shared_ptr<ui::Responder>&)
{
    if (segue.identifier() == directorySegue) {
        auto destination = std::dynamic_pointer_cast<FSDirectoryViewController>(segue.destination());
        auto selected = m_tableView->indexPathForSelectedRow();
        if (!destination || !selected)
            return;
        // For the row "Brushes" in "/Documents", the new screen starts at "/Documents/Brushes"
        // with the title "Brushes", while its root stays that of this screen.
        destination->startingPath = pathForRow(selected->row()).string();
        destination->rootPath = rootPath;
        destination->rootPathTitle = rootPathTitle;
        destination->setTitle(pathForRow(selected->row()).filename().string());
    } else if (segue.identifier() == fileSegue) {
        if (auto destination = std::dynamic_pointer_cast<FSFileViewController>(segue.destination()))
            destination->filePath = pathForRow(m_fileSegueRow).string();
    }
}

// Pushes a fresh screen for the root instead of popping to an earlier one, so going back returns
// to the folder where the button was tapped.
void FSDirectoryViewController::rootDirectoryTapped()
{
    auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(fileSystemStoryboard()->instantiateInitialViewController());
    auto top = navigation ? std::dynamic_pointer_cast<FSDirectoryViewController>(navigation->topViewController()) : nullptr;
    auto ours = navigationController();
    if (!top || !ours)
        return;
    // The screen leaves the storyboard's own navigation controller for ours.
    navigation->setViewControllers({}, false);
    top->rootPath = rootPath;
    top->rootPathTitle = rootPathTitle;
    // With startingPath set, initializePropertyDefaults will not apply the root title, so it is
    // set here.
    top->startingPath = rootPath;
    if (!rootPathTitle.empty())
        top->setTitle(rootPathTitle);
    ours->pushViewController(top, true);
}

void FSDirectoryViewController::doneTapped()
{
    dismiss(true);
}

}
