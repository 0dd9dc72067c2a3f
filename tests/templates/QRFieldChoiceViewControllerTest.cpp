// Tests of the QR options sheet.
#include "templates/QRFieldChoiceViewController.h"

#include "platform/ui/Switch.h"
#include "tests/platform/ui/UiFixture.h"
#include "tests/support/TestEnvironment.h"

#include <algorithm>
#include <set>

using namespace ornivel;

namespace {

// Presents the sheet from a plain controller and records what its completion reports, so the tests
// can check the chosen fields and the dismissal separately.
class QROptionsSheet : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        presenter = ui::ViewController::create();
        window->setRootViewController(presenter);
        sheet = QRFieldChoiceViewController::create();
        // The names go into a set, so the tests depend neither on their order nor on repeats.
        sheet->completion = [this](const std::vector<std::string>& names) {
            reported = std::set<std::string>(names.begin(), names.end());
            ++calls;
        };
        presenter->present(sheet, false);
        host.runUntilIdle();
    }

    // Searches the view tree for the switch whose tag is the option's index in sheet->options. The
    // sheet must keep tags and options in step, or the tests flip the wrong field.
    std::shared_ptr<ui::Switch> switchFor(const std::string& option)
    {
        auto index = std::find(sheet->options.begin(), sheet->options.end(), option) - sheet->options.begin();
        std::vector<std::shared_ptr<ui::View>> pending { sheet->view() };
        while (!pending.empty()) {
            auto view = pending.back();
            pending.pop_back();
            if (auto toggle = std::dynamic_pointer_cast<ui::Switch>(view); toggle && toggle->tag() == index)
                return toggle;
            pending.insert(pending.end(), view->subviews().begin(), view->subviews().end());
        }
        return nullptr;
    }
    void flip(const std::string& option)
    {
        auto toggle = switchFor(option);
        ASSERT_TRUE(toggle) << option;
        // Inverts the current state, so flipping an option twice restores it. The event is sent
        // explicitly so that the sheet's handler runs.
        toggle->setOn(!toggle->isOn());
        toggle->sendActions(ui::ControlEvent::ValueChanged);
    }

    std::shared_ptr<ui::ViewController> presenter;
    std::shared_ptr<QRFieldChoiceViewController> sheet;
    std::set<std::string> reported;
    // Tells a completion that was not called from one called with an empty list, as reported is
    // empty in both cases.
    int calls { 0 };
};

const std::set<std::string> allOptions { "Name", "Company", "Title", "Telephone", "Email", "URL", "Location" };

}

TEST_F(QROptionsSheet, ContinueWithoutChangesReportsAllSevenAndDismisses)
{
    host.writeScreen(testsupport::artifactPath("qr-options-sheet.png"));
    sheet->doneButtonTapped();
    host.advance(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(reported, allOptions);
    EXPECT_FALSE(presenter->presentedViewController());
}

TEST_F(QROptionsSheet, SwitchedOffFieldsAreLeftOutAndSwitchedBackOnesReported)
{
    flip("Email");
    flip("URL");
    flip("Name");
    flip("Name");
    sheet->doneButtonTapped();
    // Checked without advancing the host, so the completion has to run within doneButtonTapped()
    // and not after the dismissal.
    EXPECT_EQ(reported, (std::set<std::string> { "Name", "Company", "Title", "Telephone", "Location" }));
}

TEST_F(QROptionsSheet, AllOffReportsAnEmptyListAndStillDismisses)
{
    for (const auto& option : allOptions)
        flip(option);
    sheet->doneButtonTapped();
    host.advance(1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(reported.empty());
    EXPECT_FALSE(presenter->presentedViewController());
}

TEST_F(QROptionsSheet, WithoutACompletionContinueOnlyDismisses)
{
    // Replaces the completion set in SetUp, so calls stays 0 and the sheet has to cope with an
    // empty function.
    sheet->completion = nullptr;
    sheet->doneButtonTapped();
    host.advance(1);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(presenter->presentedViewController());
}
