#include "painting/render/PXActiveState.h"
#include "painting/render/PXBrush.h"
#include "painting/render/PXProperty.h"
#include "painting/ui/PXBar.h"
#include "painting/ui/PXBrushSizeOverlay.h"
#include "painting/ui/PXInterfaceImage.h"
#include "painting/ui/PXPropertyCell.h"
#include "painting/ui/PXStampPicker.h"
#include "painting/ui/PXViewAdditions.h"
#include "UiTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace px;

// The pieces the card editor's brush screens are made of, laid out as those
// screens lay them out, rendered headless and kept as an artefact.
TEST(BrushPieces, Screenshot)
{
    pxtest::DeviceScope phone("iphone-8");
    auto screen = ui::View::create({ 0, 0, 375, 560 });
    screen->setBackgroundColor(gfx::Color::grey(0.35));

    auto top = PXBar::topBar();
    top->setFrame({ 0, 0, 375, top->frame().size.height });
    top->addEdge();
    top->setIgnoreTouches(false);
    top->setItems({ PXBarItem::fixedItemWithWidth(4), PXBarItem::backButtonWithTitle("Brushes", [] { }), PXBarItem::flexibleItem(),
        PXBarItem::barItemWithImage(interfaceImageNamed("refresh.png"), interfaceImageNamed("refreshLandscape.png"), [] { }) });
    top->setTitle("Brush");
    screen->addSubview(top);

    auto picker = PXStampPicker::create({ 0, 60, 375, 110 });
    std::vector<gfx::Image> previews;
    for (auto& generator : PXActiveState::sharedInstance().canonicalGenerators())
        previews.push_back(generator->preview());
    picker->setImages(previews);
    picker->chooseItemAtIndex(3);
    screen->addSubview(picker);

    auto brush = PXBrush::brushWithGenerator(PXActiveState::sharedInstance().canonicalGenerators()[3]->copy());
    double y = 190;
    auto properties = brush->propertiesForGroupAtIndex(1).value_or(std::vector<std::shared_ptr<PXProperty>> {});
    for (auto& property : properties) {
        auto cell = PXPropertyCell::cellWithLayout(PXPropertyCell::phoneLayout);
        cell->setProperty(property);
        // Upright here; the brush editor turns its strip the other way.
        cell->setTransform({});
        cell->setFrame({ 10, y, 355, 56 });
        screen->addSubview(cell);
        y += 62;
        if (y > 380)
            break;
    }

    auto overlay = PXBrushSizeOverlay::create({ 0, 0, 100, 116 });
    overlay->setPreviewImage(PXActiveState::sharedInstance().canonicalGenerators()[3]->bigPreview());
    overlay->setValue(64);
    setSharpCenter(*overlay, { 280, 450 });
    screen->addSubview(overlay);

    auto bottom = PXBar::bottomBar();
    bottom->setFrame({ 0, 560 - bottom->frame().size.height, 375, bottom->frame().size.height });
    bottom->addEdge();
    bottom->setTightHitTest(true);
    bottom->setItems({ PXBarItem::flexibleItem(),
        PXBarItem::barItemWithImage(interfaceImageNamed("dismiss.png"), interfaceImageNamed("dismissLandscape.png"), [] { }) });
    screen->addSubview(bottom);

    auto image = pxtest::render(*screen, 2);
    ASSERT_TRUE(pxtest::keepScreenshot(image, "painting-ui-brush-pieces.png"));
}

}
