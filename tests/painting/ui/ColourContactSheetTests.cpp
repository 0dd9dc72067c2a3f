// A contact sheet of every colour screen of the engine, each drawn and different.
#include "tests/painting/ui/UiTestSupport.h"
#include "tests/platform/ui/UiFixture.h"

#include "painting/model/PXFillColor.h"
#include "painting/model/PXLayer.h"
#include "painting/model/PXPainting.h"
#include "painting/model/PXRecordDocumentChange.h"
#include "painting/render/PXActiveState.h"
#include "painting/render/PXCanvas.h"
#include "painting/ui/FSDirectoryViewController.h"
#include "painting/ui/PXColorBalanceController.h"
#include "painting/ui/PXColorPickerController.h"
#include "painting/ui/PXHueSaturationController.h"
#include "painting/ui/PXImportController.h"
#include "painting/ui/PXMenu.h"
#include "platform/base/FileManager.h"
#include "platform/base/RunLoop.h"
#include "platform/base/UndoManager.h"
#include "platform/base/UserDefaults.h"
#include "platform/gfx/ImageContext.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PopoverController.h"
#include "platform/ui/Storyboard.h"

#include <fstream>

using namespace px;

namespace {

// Every colour and browser screen of the engine on the default phone, side
// by side in one picture to look at.
class ColourContactSheet : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        window->setFrame(ui::Screen::main().bounds());
        window->setBackgroundColor(gfx::Color::grey(0.35));
        // The active state is shared by the whole process, so a colour or tool chosen in another
        // test would show up in these pictures.
        PXActiveState::resetSharedInstance();
        base::RunLoop::main().runUntilIdle();
        // Set after the reset, which would otherwise discard it.
        PXActiveState::sharedInstance().setPaintColor(PXColor::colorWithHue(0.58, 0.75, 0.85, 0.9));
    }
    void TearDown() override
    {
        // The storyboard and the active state are shared too, and are put back before the base
        // fixture goes away.
        ui::Storyboard::resetForTesting();
        PXActiveState::resetSharedInstance();
        UiFixture::TearDown();
    }
    // Lays out, lets pending work finish, then adds a picture of the whole screen to panels. It
    // has to be called while the screen in question is still up.
    void keep()
    {
        window->layoutIfNeeded();
        host.runUntilIdle();
        panels.push_back(host.renderScreen(1));
    }
    // Puts a canvas showing a freshly filled painting into the given view. The parameter hides the
    // fixture's own host in here. The painting is also left in the member, from which the
    // adjustment panel takes it.
    std::shared_ptr<PXCanvas> paintedCanvas(const std::shared_ptr<ui::View>& host)
    {
        painting = PXPainting::initWithSize({ 150, 200 });
        // The fill below dereferences the active layer, so a layer has to exist first.
        painting->addLayer(PXLayer::layer());
        PXRecordDocumentChange(*painting, PXFillColor::fillColor(PXColor::colorWithHue(0.08, 0.85, 0.95, 1), *painting->activeLayer()));
        base::RunLoop::main().runOnce();
        auto canvas = PXCanvas::create(host->bounds().insetBy(10, 40));
        host->addSubview(canvas);
        canvas->setPainting(painting);
        // Fits the document to the canvas, so it needs both the canvas frame and the painting set
        // before.
        canvas->scaleDocumentToFit(false);
        return canvas;
    }

    // In the order of the blocks below, so the numbers in the failure messages mean: 0 colour
    // picker, 1 hue and saturation, 2 colour balance, 3 menu, 4 import browser, 5 file browser.
    std::vector<gfx::Image> panels;
    std::shared_ptr<PXPainting> painting;
};

