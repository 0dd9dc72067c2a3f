// A saved card's mockup, its cards zoomed in by a person's fingers, then
// scrolled about, flicked to their end or turned away with the tablet.
#include "JourneyApp.h"
#include "JourneyProjects.h"

#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "tests/support/AppScreenAllowances.h"
#include "tests/support/ScreenChecker.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace ornivel;

namespace {

class MockupFlick : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { JourneyApp::clearHome(); }
    static gfx::Point middleOf(const std::shared_ptr<ui::View>& view) { return view->convertPoint(view->bounds().center(), nullptr); }

    // Two fingers spread apart from `from` to `to` points around `centre`.
    void spread(gfx::Point centre, double from, double to)
    {
        auto fingers = [&](double radius) {
            return std::vector<ui::TouchInput::Contact> { { .id = 1, .location = { centre.x - radius, centre.y } },
                { .id = 2, .location = { centre.x + radius, centre.y } } };
        };
        host.touchesDown(fingers(from));
        for (int i = 1; i <= 8; ++i) {
            host.advance(0.03);
            host.touchesMove(fingers(from + (to - from) * i / 8));
        }
        host.touchesUp(fingers(to));
        host.advance(1);
    }

    // The saved card's mockup on the device under test, settled.
    bool openCardMockup()
    {
        journeyprojects::copyFixture("card");
        app.launch(GetParam(), 15);
        if (!app.openMockupFromGallery("card"))
            return false;
        host.advance(3);
        return true;
    }

    ui::HeadlessHost host;
    JourneyApp app { host };
};

// Zoomed in and flicked up again and again to their end, the cards come to
// rest: the layout picker behind the mockup does not take that for the end
// of its own list and offers no "Load more". (A phone's picker offers more
// at its right end, not its bottom.)
TEST_P(MockupFlick, FlickingZoomedCardsToTheirEndOffersNoLoadMore)
{
    ASSERT_TRUE(openCardMockup());
    auto& mockup = app.home()->wizard().mockup;
    auto loadMore = app.home()->wizard().templatePicker.loadMoreBTN;
    ASSERT_TRUE(loadMore);
    ASSERT_EQ(loadMore->alpha(), 0);

    spread(middleOf(mockup.mockupFrontImageView), 40, 110);
    auto scroll = mockup.mockupScrollView;
    ASSERT_GT(scroll->zoomScale(), 1.5) << "the spread did not zoom the cards";
    auto middle = middleOf(scroll);
    for (int flick = 0; flick < 6; ++flick) {
        host.drag({ middle.x, middle.y + 150 }, { middle.x, middle.y - 150 }, 6, 0.08);
        host.advance(3);
    }
    auto end = scroll->contentSize().height - scroll->bounds().height();
    ASSERT_GE(scroll->contentOffset().y + 1, end) << "the flicks did not bring the cards to their end";
    EXPECT_EQ(loadMore->alpha(), 0) << "the mockup's flick showed the picker's Load more";
}

// Zoomed in, left by Back and the tablet turned wide and upright again while
// the mockup is away: the next mockup shows its cards at their usual size,
// spread over the width of the screen, not shrunk into its corner.
TEST_P(MockupFlick, ZoomedCardsTurnedAwayComeBackAtTheirSize)
{
    ASSERT_TRUE(openCardMockup());
    auto& mockup = app.home()->wizard().mockup;
    auto cardsWidth = [&] {
        auto front = mockup.mockupFrontImageView->convertRect(mockup.mockupFrontImageView->bounds(), nullptr);
        auto back = mockup.mockupBackImageView->convertRect(mockup.mockupBackImageView->bounds(), nullptr);
        return std::max(front.maxX(), back.maxX()) - std::min(front.minX(), back.minX());
    };
    double before = cardsWidth();
    ASSERT_GT(before, 0);

    spread(middleOf(mockup.mockupFrontImageView), 40, 110);
    ASSERT_GT(mockup.mockupScrollView->zoomScale(), 1.5) << "the spread did not zoom the cards";
    app.tap(mockup.mockupBackBTN, 2);
    auto size = app.window()->bounds().size;
    host.resizeWindow(size.height, size.width);
    host.advance(1);
    host.resizeWindow(size.width, size.height);
    host.advance(1);

    ASSERT_TRUE(app.openMockupFromGallery("card"));
    host.advance(3);
    EXPECT_NEAR(cardsWidth(), before, 2) << "the cards came back at another size";
    auto carrier = mockup.mockupImageViewBG->convertRect(mockup.mockupImageViewBG->bounds(), nullptr);
    EXPECT_NEAR(carrier.width(), size.width, 2) << "the cards' carrier does not span the screen";
}

