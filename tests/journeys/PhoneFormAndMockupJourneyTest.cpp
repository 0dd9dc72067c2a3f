// On the phones, what a person types and sees on the way to a card: a card
// form field keeps the end being typed in view, and the mockup shows no
// stray picture beside "Next".
#include "JourneyApp.h"
#include "JourneyProjects.h"

#include "platform/kit/FloatingLabelTextField.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "tests/support/AppScreenAllowances.h"
#include "tests/support/ScreenChecker.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace ornivel;

namespace {

class PhoneJourney : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { JourneyApp::clearHome(); }
    static gfx::Rect inWindow(const std::shared_ptr<ui::View>& view) { return view->convertRect(view->bounds(), nullptr); }
    // The pixels of a band of the screen, a row at a time.
    std::vector<uint32_t> pixels(gfx::Rect band)
    {
        auto screen = host.renderScreen(1);
        std::vector<uint32_t> out;
        for (int y = int(band.minY()); y < int(band.maxY()); ++y)
            for (int x = int(band.minX()); x < int(band.maxX()); ++x)
                out.push_back(screen.pixelARGB(x, y));
        return out;
    }
    ui::HeadlessHost host;
    JourneyApp app { host };
};

// Typed past the field's width: each letter typed shows at the caret.
class FormJourney : public PhoneJourney { };

TEST_P(FormJourney, AFormFieldKeepsTheEndBeingTypedInView)
{
    app.launch(GetParam());
    auto field = app.home()->wizard().form.nameTextfield;
    ASSERT_TRUE(field);
    app.tap(field, 0.2);
    host.typeText("Alexandra ");
    host.advance(0.2);
    // The line the text stands on (the floating caption above it left out),
    // where the field is now (the form rises while it is typed into).
    auto line = [&] {
        auto box = inWindow(field);
        return gfx::Rect { box.minX(), box.midY() - 5, box.width(), 10 };
    };

    host.typeText("Montgomery-Fitzwilliam of Somewhere Far");
    host.advance(0.2);
    auto beforeMore = pixels(line());
    host.typeText("WWW");
    host.advance(0.2);
    EXPECT_NE(pixels(line()), beforeMore) << "the letters typed at the end of a long text do not show";
    host.typeText("MMM");
    host.advance(0.2);
    auto typed = pixels(line());
    host.typeText("WWW");
    host.advance(0.2);
    EXPECT_NE(pixels(line()), typed) << "the letters typed at the end of a long text do not show";
}

// The mockup of a saved card: left of "Next", down to the window's bottom,
// only the screen's own ground.
TEST_P(PhoneJourney, TheMockupShowsNothingBesideNext)
{
    journeyprojects::copyFixture("card");
    app.launch(GetParam(), 15);
    ASSERT_TRUE(app.openMockupFromGallery("card"));
    host.advance(3);
    auto next = inWindow(app.home()->wizard().mockup.mockupNextBTN);
    auto bottom = app.window()->bounds().maxY();
    gfx::Rect corner { 0, next.minY(), std::max(0.0, next.minX() - 12), bottom - next.minY() };
    ASSERT_GT(corner.width(), 0);
    auto shown = pixels(corner);
    std::set<uint32_t> colours(shown.begin(), shown.end());
    EXPECT_EQ(colours.size(), 1u) << "something is drawn left of \"Next\" (" << colours.size() << " colours)";
}

// While a tapped gallery card loads, the editor that reads it waits off the
// window's right edge: it is not shown there, so nothing of it lies outside
// the window at any moment until the mockup stands.
TEST_P(PhoneJourney, WhileAGalleryCardLoadsNothingLiesOutsideTheWindow)
{
    journeyprojects::copyFixture("card");
    app.launch(GetParam(), 15);
    ASSERT_TRUE(app.tapGalleryCard("card"));
    testsupport::ScreenChecker checker;
    testsupport::allowWhatTheAppMeans(checker, [this] { return app.home(); });
    bool ready = false;
    for (int tenth = 0; tenth < 150 && !ready; ++tenth) {
        host.advance(0.1);
        ready = app.mockupStandsReady();
        std::vector<testsupport::ScreenFinding> outside;
        for (auto& finding : checker.check(*app.window()))
            if (finding.fault == testsupport::ScreenFault::OutsideWindow)
                outside.push_back(finding);
        ASSERT_TRUE(outside.empty()) << "at " << (tenth + 1) / 10.0 << " s: " << testsupport::ScreenChecker::describe(outside);
    }
    EXPECT_TRUE(ready) << "the card's mockup did not come up";
}

INSTANTIATE_TEST_SUITE_P(Phones, FormJourney, ::testing::Values("iphone-se", "iphone-x", "iphone-xr"),
    [](const auto& info) {
        std::string name = info.param;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

INSTANTIATE_TEST_SUITE_P(Phones, PhoneJourney, ::testing::Values("iphone-se", "iphone-x", "iphone-xr"),
    [](const auto& info) {
        std::string name = info.param;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

}