TEST_F(ColourContactSheet, ShowsEveryScreenEachDrawnAndDifferent)
{
    // The colour picker.
    {
        auto home = ui::ViewController::create();
        window->setRootViewController(home);
        home->present(PXColorPickerController::create(), false);
        keep();
        // Taken down before the next block puts in a new root.
        home->dismiss(false);
        host.runUntilIdle();
    }
    // The two adjustment panels over a canvas.
    for (int which = 0; which < 2; ++which) {
        auto home = ui::ViewController::create();
        window->setRootViewController(home);
        // Clears what may be stored under these two keys, so that the pictures do not depend on an
        // earlier test.
        for (const char* key : { "hue/saturation", "color balance" })
            base::UserDefaults::standard().removeObjectForKey(key);
        auto canvas = paintedCanvas(home->view());
        // Held by the shared base type, since both panels are set up, shown and cancelled in the
        // same way.
        std::shared_ptr<PXColorAdjustmentController> panel;
        if (which == 0)
            panel = PXHueSaturationController::create();
        else
            panel = PXColorBalanceController::create();
        // The panel gets its painting before it is shown over the canvas that displays the same
        // painting.
        panel->setPainting(painting);
        panel->runModalOverView(canvas);
        keep();
        panel->cancel();
        canvas->removeViewCrumbs();
    }
    // The pop-up menu in its popover.
    {
        auto home = ui::ViewController::create();
        window->setRootViewController(home);
        home->view()->setBackgroundColor(gfx::Color::grey(0.9));
        auto menu = PXMenu::create({ PXMenuItem::itemWithTitle("Add Layer", {}), PXMenuItem::itemWithTitle("Duplicate Layer", {}),
            PXMenuItem::separatorItem(), PXMenuItem::itemWithTitle("Clear Layer", {}) });
        menu->setIndexOfSelectedItem(1);
        auto content = ui::ViewController::create();
        content->setView(menu);
        // The popover takes its size from the content controller, so the menu's own size is handed
        // on.
        content->setPreferredContentSize(menu->frame().size);
        auto popover = ui::PopoverController::create(content);
        // Ties the menu to the popover that shows it. The popover needs the content controller
        // first, so this link can be made only now.
        menu->setPopover(popover);
        popover->presentPopoverFromRect({ 40, 60, 44, 30 }, home->view(), ui::PopoverArrowDirection::Any, false);
        keep();
        popover->dismissPopoverAnimated(false);
    }
    // The import browser.
    {
        window->setRootViewController(ui::NavigationController::create(PXImportController::create()));
        keep();
    }
    // The file browser on a small documents folder.
    {
        auto folder = testsupport::homeDirectory() / "contact-sheet";
        std::filesystem::create_directories(folder / "drawings" / "Front");
        // The temporary stream closes at the end of the statement, so the file is complete on disk
        // before the browser lists the folder.
        std::ofstream(folder / "drawings" / "Front" / "flat.png") << std::string(4000, 'x');
        std::ofstream(folder / "notes.txt") << std::string(1500, 'x');
        auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(
            FSDirectoryViewController::fileSystemStoryboard()->instantiateInitialViewController());
        auto top = std::dynamic_pointer_cast<FSDirectoryViewController>(navigation->topViewController());
        // Path and title are set before the window shows the navigation controller, since the
        // listing is made from them.
        top->rootPath = folder.string();
        top->rootPathTitle = "Documents";
        window->setRootViewController(navigation);
        keep();
    }

    // Stops on a missing picture, because panels[0] and the width for six panels are used below.
    ASSERT_EQ(panels.size(), 6u);
    for (size_t i = 0; i < panels.size(); ++i) {
        EXPECT_TRUE(pxtest::showsAScreen(panels[i])) << "screen " << i << " drew nothing";
        // Compares each pair once, 15 pairs for six panels. Equal encoded bytes mean that two
        // blocks showed the same screen.
        for (size_t j = 0; j < i; ++j)
            EXPECT_NE(panels[i].pngData(), panels[j].pngData()) << "screens " << j << " and " << i << " look the same";
    }
    auto size = panels[0].size();
    double gap = 12;
    // Six panels with five gaps between them. With panels 375 wide that is 6 * 375 + 5 * 12 =
    // 2310.
    gfx::ImageContext sheet({ size.width * 6 + gap * 5, size.height }, true, 1);
    sheet.context().setFillColor(gfx::Color::grey(0.5));
    sheet.context().fillRect({ 0, 0, size.width * 6 + gap * 5, size.height });
    // Panel i starts at i * (width + gap). With a width of 375 the last starts at 5 * 387 = 1935
    // and ends at 2310, the sheet's right edge.
    for (size_t i = 0; i < panels.size(); ++i)
        sheet.context().drawImage(panels[i], gfx::Rect(static_cast<double>(i) * (size.width + gap), 0, size.width, size.height));
    EXPECT_TRUE(pxtest::keepScreenshot(sheet.image(), "painting-ui-colour-contact-sheet.png"));
}

}