// Zoomed in, the cards scroll in a window below the title row: scrolled so
// that one of their buttons would stand under "Back" or the title, it is cut
// off at the window's edge rather than lie under them.
class MockupZoomed : public MockupFlick { };

TEST_P(MockupZoomed, TheCardsScrollBelowTheTitleRow)
{
    ASSERT_TRUE(openCardMockup());
    auto& mockup = app.home()->wizard().mockup;
    spread(middleOf(mockup.mockupFrontImageView), 40, 110);
    auto scroll = mockup.mockupScrollView;
    ASSERT_GT(scroll->zoomScale(), 1.5) << "the spread did not zoom the cards";

    testsupport::ScreenChecker checker;
    testsupport::allowWhatTheAppMeans(checker, [this] { return app.home(); });
    auto inWindow = [](const std::shared_ptr<ui::View>& view) { return view->convertRect(view->bounds(), nullptr); };
    // The title is no control the screen check weighs: the cards' window
    // itself starts below it and "Back".
    double titleRowBottom = std::max(inWindow(mockup.mockupBackBTN).maxY(), inWindow(mockup.mockupTitleLabel).maxY());
    EXPECT_GE(inWindow(scroll).minY() + 0.5, titleRowBottom) << "the zoomed cards scroll under the title row";
    double right = std::max(0.0, scroll->contentSize().width - scroll->bounds().width());
    double bottom = std::max(0.0, scroll->contentSize().height - scroll->bounds().height());
    std::shared_ptr<ui::View> titleRow[] = { mockup.mockupBackBTN, mockup.mockupTitleLabel };
    std::shared_ptr<ui::View> cardButtons[] = { mockup.mockupFrontEditBTN, mockup.mockupFrontAddLogoBTN, mockup.mockupFrontAddQRBTN,
        mockup.mockupBackEditBTN, mockup.mockupBackAddLogoBTN, mockup.mockupBackAddQRBTN };
    for (auto& title : titleRow) {
        for (auto& button : cardButtons) {
            // Scroll the button's top left corner onto the middle of the title row's control.
            auto aim = inWindow(title);
            auto at = inWindow(button);
            auto offset = scroll->contentOffset();
            scroll->setContentOffset({ std::clamp(offset.x + at.minX() - aim.midX(), 0.0, right),
                                         std::clamp(offset.y + at.minY() - aim.midY(), 0.0, bottom) },
                false);
            host.advance(0.05);
            std::vector<testsupport::ScreenFinding> covered;
            for (auto& finding : checker.check(*app.window()))
                if (finding.fault == testsupport::ScreenFault::ControlCoversControl)
                    covered.push_back(finding);
            EXPECT_TRUE(covered.empty()) << testsupport::ScreenChecker::describe(covered);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, MockupZoomed, ::testing::Values("ipad", "iphone-x", "iphone-8", "iphone-se"),
    [](const auto& info) {
        std::string name = info.param;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

INSTANTIATE_TEST_SUITE_P(Tablets, MockupFlick, ::testing::Values("ipad", "ipad-pro-11"),
    [](const auto& info) { return std::string(info.param) == "ipad" ? std::string("iPad") : std::string("iPadPro11"); });

}
