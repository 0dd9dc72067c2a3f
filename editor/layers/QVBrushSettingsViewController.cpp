// The design-pattern strip of the wallpaper, icon and vector tabs: pattern tiles and what a tap chooses.
#include "editor/layers/QVBrushSettingsViewController.h"

#include "components/DeviceClass.h"
#include "editor/shared/BundleImage.h"
#include "components/HexColorText.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/UserDefaults.h"
#include "platform/kit/StatusOverlay.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/Device.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/SwipeGestureRecognizer.h"

#include <cmath>

namespace ornivel {
namespace {

// Shows one tab's patterns as a sideways strip of tiles and turns a tap into a stored pattern
// name. The table gives each tab its tile count and the prefixes of its picture names, and the
// collection view callbacks look up the row for tabName. The owner has to set widthValue and
// heightValue before the view loads, because loadView builds the strip from them. A choice travels
// in two steps: the name goes into the user defaults, then the delegate is told to apply it.
constexpr QVBrushSettingsViewController::Tab kTabs[] = {
    { "brandWallpaper", 127, "prew-wp_", "wp_" },
    { "brandVector", 183, "prew-vectorDesign", "vectorDesign" },
    { "brandQR", 2, "prew-QR", "vectorQR" },
};
// This row stands outside kTabs because it is not searched for. It is what tab() falls back on
// when no name matches.
constexpr QVBrushSettingsViewController::Tab kBrandTab { "", 159, "prew-brandDesign", "brandDesign" };

}

// The constructor is protected, so make_shared cannot call it directly. The local subclass can,
// and its own constructor is public.
std::shared_ptr<QVBrushSettingsViewController> QVBrushSettingsViewController::create()
{
    struct Made : QVBrushSettingsViewController { };
    return std::make_shared<Made>();
}

void QVBrushSettingsViewController::registerScene(const std::string& storyboardName)
{
    ui::Storyboard::registerScene(storyboardName, "EmojiBarView", [] { return create(); });
}

// The reference points into a constant table, so it stays valid for the whole run.
const QVBrushSettingsViewController::Tab& QVBrushSettingsViewController::tab(const std::string& tabName)
{
    for (auto& entry : kTabs)
        if (tabName == entry.name)
            return entry;
    return kBrandTab;
}

// Items count from 0 but picture names count from 1: item 0 of brandWallpaper gives "prew-wp_1",
// and its last item, 126, gives "prew-wp_127".
std::string QVBrushSettingsViewController::previewName(const std::string& tabName, int item)
{
    return tab(tabName).previewPrefix + std::to_string(item + 1);
}

// Uses the same step of one as previewName, which keeps tile and pattern paired: item 4 of
// brandVector shows "prew-vectorDesign5" and stores "vectorDesign5".
std::string QVBrushSettingsViewController::patternName(const std::string& tabName, int item)
{
    return tab(tabName).patternPrefix + std::to_string(item + 1);
}

void QVBrushSettingsViewController::loadView()
{
    auto root = ui::View::create({ 0, 0, widthValue, heightValue });
    auto layout = ui::CollectionViewFlowLayout::create();
    layout->setScrollDirection(ui::CollectionViewScrollDirection::Horizontal);
    collectionView = ui::CollectionView::create(root->bounds(), layout);
    collectionView->setBackgroundColor(gfx::Color::clear());
    collectionView->registerCell("Cell", [](const std::string& id) { return ui::CollectionViewCell::create(id); });
    root->addSubview(collectionView);
    setView(root);
    auto self = sharedAs<QVBrushSettingsViewController>();
    collectionView->setDataSource(std::shared_ptr<ui::CollectionViewDataSource>(self, this));
    collectionView->setDelegate(std::shared_ptr<ui::CollectionViewDelegate>(self, this));

    std::weak_ptr<QVBrushSettingsViewController> weak = self;
    // The width is read on a later turn of the main queue, so a size that the owner gives the view
    // right after loading is the one used. The panel may be gone by then, hence the weak pointer.
    base::DispatchQueue::main().async([weak] {
        auto panel = weak.lock();
        if (!panel)
            return;
        auto width = std::trunc(panel->view()->bounds().size.width);
        panel->collectionView->setFrame({ 0, 0, width, std::trunc(panel->heightValue) });
        auto& shadowed = *panel->collectionView->layer();
        shadowed.setShadowOffset({ 1, 2 });
        shadowed.setShadowColor(gfx::Color::darkGray());
        shadowed.setShadowRadius(3);
        shadowed.setShadowOpacity(0.45);
        // The shadow falls outside the layer's bounds, and masking would cut it off.
        shadowed.setMasksToBounds(false);
    });
    auto line = ui::Layer::create();
    line->setBackgroundColor(colorFromHexString("A4A3A1", 1.0));
    line->setFrame({ 0, 0, root->bounds().size.width, 2 });
    root->layer()->addSublayer(line);
}

void QVBrushSettingsViewController::viewWillAppear(bool animated)
{
    ui::ViewController::viewWillAppear(animated);
    auto swipe = ui::SwipeGestureRecognizer::create();
    swipe->setDirection(ui::SwipeDirection::Down);
    std::weak_ptr<QVBrushSettingsViewController> weak = sharedAs<QVBrushSettingsViewController>();
    swipe->addTarget(this, [weak](ui::GestureRecognizer&) {
        if (auto panel = weak.lock())
            panel->swipeDownMenuCloseCall();
    });
    // As the swipe's delegate, the panel answers that gestures may run together, so the swipe down
    // can be recognised alongside the strip's own scrolling.
    swipe->setDelegate(std::shared_ptr<ui::GestureRecognizerDelegate>(sharedAs<QVBrushSettingsViewController>(), this));
    view()->addGestureRecognizer(swipe);
}

void QVBrushSettingsViewController::viewDidAppear(bool animated)
{
    kit::StatusOverlay::shared().dismiss();
    ui::ViewController::viewDidAppear(animated);
}

void QVBrushSettingsViewController::swipeDownMenuCloseCall()
{
    if (auto target = delegate.lock())
        target->swipeDownMenuClose();
}

int QVBrushSettingsViewController::numberOfItems(ui::CollectionView&, int)
{
    return tab(tabName).tiles;
}

// The value is negative because it is added to the strip's height to leave room around a tile.
// With a heightValue of 120 the tile's side is 100 off the iPad, 95 on most iPads and 90 on the
// two Pro types.
double QVBrushSettingsViewController::tileInset() const
{
    if (ui::Device::current().userInterfaceIdiom() != ui::UserInterfaceIdiom::Pad)
        return -20;
    auto pad = CurrentDeviceCheck::getIPadDeviceName();
    return pad == IPadDeviceType::iPadProDevice || pad == IPadDeviceType::iPadProDevice11 ? -30 : -25;
}

// Tiles are square. heightValue must be larger than the inset takes away, or the side would be
// zero or less.
std::optional<gfx::Size> QVBrushSettingsViewController::sizeForItem(ui::CollectionView&, ui::IndexPath)
{
    double side = heightValue + tileInset();
    return gfx::Size { side, side };
}

std::shared_ptr<ui::CollectionViewCell> QVBrushSettingsViewController::cellForItem(ui::CollectionView& view, ui::IndexPath path)
{
    auto cell = view.dequeueReusableCell("Cell", path);
    if (!cell)
        return ui::CollectionViewCell::create();
    cell->layer()->setCornerRadius(8);
    cell->contentView()->setFrame(cell->bounds());
    cell->contentView()->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    auto name = previewName(tabName, path.item);
    std::weak_ptr<ui::CollectionViewCell> weakCell = cell;
    // The picture is loaded on a later turn, so handing out the cell does not wait for it. The
    // name is copied into the block, since tabName may change before it runs.
    base::DispatchQueue::main().async([weakCell, name] {
        if (auto target = weakCell.lock()) {
            auto preview = ui::ImageView::create(target->bounds());
            preview->setImage(bundleImage(name, "jpg"));
            // Setting the background view replaces the former one, so a reused cell does not pile
            // up pictures.
            target->setBackgroundView(preview);
        }
    });
    return cell;
}

void QVBrushSettingsViewController::didSelectItem(ui::CollectionView&, ui::IndexPath path)
{
    if (!selectedPickerItemIndexPath || *selectedPickerItemIndexPath != path)
        selectedPickerItemIndexPath = path;
    // The name must be stored before the delegate is called, because applyDesignPattern carries
    // only a flag. Item 0 of brandQR stores "vectorQR1".
    base::UserDefaults::standard().setString(patternName(tabName, path.item), "DESIGN_PATTERN_IMAGE_NAME");
    if (auto target = delegate.lock())
        target->applyDesignPattern(true);
}

} // namespace ornivel
