// The effects button through the filter screen, by touch: the whole card's
// result lands over the card's own drawing, a layer's result takes the
// layer's place, and Cancel leaves the card alone; on screens of two and
// three pixels a point; the whole card filtered while a label on a
// premade card is being typed into; and a premade card's filtered design
// saved and opened again.
#include "EditorTouchSteps.h"
#include "editor/EditorButtonRow.h"
#include "editor/LayerFrame.h"
#include "editor/EditorEffects.h"
#include "editor/EditorPanels.h"

#include "editor/QVCropImage.h"
#include "editor/text/QVAttributedTextView.h"
#include "editor/text/QVStickerLabelView.h"
#include "storage/QVDrawingLayer.h"
#include "platform/kit/ImageFilterViewController.h"
#include "platform/ui/ImageView.h"

using namespace ornivel;

namespace {

constexpr gfx::Point kParking { 4400, 4400 };

class EditorEffects : public EditorTouchSteps, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        EditorTouchSteps::SetUp();
        useDevice(GetParam());
        openEditor(kUSCard);
        pattern = placeVectorPattern(2);
        ASSERT_TRUE(pattern);
        ASSERT_TRUE(pattern->imageView->image());
        press(editor->layerFrame().resizeOkButton());
    }
    // The filter screen the effects button (or a warning's button) opened.
    std::shared_ptr<kit::ImageFilterViewController> filterScreen()
    {
        auto screen = editor->effects().efxViewController();
        EXPECT_TRUE(screen);
        if (screen) {
            EXPECT_TRUE(screen->view()->window()) << "the filter screen is on screen";
        }
        return screen;
    }
    // The area of the card that shows anything, in card points.
    gfx::Rect drawnArea()
    {
        auto card = editor->renderCardImage();
        auto pixels = QVCropImage().cropRecty(card);
        EXPECT_TRUE(pixels);
        double perPoint = card.pixelWidth() / editor->panels().layerContainerView()->bounds().width();
        return pixels ? gfx::Rect { pixels->origin.x / perPoint, pixels->origin.y / perPoint, pixels->width() / perPoint,
                            pixels->height() / perPoint }
                      : gfx::Rect {};
    }
    // The share of the opaque pixels of `before` that `after` does not show inverted.
    static double uninvertedShare(const gfx::Image& before, const gfx::Image& after)
    {
        EXPECT_EQ(before.pixelWidth(), after.pixelWidth());
        EXPECT_EQ(before.pixelHeight(), after.pixelHeight());
        int opaque = 0;
        int wrong = 0;
        for (int y = 0; y < std::min(before.pixelHeight(), after.pixelHeight()); ++y)
            for (int x = 0; x < std::min(before.pixelWidth(), after.pixelWidth()); ++x) {
                uint32_t was = before.pixelARGB(x, y);
                if (was >> 24 != 0xff)
                    continue;
                ++opaque;
                uint32_t now = after.pixelARGB(x, y);
                for (int shift : { 0, 8, 16 }) {
                    int expected = 255 - int((was >> shift) & 0xff);
                    if (std::abs(int((now >> shift) & 0xff) - expected) > 8) {
                        ++wrong;
                        break;
                    }
                }
            }
        EXPECT_GT(opaque, 1000) << "the card shows a drawing";
        return opaque ? double(wrong) / opaque : 1;
    }
    std::shared_ptr<QVDrawingLayer> pattern;
};

TEST_P(EditorEffects, TheWholeCardsResultLiesOverTheCardsDrawingAndOneUndoTakesItAway)
{
    // A new empty layer from the layer list has nothing to filter: the
    // effects button offers the whole card instead.
    press(editor->panels().toggleLayersButton());
    ASSERT_TRUE(editor->panels().layersViewController());
    press(editor->panels().layersViewController()->addLayerButton);
    press(editor->panels().toggleLayersButton());
    ASSERT_FALSE(editor->layerStack().layers.front()->imageView->image());
    auto drawn = drawnArea();
    auto before = editor->renderCardImage();
    auto records = editor->layerStack().layers.size();
    press(editor->effects().efxButton());
    pressTitled("Apply Effect");
    settle();
    ASSERT_TRUE(filterScreen());
    pressTitled("Invert");
    pressTitled("Done");

    ASSERT_EQ(editor->layerStack().layers.size(), records + 1);
    auto named = std::find_if(editor->layerStack().layers.begin(), editor->layerStack().layers.end(), [](auto& record) { return record->layerName == "Effects"; });
    ASSERT_NE(named, editor->layerStack().layers.end()) << "an \"Effects\" layer came back";
    auto effects = *named;
    EXPECT_FALSE(editor->effects().efxViewController());
    // The card was filtered one card pixel to a point; the result, widened by
    // ten on every side, stands where the drawing stands.
    auto frame = effects->imageView->frame();
    auto bounds = editor->panels().layerContainerView()->bounds();
    auto expected = gfx::Rect { drawn.origin.x - 10, drawn.origin.y - 10, drawn.width() + 20, drawn.height() + 20 }.intersection(bounds);
    EXPECT_NEAR(frame.origin.x, expected.origin.x, 1);
    EXPECT_NEAR(frame.origin.y, expected.origin.y, 1);
    EXPECT_NEAR(frame.width(), expected.width(), 1);
    EXPECT_NEAR(frame.height(), expected.height(), 1);
    // Where the card was drawn opaque, it now shows the inverted drawing.
    EXPECT_LT(uninvertedShare(before, editor->renderCardImage()), 0.02);
    saveScreen(std::string("editor-effects-card-") + GetParam() + ".png");

    press(editor->buttonRow().undoButton());
    EXPECT_EQ(effects->imageView->center(), kParking) << "one undo parks the result";
}

