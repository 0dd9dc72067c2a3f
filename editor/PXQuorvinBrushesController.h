#pragma once

#include "platform/base/NotificationCenter.h"
#include "platform/gfx/Color.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

#include <memory>
#include <string>
#include <vector>

namespace ornivel {

class CurrentDeviceCheck;
class PXBarSlider;
class PXBrushCell;
class PXQuorvinBrushController;
class EditorPaintTools;

} // namespace ornivel

namespace px {
class PXBar;
class PXBarItem;
class PXColor;
}

namespace ui {
class Touch;
}

// The brush picker of the card editor's pen picker panel: the painting
// engine's brush list, one row per brush, reorder handles only; add a random
// brush, duplicate or delete the active one, size it with the bar slider, and
// open the brush editor over the list. It also carries the colour and
// transparency the eraser gives the brush.
namespace ornivel {

class PXQuorvinBrushesController : public ui::ViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    static std::shared_ptr<PXQuorvinBrushesController> create();
    // Registers the "QuorvinSketchPickerView" scene with the named storyboard.
    static void registerScene(const std::string& storyboardName = "Main");
    ~PXQuorvinBrushesController() override;

    std::shared_ptr<ui::TableView> brushTable;
    std::shared_ptr<PXBrushCell> brushCell;
    // Told updateActiveIndex after a row was chosen and updatePaintingBrush
    // after the brush editor replaced a brush's stamp generator.
    std::weak_ptr<EditorPaintTools> delegate;
    std::shared_ptr<PXBarSlider> brushSlider;
    std::shared_ptr<px::PXColor> color_;
    std::shared_ptr<PXQuorvinBrushController> brushController;
    std::shared_ptr<CurrentDeviceCheck> currentDeviceCheck;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    void scrollToSelectedRowIfNotVisible();
    void selectActiveBrush();
    void brushDeleted(const base::Notification&);
    void brushAdded(const base::Notification&);
    void brushChanged(const base::Notification*);
    void deleteBrush();
    void addBrush();
    void duplicateBrush();
    void updateBrushSizeSlider();
    void savePenBrushes();
    void decrementBrushSize();
    void incrementBrushSize();
    void takeBrushSizeFrom(PXBarSlider&);
    void setBrushTransparencyFrom(double alpha);
    void reloadActiveCell();
    void removeEditView();
    void updateBrush();
    void setBrushSize(double size);
    double lineWidthForShading(const ui::Touch&);
    void setBrushTransparency(double alpha, const gfx::Color&);
    void setBrushColorTint(const gfx::Color&, double alpha);
    // The colour over black through a 1 × 1 RGB bitmap, components 0…1.
    static void getRGBComponents(double components[3], const gfx::Color&);
    void setColor_(std::shared_ptr<px::PXColor>);
    void setInitialColor(std::shared_ptr<px::PXColor>);
    void setColor(std::shared_ptr<px::PXColor>);
    // Opens the brush editor for a row (the cell's edit button sends it).
    void accessoryButtonTapped(ui::TableView&, ui::IndexPath) override;

    // The bars (made on first use; the view holds them).
    std::shared_ptr<px::PXBar> topBar();
    std::shared_ptr<px::PXBar> bottomBar();
    std::vector<std::shared_ptr<px::PXBarItem>> barItems();

    // Table.
    int numberOfRows(ui::TableView&, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView&, ui::IndexPath) override;
    bool canEditRow(ui::TableView&, ui::IndexPath) override { return true; }
    bool canMoveRow(ui::TableView&, ui::IndexPath) override { return true; }
    void moveRow(ui::TableView&, ui::IndexPath from, ui::IndexPath to) override;
    void didSelectRow(ui::TableView&, ui::IndexPath) override;
    ui::TableViewCellEditingStyle editingStyleForRow(ui::TableView&, ui::IndexPath) override;
    bool shouldIndentWhileEditing(ui::TableView&, ui::IndexPath) override { return false; }
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath) override;

protected:
    PXQuorvinBrushesController() = default;

private:
    void observeBrushes();
    void stopObservingBrushes();
    void updateDeleteEnabled();

    std::weak_ptr<px::PXBar> m_topBar;
    std::weak_ptr<px::PXBar> m_bottomBar;
    std::shared_ptr<px::PXBarItem> m_deleteItem;
    std::vector<base::NotificationCenter::ObserverId> m_observers;
};

} // namespace ornivel
