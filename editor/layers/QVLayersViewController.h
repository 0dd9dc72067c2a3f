#pragma once

#include "platform/ui/CollectionView.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/ViewController.h"

#include <memory>
#include <optional>
#include <vector>

namespace ornivel {

class QVDrawingLayer;

} // namespace ornivel

namespace ui {
class Button;
class ImageView;
class LongPressGestureRecognizer;
}

// What the layer list asks of the editor.
namespace ornivel {

class QVLayersViewControllerDelegate {
public:
    virtual ~QVLayersViewControllerDelegate() = default;
    // An index into the editor's layers (a cell's tag).
    virtual void selectLayer(int64_t index) = 0;
    virtual void addNewLayerAndUpdate() = 0;
    // The horizontal position of the chosen cell's centre, in the panel.
    virtual void showLayerSettingsPopUp(double offsetY) = 0;
    // List positions before and after a drag.
    virtual void moveLayer(int64_t fromSection, int64_t toSection) = 0;
    virtual void quickTransformActionCall() = 0;
    virtual void toggleLayerVisibility(int64_t index) = 0;
};

// The editor's layer list: an add button and a row of square previews, one
// per layer that is not parked, front-most first. A tap selects, a second tap
// opens the settings pop-up, the eye hides or shows, a long press drags a
// layer to a new place in the stack.
class QVLayersViewController
    : public ui::ViewController
    , public ui::CollectionViewDataSource
    , public ui::CollectionViewDelegate
    , public ui::GestureRecognizerDelegate {
public:
    static std::shared_ptr<QVLayersViewController> create();
    // Registers the "LayerViewSidebar" scene with the named storyboard.
    static void registerScene(const std::string& storyboardName = "Main");

    std::weak_ptr<QVLayersViewControllerDelegate> delegate;
    std::optional<ui::IndexPath> selectedPickerItemIndexPath;
    std::shared_ptr<ui::CollectionView> collectionView;
    std::shared_ptr<ui::Button> addLayerButton;
    std::shared_ptr<ui::ImageView> addLayerImage;
    std::shared_ptr<ui::Button> transformLayerButton;
    std::vector<std::shared_ptr<QVDrawingLayer>> layers;
    int64_t deletedLayerCount { 0 };
    int64_t layerNumber2 { 0 };
    int64_t yValue { 0 };
    int64_t xValue { 0 };
    int64_t heightValue { 0 };
    double widthValue { 0 };
    int64_t activeIndex { 0 };
    std::shared_ptr<ui::LongPressGestureRecognizer> longPressGesture;
    std::vector<int64_t> numbers;
    std::shared_ptr<ui::View> borderTop;

    void loadView() override;
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

    // The index in `layers` of the section's layer (the section-th layer
    // that is not parked), if there is one.
    std::optional<int64_t> layerIndexForSection(int64_t section) const;
    // The section showing the layer at `index` in `layers`; none for a
    // parked layer or an index outside the list.
    std::optional<int> sectionForLayerIndex(int64_t index) const;

    void notifySelectedLayer();
    void showSettingsForSelectedLayer(int64_t section);
    void scheduleReload();
    void centerItemsHorizontally();
    void eyeIconAction(int64_t tag);
    void addLayerAction();
    void transformLayerAction();
    void handleLongGesture(ui::GestureRecognizer&);

    // ui::CollectionViewDataSource / ui::CollectionViewDelegate
    int numberOfSections(ui::CollectionView&) override;
    int numberOfItems(ui::CollectionView&, int) override { return 1; }
    std::shared_ptr<ui::CollectionViewCell> cellForItem(ui::CollectionView&, ui::IndexPath) override;
    bool canMoveItem(ui::CollectionView&, ui::IndexPath) override { return true; }
    void moveItem(ui::CollectionView&, ui::IndexPath from, ui::IndexPath to) override;
    std::optional<gfx::Size> sizeForItem(ui::CollectionView&, ui::IndexPath) override;
    void didSelectItem(ui::CollectionView&, ui::IndexPath) override;

protected:
    QVLayersViewController() = default;

private:
    bool isPad() const;

    std::optional<int> m_dragSection;
};

} // namespace ornivel
