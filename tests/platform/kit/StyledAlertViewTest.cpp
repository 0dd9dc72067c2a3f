#include "platform/base/RunLoop.h"
#include "platform/kit/StyledAlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "tests/platform/ui/UiFixture.h"

#include <gtest/gtest.h>

using kit::StyledAlertView;

namespace {

using StyledAlertViewTest = UiFixture;

TEST_F(StyledAlertViewTest, WarningStaysUntilAButtonClosesItAndRunsTheExtraAction)
{
    auto alert = StyledAlertView::create();
    alert->setIconTintColor(gfx::Color::white());
    int applied = 0;
    alert->addButton("Apply Effect", [&] { ++applied; });
    alert->showWarning("Empty Layer", "You can't apply effects to current layer. Apply effect to the Project?", "Cancel");

    ASSERT_TRUE(alert->isShowing());
    EXPECT_EQ(alert->style(), kit::StyledAlertStyle::Warning);
    EXPECT_FALSE(alert->window()->isHidden());
    EXPECT_GT(alert->window()->windowLevel(), window->windowLevel());
    EXPECT_EQ(alert->titleLabel()->text(), "Empty Layer");
    ASSERT_EQ(alert->buttons().size(), 2u);
    EXPECT_EQ(alert->buttons()[0]->title(ui::ControlState::Normal), "Apply Effect");
    EXPECT_EQ(alert->buttons()[1]->title(ui::ControlState::Normal), "Cancel");

    base::RunLoop::main().advance(120);
    EXPECT_TRUE(alert->isShowing()) << "a duration of 0 never dismisses by itself";

    alert->buttons()[0]->sendActions(ui::ControlEvent::TouchUpInside);
    EXPECT_EQ(applied, 1);
    EXPECT_FALSE(alert->isShowing());
    EXPECT_TRUE(alert->window()->isHidden());
}

TEST_F(StyledAlertViewTest, CloseButtonOnlyClosesAndTheAlertLivesWhileShown)
{
    std::weak_ptr<StyledAlertView> weak;
    std::shared_ptr<ui::Button> close;
    {
        auto alert = StyledAlertView::create();
        alert->showWarning("Warning", "Please select visible Layer to apply Transform", "Ok");
        weak = alert;
        close = alert->buttons().back();
    }
    ASSERT_FALSE(weak.expired()) << "a shown alert keeps itself";
    close->sendActions(ui::ControlEvent::TouchUpInside);
    EXPECT_TRUE(weak.expired()) << "closed, nothing holds it";
}

TEST_F(StyledAlertViewTest, HidingItsWindowFromOutsideClosesTheAlertAndLetsItGo)
{
    std::weak_ptr<StyledAlertView> weak;
    std::shared_ptr<ui::Window> alertWindow;
    {
        auto alert = StyledAlertView::create();
        alert->show(kit::StyledAlertStyle::Error, "Can't open the card", "The picture is missing", "OK");
        weak = alert;
        alertWindow = alert->window();
    }
    alertWindow->setHidden(true);
    EXPECT_TRUE(weak.expired()) << "an alert whose window is gone is closed";
}

TEST_F(StyledAlertViewTest, AnAlertOpenWhenTheProgramEndsGoesWithIt)
{
    std::weak_ptr<StyledAlertView> weak;
    {
        auto alert = StyledAlertView::create();
        alert->showWarning("Some items were left out", "the settings file", "OK");
        weak = alert;
    }
    ui::Application::shared().terminate();
    EXPECT_TRUE(weak.expired());
}

TEST_F(StyledAlertViewTest, PositiveDurationDismissesAfterIt)
{
    auto alert = StyledAlertView::create();
    alert->show(kit::StyledAlertStyle::Success, "Saved", "", "Done", 2);
    base::RunLoop::main().advance(1.9);
    EXPECT_TRUE(alert->isShowing());
    base::RunLoop::main().advance(0.2);
    EXPECT_FALSE(alert->isShowing());
}

}
