#pragma once

#include "platform/base/NotificationCenter.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

#include <memory>
#include <vector>

namespace ornivel {

class PXBarSlider;
class PXBrushCell;
class PXBrushesController;

} // namespace ornivel

namespace px {
class PXBar;
class PXBarItem;
}

namespace ui {
class BarButtonItem;
class NavigationBar;
}

// The host of the engine's brush list, which decides how the list leaves
// the screen.
namespace ornivel {

class PXBrushesControllerDelegate {
public:
    virtual ~PXBrushesControllerDelegate() = default;
    virtual void dismissViewController(PXBrushesController&) = 0;
};

// The painting engine's own brush list, shown inside a navigation controller
// (it pushes the engine's brush settings screen) or as a pop-over: every
// brush of the shared list with its preview and size, reorder handles only;
// choose, add a random brush, duplicate or delete the active one, and size it.
// On phones it carries its own bars: trash, duplicate and add at the top,
// the size slider and a dismiss button at the bottom.
class PXBrushesController : public ui::ViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    // Makes the screen; the list's first brush becomes the active one.
    static std::shared_ptr<PXBrushesController> create();
    ~PXBrushesController() override;

    std::shared_ptr<ui::TableView> brushTable;
    std::weak_ptr<PXBrushesControllerDelegate> delegate;
    std::shared_ptr<PXBarSlider> brushSlider;

    void configureNavBar();
    void configureForOrientation();

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    bool prefersStatusBarHidden() const override { return true; }

    void done();
    void doubleTapped() { done(); }
    void deleteBrush();
    void addBrush();
    void duplicateBrush();
    void decrementBrushSize();
    void incrementBrushSize();
    void takeBrushSizeFrom(PXBarSlider&);

    void selectActiveBrush();
    void scrollToSelectedRowIfNotVisible();
    void brushChanged(const base::Notification*);
    void brushAdded(const base::Notification&);
    void brushDeleted(const base::Notification&);

    // The phone's bars, made on first use (the view holds them).
    std::shared_ptr<px::PXBar> topBar();
    std::shared_ptr<px::PXBar> bottomBar();
    std::vector<std::shared_ptr<px::PXBarItem>> barItems();
    std::vector<std::shared_ptr<px::PXBarItem>> bottomBarItems();
    // The trash buttons of the navigation item and of the phone's top bar.
    const std::shared_ptr<ui::BarButtonItem>& trashButton() const { return m_trashButton; }
    const std::shared_ptr<px::PXBarItem>& trashItem() const { return m_trashItem; }

    int numberOfRows(ui::TableView&, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView&, ui::IndexPath) override;
    void didSelectRow(ui::TableView&, ui::IndexPath) override;
    // Opens the engine's brush settings for a row (the cell's edit button sends it).
    void accessoryButtonTapped(ui::TableView&, ui::IndexPath) override;
    ui::TableViewCellEditingStyle editingStyleForRow(ui::TableView&, ui::IndexPath) override;
    bool shouldIndentWhileEditing(ui::TableView&, ui::IndexPath) override { return false; }
    bool canEditRow(ui::TableView&, ui::IndexPath) override { return true; }
    bool canMoveRow(ui::TableView&, ui::IndexPath) override { return true; }
    void moveRow(ui::TableView&, ui::IndexPath from, ui::IndexPath to) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath) override { return kRowHeight; }

    static constexpr double kRowHeight = 100;

protected:
    PXBrushesController();

private:
    bool isPhone() const;
    void updateTrashEnabled();
    void stopObserving();
    void showNavigationBarItems();

    std::weak_ptr<px::PXBar> m_topBar;
    std::weak_ptr<px::PXBar> m_bottomBar;
    std::shared_ptr<ui::BarButtonItem> m_trashButton;
    std::shared_ptr<px::PXBarItem> m_trashItem;
    std::shared_ptr<ui::NavigationBar> m_navigationBar;
    std::vector<base::NotificationCenter::ObserverId> m_observers;
};

} // namespace ornivel
