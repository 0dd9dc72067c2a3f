/*
 * Declares a view controller that also acts as a table's data source, answering for rows through
 * numberOfRows and cellForRow. The three public cell references are weak, so they lapse once
 * nobody owns the cells, while the private vector shares ownership of the cells put into it.
 */
#pragma once

#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

#include <memory>
#include <string>
#include <vector>

namespace ui {
class TableViewCell;
}

namespace px {

// The file browser's detail screen for one file: its name, size and
// creation date.
class FSFileViewController : public ui::ViewController, public ui::TableViewDataSource {
public:
    static constexpr const char* sceneIdentifier = "FSFile";

    static std::shared_ptr<FSFileViewController> create();

    std::string filePath;
    std::weak_ptr<ui::TableViewCell> nameCell;
    std::weak_ptr<ui::TableViewCell> sizeCell;
    std::weak_ptr<ui::TableViewCell> createdCell;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;
    void populateView();

    int numberOfRows(ui::TableView&, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView&, ui::IndexPath) override;

protected:
    // Protected, so outside code gets its instance from create(), already held by a shared_ptr.
    FSFileViewController() = default;

private:
    std::shared_ptr<ui::TableView> m_tableView;
    std::vector<std::shared_ptr<ui::TableViewCell>> m_cells;
};

}
