// Tests of the editor's panels: the text tool bar's opening and closing, the tabs and the vector tab.
#include "EditorFixture.h"
#include "editor/EditorPanels.h"

#include "editor/EditorPaintTools.h"
#include "editor/EditorTextToolBar.h"
#include "components/SwatchColorPicker.h"
#include "components/ValueStepper.h"
#include "platform/kit/ValuePopUpSlider.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"

using namespace ornivel;

namespace {

// Drives the editor's panels with simulated taps and drags on one phone and one tablet profile,
// then reads the outcome from the editor's state and its view tree. Each test picks the device
// first, then opens the editor, and only then touches anything. The helpers turn view positions
// into window points and let time run after a gesture, so the checks see a panel after its slide.
// Tab name, child-view flag and the views themselves are checked together, since a panel can be
// closed in one and linger in another.
class EditorPanels : public EditorFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // The centre is taken in the button's own bounds and converted to window points, which the
    // host's tap expects. A failed ASSERT here leaves only this helper, so the calling test
    // carries on.
    void tapButton(const std::shared_ptr<ui::View>& button, double wait = 0.5)
    {
        ASSERT_TRUE(button);
        host.tap(button->convertPoint(button->bounds().center(), nullptr));
        host.advance(wait);
    }
    // The design-pattern panel: the editor's own subview tagged 84.
    bool designPanelShown() const
    {
        // Only direct subviews are searched, so a view tagged 84 deeper in the tree does not count
        // as the panel.
        for (auto& view : editor->view()->subviews())
            if (view->tag() == 84)
                return true;
        return false;
    }
    // A finger down the text tool bar, from near its top edge.
    void swipeDownTheTextBar()
    {
        auto bar = editor->textToolBar().textBlackOverview();
        ASSERT_TRUE(bar);
        // The finger lands 10 points below the bar's top edge, halfway across, and travels 120
        // points straight down.
        auto from = bar->convertPoint({ bar->bounds().midX(), 10 }, nullptr);
        host.drag(from, { from.x, from.y + 120 }, 6, 0.1);
        host.advance(0.5);
    }
};

// On a tablet the bar is up to 170 points high: its mode buttons are made
// for a finger there (44 points), not the phone's 28, and the offset
// captions stand clear of their sliders.
TEST_P(EditorPanels, TheTextToolBarsModeButtonsSuitTheDevice)
{
    useDevice(GetParam());
    openEditor(kUSCard);
    tapButton(editor->panels().textToolButton());
    auto& bar = editor->textToolBar();
    // These are lower limits for both width and height: "ipad-pro-11" gives 44, "iphone-8" gives
    // 26.
    double expected = std::string(GetParam()).starts_with("ipad") ? 44 : 26;
    for (const auto& button : { bar.titleEditButton(), bar.shadowEditButton(), bar.strokeEditButton() }) {
        ASSERT_TRUE(button);
        EXPECT_GE(button->frame().width(), expected) << button->currentTitle().value_or("");
        EXPECT_GE(button->frame().height(), expected) << button->currentTitle().value_or("");
    }
    for (const auto& [caption, slider] : { std::pair { bar.offsetXSliderLabel(), bar.offsetXSlider() },
             std::pair { bar.offsetYSliderLabel(), bar.offsetYSlider() } }) {
        ASSERT_TRUE(caption && slider);
        // A caption must end where its slider begins or higher, with half a point allowed for
        // rounding.
        EXPECT_LE(caption->frame().maxY(), slider->frame().minY() + 0.5) << caption->text();
    }
}

