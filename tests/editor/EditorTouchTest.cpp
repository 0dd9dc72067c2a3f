// The editor as the app builds it, driven only by touches on its own
// buttons, handles and card: selection, the transform gestures with undo
// and redo, the quick-transform buttons and the corner handles.
#include "EditorFixture.h"
#include "editor/EditorZoom.h"
#include "editor/EditorButtonRow.h"
#include "editor/LayerFrame.h"
#include "editor/EditorPanels.h"
#include "editor/EditorQRPanel.h"
#include "editor/EditorTextToolBar.h"

#include "editor/layers/QVLayersSettingsVC.h"
#include "editor/layers/QVLayersViewController.h"
#include "storage/QVDrawingLayer.h"
#include "tests/support/ScreenChecker.h"
#include "platform/gfx/ImageContext.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/ScrollView.h"

#include <cmath>

using namespace ornivel;

namespace {

class EditorTouch : public EditorFixture {
protected:
    virtual std::string device() const { return "iphone-8"; }
    void SetUp() override
    {
        EditorFixture::SetUp();
        useDevice(device());
        openEditor(kUSCard);
        card = editor->panels().layerContainerView();
        ASSERT_TRUE(card);
    }

    // A square picture layer on top of the card, not selected.
    std::shared_ptr<QVDrawingLayer> addPicture(gfx::Color color, gfx::Point center, double size)
    {
        auto record = placePicture(color, center, size);
        editor->layerFrame().dismissResizeBorder();
        settle();
        return record;
    }
    // A square picture placed as a new layer the way a picked picture or a
    // pattern is: framed, with OK and cancel, ready for the gestures.
    std::shared_ptr<QVDrawingLayer> placePicture(gfx::Color color, gfx::Point center, double size)
    {
        editor->addLayerRecord();
        auto record = editor->layerStack().layers[0];
        gfx::ImageContext context({ size, size }, false, 1);
        context.context().setFillColor(color);
        context.context().fillRect({ 0, 0, size, size });
        record->imageView->setTransform(gfx::AffineTransform::identity());
        record->imageView->setFrame({ 0, 0, size, size });
        record->imageView->setImage(context.image());
        record->imageView->setCenter(center);
        editor->layerFrame().prepareActiveLayerForGestures();
        editor->layerFrame().updateResizeBorderFrame();
        editor->attachLayerTapRecognizers();
        settle();
        return record;
    }

    // A point of the card, in the window.
    gfx::Point onCard(gfx::Point p) const { return card->convertPoint(p, nullptr); }
    // The middle of a view, in the window.
    static gfx::Point middleOf(const std::shared_ptr<ui::View>& view)
    {
        return view->convertPoint(view->bounds().center(), nullptr);
    }
    void press(const std::shared_ptr<ui::View>& view)
    {
        ASSERT_TRUE(view);
        ASSERT_FALSE(view->isHidden());
        host.tap(middleOf(view));
        settle(0.6);
    }
    void pressUndo() { press(editor->buttonRow().undoButton()); }
    void pressRedo() { press(editor->buttonRow().redoButton()); }
    void settle(double seconds = 1.5)
    {
        host.runUntilIdle();
        host.advance(seconds);
    }
    // Two fingers about a centre (window points), from a spread and angle to another.
    void twoFingers(gfx::Point center, double fromSpread, double toSpread, double fromAngle, double toAngle)
    {
        auto at = [&](int finger, double spread, double angle) {
            double sign = finger == 1 ? -1 : 1;
            return gfx::Point { center.x + sign * spread / 2 * std::cos(angle), center.y + sign * spread / 2 * std::sin(angle) };
        };
        host.touchesDown({ { 1, at(1, fromSpread, fromAngle) }, { 2, at(2, fromSpread, fromAngle) } });
        for (int step = 1; step <= 10; ++step) {
            host.advance(0.02);
            double spread = fromSpread + (toSpread - fromSpread) * step / 10;
            double angle = fromAngle + (toAngle - fromAngle) * step / 10;
            host.touchesMove({ { 1, at(1, spread, angle) }, { 2, at(2, spread, angle) } });
        }
        host.touchesUp({ { 1, at(1, toSpread, toAngle) }, { 2, at(2, toSpread, toAngle) } });
        settle(0.3);
    }
    static double scaleOf(const gfx::AffineTransform& t) { return std::hypot(t.a, t.b); }
    static double angleOf(const gfx::AffineTransform& t) { return std::atan2(t.b, t.a); }

