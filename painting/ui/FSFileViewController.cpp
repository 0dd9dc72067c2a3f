// The file browser's detail screen for one file: name, size and creation date.
#include "painting/ui/FSFileViewController.h"

#include "painting/ui/FSFileAdditions.h"
#include "painting/ui/PXNavigationChrome.h"
#include "platform/base/DateFormat.h"
#include "platform/base/FileManager.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

#include <filesystem>

namespace px {

// Shows one file's details in a small fixed table. loadView builds the cells and keeps them in
// m_cells, viewDidLoad fills their detail texts through populateView, and the data source methods
// then hand out those same cells. filePath has to be set before the view loads, since that is when
// it is read.
std::shared_ptr<FSFileViewController> FSFileViewController::create()
{
    struct Made : FSFileViewController { };
    return std::make_shared<Made>();
}

void FSFileViewController::loadView()
{
    m_tableView = ui::TableView::create(ui::Screen::main().bounds(), ui::TableViewStyle::Grouped);
    m_tableView->setAllowsSelection(false);
    for (const char* title : { "Name", "Size", "Created" }) {
        // The cells get no reuse identifier because they are kept for the life of the screen, not
        // recycled; their order here is the row order.
        auto cell = ui::TableViewCell::create(ui::TableViewCellStyle::Value1, {});
        cell->textLabel()->setText(title);
        m_cells.push_back(cell);
    }
    // m_cells keeps the cells alive; these handles do not, so populateView locks each one before
    // use.
    nameCell = m_cells[0];
    sizeCell = m_cells[1];
    createdCell = m_cells[2];
    setView(m_tableView);
}

void FSFileViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    populateView();
    m_tableView->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(sharedAs<FSFileViewController>()));
}

void FSFileViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    showNavigationItem(*this);
    fitScrollViewToBars(*this, *m_tableView);
}

void FSFileViewController::viewDidLayoutSubviews()
{
    ViewController::viewDidLayoutSubviews();
    fitScrollViewToBars(*this, *m_tableView);
}

void FSFileViewController::populateView()
{
    std::filesystem::path path(filePath);
    setTitle(path.filename().string());
    // When the attributes cannot be read, the name still shows, the size reads "0 bytes" and the
    // creation date stays blank.
    auto attributes = base::FileManager::defaultManager().attributesOfItem(path);
    if (auto cell = nameCell.lock())
        cell->detailTextLabel()->setText(path.filename().string());
    if (auto cell = sizeCell.lock())
        cell->detailTextLabel()->setText(stringWithFileSize(attributes ? static_cast<int64_t>(attributes->size) : 0));
    if (auto cell = createdCell.lock())
        cell->detailTextLabel()->setText(attributes ? base::formatDate(attributes->creationDate, base::DateStyle::Medium, base::DateStyle::Medium) : "");
}

int FSFileViewController::numberOfRows(ui::TableView&, int)
{
    return static_cast<int>(m_cells.size());
}

std::shared_ptr<ui::TableViewCell> FSFileViewController::cellForRow(ui::TableView&, ui::IndexPath indexPath)
{
    return m_cells.at(static_cast<size_t>(indexPath.row()));
}

}
