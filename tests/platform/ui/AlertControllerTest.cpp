// Tests of alerts and action sheets.
#include "UiFixture.h"

#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"

using namespace ui;

namespace {

class Alerts : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        home = ViewController::create();
        window->setRootViewController(home);
        host.runUntilIdle();
    }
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
    alert->performAction(ok);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(Alerts, TextFieldsTakeTypingAndSheetsPutCancelLast)
{
    auto alert = AlertController::create("Rename", "", AlertControllerStyle::Alert);
    alert->addTextField([](TextField& field) { field.setPlaceholder("Name"); });
    std::string typed;
    alert->addAction(AlertAction::create("Save", AlertActionStyle::Default, [&](AlertAction&) { typed = alert->textFields()[0]->text(); }));
    home->present(alert, false);
    host.runUntilIdle();
    auto field = alert->textFields().at(0);
    host.tap(field->convertPoint(field->bounds().center(), nullptr));
    host.typeText("Card");
    tapButton(alert, *alert->actions()[0]);
    EXPECT_EQ(typed, "Card");

    auto sheet = AlertController::create("", "", AlertControllerStyle::ActionSheet);
    sheet->addTextField();
    EXPECT_TRUE(sheet->textFields().empty());
    auto cancel = AlertAction::create("Cancel", AlertActionStyle::Cancel);
    sheet->addAction(cancel);
    sheet->addAction(AlertAction::create("Delete", AlertActionStyle::Destructive));
    home->present(sheet, false);
    host.runUntilIdle();
    auto remove = sheet->buttonForAction(*sheet->actions()[1]);
    EXPECT_GT(sheet->buttonForAction(*cancel)->frame().minY(), remove->frame().minY());
}

TEST_F(Alerts, APopoverSitsBesideItsSourceInsideTheWindow)
{
    auto source = View::create({ 250, 40, 60, 30 });
    window->addSubview(source);
    PopoverPresentation popover { source, {}, PopoverArrowDirection::Up };
    auto frame = popover.contentFrame({ 200, 150 }, window->bounds());
    EXPECT_DOUBLE_EQ(frame.minY(), 78);
    EXPECT_LE(frame.maxX(), 312);
    EXPECT_EQ(frame.size, (gfx::Size { 200, 150 }));
}

}
