#pragma once

#include "platform/base/NotificationCenter.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

#include <memory>
#include <string>
#include <vector>

namespace ornivel {

class ComparatorRings;
class CurrentDeviceCheck;
class PXQuorvinBrushesController;

} // namespace ornivel

namespace px {
class PXBar;
class PXBarItem;
class PXBrush;
class PXColor;
class PXColorComparator;
class PXColorSlider;
class PXPropertyCell;
class PXStampPicker;
}

namespace ui {
class ImageView;
class Label;
class Switch;
}

// The brush editor over the brush picker: a preview stroke, the stamp
// shapes, the brush's properties as a sideways strip of rows, the paint
// colour's alpha and the opacity and size-speed switches. It edits the brush
// in place; the engine hears of every change through the brush's own
// notifications. Back saves the brush list and hands back to the picker.
namespace ornivel {

class PXQuorvinBrushController : public ui::ViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    // Layout by device: "QuorvinBrush_iPadPRO", "QuorvinBrush" or "QuorvinBrush_iPhone".
    static std::shared_ptr<PXQuorvinBrushController> create(const std::string& layoutName);
    ~PXQuorvinBrushController() override;

    std::shared_ptr<ui::TableView> propertyTable;
    std::shared_ptr<px::PXPropertyCell> propertyCell;
    std::shared_ptr<ui::ImageView> preview;
    std::shared_ptr<px::PXStampPicker> picker;
    std::shared_ptr<px::PXColor> color;
    // The colour the edit began with beside the current paint colour.
    std::shared_ptr<px::PXColorComparator> colorComparator;
    std::shared_ptr<px::PXColorSlider> alphaSlider;
    std::shared_ptr<ui::Switch> opacitySwitch;
    std::shared_ptr<ui::Switch> sizeSpeedSwitch;
    std::weak_ptr<PXQuorvinBrushesController> delegate;
    std::shared_ptr<CurrentDeviceCheck> currentDeviceCheck;
    std::shared_ptr<px::PXBarItem> randomize_;

    std::shared_ptr<px::PXBrush> brush() const { return m_brush.lock(); }
    void setBrush(const std::shared_ptr<px::PXBrush>&);
    void setInitialColor(std::shared_ptr<px::PXColor>);
    void setColor_(std::shared_ptr<px::PXColor>);
    void setColor(std::shared_ptr<px::PXColor>);
    void takeAlphaFrom(px::PXColorSlider&);

    void randomize();
    void previewDoubleTapped();
    void takeGeneratorFrom(px::PXStampPicker&);
    void toggleOpacity(ui::Switch&);
    void toggleSizeSpeed(ui::Switch&);
    void enableRandomizeButton();
    void goBack();
    void updatePreview();
    void configurePreview();
    void relayoutPropertyTable();
    // The strip keeps clear of the top bar (phones, before the panel shows).
    void configureForOrientation();

    void brushChanged(const base::Notification*);
    void brushGeneratorChanged(const base::Notification&);
    void brushGeneratorReplaced(const base::Notification&);

    std::shared_ptr<px::PXBar> topBar();
    std::shared_ptr<px::PXBar> bottomBar();

    void loadView() override;
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    bool performAction(std::string_view action, const std::shared_ptr<ui::Responder>& sender) override;

    int numberOfSections(ui::TableView&) override;
    int numberOfRows(ui::TableView&, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView&, ui::IndexPath) override;
    std::optional<double> heightForHeader(ui::TableView&, int) override { return 20; }

protected:
    explicit PXQuorvinBrushController(std::string layoutName);

private:
    std::vector<std::shared_ptr<ui::TableViewCell>> propertyCellsOf(int section);
    void scheduleUpdatePreview();
    void observeBrush(const std::shared_ptr<px::PXBrush>&);
    void stopObserving();
    void placePropertyTable(bool relayout);
    // Places the preview, stamps, colour controls and switches for the panel's size.
    void layoutPanel();
    static double stampPickerHeight();
    // `lead` points at the row's start stay clear of its controls.
    void fitCellToStrip(px::PXPropertyCell&, gfx::Size, double lead);
    bool isPhoneLayout() const { return m_layoutName == "QuorvinBrush_iPhone"; }
    // The brush's preview stroke, white, drawn large enough that the whole
    // stroke fits (a wide brush would fill the small preview as a white
    // block); the preview view scales it down to its size.
    gfx::Image fittedPreview(px::PXBrush&);

    std::string m_layoutName;
    std::weak_ptr<px::PXBrush> m_brush;
    std::weak_ptr<px::PXBar> m_topBar;
    std::weak_ptr<px::PXBar> m_bottomBar;
    std::vector<base::NotificationCenter::ObserverId> m_observers;
    bool m_relayoutScheduled { false };
    std::shared_ptr<ui::Label> m_opacityLabel;
    std::shared_ptr<ui::Label> m_sizeSpeedLabel;
    // White rings round the comparator's circles: any colour shows on the dark panel.
    std::shared_ptr<ComparatorRings> m_comparatorRings;
};

} // namespace ornivel
