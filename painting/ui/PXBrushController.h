#pragma once

#include "painting/ui/PXBar.h"
#include "painting/ui/PXPropertyCell.h"
#include "painting/ui/PXStampPicker.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

namespace px {

class PXBrush;
class PXStampGenerator;

// The engine's brush settings screen: a preview of a stroke of the brush, a
// picker of the engine's stamp generators, and one row per numeric brush
// property. The brush list opens it with the layout "Brush" and setBrush().
class PXBrushController : public ui::ViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    static constexpr const char* takeGeneratorAction = "takeGeneratorFrom:";

    static std::shared_ptr<PXBrushController> create();
    ~PXBrushController() override;

    std::shared_ptr<PXBrush> brush() const { return m_brush.lock(); }
    void setBrush(const std::shared_ptr<PXBrush>&);

    // Actions.
    void randomize();
    void takeGeneratorFrom(const PXStampPicker&);
    void previewDoubleTapped();
    void goBack();
    void done();

    // Reactions to the brush.
    void brushChanged();
    void brushGeneratorChanged(const std::shared_ptr<PXStampGenerator>&);
    void brushGeneratorReplaced();
    void updatePreview();
    void enableRandomizeButton();
    void configureForOrientation(ui::InterfaceOrientation);

    const std::shared_ptr<ui::TableView>& propertyTable() const { return m_propertyTable; }
    const std::shared_ptr<ui::ImageView>& preview() const { return m_preview; }
    const std::shared_ptr<PXStampPicker>& picker() const { return m_picker; }
    const std::shared_ptr<PXBarItem>& randomizeItem() const { return m_randomize; }
    std::shared_ptr<PXBar> topBar();
    std::shared_ptr<PXBar> bottomBar();
    std::vector<std::shared_ptr<PXBarItem>> barItems();
    std::vector<std::shared_ptr<PXBarItem>> bottomBarItems();
    // How many times the preview was rendered (it is coalesced per run-loop turn).
    int previewRenderCount() const { return m_previewRenders; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    bool prefersStatusBarHidden() const override { return true; }

    // Table.
    int numberOfSections(ui::TableView&) override;
    int numberOfRows(ui::TableView&, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView&, ui::IndexPath) override;
    std::optional<double> heightForHeader(ui::TableView&, int section) override;

    // The picker's action reaches the screen up the responder chain.
    bool canPerformAction(std::string_view action, const std::shared_ptr<ui::Responder>& sender) const override;
    bool performAction(std::string_view action, const std::shared_ptr<ui::Responder>& sender) override;

protected:
    PXBrushController();

private:
    std::vector<std::shared_ptr<PXProperty>> propertiesOfGroup(int section) const;
    void configurePreview();

    std::shared_ptr<ui::TableView> m_propertyTable;
    std::weak_ptr<PXBrush> m_brush;
    std::shared_ptr<ui::ImageView> m_preview;
    std::shared_ptr<PXStampPicker> m_picker;
    std::shared_ptr<PXBarItem> m_randomize;
    std::weak_ptr<PXBar> m_topBar;
    std::weak_ptr<PXBar> m_bottomBar;
    std::shared_ptr<ui::BarButtonItem> m_refreshButton;
    int m_previewRenders { 0 };
};

}
