#include "EditorFixture.h"

#include "platform/ui/Button.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/ScrollView.h"

namespace {

class EditorZoom : public EditorFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void pressAndHold(const std::weak_ptr<ui::Button>& weakButton, double seconds)
    {
        auto button = weakButton.lock();
        ASSERT_TRUE(button);
        auto center = button->superview()->convertPoint(button->center(), nullptr);
        host.touchDown(1, center);
        host.advance(seconds);
        host.touchUp(1, center);
        host.advance(0.2);
    }
    void expectCardCentredIn(const ui::View& area)
    {
        auto card = editor->layerContainerViewMain.lock();
        ASSERT_TRUE(card);
        EXPECT_NEAR(card->frame().midX(), area.bounds().width() / 2, 0.5);
    }
};

TEST_P(EditorZoom, HoldingPlusZoomsInStepByStepAndShutsTheLimitsAgain)
{
    useDevice(GetParam());
    openEditor(kUSCard);
    auto scroll = editor->projectScrollView.lock();
    double before = scroll->zoomScale();
    pressAndHold(editor->zoomPlusButton, 0.2);
    // One step at the press, then one every 0.05 s while held.
    EXPECT_GT(scroll->zoomScale(), before + 0.035);
    EXPECT_LT(scroll->zoomScale(), before + 0.065);
    EXPECT_FALSE(editor->zoomRepeat);
    EXPECT_FALSE(editor->zoomTimer);
    // Closed limits: the scroll view cannot zoom by itself.
    EXPECT_EQ(scroll->minimumZoomScale(), scroll->zoomScale());
    EXPECT_EQ(scroll->maximumZoomScale(), scroll->zoomScale());
    double held = scroll->zoomScale();
    host.advance(0.5);
    EXPECT_EQ(scroll->zoomScale(), held) << "releasing stops the steps at once";
    saveScreen(std::string("editor-zoomed-in-") + GetParam() + ".png");
}

TEST_P(EditorZoom, ZoomingOutBelowTheFitCentresTheCardInTheWorkArea)
{
    useDevice(GetParam());
    openEditor(kEUCard);
    auto scroll = editor->projectScrollView.lock();
    double fitted = scroll->zoomScale();
    pressAndHold(editor->zoomMinusButton, 0.3);
    EXPECT_LT(scroll->zoomScale(), fitted);
    EXPECT_LT(scroll->zoomScale(), editor->originalZoomScale);
    EXPECT_EQ(scroll->contentOffset(), gfx::Point(0, 0));
    expectCardCentredIn(*editor->touchView.lock());
    saveScreen(std::string("editor-zoomed-out-") + GetParam() + ".png");
}

TEST_P(EditorZoom, FittingBringsTheCardBackCentredWithItsMargin)
{
    useDevice(GetParam());
    openEditor(kUSCard);
    auto scroll = editor->projectScrollView.lock();
    pressAndHold(editor->zoomPlusButton, 0.5);
    editor->scheduleZoomToFit(0);
    host.advance(0.6);
    auto card = editor->layerContainerViewMain.lock();
    double margin = editor::isPad() ? (editor::isLargePadPro() ? 220 : 150) : 30;
    double expected = std::min((scroll->frame().height() - margin) / (kUSCard.height / 3),
        (scroll->frame().width() - margin) / (kUSCard.width / 3));
    EXPECT_NEAR(scroll->zoomScale(), expected, 1e-9);
    expectCardCentredIn(*scroll);
    EXPECT_NEAR(card->frame().midY(), scroll->frame().height() / 2, 0.5);
}

INSTANTIATE_TEST_SUITE_P(Devices, EditorZoom, ::testing::Values("iphone-8", "ipad-pro-12.9"),
    [](auto const& info) { return info.param[1] == 'p' && info.param[2] == 'h' ? std::string("phone") : std::string("tablet"); });

TEST_F(EditorFixture, ATwoFingerPanPastABoundIsDroppedAndItsTranslationReset)
{
    useDevice("iphone-8");
    openEditor(kUSCard);
    auto scroll = editor->projectScrollView.lock();
    auto pan = editor->scrollPanGesture;
    auto before = scroll->contentOffset();
    pan->setTranslation({ 5000, 0 }, scroll.get());
    editor->scrollPan(*pan);
    EXPECT_EQ(scroll->contentOffset(), before);
    EXPECT_EQ(pan->translation(scroll.get()), gfx::Point(0, 0));
    pan->setTranslation({ -20, -10 }, scroll.get());
    editor->scrollPan(*pan);
    EXPECT_EQ(scroll->contentOffset(), gfx::Point(before.x + 20, before.y + 10));
}

}
