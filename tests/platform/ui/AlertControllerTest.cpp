// Tests of alerts and action sheets.
#include "UiFixture.h"

#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"

using namespace ui;

namespace {

// Presents alerts and action sheets from a root controller, works them with simulated taps and
// typing, and checks when handlers run and where buttons land. The popover tests present nothing:
// they ask a popover description for its content frame and compare that with hand-computed edges.
// Presentation takes host time, so a test lets the host run before it looks for a button or for
// the presented controller.
class Alerts : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        home = ViewController::create();
        window->setRootViewController(home);
        host.runUntilIdle();
    }
    // Taps the centre of the action's button, converted out of the button's own coordinates, then
    // gives the dismissal a second to finish. A failed ASSERT here leaves only this helper, and
    // the calling test goes on.
    void tapButton(const std::shared_ptr<AlertController>& alert, const AlertAction& action)
    {
        auto button = alert->buttonForAction(action);
        ASSERT_TRUE(button);
        host.tap(button->convertPoint(button->bounds().center(), nullptr));
        host.advance(1);
    }
    std::shared_ptr<ViewController> home;
};

TEST_F(Alerts, TappingAnActionDismissesThenRunsItsHandlerOnce)
{
    std::vector<std::string> log;
    auto alert = AlertController::create("Offline", "No connection.", AlertControllerStyle::Alert);
    auto ok = AlertAction::create("OK", AlertActionStyle::Default, [&](AlertAction& action) {
        // The handler records whether the alert is still presented at the moment it runs, which is
        // how the log proves that dismissal comes first.
        log.push_back(action.title() + (home->presentedViewController() ? " while shown" : " after dismissal"));
    });
    alert->addAction(AlertAction::create("Cancel", AlertActionStyle::Cancel, [&](AlertAction&) { log.push_back("Cancel"); }));
    alert->addAction(ok);
    home->present(alert, true);
    host.advance(1);
    ASSERT_EQ(home->presentedViewController(), alert);
    tapButton(alert, *ok);
    EXPECT_EQ(log, std::vector<std::string> { "OK after dismissal" });
    EXPECT_FALSE(home->presentedViewController());
    // Performing the same action again, now that the alert is gone, must not reach the handler.
    alert->performAction(ok);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(Alerts, TextFieldsTakeTypingAndSheetsPutCancelLast)
{
    auto alert = AlertController::create("Rename", "", AlertControllerStyle::Alert);
    alert->addTextField([](TextField& field) { field.setPlaceholder("Name"); });
    std::string typed;
    // Capturing by reference avoids an ownership cycle: a copied shared_ptr would let the alert
    // own itself through its action. The handler runs within tapButton, while the local is still
    // alive.
    alert->addAction(AlertAction::create("Save", AlertActionStyle::Default, [&](AlertAction&) { typed = alert->textFields()[0]->text(); }));
    home->present(alert, false);
    host.runUntilIdle();
    auto field = alert->textFields().at(0);
    // The tap gives the field the keyboard focus, so the typed text goes there.
    host.tap(field->convertPoint(field->bounds().center(), nullptr));
    host.typeText("Card");
    tapButton(alert, *alert->actions()[0]);
    EXPECT_EQ(typed, "Card");

    auto sheet = AlertController::create("", "", AlertControllerStyle::ActionSheet);
    // An action sheet has no text fields, so the request is dropped and the list stays empty.
    sheet->addTextField();
    EXPECT_TRUE(sheet->textFields().empty());
    auto cancel = AlertAction::create("Cancel", AlertActionStyle::Cancel);
    // Cancel is added first, so its place at the bottom cannot come from the order of adding.
    sheet->addAction(cancel);
    sheet->addAction(AlertAction::create("Delete", AlertActionStyle::Destructive));
    home->present(sheet, false);
    host.runUntilIdle();
    // The action list keeps the order of adding, which makes index 1 Delete; only the laid-out
    // buttons put Cancel lower.
    auto remove = sheet->buttonForAction(*sheet->actions()[1]);
    EXPECT_GT(sheet->buttonForAction(*cancel)->frame().minY(), remove->frame().minY());
}

// A 320 x 250 popover pointing at a point of a 1024 x 768 window: below
// the point, 8 away, where that leaves room down to the bottom edge, else
// above it, 8 away; never past an edge.
TEST_F(Alerts, APopoverGoesBelowItsPointOnlyWhereItFitsThereWithItsGap)
{
    struct Case {
        double pointY;
        PopoverArrowDirection directions;
        bool below;
    };
    const gfx::Rect bounds { 0, 0, 1024, 768 };
    const gfx::Size size { 320, 250 };
    // The last row has room below (300 + 1 + 8 + 250 = 559), yet an arrow that points down needs
    // the popover above its point.
    for (const auto& c : { Case { 100, PopoverArrowDirection::Up, true },
             // The last point whose popover fits below: 509 + 1 + 8 + 250 = 768.
             Case { 509, PopoverArrowDirection::Up, true },
             // 3 points short of room below: it goes above.
             Case { 512, PopoverArrowDirection::Up, false }, Case { 512, PopoverArrowDirection::Any, false },
             Case { 700, PopoverArrowDirection::Up, false }, Case { 300, PopoverArrowDirection::Down, false } }) {
        SCOPED_TRACE("point at y " + std::to_string(c.pointY));
        // The view starts 58 above the point and the source rect starts 58 inside the view, so the
        // two cancel out and the rect's top is pointY in the window. Across, 454 + 58 = 512, and
        // half of the 1-point width gives the expected middle of 512.5.
        auto source = View::create({ 454, c.pointY - 58, 116, 116 });
        window->addSubview(source);
        PopoverPresentation popover { source, { 58, 58, 1, 1 }, c.directions };
        auto frame = popover.contentFrame(size, bounds);
        EXPECT_EQ(frame.size, size);
        EXPECT_TRUE(bounds.contains(frame)) << frame.minX() << "," << frame.minY() << " to " << frame.maxX() << "," << frame.maxY();
        if (c.below) {
            EXPECT_DOUBLE_EQ(frame.minY(), c.pointY + 1 + 8);
        } else {
            EXPECT_DOUBLE_EQ(frame.maxY(), c.pointY - 8);
        }
        EXPECT_DOUBLE_EQ(frame.midX(), 512.5) << "not centred on the point";
        source->removeFromSuperview();
    }
}

TEST_F(Alerts, APopoverSitsBesideItsSourceInsideTheWindow)
{
    auto source = View::create({ 250, 40, 60, 30 });
    window->addSubview(source);
    // An empty source rect stands for the whole view: its bottom is 40 + 30 = 70, and the gap of 8
    // gives 78.
    PopoverPresentation popover { source, {}, PopoverArrowDirection::Up };
    auto frame = popover.contentFrame({ 200, 150 }, window->bounds());
    EXPECT_DOUBLE_EQ(frame.minY(), 78);
    // Centred on the source at x 280, a 200-point popover would reach 380, so it has to be shifted
    // left.
    EXPECT_LE(frame.maxX(), 312);
    EXPECT_EQ(frame.size, (gfx::Size { 200, 150 }));
}

}
