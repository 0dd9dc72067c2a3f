// The card editor's part of the tour: the editor opened from the mockup, then
// each of its panels and the screens they open, closed again the way they opened.
#include "tests/tour/TourFixture.h"
#include "editor/EditorPanels.h"

#include "components/ValueStepper.h"
#include "editor/QVDrawingViewController.h"
#include "editor/EditorEffects.h"
#include "editor/EditorQRPanel.h"
#include "editor/EditorPaintTools.h"
#include "editor/EditorTextToolBar.h"
#include "editor/layers/QVLayersViewController.h"
#include "editor/paint/CPSampleColorPickerViewController.h"
#include "editor/paint/PXBrushCell.h"
#include "editor/PXQuorvinBrushController.h"
#include "editor/PXQuorvinBrushesController.h"
#include "editor/text/QVStickerLabelView.h"
#include "platform/sys/ImagePickerController.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "templates/QRTemplateSelectionViewController.h"

#include <cmath>

using namespace ornivel;

void TourFixture::tourEditor()
{
    tap(home->wizard().mockup.mockupFrontEditBTN, 0.6); // the mockup waits to see whether a tap is a double tap
    auto editor = home->wizard().editScreen;
    ASSERT_TRUE(editor);
    ASSERT_TRUE(advanceUntil([&] { return editor->isFinishedLoading && editor->view()->frame().origin.x == 0; }, 10));
    host.advance(1);
    stop("editor", "Card editor, front side");

    // The text tools, bare and with a label of the card chosen.
    tap(editor->panels().textToolButton(), 1);
    stop("editor-text-tools", "Editor: text tools");
    if (!editor->layerStack().labels.empty() && editor->layerStack().labels.front()) {
        tap(editor->layerStack().labels.front(), 1);
        stop("editor-text-label", "Editor: text tools, a label chosen");
        // The chosen font's mark stands clear of the samples: within 2 points
        // around the dot nothing light is drawn on the dark bar.
        if (auto mark = editor->textToolBar().activeFontIndicator(); mark && !mark->isHidden()) {
            auto dot = mark->convertRect(mark->bounds(), nullptr);
            auto screen = host.renderScreen(2);
            int lightPixels = 0;
            for (double y = dot.minY() - 2; y <= dot.maxY() + 2; y += 0.5)
                for (double x = dot.minX() - 2; x <= dot.maxX() + 2; x += 0.5) {
                    double dx = x - dot.midX(), dy = y - dot.midY(), radius = dot.width() / 2;
                    double distance = std::hypot(dx, dy);
                    if (distance <= radius + 0.5 || distance > radius + 2)
                        continue;
                    auto argb = screen.pixelARGB(static_cast<int>(x * 2), static_cast<int>(y * 2));
                    lightPixels += ((argb >> 16) & 0xFF) + ((argb >> 8) & 0xFF) + (argb & 0xFF) > 3 * 128;
                }
            EXPECT_EQ(lightPixels, 0) << "a font sample runs into the chosen font's mark";
        }
        tap(editor->textToolBar().shadowEditButton(), 1.5); // the mode's controls slide in 0.4 s after the tap, for 0.4 to 0.5 s
        stop("editor-text-shadow", "Editor: text shadow");
        // The shadow size caption stays off the opacity stepper.
        if (editor->textToolBar().sizeSliderLabel() && editor->textToolBar().stepper()) {
            auto caption = editor->textToolBar().sizeSliderLabel()->convertRect(editor->textToolBar().sizeSliderLabel()->bounds(), nullptr);
            auto stepper = editor->textToolBar().stepper()->convertRect(editor->textToolBar().stepper()->bounds(), nullptr);
            EXPECT_TRUE(caption.intersection(stepper).isEmpty() || caption.intersection(stepper).isNull())
                << "\"Shadow Size\" lies on the opacity stepper";
        }
        tap(editor->textToolBar().strokeEditButton(), 1.5);
        stop("editor-text-stroke", "Editor: text outline");
        tap(editor->textToolBar().titleEditButton(), 0.8);
    }
    // A swipe down the text bar puts it away.
    if (auto bar = editor->textToolBar().textBlackOverview()) {
        auto from = bar->convertPoint({ bar->bounds().midX(), 10 }, nullptr);
        host.drag(from, { from.x, from.y + 120 }, 6, 0.1);
        host.advance(1);
    }

    // The layer list and a layer's settings.
    tap(editor->panels().toggleLayersButton(), 1);
    stop("editor-layers", "Editor: layer list");
    if (auto list = editor->panels().layersViewController(); list && list->collectionView->numberOfSections() > 1) {
        // A tap chooses a layer; a second tap on the chosen one opens its settings.
        auto attributes = list->collectionView->layoutAttributesForItem({ 1, 0 });
        ASSERT_TRUE(attributes);
        auto centre = list->collectionView->convertPoint(attributes->center(), nullptr);
        host.tap(centre);
        host.advance(1);
        host.tap(centre);
        host.advance(1);
        stop("editor-layer-settings", "Editor: layer settings");
        if (editor->panels().closeSettingsPopUpButton() && editor->panels().closeSettingsPopUpButton()->window())
            tap(editor->panels().closeSettingsPopUpButton(), 1);
    }
    tap(editor->panels().toggleLayersButton(), 1);

    // The colour picker.
    tap(editor->panels().backgroundTabButton(), 1);
    stop("colour-picker", "Colour picker");
    tap(editor->panels().backgroundTabButton(), 1);

    // The QR style strip.
    tap(editor->qrPanel().qrButton(), 1);
    stop("editor-qr-strip", "Editor: QR style strip");
    tap(editor->qrPanel().qrButton(), 1);

    // The pen: its brush picker and the brush editor.
    longPress(editor->paintTools().eraserButton(), 1);
    stop("brush-picker", "Brush picker");
    if (auto picker = editor->paintTools().penPicker().penPickerController()) {
        // The first row whose Edit button a finger reaches (the top row lies
        // under the size bar); the button shows once its row is chosen.
        for (int row = 0; row < picker->brushTable->numberOfRows(0) && !picker->brushController; ++row) {
            auto cell = std::dynamic_pointer_cast<PXBrushCell>(picker->brushTable->cellForRow({ 0, row }));
            auto onRow = cell ? touchablePoint(cell) : std::nullopt;
            if (!onRow)
                continue;
            host.tap(*onRow);
            host.advance(1);
            cell = std::dynamic_pointer_cast<PXBrushCell>(picker->brushTable->cellForRow({ 0, row }));
            if (auto onEdit = cell && cell->editButton ? touchablePoint(cell->editButton) : std::nullopt) {
                host.tap(*onEdit);
                host.advance(1);
            }
        }
        EXPECT_TRUE(picker->brushController) << "no touch reached the brush editor";
        if (auto brushEditor = picker->brushController) {
            stop("brush-editor", "Brush editor");
            // "< Brushes" at the bar's left end goes back to the list.
            host.tap(brushEditor->view()->convertPoint({ 40, 18 }, nullptr));
            host.advance(1);
        }
    }
    tap(editor->panels().textToolButton(), 1);
    tap(editor->panels().textToolButton(), 1);

    // The design tab, last of the panels: its second tap does not put it away
    // (it looks its panel up by a tag that a row of the font strip also has).
    // Opened while another panel shows, the first tap closes that panel and
    // the designs come 0.45 s later; their colour strip 0.65 s after that.
    tap(editor->panels().vectorTabButton(), 1.5);
    stop("editor-designs", "Editor: designs panel");
    // The strip for tinting vector designs stands on screen above the panel.
    if (auto strip = editor->paintTools().colorMenus().mainColorPickerView(); strip && editor->panels().designPatterns().shownDesignPanelView()) {
        EXPECT_FALSE(strip->isHidden()) << "no colour strip with the designs panel";
        auto shown = strip->convertRect(strip->bounds(), nullptr);
        auto panel = editor->panels().designPatterns().shownDesignPanelView()->convertRect(editor->panels().designPatterns().shownDesignPanelView()->bounds(), nullptr);
        EXPECT_NEAR(shown.minX(), 0, 1) << "the colour strip is not in place";
        EXPECT_NEAR(shown.maxY(), panel.minY(), 1) << "the colour strip does not stand on the designs panel";
    }
    // The tab mark is under the designs tab, not left under "Aa".
    if (auto indicator = editor->panels().activeTabIndicator(); indicator && editor->panels().vectorTabButton()) {
        EXPECT_FALSE(indicator->isHidden());
        EXPECT_NEAR(indicator->center().x, editor->panels().vectorTabButton()->center().x, 1) << "the tab mark is not under the designs tab";
    }
    tap(editor->panels().vectorTabButton(), 1);

    // Effects: for a text or empty layer the editor first offers them for the whole card.
    tap(editor->effects().efxButton(), 2);
    std::shared_ptr<ui::View> offer;
    for (const auto& shown : ui::Application::shared().windows())
        for (const char* title : { "Apply to project", "Apply Effect" })
            if (!offer)
                offer = findViewShowing(shown, title);
    if (offer) {
        stop("effects-offer", "Effects: offered for the whole card");
        tap(offer, 2);
    }
    stop("effects", "Effects");
    closeWhatIsShown();

    // Importing a picture.
    tap(editor->panels().importTabButton(), 1.5);
    stop("photo-picker", "Photo picker");
    closeWhatIsShown();

    // Back to the mockup through the save tab.
    tap(editor->panels().saveTabButton(), 2);
    host.advance(5);
}