TEST_P(EditorPanels, TheTextToolBarOpensAtItsHomeDimmedAndClosesWithTheSwipe)
{
    useDevice(GetParam());
    openEditor(kUSCard);
    tapButton(editor->panels().textToolButton());
    // The pointer is kept so that the same view can be checked again after the swipe.
    auto bar = editor->textToolBar().textBlackOverview();
    ASSERT_TRUE(bar);
    EXPECT_EQ(editor->activeTabName, "Text");
    EXPECT_TRUE(editor->panels().isChildViewShowing());
    EXPECT_FALSE(bar->isHidden());
    EXPECT_EQ(bar->center(), editor->textToolBar().tempTextBlackOverviewCenter());
    // The bar's bottom edge meets the bottom menu's top edge, leaving neither a gap nor an
    // overlap.
    EXPECT_NEAR(bar->frame().maxY(), editor->panels().bottomMenuView()->frame().origin.y, 1e-6);
    // No label is being edited: the controls dim and refuse touches.
    EXPECT_NEAR(editor->textToolBar().stepper()->alpha(), 0.2, 1e-9);
    EXPECT_FALSE(editor->textToolBar().stepper()->isEnabled());
    EXPECT_EQ(editor->textToolBar().stepper()->value(), 100);
    saveScreen(std::string("editor-panel-text-") + GetParam() + ".png");

    swipeDownTheTextBar();
    EXPECT_EQ(editor->activeTabName, "");
    EXPECT_FALSE(editor->panels().isChildViewShowing());
    EXPECT_TRUE(bar->isHidden());
}

TEST_P(EditorPanels, OpeningTheTextToolsWhileAnotherPanelIsOpenClosesItFirst)
{
    useDevice(GetParam());
    openEditor(kUSCard);
    tapButton(editor->panels().vectorTabButton(), 0.8);
    ASSERT_EQ(editor->activeTabName, "Vector");
    ASSERT_TRUE(designPanelShown());
    // The short wait stops between the two phases of one tap: the old panel has closed and the
    // text tools have not opened yet.
    tapButton(editor->panels().textToolButton(), 0.1);
    EXPECT_EQ(editor->activeTabName, "") << "the open panel closes first";
    // No second tap is made; the first one must go on to open the text tools by itself.
    host.advance(0.8);
    EXPECT_EQ(editor->activeTabName, "Text");
    EXPECT_FALSE(designPanelShown()) << "the pattern panel is gone";
}

TEST_P(EditorPanels, TheVectorTabOpensWithTheIndicatorUnderItAndClosesOnASecondTap)
{
    useDevice(GetParam());
    openEditor(kUSCard);
    auto tab = editor->panels().vectorTabButton();
    ASSERT_TRUE(tab);
    // Counted before the tap, so that opening must add exactly one subview and closing must bring
    // the count back.
    auto shownBefore = editor->view()->subviews().size();
    // A view's centre is in its superview's coordinates, so the conversion starts from the
    // superview and not from the tab.
    host.tap(tab->superview()->convertPoint(tab->center(), nullptr));
    host.advance(0.8);
    EXPECT_EQ(editor->activeTabName, "Vector");
    EXPECT_EQ(editor->view()->subviews().size(), shownBefore + 1);
    EXPECT_TRUE(editor->panels().isChildViewShowing());
    EXPECT_TRUE(editor->paintTools().colorMenus().toolsMenuActive());
    auto indicator = editor->panels().activeTabIndicator();
    EXPECT_FALSE(indicator->isHidden());
    EXPECT_EQ(indicator->center().x, tab->center().x);
    saveScreen(std::string("editor-panel-vector-") + GetParam() + ".png");
    host.tap(tab->superview()->convertPoint(tab->center(), nullptr));
    host.advance(0.5);
    EXPECT_EQ(editor->activeTabName, "");
    EXPECT_FALSE(editor->panels().isChildViewShowing());
    EXPECT_TRUE(indicator->isHidden());
    // The pattern panel itself leaves the screen, not only the tab's state.
    EXPECT_EQ(editor->view()->subviews().size(), shownBefore);
}

// The second and third letters tell the devices apart: "iphone-8" has "ph" and becomes "phone",
// "ipad-pro-11" has "pa" and becomes "tablet". GoogleTest names may not contain hyphens and must
// be unique, so a second phone or tablet would need another naming rule.
INSTANTIATE_TEST_SUITE_P(Devices, EditorPanels, ::testing::Values("iphone-8", "ipad-pro-11"),
    [](auto const& info) { return std::string(info.param[1] == 'p' && info.param[2] == 'h' ? "phone" : "tablet"); });

}
