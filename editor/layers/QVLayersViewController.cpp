// The editor's layer list: the add button and a row of layer previews to select, show, hide and reorder.
#include "editor/layers/QVLayersViewController.h"

#include "editor/layers/LayerParking.h"
#include "editor/shared/BundleImage.h"
#include "components/HexColorText.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/Device.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/Storyboard.h"
#include "storage/CardProjectPaths.h"
#include "storage/QVDrawingLayer.h"

#include <algorithm>

namespace ornivel {

// Shows the unparked entries of `layers` as a horizontal strip, one collection view section per
// layer, and passes user actions to a weakly held delegate. Two numberings run through the code:
// sections count shown layers, while cell tags and eye callbacks carry positions in `layers`, and
// the two drift apart after a parked layer. The selection is stored as a section and turned into a
// layer index just before the delegate is told. loadView must have built the views before
// viewDidLoad attaches the gesture and layout sizes the list. Highlights and eye icons are drawn
// while cells are built, so a change shows only after a reload.
std::shared_ptr<QVLayersViewController> QVLayersViewController::create()
{
    // The constructor is protected, so make_shared cannot call it directly; this local subclass
    // can. Shared ownership matters because loadView asks for a shared pointer to the panel.
    struct Made : QVLayersViewController { };
    auto panel = std::make_shared<Made>();
    panel->borderTop = ui::View::create();
    return panel;
}

void QVLayersViewController::registerScene(const std::string& storyboardName)
{
    ui::Storyboard::registerScene(storyboardName, "LayerViewSidebar", [] { return create(); });
}

bool QVLayersViewController::isPad() const
{
    return ui::Device::current().userInterfaceIdiom() == ui::UserInterfaceIdiom::Pad;
}

void QVLayersViewController::loadView()
{
    // The scene: add button at the left end, the preview row beside it and
    // the transform button over the add button's lower half.
    auto root = ui::View::create({ 0, 0, 320, 80 });
    root->setBackgroundColor(colorFromHexString("2b2b2b", 1));
    addLayerButton = ui::Button::create(ui::ButtonType::Custom);
    // The two buttons share the column, each keeping its half as the list grows (a pad's is taller).
    addLayerButton->setFrame({ 0, 0, 44, 44 });
    addLayerButton->setAutoresizingMask(ui::AutoresizingMask::FlexibleHeight | ui::AutoresizingMask::FlexibleBottomMargin);
    addLayerImage = ui::ImageView::create({ 10, 10, 24, 24 });
    addLayerImage->setImage(bundleImage("addLayer"));
    addLayerImage->setContentMode(ui::ContentMode::ScaleAspectFit);
    addLayerButton->setTitle("+", ui::ControlState::Normal);
    root->addSubview(addLayerButton);
    transformLayerButton = ui::Button::create(ui::ButtonType::Custom);
    transformLayerButton->setFrame({ 0, 44, 44, 36 });
    transformLayerButton->setAutoresizingMask(ui::AutoresizingMask::FlexibleHeight | ui::AutoresizingMask::FlexibleTopMargin);
    transformLayerButton->setTitle("\u2922", ui::ControlState::Normal);
    root->addSubview(transformLayerButton);

    auto layout = ui::CollectionViewFlowLayout::create();
    layout->setScrollDirection(ui::CollectionViewScrollDirection::Horizontal);
    layout->setMinimumLineSpacing(10);
    collectionView = ui::CollectionView::create({ 44, 0, 276, 80 }, layout);
    collectionView->setBackgroundColor(gfx::Color::clear());
    collectionView->registerCell("Cell", [](const std::string& id) { return ui::CollectionViewCell::create(id); });
    root->addSubview(collectionView);
    setView(root);

    auto self = sharedAs<QVLayersViewController>();
    // The panel owns the buttons and the buttons own their handlers, so a strong capture would
    // form a cycle and keep the panel alive for good. The handlers do nothing once the panel is
    // gone.
    std::weak_ptr<QVLayersViewController> weak = self;
    addLayerButton->addTarget(this, ui::ControlEvent::TouchUpInside, [weak](auto&) {
        if (auto panel = weak.lock())
            panel->addLayerAction();
    });
    transformLayerButton->addTarget(this, ui::ControlEvent::TouchUpInside, [weak](auto&) {
        if (auto panel = weak.lock())
            panel->transformLayerAction();
    });
    // These pointers share ownership with `self` but point at the interface base, so no second
    // control block is made for the same object.
    collectionView->setDataSource(std::shared_ptr<ui::CollectionViewDataSource>(self, this));
    collectionView->setDelegate(std::shared_ptr<ui::CollectionViewDelegate>(self, this));
}

void QVLayersViewController::viewDidLoad()
{
    auto self = sharedAs<QVLayersViewController>();
    std::weak_ptr<QVLayersViewController> weak = self;
    longPressGesture = ui::LongPressGestureRecognizer::create();
    longPressGesture->addTarget(this, [weak](ui::GestureRecognizer& gesture) {
        if (auto panel = weak.lock())
            panel->handleLongGesture(gesture);
    });
    collectionView->addGestureRecognizer(longPressGesture);
    longPressGesture->setDelegate(std::shared_ptr<ui::GestureRecognizerDelegate>(self, this));
    // borderTop comes from create(), not from loadView, so it already exists whichever way the
    // view was loaded.
    view()->addSubview(borderTop);
    auto& shadowed = *collectionView->layer();
    shadowed.setShadowOffset({ 2, 2 });
    shadowed.setShadowColor(colorFromHexString("323232", 1));
    // With a radius of 0 the shadow has a hard edge, shifted 2 points right and down.
    shadowed.setShadowRadius(0);
    shadowed.setShadowOpacity(0.7);
}

void QVLayersViewController::viewDidLayoutSubviews()
{
    // The panel sets its own frame from the four value fields, so a caller moves or resizes it by
    // changing those; a frame set directly is overwritten at the next layout. With a width of 320
    // and a 44 point button, the list starts at 44 and is 276 wide.
    view()->setFrame({ static_cast<double>(xValue), static_cast<double>(yValue), widthValue, static_cast<double>(heightValue) });
    double b = addLayerButton->frame().size.width;
    collectionView->setFrame({ b, 0, widthValue - b, static_cast<double>(heightValue) });
    std::weak_ptr<QVLayersViewController> weak = sharedAs<QVLayersViewController>();
    // Centring needs the content size that belongs to the new frame, so it waits for a later turn
    // of the main queue.
    base::DispatchQueue::main().asyncAfter(0.001, [weak] {
        if (auto panel = weak.lock())
            panel->centerItemsHorizontally();
    });
}

void QVLayersViewController::centerItemsHorizontally()
{
    // Half of the free width: a 276 point list with 200 points of cells gives 38. With 300 points
    // of cells it gives -12, and the minimum of 10 is used instead.
    double left = (collectionView->frame().size.width - collectionView->contentSize().width) * 0.5;
    auto insets = collectionView->contentInset();
    // A row resting at its start moves with the new inset, so the cells show
    // centred where the settings pop-up expects them (cell centre + inset).
    auto offset = collectionView->contentOffset();
    // This has to be tested against the old inset, before it is replaced. A row resting at -10
    // moves to -38 when the inset grows from 10 to 38, while a row the user has scrolled keeps its
    // offset.
    bool atStart = offset.x <= -insets.left;
    insets.left = left > 10 ? left : 10;
    collectionView->setContentInset(insets);
    if (atStart)
        collectionView->setContentOffset({ -insets.left, offset.y });
}

void QVLayersViewController::scheduleReload()
{
    // cellForItem sets this again for the cells it builds.
    deletedLayerCount = 0;
    collectionView->reloadData();
    std::weak_ptr<QVLayersViewController> weak = sharedAs<QVLayersViewController>();
    base::DispatchQueue::main().asyncAfter(0.001, [weak] {
        if (auto panel = weak.lock())
            panel->centerItemsHorizontally();
    });
}

// Walks the list counting shown layers. For a shown, a parked and a shown layer, section 1 gives
// index 2: the counter is 1 when the third entry is reached. A negative section or one past the
// last shown layer gives no index.
std::optional<int64_t> QVLayersViewController::layerIndexForSection(int64_t section) const
{
    int64_t shown = 0;
    for (size_t i = 0; i < layers.size(); ++i) {
        if (isParkedLayer(layers[i].get()))
            continue;
        if (shown++ == section)
            return static_cast<int64_t>(i);
    }
    return std::nullopt;
}

std::optional<int> QVLayersViewController::sectionForLayerIndex(int64_t index) const
{
    // Without the parked test, a parked layer would get the section of the next shown layer.
    if (index < 0 || static_cast<size_t>(index) >= layers.size() || isParkedLayer(layers[static_cast<size_t>(index)].get()))
        return std::nullopt;
    // The range stops before `index`, so the result is the number of shown layers ahead of it. In
    // a list of shown, parked, shown, index 2 gives section 1, the reverse of
    // layerIndexForSection.
    auto end = layers.begin() + index;
    return static_cast<int>(std::count_if(layers.begin(), end, [](auto& layer) { return !isParkedLayer(layer.get()); }));
}

// Uses the same parked test as layerIndexForSection, so each section counted here resolves to a
// layer as long as `layers` stays unchanged.
int QVLayersViewController::numberOfSections(ui::CollectionView&)
{
    // One section per shown layer. (Counting the preview files instead lists
    // a text layer without a preview as missing and a stray file as a cell
    // that selects the wrong layer.)
    return static_cast<int>(std::count_if(layers.begin(), layers.end(), [](auto& layer) { return !isParkedLayer(layer.get()); }));
}

std::optional<gfx::Size> QVLayersViewController::sizeForItem(ui::CollectionView&, ui::IndexPath)
{
    // Leaves a margin of 10 points above and below on a pad and 5 elsewhere: a height of 80 gives
    // squares of 60 or 70.
    double side = static_cast<double>(heightValue) - (isPad() ? 20 : 10);
    return gfx::Size { side, side };
}

std::shared_ptr<ui::CollectionViewCell> QVLayersViewController::cellForItem(ui::CollectionView& view, ui::IndexPath path)
{
    auto cell = view.dequeueReusableCell("Cell", path);
    cell->layer()->setCornerRadius(3);
    // A reused cell still holds the views of its previous layer. The loop runs over a copy because
    // removing a subview changes the list being walked.
    for (auto& subview : std::vector(cell->contentView()->subviews()))
        subview->removeFromSuperview();
    cell->layer()->setBorderWidth(0);
    auto index = layerIndexForSection(path.section);
    // If the list shrank after the sections were counted, the cell stays blank instead of reading
    // past the end of `layers`.
    if (!index)
        return cell;
    // The number of parked layers ahead of this one: index 2 in section 1 gives 1. Each cell built
    // overwrites it.
    deletedLayerCount = *index - path.section;
    auto& record = layers[*index];
    // The cell may not have its item size yet: lay out for the size it will have.
    auto size = *sizeForItem(view, path);
    double w = size.width, h = size.height;
    bool pad = isPad();

    auto preview = ui::ImageView::create(pad ? gfx::Rect { 10, 10, w - 20, h - 20 } : gfx::Rect { 5, 5, w - 10, h - 10 });
    // The file is named after the layer's ID, not its position, so reordering layers does not mix
    // up previews.
    auto file = cardpaths::drawingsFolderPath() / "layerPreview" / (record->layerID + ".jpg");
    preview->setImage(gfx::Image::fromFile(file));
    preview->setContentMode(ui::ContentMode::ScaleAspectFit);
    cell->contentView()->addSubview(preview);
    cell->setBackgroundColor(colorFromHexString("060606", 1));
    cell->setTag(static_cast<int>(*index));

    auto eyeButton = ui::Button::create(ui::ButtonType::Custom);
    eyeButton->setFrame({ w - 25, h - 25, 20, 20 });
    eyeButton->setTag(static_cast<int>(*index));
    std::weak_ptr<QVLayersViewController> weak = sharedAs<QVLayersViewController>();
    // The handler keeps the index the layer had when the cell was built. After `layers` changes
    // order or length the list must be reloaded, or the eye would act on whichever layer now has
    // that index.
    eyeButton->addTarget(this, ui::ControlEvent::TouchDown, [weak, tag = *index](auto&) {
        if (auto panel = weak.lock())
            panel->eyeIconAction(tag);
    });
    // A layer without an image view is drawn as visible.
    bool hidden = record->imageView && record->imageView->isHidden();
    auto eye = ui::ImageView::create(pad ? gfx::Rect { w - 30, h - 25, 20, 20 } : gfx::Rect { w - 20, h - 17, 15, 15 });
    eye->setImage(bundleImage(hidden ? "layer_hidden" : "layer_unHiddenPrev"));
    eye->setContentMode(ui::ContentMode::ScaleAspectFit);
    cell->contentView()->addSubview(eye);
    // The button goes in after the icon so that it lies on top and receives the touch.
    cell->contentView()->addSubview(eyeButton);

    if (selectedPickerItemIndexPath && *selectedPickerItemIndexPath == path) {
        cell->layer()->setBorderColor(colorFromHexString("2DB0BB", 1));
        cell->layer()->setBorderWidth(2);
    } else {
        cell->layer()->setBorderColor(gfx::Color::clear());
        cell->layer()->setBorderWidth(0);
    }
    return cell;
}

void QVLayersViewController::didSelectItem(ui::CollectionView&, ui::IndexPath path)
{
    base::log(std::to_string(path.section));
    if (!selectedPickerItemIndexPath) {
        selectedPickerItemIndexPath = path;
        notifySelectedLayer();
    } else if (*selectedPickerItemIndexPath == path) {
        notifySelectedLayer();
        // The pop-up position is worked out before the reload below, while the layout still
        // describes the cell that was tapped.
        showSettingsForSelectedLayer(path.section);
    } else {
        selectedPickerItemIndexPath = path;
        notifySelectedLayer();
    }
    scheduleReload();
}

void QVLayersViewController::notifySelectedLayer()
{
    if (!selectedPickerItemIndexPath)
        return;
    // The stored section may no longer have a layer, for instance after a deletion; then the
    // delegate is not called.
    auto index = layerIndexForSection(selectedPickerItemIndexPath->section);
    if (!index)
        return;
    base::log("active tagg " + std::to_string(*index));
    if (auto target = delegate.lock())
        target->selectLayer(*index);
}

void QVLayersViewController::showSettingsForSelectedLayer(int64_t section)
{
    auto attributes = collectionView->layoutAttributesForItem({ static_cast<int>(section), 0 });
    if (!attributes)
        return;
    // Turns a position in the scrolled content into one in the panel. With a centre of 30, an
    // inset of 38 and a 44 point button the result is 112. At rest the offset is -38, and clamping
    // it to 0 keeps the inset from being counted twice.
    double x = attributes->center().x + collectionView->contentInset().left
        - std::max(collectionView->contentOffset().x, 0.0) + addLayerButton->frame().size.width;
    if (auto target = delegate.lock())
        target->showLayerSettingsPopUp(x);
}

void QVLayersViewController::eyeIconAction(int64_t tag)
{
    if (auto target = delegate.lock())
        target->toggleLayerVisibility(tag);
}

void QVLayersViewController::addLayerAction()
{
    // One strong pointer is held for both calls, so the delegate cannot disappear between adding
    // the layer and selecting it.
    auto target = delegate.lock();
    if (target)
        target->addNewLayerAndUpdate();
    // Section 0 and layer index 0 are taken to be the same layer, which holds only while the front
    // entry is not parked. The delegate has to add the layer before the reload for it to get a
    // cell.
    selectedPickerItemIndexPath = ui::IndexPath { 0, 0 };
    collectionView->reloadData();
    if (target)
        target->selectLayer(0);
}

void QVLayersViewController::transformLayerAction()
{
    if (auto target = delegate.lock())
        target->quickTransformActionCall();
}

void QVLayersViewController::handleLongGesture(ui::GestureRecognizer& gesture)
{
    // The list moves whole sections (one layer each). The collection view's
    // interactive movement shows the drag; the move itself is committed here
    // at the end, from the section where the drag began to the one under the
    // finger.
    auto location = gesture.location(collectionView.get());
    switch (gesture.state()) {
    case ui::GestureRecognizerState::Began:
        // A press between cells finds no path and leaves m_dragSection empty, so the end of that
        // gesture cancels instead of moving a layer.
        if (auto path = collectionView->indexPathForItem(location)) {
            m_dragSection = path->section;
            collectionView->beginInteractiveMovement(*path);
        }
        break;
    case ui::GestureRecognizerState::Changed:
        collectionView->updateInteractiveMovementTargetPosition(location);
        break;
    case ui::GestureRecognizerState::Ended: {
        auto target = collectionView->indexPathForItem(location);
        auto from = m_dragSection;
        // Cleared before either way out, so the next drag cannot pick up this one's start.
        m_dragSection.reset();
        if (!target || !from) {
            collectionView->cancelInteractiveMovement();
            break;
        }
        collectionView->endInteractiveMovement();
        moveItem(*collectionView, { *from, 0 }, *target);
        break;
    }
    default:
        m_dragSection.reset();
        collectionView->cancelInteractiveMovement();
        break;
    }
}

void QVLayersViewController::moveItem(ui::CollectionView&, ui::IndexPath from, ui::IndexPath to)
{
    if (from.section == to.section)
        return;
    if (to.section > 0 && selectedPickerItemIndexPath)
        selectedPickerItemIndexPath->section = to.section;
    // These are section numbers, not indices into `layers`, so the delegate must allow for parked
    // layers. Neither `layers` nor the cells are changed here.
    if (auto target = delegate.lock())
        target->moveLayer(from.section, to.section);
}

} // namespace ornivel