TEST_P(EditorEffects, ALayersResultTakesItsPlaceAndUndoBringsTheOldPictureBack)
{
    auto oldView = pattern->imageView;
    auto oldFrame = oldView->frame();
    auto index = std::find(editor->layerStack().layers.begin(), editor->layerStack().layers.end(), pattern) - editor->layerStack().layers.begin();
    host.tap(onCard(oldView->center()));
    settle();
    ASSERT_EQ(editor->activeLayerImageView(), oldView);
    press(editor->effects().efxButton());
    settle();
    ASSERT_TRUE(filterScreen());
    pressTitled("Invert");
    pressTitled("Done");

    auto replaced = editor->layerStack().layers[size_t(index)];
    EXPECT_EQ(replaced->layerName, "Effects");
    auto frame = replaced->imageView->frame();
    double pixel = 1 / ui::Screen::main().scale();
    EXPECT_NEAR(frame.midX(), oldFrame.midX(), pixel);
    EXPECT_NEAR(frame.midY(), oldFrame.midY(), pixel);
    EXPECT_NEAR(frame.width(), oldFrame.width(), 2 * pixel);
    EXPECT_NEAR(frame.height(), oldFrame.height(), 2 * pixel);
    EXPECT_EQ(oldView->center(), kParking);
    saveScreen(std::string("editor-effects-layer-") + GetParam() + ".png");

    press(editor->buttonRow().undoButton());
    EXPECT_EQ(oldView->frame(), oldFrame);
    EXPECT_EQ(replaced->imageView->center(), kParking);
}

TEST_P(EditorEffects, CancellingTheFilterScreenLeavesTheCardAsItWas)
{
    host.tap(onCard(pattern->imageView->center()));
    settle();
    auto records = editor->layerStack().layers;
    auto frame = pattern->imageView->frame();
    press(editor->effects().efxButton());
    settle();
    ASSERT_TRUE(filterScreen());
    pressTitled("Invert");
    pressTitled("Cancel");
    EXPECT_FALSE(editor->effects().efxViewController());
    EXPECT_EQ(editor->layerStack().layers, records);
    EXPECT_EQ(pattern->imageView->frame(), frame);
}

// A premade card fills the whole card with its background design.
class WholeCardEffectsWhileTyping : public EditorTouchSteps, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        EditorTouchSteps::SetUp();
        useDevice(GetParam());
        auto id = makePremadeCard();
        ASSERT_FALSE(id.empty());
        openEditor(kUSCard, id);
        settle(2);
    }
};

TEST_P(WholeCardEffectsWhileTyping, TheResultCoversTheCardExactly)
{
    std::shared_ptr<QVStickerLabelView> name;
    for (auto& label : editor->layerStack().labels)
        if (label->labelTextView && label->labelTextView->text() == "Ornivel Studio")
            name = label;
    ASSERT_TRUE(name);
    // The text tools, the name chosen, a second tap to type into it.
    press(editor->panels().textToolButton());
    host.tap(middleOf(name));
    settle(1);
    ASSERT_EQ(editor->layerStack().currentlyEditingLabel, name);
    host.tap(middleOf(name));
    settle(0.5);
    ASSERT_TRUE(name->labelTextView->isFirstResponder());
    host.typeText("!");
    settle(0.5);

    auto card = editor->panels().layerContainerView()->bounds();
    auto records = editor->layerStack().layers.size();
    press(editor->effects().efxButton());
    pressTitled("Apply to project");
    settle();
    ASSERT_TRUE(editor->effects().efxViewController()) << "the filter screen opened";
    pressTitled("Invert");
    pressTitled("Done");
    settle();

    ASSERT_EQ(editor->layerStack().layers.size(), records + 1);
    auto effects = editor->layerStack().layers.front();
    ASSERT_EQ(effects->layerName, "Effects");
    // The card is drawn edge to edge, so the result is the whole card.
    auto frame = effects->imageView->frame();
    EXPECT_NEAR(frame.origin.x, card.origin.x, 0.5);
    EXPECT_NEAR(frame.origin.y, card.origin.y, 0.5);
    EXPECT_NEAR(frame.width(), card.width(), 0.5);
    EXPECT_NEAR(frame.height(), card.height(), 0.5);
    EXPECT_EQ(editor->panels().layerContainerView()->bounds(), card) << "the card kept its size";
    saveScreen(std::string("editor-effects-while-typing-") + GetParam() + ".png");
}

