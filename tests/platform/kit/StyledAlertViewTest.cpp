// Tests of the styled alert: its buttons, close button and lifetime.
#include "platform/base/RunLoop.h"
#include "platform/kit/StyledAlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "tests/platform/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using kit::StyledAlertView;

namespace {

using StyledAlertViewTest = UiFixture;

TEST_F(StyledAlertViewTest, WarningStaysUntilAButtonClosesItAndRunsTheExtraAction)
{
    auto alert = StyledAlertView::create();
    alert->setIconTintColor(gfx::Color::white());
    int applied = 0;
    // Added buttons come before the close button in buttons(), which is added by show; the indices
    // below rely on that order.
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

    // Sends the event of a tap. The button must do both things, run its own action and close the
    // alert.
    alert->buttons()[0]->sendActions(ui::ControlEvent::TouchUpInside);
    EXPECT_EQ(applied, 1);
    EXPECT_FALSE(alert->isShowing());
    EXPECT_TRUE(alert->window()->isHidden());
}

TEST_F(StyledAlertViewTest, CloseButtonOnlyClosesAndTheAlertLivesWhileShown)
{
    std::weak_ptr<StyledAlertView> weak;
    // Keeps the button beyond the scope below, so the test can press it without holding the alert
    // itself.
    std::shared_ptr<ui::Button> close;
    {
        auto alert = StyledAlertView::create();
        alert->showWarning("Warning", "Please select visible Layer to apply Transform", "Ok");
        weak = alert;
        close = alert->buttons().back();
    }
    ASSERT_FALSE(weak.expired()) << "a shown alert keeps itself";
    close->sendActions(ui::ControlEvent::TouchUpInside);
    // The test still holds the button here, so this also fails if the button's action keeps a
    // strong reference to the alert.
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
        // The window is held alone, so a strong reference from the window back to the alert would
        // show up as a leak below.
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
    // No button is pressed, so ending the application is what has to make the alert let go of
    // itself.
    ui::Application::shared().terminate();
    EXPECT_TRUE(weak.expired());
}

TEST_F(StyledAlertViewTest, PositiveDurationDismissesAfterIt)
{
    auto alert = StyledAlertView::create();
    alert->show(kit::StyledAlertStyle::Success, "Saved", "", "Done", 2);
    // Checks at 1.9 and then at 2.1 seconds in total, on either side of the duration of 2.
    base::RunLoop::main().advance(1.9);
    EXPECT_TRUE(alert->isShowing());
    base::RunLoop::main().advance(0.2);
    EXPECT_FALSE(alert->isShowing());
}

// WCAG's contrast ratio of two opaque colours.
double contrast(gfx::Color a, gfx::Color b)
{
    // Relative luminance from 0 for black to 1 for white. The sRGB channels are made linear before
    // they are weighted, as the ratio is defined on light and not on stored values.
    auto luminance = [](gfx::Color color) {
        auto c = *color.rgba();
        auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(c.red) + 0.7152 * linear(c.green) + 0.0722 * linear(c.blue);
    };
    double la = luminance(a), lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. Black and
    // white give 1.05 / 0.05 = 21, and two equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Every style's buttons keep the style's colour and their titles read on it:
// at least 3:1, as for large text (white on the warning's yellow is 1.5:1).
TEST_F(StyledAlertViewTest, ButtonTitlesReadOnEveryStylesColour)
{
    using kit::StyledAlertStyle;
    // The styles are listed by hand, so a new one has to be added here to be checked.
    for (auto style : { StyledAlertStyle::Warning, StyledAlertStyle::Success, StyledAlertStyle::Error, StyledAlertStyle::Info,
             StyledAlertStyle::Notice }) {
        SCOPED_TRACE(static_cast<int>(style));
        auto alert = StyledAlertView::create();
        alert->addButton("Apply to project", [] { });
        alert->show(style, "Text Layer", "You can't add effects to text layer, apply effects to Project?", "Cancel");
        ASSERT_EQ(alert->buttons().size(), 2u);
        for (const auto& button : alert->buttons()) {
            auto ground = button->backgroundColor();
            // Stops the test before the optional colour is read below.
            ASSERT_TRUE(ground);
            // Pins the ground to the style's colour, so a poor ratio has to be cured by the title
            // and not by changing the button.
            EXPECT_EQ(*ground, StyledAlertView::styleColor(style));
            EXPECT_GE(contrast(button->titleColor(ui::ControlState::Normal), *ground), 3.0) << button->title(ui::ControlState::Normal).value_or("");
        }
        // A shown alert keeps itself alive, so without this the five alerts would pile up over one
        // another.
        alert->hideView();
    }
}

}
