#pragma once

#include "painting/model/PXBlendMode.h"
#include "painting/ui/PXActionSheet.h"
#include "painting/ui/PXBar.h"
#include "painting/ui/PXBlendModePicker.h"
#include "painting/ui/PXColorSlider.h"
#include "painting/ui/PXLayerCell.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/base/Notification.h"
#include "platform/ui/ViewController.h"

#include <set>

namespace px {

class PXPainting;
class PXLayerController;

// The host that shows the layer panel; asked to close it.
class PXLayerControllerDelegate {
public:
    virtual ~PXLayerControllerDelegate() = default;
    virtual void dismissViewController(PXLayerController&) = 0;
};

// The painting engine's own layer panel: the layers of one painting, top
// first, one PXLayerCell each. Every edit (add, delete, duplicate, merge,
// reorder, visibility, locks, opacity, blend mode, undo and redo) is recorded
// as a document change of the painting, undoable under its action name; the
// panel redraws itself from the painting's notifications. On a phone it has
// its own top and bottom bars and a blend-mode button per row; on a tablet
// its buttons sit in the navigation bar and it holds a blend-mode picker.
class PXLayerController : public ui::ViewController,
                          public ui::TableViewDataSource,
                          public ui::TableViewDelegate,
                          public PXLayerCellDelegate,
                          public PXActionSheetDelegate {
public:
    static constexpr double phoneMinimumRowHeight = 110;
    static constexpr double padMinimumRowHeight = 128;

    static std::shared_ptr<PXLayerController> create();
    ~PXLayerController() override;

    std::shared_ptr<PXPainting> painting() const { return m_painting.lock(); }
    void setPainting(const std::shared_ptr<PXPainting>&);
    std::shared_ptr<PXLayerControllerDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<PXLayerControllerDelegate> delegate) { m_delegate = std::move(delegate); }

    // Row r shows layer (count − 1 − r), and back, with the count of now.
    size_t flipIndex(size_t index) const;

    // Actions.
    void addLayer();
    void deleteLayer();
    void duplicateLayer();
    void mergeLayerDown();
    void undo();
    void redo();
    void done();
    void opacitySliderMoved();
    void takeOpacityFrom();
    void takeBlendModeFrom();
    void setBlendMode(PXBlendMode, const std::shared_ptr<PXLayer>&);
    void editBlendModeForLayer(const std::shared_ptr<PXLayer>&) override;
    void actionSheetDismissed(PXActionSheet&) override;

    // Reactions to the painting.
    void undoStatusDidChange();
    void activeLayerChanged();
    void layerAdded(const std::shared_ptr<PXLayer>&);
    void layerDeleted(size_t formerIndex);
    void layersReordered();
    void layerVisibilityChanged(const std::shared_ptr<PXLayer>&);
    void layerLockedStatusChanged(const std::shared_ptr<PXLayer>&);
    void layerAlphaLockedStatusChanged(const std::shared_ptr<PXLayer>&);
    void layerBlendModeChanged(const std::shared_ptr<PXLayer>&);
    void layerOpacityChanged(const std::shared_ptr<PXLayer>&);
    void layerThumbnailChanged(const std::shared_ptr<PXLayer>&);
    void updateCellIndices();
    void selectActiveLayer();
    void scrollToSelectedRowIfNotVisible();
    void enableLayerButtons();
    void updateOpacity();
    void updateBlendMode();
    void updateRowHeight();
    void configureForOrientation(ui::InterfaceOrientation);

    // Views and items.
    const std::shared_ptr<ui::TableView>& layerTable() const { return m_layerTable; }
    std::shared_ptr<PXColorSlider> opacitySlider() const { return m_opacitySlider.lock(); }
    std::shared_ptr<ui::Label> opacityLabel() const { return m_opacityLabel.lock(); }
    std::shared_ptr<PXBlendModePicker> blendModePicker() const { return m_blendModePicker.lock(); }
    std::shared_ptr<PXBar> topBar();
    std::shared_ptr<PXBar> bottomBar();
    std::vector<std::shared_ptr<PXBarItem>> topBarItems();
    std::vector<std::shared_ptr<PXBarItem>> bottomBarItems();
    const std::shared_ptr<PXBarItem>& undoItem() const { return m_undo; }
    const std::shared_ptr<PXBarItem>& redoItem() const { return m_redo; }
    const std::shared_ptr<PXBarItem>& deleteItem() const { return m_delete; }
    const std::shared_ptr<PXBarItem>& duplicateItem() const { return m_duplicate; }
    const std::shared_ptr<PXBarItem>& addItem() const { return m_add; }
    // The merge button: a bar item on the phone, a navigation button on the pad.
    const std::shared_ptr<PXBarItem>& mergeItem() const { return m_mergeItem; }
    const std::shared_ptr<ui::BarButtonItem>& mergeButton() const { return m_mergeButton; }
    const std::shared_ptr<PXActionSheet>& blendModeSheet() const { return m_blendModeSheet; }
    const std::set<std::shared_ptr<PXLayerCell>>& dirtyThumbnails() const { return m_dirtyThumbnails; }
    std::shared_ptr<PXLayerCell> cellForLayer(const std::shared_ptr<PXLayer>&) const;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    bool prefersStatusBarHidden() const override { return true; }

    // The blend-mode picker's action.
    static constexpr const char* takeBlendModeAction = "takeBlendModeFrom:";
    bool canPerformAction(std::string_view action, const std::shared_ptr<ui::Responder>& sender) const override;
    bool performAction(std::string_view action, const std::shared_ptr<ui::Responder>& sender) override;

    // Table.
    int numberOfRows(ui::TableView&, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView&, ui::IndexPath) override;
    bool canEditRow(ui::TableView&, ui::IndexPath) override { return true; }
    bool canMoveRow(ui::TableView&, ui::IndexPath) override { return true; }
    void moveRow(ui::TableView&, ui::IndexPath from, ui::IndexPath to) override;
    ui::TableViewCellEditingStyle editingStyleForRow(ui::TableView&, ui::IndexPath) override { return ui::TableViewCellEditingStyle::None; }
    bool shouldIndentWhileEditing(ui::TableView&, ui::IndexPath) override { return false; }
    void didSelectRow(ui::TableView&, ui::IndexPath) override;

protected:
    PXLayerController();

private:
    void registerNotifications();
    void stopObserving();
    void nextTurnSelectActiveLayer();
    static std::string percentText(float fraction);
    std::shared_ptr<PXLayer> layerFromNotification(const base::Notification&) const;

    std::shared_ptr<ui::TableView> m_layerTable;
    std::shared_ptr<PXBarItem> m_mergeItem;
    std::shared_ptr<ui::BarButtonItem> m_mergeButton;
    std::shared_ptr<PXBarItem> m_undo, m_redo;
    std::shared_ptr<PXBarItem> m_delete, m_duplicate, m_add;
    std::weak_ptr<PXPainting> m_painting;
    std::weak_ptr<PXColorSlider> m_opacitySlider;
    std::weak_ptr<ui::Label> m_opacityLabel;
    std::weak_ptr<PXBlendModePicker> m_blendModePicker;
    std::set<std::shared_ptr<PXLayerCell>> m_dirtyThumbnails;
    std::weak_ptr<PXLayerControllerDelegate> m_delegate;
    std::weak_ptr<PXBar> m_topBar, m_bottomBar;
    std::shared_ptr<PXActionSheet> m_blendModeSheet;
    std::shared_ptr<ui::View> m_opacityPanel;
    const void* m_observedUndoManager { nullptr };
};

}