    std::shared_ptr<ui::View> card;
};

TEST_F(EditorTouch, ATapOnTheCardSelectsTheLayerUnderTheFinger)
{
    auto back = addPicture(gfx::Color::blue(), { 500, 500 }, 400);
    auto front = addPicture(gfx::Color::red(), { 1400, 600 }, 400);
    host.tap(onCard({ 500, 500 }));
    settle();
    EXPECT_EQ(editor->activeLayerImageView(), back->imageView);
    auto border = editor->layerFrame().resizingBorderView();
    EXPECT_FALSE(border->isHidden());
    EXPECT_EQ(border->frame(), back->imageView->frame());
    host.tap(onCard({ 1400, 600 }));
    settle();
    EXPECT_EQ(editor->activeLayerImageView(), front->imageView);
    EXPECT_EQ(border->frame(), front->imageView->frame());
    saveScreen("editor-layer-selected-iphone-8.png");
}

TEST_F(EditorTouch, MovePinchAndRotateEachUndoAndRedoFromTheScreensButtons)
{
    auto picture = addPicture(gfx::Color::red(), { 900, 560 }, 400);
    auto view = picture->imageView;
    host.tap(onCard({ 900, 560 }));
    settle();
    ASSERT_EQ(editor->activeLayerImageView(), view);
    auto start = view->center();

    // Move, then close the frame (a tapped picture gets no OK button).
    host.drag(onCard({ 900, 560 }), onCard({ 1100, 700 }), 10, 0.5);
    settle(0.3);
    auto moved = view->center();
    EXPECT_NEAR(moved.x - start.x, 200, 15);
    EXPECT_NEAR(moved.y - start.y, 140, 15);
    press(editor->layerFrame().closeLayerButton());
    EXPECT_TRUE(editor->buttonRow().undoButton()->isEnabled());

    // Pinch on the selected layer, then OK.
    host.tap(onCard(moved));
    settle();
    twoFingers(onCard(moved), 40, 80, 0, 0);
    double pinched = scaleOf(view->transform());
    EXPECT_NEAR(pinched, 2.0, 0.2);
    press(editor->layerFrame().closeLayerButton());

    // Rotate, then OK.
    host.tap(onCard(moved));
    settle();
    twoFingers(onCard(moved), 60, 60, 0, 0.5);
    double turned = angleOf(view->transform());
    EXPECT_NEAR(turned, 0.5, 0.08);
    press(editor->layerFrame().closeLayerButton());
    auto finalTransform = view->transform();

    pressUndo();
    EXPECT_NEAR(angleOf(view->transform()), 0, 1e-9) << "the rotation is one step";
    EXPECT_NEAR(scaleOf(view->transform()), pinched, 1e-9);
    pressUndo();
    EXPECT_NEAR(scaleOf(view->transform()), 1, 1e-9) << "the pinch is one step";
    EXPECT_EQ(view->center(), moved);
    pressUndo();
    EXPECT_EQ(view->center(), start) << "the move is one step";
    EXPECT_FALSE(editor->buttonRow().undoButton()->isEnabled());

    pressRedo();
    EXPECT_EQ(view->center(), moved);
    pressRedo();
    EXPECT_NEAR(scaleOf(view->transform()), pinched, 1e-9);
    pressRedo();
    EXPECT_EQ(view->transform(), finalTransform);
    EXPECT_FALSE(editor->buttonRow().redoButton()->isEnabled());
}

TEST_F(EditorTouch, AMoveStillInTheFrameIsTheFirstStepUndoTakesBack)
{
    auto picture = addPicture(gfx::Color::red(), { 900, 560 }, 400);
    auto view = picture->imageView;
    auto opening = editor->renderCardImage().pngData();
    host.tap(onCard({ 900, 560 }));
    settle();
    ASSERT_EQ(editor->activeLayerImageView(), view);
    auto start = view->center();
    ASSERT_FALSE(editor->buttonRow().undoButton()->isEnabled()) << "nothing done yet";

    // Moved and pinched, the frame still up: nothing is a step yet, and
    // Undo is still offered for the change.
    host.drag(onCard({ 900, 560 }), onCard({ 1100, 700 }), 10, 0.5);
    settle(0.3);
    twoFingers(onCard({ 1100, 700 }), 40, 60, 0, 0);
    ASSERT_NE(view->center(), start);
    EXPECT_TRUE(editor->buttonRow().undoButton()->isEnabled());

    pressUndo();
    EXPECT_EQ(view->center(), start) << "undo takes the pending move back";
    EXPECT_NEAR(scaleOf(view->transform()), 1, 1e-9) << "and the pinch with it";
    EXPECT_EQ(editor->renderCardImage().pngData(), opening);
    EXPECT_FALSE(editor->buttonRow().undoButton()->isEnabled());
    pressRedo();
    EXPECT_NE(view->center(), start) << "redo moves it again";
}

TEST_F(EditorTouch, DraggingACornerHandleScalesTheLayer)
{
    auto picture = placePicture(gfx::Color::blue(), { 900, 560 }, 400);
    ASSERT_FALSE(editor->layerFrame().resizeOkButton()->isHidden());
    auto handle = editor->layerFrame().resizingCircleRightUpButton();
    ASSERT_TRUE(handle);
    auto corner = handle->superview()->convertPoint(handle->center(), nullptr);
    auto frame = picture->imageView->frame();
    // Outward by half the picture's width along its top edge.
    auto to = onCard({ frame.maxX() + frame.width() / 2, frame.minY() });
    host.drag(corner, { to.x, corner.y }, 12, 0.6);
    settle(0.3);
    // Each step scales from the last one's result, measured in the growing view.
    double grown = scaleOf(picture->imageView->transform());
    EXPECT_GT(grown, 1.25);
    EXPECT_LT(grown, 2.5);
    auto border = editor->layerFrame().resizingBorderView()->frame();
    auto framed = picture->imageView->frame();
    EXPECT_NEAR(border.origin.x, framed.origin.x, 1e-6);
    EXPECT_NEAR(border.width(), framed.width(), 1e-6);
    settle(0.2);
    EXPECT_EQ(editor->layerFrame().pan()->view(), editor->zoom().projectScrollView()) << "the layer gestures come back after the handle";
    press(editor->layerFrame().closeLayerButton());
    pressUndo();
    EXPECT_NEAR(scaleOf(picture->imageView->transform()), 1, 1e-9);
}

TEST_F(EditorTouch, TheFramesDeleteButtonParksTheLayerAndUndoBringsItBack)
{
    auto picture = addPicture(gfx::Color::red(), { 900, 560 }, 400);
    host.tap(onCard({ 900, 560 }));
    settle();
    auto start = picture->imageView->center();
    press(editor->layerFrame().deleteLayerButton());
    EXPECT_EQ(picture->imageView->center(), gfx::Point(4400, 4400));
    pressUndo();
    EXPECT_EQ(picture->imageView->center(), start);
}

// The frame around a chosen layer takes touches; a tap inside it chooses the
// layer under the finger, as a tap beside it does. It named the bottom of the
// list instead: the layer just deleted there, framed where it waits off the card.
TEST_F(EditorTouch, ATapInsideTheFrameKeepsTheLayerUnderTheFinger)
{
    auto kept = addPicture(gfx::Color::blue(), { 500, 500 }, 400);
    auto deleted = addPicture(gfx::Color::red(), { 1400, 600 }, 400);
    ASSERT_EQ(editor->layerStack().layers[0], deleted);
    host.tap(onCard({ 1400, 600 }));
    settle();
    press(editor->layerFrame().deleteLayerButton());
    ASSERT_EQ(deleted->imageView->center(), gfx::Point(4400, 4400));

    host.tap(onCard({ 500, 500 }));
    settle();
    ASSERT_EQ(editor->activeLayerImageView(), kept->imageView);
    host.tap(onCard({ 550, 520 }));
    settle();
    EXPECT_EQ(editor->activeLayerImageView(), kept->imageView);
    auto border = editor->layerFrame().resizingBorderView();
    EXPECT_FALSE(border->isHidden());
    EXPECT_EQ(border->frame(), kept->imageView->frame()) << "the frame left the layer under the finger";
}

TEST_F(EditorTouch, TheFramesCloseButtonEndsTheTransform)
{
    auto picture = addPicture(gfx::Color::red(), { 900, 560 }, 400);
    host.tap(onCard({ 900, 560 }));
    settle();
    host.drag(onCard({ 900, 560 }), onCard({ 1000, 560 }), 10, 0.5);
    settle(0.3);
    press(editor->layerFrame().closeLayerButton());
    EXPECT_TRUE(editor->layerFrame().resizingBorderView()->isHidden());
    EXPECT_TRUE(editor->undoManager()->canUndo()) << "closing commits the move";
    EXPECT_FALSE(editor->layerFrame().pan()->view()) << "the layer gestures leave the card";
}

// The layer list, as the layer tab opens it.
class EditorLayerListTouch : public EditorTouch {
protected:
    void SetUp() override
    {
        EditorTouch::SetUp();
        c = addPicture(gfx::Color::blue(), { 500, 400 }, 300);
        b = addPicture(gfx::Color::green(), { 900, 560 }, 300);
        a = addPicture(gfx::Color::red(), { 1300, 720 }, 300);
        ASSERT_EQ(frontThree(), (std::vector<std::shared_ptr<QVDrawingLayer>> { a, b, c }));
        // As the picture placement does once a picture is in.
        editor->reloadLayerPreviews();
        settle();
    }
    // The three front-most records (a new card starts with a layer of its own behind them).
    std::vector<std::shared_ptr<QVDrawingLayer>> frontThree() const
    {
        return { editor->layerStack().layers.begin(), editor->layerStack().layers.begin() + std::min<size_t>(3, editor->layerStack().layers.size()) };
    }
    void openList()
    {
        press(editor->panels().toggleLayersButton());
        settle();
        list = editor->panels().layersViewController();
        ASSERT_TRUE(list && !list->view()->isHidden());
    }
    // The centre of a row of the list, in the window.
    gfx::Point rowCenter(int section)
    {
        auto attributes = list->collectionView->layoutAttributesForItem({ section, 0 });
        EXPECT_TRUE(attributes.has_value());
        return list->collectionView->convertPoint(attributes ? attributes->center() : gfx::Point {}, nullptr);
    }
    // The three pictures' views on the card, back to front.
    std::vector<std::shared_ptr<ui::View>> stacking()
    {
        std::vector<std::shared_ptr<ui::View>> order;
        for (auto& view : card->subviews())
            if (view == a->imageView || view == b->imageView || view == c->imageView)
                order.push_back(view);
        return order;
    }
    std::shared_ptr<QVLayersViewController> list;
    std::shared_ptr<QVDrawingLayer> a, b, c;
};

TEST_F(EditorLayerListTouch, ALongPressDragOfARowRestacksTheCard)
{
    openList();
    EXPECT_EQ(stacking(), (std::vector<std::shared_ptr<ui::View>> { c->imageView, b->imageView, a->imageView }));

    // The front-most row, held and dragged onto the last row: the red picture goes to the back.
    holdAndDrag(rowCenter(0), rowCenter(2));
    settle();
    EXPECT_EQ(frontThree(), (std::vector<std::shared_ptr<QVDrawingLayer>> { b, c, a }));
    EXPECT_EQ(stacking(), (std::vector<std::shared_ptr<ui::View>> { a->imageView, c->imageView, b->imageView }));
    EXPECT_EQ(editor->layerStack().activeLayerIndex, 2);
    saveScreen("editor-layer-list-reordered-iphone-8.png");
}

// Each bottom panel opened from its tab over a card with layers, on a phone
// and a tablet, kept as pictures.
class EditorPanelScreens : public EditorLayerListTouch, public ::testing::WithParamInterface<const char*> {
protected:
    std::string device() const override { return GetParam(); }
    void shoot(const std::string& panel) { saveScreen("editor-panel-" + panel + "-" + GetParam() + ".png"); }
};

TEST_P(EditorPanelScreens, EachTabOpensItsPanelOverTheLayeredCard)
{
    struct Tab {
        const char* name;
        std::shared_ptr<ui::View> button;
        const char* activeTab;
        bool secondTapCloses;
    };
    for (auto& tab : std::vector<Tab> { { "colour", editor->panels().backgroundTabButton(), "Color Picker", true },
             { "vector", editor->panels().vectorTabButton(), "Vector", true }, { "text", editor->panels().textToolButton(), "Text", false },
             { "layers", editor->panels().toggleLayersButton(), "LayersPreview", true } }) {
        SCOPED_TRACE(tab.name);
        press(tab.button);
        settle();
        EXPECT_EQ(editor->activeTabName, tab.activeTab);
        shoot(tab.name);
        if (std::string(tab.name) == "layers") {
            list = editor->panels().layersViewController();
            EXPECT_GE(list->numberOfSections(*list->collectionView), 3);
        }
        // The text tools close with a swipe down on their bar, the others with a second tap.
        if (tab.secondTapCloses) {
            press(tab.button);
        } else {
            auto bar = editor->textToolBar().textBlackOverview();
            ASSERT_TRUE(bar);
            auto from = bar->convertPoint({ 12, 4 }, nullptr);
            host.drag(from, { from.x, from.y + 120 }, 6, 0.1);
        }
        settle();
        EXPECT_EQ(editor->activeTabName, "");
    }
    press(editor->qrPanel().qrButton());
    settle();
    EXPECT_TRUE(editor->qrPanel().qrTemplateSelectionViewController());
    shoot("qr");
}

INSTANTIATE_TEST_SUITE_P(Devices, EditorPanelScreens, ::testing::Values("iphone-x", "ipad-air"),
    [](auto const& info) { return std::string(info.param[1] == 'p' && info.param[2] == 'h' ? "phone" : "tablet"); });

// A layer's settings, opened from its row of the list by touch.
class EditorLayerSettingsTouch : public EditorPanelScreens {
protected:
    // A point of the slider's track at a value, in the window.
    gfx::Point onSlider(const ui::Slider& slider, double value) const
    {
        auto track = slider.trackRect();
        return slider.convertPoint({ track.minX() + value * track.width(), track.midY() }, nullptr);
    }
};

TEST_P(EditorLayerSettingsTouch, ASecondTapOnARowOpensItsSettingsWhoseSliderSetsTheLayersOpacityForTheNextOpening)
{
    openList();
    auto popUp = editor->panels().settingsPopUp();
    ASSERT_TRUE(popUp);
    host.tap(rowCenter(1));
    settle();
    EXPECT_EQ(editor->activeLayerImageView(), b->imageView);
    EXPECT_TRUE(popUp->view()->isHidden()) << "a first tap only chooses the layer";

    host.tap(rowCenter(1));
    settle();
    auto panel = popUp->view();
    ASSERT_FALSE(panel->isHidden()) << "a second tap on the chosen row opens its settings";
    EXPECT_EQ(panel->alpha(), 1);
    EXPECT_EQ(panel->window(), window);
    auto onScreen = panel->convertRect(panel->bounds(), nullptr);
    EXPECT_TRUE(window->bounds().contains(onScreen)) << "the pop-up lies inside the screen";
    EXPECT_LT(onScreen.maxY(), list->view()->convertRect(list->view()->bounds(), nullptr).minY()) << "above the list";
    EXPECT_NEAR(onScreen.midX(), rowCenter(1).x, 1) << "over its row";
    EXPECT_EQ(popUp->opacityValueLabel->text(), "100 %");
    // Every control whole inside the pop-up, every text whole in its box.
    for (auto& finding : testsupport::ScreenChecker().check(*window))
        if (finding.view.find("QVLayersSettingsVC") != std::string::npos || finding.fault == testsupport::ScreenFault::TextCutOff)
            ADD_FAILURE() << finding.view << ": " << finding.detail;
    shoot("layer-settings");

    // The thumb, from full to two fifths along the track.
    auto& slider = *popUp->sliderOpacity;
    auto thumb = slider.convertPoint(slider.thumbRect().center(), nullptr);
    host.drag(thumb, { onSlider(slider, 0.4).x, thumb.y }, 10, 0.4);
    settle();
    double opacity = b->imageView->alpha();
    EXPECT_NEAR(opacity, 0.4, 0.06);
    EXPECT_DOUBLE_EQ(slider.value(), opacity);
    EXPECT_EQ(popUp->opacityValueLabel->text(), QVLayersSettingsVC::opacityText(opacity));
    EXPECT_EQ(a->imageView->alpha(), 1) << "only the chosen layer changes";
    EXPECT_EQ(c->imageView->alpha(), 1);
    EXPECT_TRUE(editor->sideState().didUserMakeChanges);

    // A tap beside the pop-up closes it.
    host.tap({ window->bounds().midX(), window->bounds().minY() + 150 });
    settle();
    EXPECT_TRUE(panel->isHidden());
    EXPECT_DOUBLE_EQ(b->imageView->alpha(), opacity);
    shoot("layer-opacity");

    // Saved by the save tab, and as it was when the side opens again.
    auto id = editor->sideState().drawingID;
    auto greenID = b->layerID;
    press(editor->panels().saveTabButton());
    editor->cleanEditView();
    editor.reset();
    openEditor(kUSCard, id);
    std::shared_ptr<QVDrawingLayer> green;
    for (auto& layer : editor->layerStack().layers)
        if (layer && layer->layerID == greenID)
            green = layer;
    ASSERT_TRUE(green) << "the green layer comes back";
    EXPECT_NEAR(green->imageView->alpha(), opacity, 1e-6);
    for (auto& layer : editor->layerStack().layers)
        if (layer && layer != green && layer->imageView) {
            EXPECT_EQ(layer->imageView->alpha(), 1) << layer->layerName;
        }
}

INSTANTIATE_TEST_SUITE_P(Devices, EditorLayerSettingsTouch, ::testing::Values("iphone-x", "ipad-air"),
    [](auto const& info) { return std::string(info.param[1] == 'p' && info.param[2] == 'h' ? "phone" : "tablet"); });

}

