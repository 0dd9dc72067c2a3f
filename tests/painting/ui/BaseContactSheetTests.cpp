// Contact sheets of the engine's layer panel and brush settings screens, each drawn.
#include "BaseScenes.h"
#include "UiTestSupport.h"

#include "painting/model/PXAddLayer.h"
#include "painting/model/PXBlendMode.h"
#include "painting/model/PXChangeOpacity.h"
#include "painting/model/PXDocument.h"
#include "painting/model/PXFillColor.h"
#include "painting/model/PXPainting.h"
#include "painting/model/PXRecordDocumentChange.h"
#include "painting/ui/PXBrushController.h"
#include "painting/ui/PXLayerController.h"
#include "platform/base/RunLoop.h"
#include "platform/ui/Label.h"

#include <gtest/gtest.h>

namespace {

using namespace px;

// A painting of four coloured layers with some settings changed, held by an
// open document so that recorded changes apply.
struct SamplePainting {
    SamplePainting()
    {
        painting = PXPainting::initWithSize({ 400, 300 });
        document = PXDocument::create(testsupport::homeDirectory() / "sheet.pennix_unpacked", painting);
        document->open(nullptr);
        // Lets the opening finish before the first change is recorded.
        base::RunLoop::main().runUntilIdle();
        const double hues[] = { 0.0, 0.33, 0.58, 0.8 };
        for (double hue : hues) {
            // Inserting at the current layer count puts each new layer on top. The fill after it
            // goes to the active layer, so it relies on the added layer having become active.
            PXRecordDocumentChange(*painting, PXAddLayer::addLayerAtIndex(painting->layers().size()));
            PXRecordDocumentChange(*painting, PXFillColor::fillColor(PXColor::colorWithHue(hue, 0.6, 0.9, 1), *painting->activeLayer()));
        }
        // The indexes 1 to 3 need the layers added by the loop. Visibility, lock and blend mode
        // are set straight on the layers, while the opacity goes through a recorded change.
        painting->layers()[1]->setVisible(false);
        painting->layers()[2]->setLocked(true);
        painting->layers()[3]->setBlendMode(kPXBlendModeMultiply);
        PXRecordDocumentChange(*painting, PXChangeOpacity::changeOpacity(0.6f, *painting->layers()[3]));
        // Runs what the recorded changes left on the main loop, so a panel built next sees the
        // finished painting.
        base::RunLoop::main().runUntilIdle();
    }
    std::shared_ptr<PXPainting> painting;
    std::shared_ptr<PXDocument> document;
};

// The controller's view shown in a window of the device's size, settled.
gfx::Image renderController(const std::shared_ptr<ui::ViewController>& controller, gfx::Rect frame)
{
    // The window lives only as long as this function, so the picture has to be taken before it
    // returns.
    pxtest::WindowFixture fixture(frame);
    // Only the size of the frame is used for the view, which sits at the window's origin.
    controller->view()->setFrame({ { 0, 0 }, frame.size });
    fixture.window->addSubview(controller->view());
    // Called by hand because the view is added as a plain subview and the controller is not the
    // window's root.
    controller->viewWillAppear(false);
    fixture.host.advance(1);
    // Drawn at scale 2. The image's size stays in points, which is why the phone tests expect 375
    // by 667.
    return pxtest::render(*controller->view(), 2);
}

gfx::Image layerPanelShot(const char* device)
{
    // Comes first because the screen bounds below and the views are made for the current device.
    // It lasts through the rendering in the return statement.
    pxtest::DeviceScope scope(device);
    // Drops what an earlier shot left on the shared main loop, so that it cannot run during this
    // one.
    base::RunLoop::main().resetForTesting();
    SamplePainting sample;
    auto panel = PXLayerController::create();
    panel->setPainting(sample.painting);
    // A phone shows the panel over its whole screen, any other device in a fixed 480 by 640 panel.
    gfx::Rect frame = std::string_view(device).starts_with("iphone") ? ui::Screen::main().bounds() : gfx::Rect { 0, 0, 480, 640 };
    return renderController(panel, frame);
}

gfx::Image brushScreenShot(const char* device)
{
    pxtest::DeviceScope scope(device);
    base::RunLoop::main().resetForTesting();
    auto brush = pxtest::sampleBrush(5);
    auto screen = PXBrushController::create();
    screen->setBrush(brush);
    // Same rule as for the layer panel: the whole screen on a phone, here a 320 by 560 panel
    // elsewhere.
    gfx::Rect frame = std::string_view(device).starts_with("iphone") ? ui::Screen::main().bounds() : gfx::Rect { 0, 0, 320, 560 };
    return renderController(screen, frame);
}

TEST(BaseScreens, TheLayerPanelFillsAPhoneScreenAndDrawsItsRows)
{
    auto image = layerPanelShot("iphone-8");
    EXPECT_EQ(image.size(), (gfx::Size { 375, 667 }));
    EXPECT_TRUE(pxtest::showsAScreen(image));
    ASSERT_TRUE(pxtest::keepScreenshot(image, "painting-ui-layer-panel-phone.png"));
}

TEST(BaseScreens, TheBrushSettingsFillAPhoneScreenAndDrawTheirControls)
{
    auto image = brushScreenShot("iphone-8");
    EXPECT_EQ(image.size(), (gfx::Size { 375, 667 }));
    EXPECT_TRUE(pxtest::showsAScreen(image));
    ASSERT_TRUE(pxtest::keepScreenshot(image, "painting-ui-brush-settings-phone.png"));
}

// Every screen of this part of the engine's interface, each drawn, on one
// sheet kept for people to look at.
TEST(BaseScreens, AContactSheetOfEveryScreenEachDrawn)
{
    struct Tile {
        const char* caption;
        gfx::Image image;
        gfx::Rect place;
    };
    // Declared outside the block so that the images outlive the phone scope, which ends before the
    // shot functions below open scopes of their own.
    gfx::Image pieces, colours;
    {
        pxtest::DeviceScope phone("iphone-8");
        pieces = pxtest::render(*pxtest::brushPiecesScene(), 2);
        colours = pxtest::render(*pxtest::colourControlsScene(), 2);
    }
    // Each x is the previous x plus its width plus a gap of 20: 20 + 375 + 20 = 415, then 415 +
    // 480 + 20 = 915. The last tile gives 2045 + 260 + 20 = 2325, the sheet's width, and the
    // tallest 40 + 667 + 20 = 727, its height. A changed tile means redoing these sums.
    Tile tiles[] = {
        { "Layer panel (phone)", layerPanelShot("iphone-8"), { 20, 40, 375, 667 } },
        { "Layer panel (tablet)", layerPanelShot("ipad"), { 415, 40, 480, 640 } },
        { "Brush settings (phone)", brushScreenShot("iphone-8"), { 915, 40, 375, 667 } },
        { "Brush settings (tablet)", brushScreenShot("ipad"), { 1310, 40, 320, 560 } },
        { "Bars, stamp picker, property cells, size overlay", pieces, { 1650, 40, 375, 560 } },
        { "Colour sliders (10 modes) and hue shifter", colours, { 2045, 40, 260, 420 } },
    };
    auto sheet = ui::View::create({ 0, 0, 2325, 727 });
    sheet->setBackgroundColor(gfx::Color::grey(0.93));
    for (auto const& tile : tiles) {
        ASSERT_TRUE(tile.image) << tile.caption;
        EXPECT_TRUE(pxtest::showsAScreen(tile.image)) << tile.caption << " drew nothing";
        // Each place has the size in points of its picture, so nothing is stretched.
        auto picture = ui::ImageView::create(tile.place);
        picture->setImage(tile.image);
        sheet->addSubview(picture);
        // Starts 26 above the picture and is 22 high, which leaves 4 points between them. With
        // tiles at y 40 the caption runs from 14 to 36.
        auto caption = ui::Label::create({ tile.place.minX(), tile.place.minY() - 26, 380, 22 });
        caption->setFont(gfx::Font::boldSystemFont(13));
        caption->setText(tile.caption);
        sheet->addSubview(caption);
    }
    auto image = pxtest::render(*sheet, 1);
    EXPECT_EQ(image.size(), (gfx::Size { 2325, 727 }));
    ASSERT_TRUE(pxtest::keepScreenshot(image, "painting-ui-base-contact-sheet.png"));
}

}