// A premade card's side, saved with the save tab right after a filter and
// opened again, shows the filter's result as saved: the filter is the only
// edit since the card was opened.
class EffectsSavedAndReopened : public WholeCardEffectsWhileTyping {
protected:
    // Invert applied through the filter screen; the "Effects" layer's ID.
    std::string invertThroughTheFilterScreen()
    {
        pressTitled("Invert");
        pressTitled("Done");
        settle();
        auto const& layers = editor->layerStack().layers;
        auto effects = std::find_if(layers.begin(), layers.end(), [](auto& record) { return record->layerName == "Effects"; });
        EXPECT_NE(effects, layers.end());
        return effects == layers.end() ? std::string() : (*effects)->layerID;
    }
    // Saves with the save tab, opens the side again and checks that it shows
    // the "Effects" layer and looks as it did before the save.
    void expectTheSameAfterSaveAndReopening(const std::string& effectsID)
    {
        auto saved = editor->renderCardImage();
        auto id = editor->sideState().drawingID;
        press(editor->panels().saveTabButton(), 1.5);
        settle(2);
        editor->cleanEditView();
        editor.reset();
        openEditor(kUSCard, id);
        settle(2);

        auto const& layers = editor->layerStack().layers;
        auto reopened = std::find_if(layers.begin(), layers.end(), [&](auto& record) { return record->layerID == effectsID; });
        ASSERT_NE(reopened, layers.end()) << "the \"Effects\" layer was saved";
        EXPECT_EQ((*reopened)->layerName, "Effects");
        EXPECT_NE((*reopened)->imageView->center(), kParking);
        auto now = editor->renderCardImage();
        ASSERT_EQ(now.pixelWidth(), saved.pixelWidth());
        ASSERT_EQ(now.pixelHeight(), saved.pixelHeight());
        int differing = 0;
        for (int y = 0; y < now.pixelHeight(); y += 2)
            for (int x = 0; x < now.pixelWidth(); x += 2)
                for (int shift : { 0, 8, 16 })
                    if (std::abs(int((now.pixelARGB(x, y) >> shift) & 0xff) - int((saved.pixelARGB(x, y) >> shift) & 0xff)) > 24) {
                        ++differing;
                        break;
                    }
        EXPECT_LT(differing, now.pixelWidth() * now.pixelHeight() / 4 / 100) << "the reopened card looks as saved";
    }
};

TEST_P(EffectsSavedAndReopened, TheBackgroundDesignsResultStandsInItsPlace)
{
    // A tap where only the background design lies chooses it.
    auto card = editor->panels().layerContainerView()->bounds();
    host.tap(onCard({ card.width() * 0.04, card.height() * 0.9 }));
    settle();
    auto background = editor->layerStack().activeRecord();
    ASSERT_TRUE(background && background->imageView && background->imageView->image());
    ASSERT_FALSE(editor->sideState().didUserMakeChanges) << "choosing a layer is no edit";
    press(editor->effects().efxButton());
    settle();
    ASSERT_TRUE(editor->effects().efxViewController()) << "the filter screen opened";
    auto effectsID = invertThroughTheFilterScreen();
    expectTheSameAfterSaveAndReopening(effectsID);
    for (auto& record : editor->layerStack().layers) {
        if (record->layerID == background->layerID) {
            EXPECT_EQ(record->imageView->center(), kParking) << "the filtered design stays put away";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, WholeCardEffectsWhileTyping, ::testing::Values("iphone-x", "ipad-air"),
    [](auto const& info) { return std::string(info.param[1] == 'p' && info.param[2] == 'h' ? "phone" : "tablet"); });
INSTANTIATE_TEST_SUITE_P(Devices, EffectsSavedAndReopened, ::testing::Values("iphone-x", "ipad-air"),
    [](auto const& info) { return std::string(info.param[1] == 'p' && info.param[2] == 'h' ? "phone" : "tablet"); });

INSTANTIATE_TEST_SUITE_P(Devices, EditorEffects, ::testing::Values("iphone-8", "iphone-x"),
    [](auto const& info) { return std::string(info.param[7] == '8' ? "two_pixels_a_point" : "three_pixels_a_point"); });

}
