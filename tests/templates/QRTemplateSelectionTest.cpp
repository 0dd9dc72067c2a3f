// Tests of the editor's QR style strip.
#include "templates/QRTemplateSelectionViewController.h"

#include "templates/QRTemplateCells.h"
#include "platform/ui/DeviceProfile.h"
#include "tests/platform/ui/UiFixture.h"
#include "tests/support/TestEnvironment.h"

#include <string>
#include <vector>

using namespace ornivel;

namespace {

// Keeps each report as one string in order of arrival, a style by its own name and the default
// style as "+", so that comparing a single vector checks both what was reported and in which
// sequence.
class RecordingDelegate : public QRTemplateSelectionDelegate {
public:
    void didSelectQRTemplate(const std::string& name) override { choices.push_back(name); }
    void didSelectDefaultQRStyle() override { choices.push_back("+"); }
    std::vector<std::string> choices;
};

// The strip as the editor shows it: full width, 135 points high, at the bottom.
class QRTemplateStrip : public UiFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first, because the lines below use its window and host.
        UiFixture::SetUp();
        picker = QRTemplateSelectionViewController::create();
        picker->view()->setFrame({ 0, 480 - 135, 320, 135 });
        window->addSubview(picker->view());
        host.runUntilIdle();
    }

    // Gives the point to tap for an item. The ten items need 1174 points while 320 are shown, so
    // the item is scrolled to the middle before its place is worked out; item 9 begins at 1054 and
    // would otherwise lie off the screen.
    gfx::Point centreOfItem(int item)
    {
        auto& strip = *picker->collectionView;
        strip.scrollToItem({ 0, item }, ui::CollectionViewScrollPosition::CenteredHorizontally, false);
        // The conversion below depends on the scroll offset, so pending work is run before
        // measuring.
        host.runUntilIdle();
        auto attributes = strip.layoutAttributesForItem({ 0, item });
        return strip.convertPoint(attributes->frame.center(), nullptr);
    }

    std::shared_ptr<QRTemplateSelectionViewController> picker;
};

}

TEST_F(QRTemplateStrip, OffersThePlusItemAndTheNineStylesWithTheirPicturesAndTitles)
{
    auto& strip = *picker->collectionView;
    ASSERT_EQ(strip.numberOfItems(0), 10);
    // The cell is asked of the picker and not of the strip, so items beyond the visible width are
    // checked without scrolling to them.
    auto plus = std::dynamic_pointer_cast<AddTemplateCell>(picker->cellForItem(strip, { 0, 0 }));
    ASSERT_TRUE(plus);
    EXPECT_EQ(plus->plusLabel->text(), "+");
    for (int item = 1; item <= 9; ++item) {
        auto cell = std::dynamic_pointer_cast<QRTemplateCell>(picker->cellForItem(strip, { 0, item }));
        ASSERT_TRUE(cell) << item;
        EXPECT_EQ(cell->titleLabel->text(), "Template " + std::to_string(item));
        // Item 0 is the plus, so pictures run one behind the items: item 1 shows
        // templateImages[0].
        EXPECT_TRUE(cell->imageView->image()) << "the picture of " << picker->templateImages[size_t(item - 1)];
    }
    EXPECT_EQ(picker->templateImages[1], "template2.jpg");
    host.writeScreen(testsupport::artifactPath("qr-style-strip.png"));
}

TEST_F(QRTemplateStrip, ItemsFillTheStripHeightInOneRowSpacedSixteenApart)
{
    auto& strip = *picker->collectionView;
    for (int item = 0; item < 10; ++item) {
        auto frame = strip.layoutAttributesForItem({ 0, item })->frame;
        EXPECT_DOUBLE_EQ(frame.width(), 100) << item;
        EXPECT_DOUBLE_EQ(frame.height(), 135) << item;
        // One step is a 100-point item and a 16-point gap, after 10 points of leading space: item
        // 9 starts at 10 + 1044 = 1054.
        EXPECT_DOUBLE_EQ(frame.minX(), 10 + 116.0 * item) << item;
        EXPECT_DOUBLE_EQ(frame.minY(), 0) << item;
    }
    // Ten items and nine gaps between 10 points in front and 20 behind make 1174.
    EXPECT_DOUBLE_EQ(strip.contentSize().width, 10 + 10 * 100 + 9 * 16 + 20);
}

TEST_F(QRTemplateStrip, TappingAnItemReportsItsStyleAndThePlusReportsTheDefaultStyle)
{
    // This local owns the recorder for the whole test; the picker's own reference does not keep it
    // alive.
    auto delegate = std::make_shared<RecordingDelegate>();
    picker->delegate = delegate;
    // The order jumps forwards and backwards, so the strip has to scroll both ways between taps.
    for (int item : { 2, 9, 0, 1 }) {
        host.tap(centreOfItem(item));
        host.runUntilIdle();
    }
    EXPECT_EQ(delegate->choices, (std::vector<std::string> { "temp2", "temp9", "+", "temp1" }));
    EXPECT_TRUE(picker->view()->superview()) << "the strip leaves closing to its host";
}

TEST_F(QRTemplateStrip, WithoutADelegateATapChangesNothingAndTheDelegateIsNotKeptAlive)
{
    host.tap(centreOfItem(3));
    host.runUntilIdle();
    EXPECT_TRUE(picker->view()->superview());

    auto delegate = std::make_shared<RecordingDelegate>();
    picker->delegate = delegate;
    std::weak_ptr<RecordingDelegate> watcher = delegate;
    delegate.reset();
    EXPECT_TRUE(watcher.expired());
    // The delegate is gone by now, so this tap must pass without reaching for it.
    host.tap(centreOfItem(4));
    host.runUntilIdle();
}

TEST_F(QRTemplateStrip, AStyleWithoutATitleIsTitledByItsName)
{
    // Only the title is removed, before the cell is requested; the style itself stays in the
    // strip.
    picker->templateTitles.erase("temp5");
    auto cell = std::dynamic_pointer_cast<QRTemplateCell>(picker->cellForItem(*picker->collectionView, { 0, 5 }));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->titleLabel->text(), "temp5");
}

// On a phone with a home indicator the strip reaches the screen's bottom edge
// (its band included): each style's picture and title, and the "+", stand in
// the part above the band, centred there.
TEST(QRTemplateStripOnANotchedPhone, KeepsPicturesAndTitlesAboveTheHomeIndicator)
{
    // There is no fixture here, so the test resets the shared objects itself and picks the phone
    // before building the window, whose size comes from the screen.
    ui::Application::shared().resetForTesting();
    ui::Screen::main().resetForTesting();
    ui::Device::current().resetForTesting();
    ui::Screen::main().useProfile(*ui::DeviceProfile::named("iphone-xr"));
    ui::HeadlessHost host;
    auto screen = ui::Screen::main().bounds();
    double band = ui::Screen::main().safeAreaInsets().bottom;
    // Without a band the checks below would prove nothing about keeping clear of it.
    ASSERT_GT(band, 0);
    auto window = ui::Window::create(screen);
    window->makeKeyAndVisible();
    auto picker = QRTemplateSelectionViewController::create();
    double height = screen.height() * 0.16;
    // Laid out first just below the screen, where the editor starts its slide up.
    picker->view()->setFrame({ 0, screen.height(), screen.width(), height });
    window->addSubview(picker->view());
    host.runUntilIdle();
    // Only the position changes between the two layouts, not the size, so the strip has to notice
    // the band although nothing was resized.
    picker->view()->setFrame({ 0, screen.height() - height, screen.width(), height });
    host.runUntilIdle();
    double usableBottom = screen.height() - band;
    // On a screen 896 points high with a band of 34, the strip starts at 752.64 and the usable
    // part ends at 862, which puts the middle at 807.32.
    double usableMiddle = (screen.height() - height + usableBottom) / 2;
    auto& strip = *picker->collectionView;
    int checked = 0;
    for (int item = 0; item < 3; ++item) {
        auto cell = strip.cellForItem({ 0, item });
        ASSERT_TRUE(cell) << item;
        std::vector<std::shared_ptr<ui::View>> parts;
        if (auto plus = std::dynamic_pointer_cast<AddTemplateCell>(cell))
            parts = { plus->plusLabel };
        else if (auto style = std::dynamic_pointer_cast<QRTemplateCell>(cell))
            parts = { style->imageView, style->titleLabel };
        // A cell of neither class leaves the list empty, and front() and back() need an element.
        ASSERT_FALSE(parts.empty());
        // Picture and title are measured as one block, from the top of the first to the bottom of
        // the last; for the plus both are the same label.
        auto top = parts.front()->convertRect(parts.front()->bounds(), nullptr).minY();
        auto bottom = parts.back()->convertRect(parts.back()->bounds(), nullptr).maxY();
        EXPECT_LE(bottom, usableBottom) << "item " << item << " reaches into the home indicator's band";
        EXPECT_NEAR((top + bottom) / 2, usableMiddle, 3) << "item " << item << " is not centred above the band";
        ++checked;
    }
    EXPECT_EQ(checked, 3);
    window->setHidden(true);
    ui::Application::shared().resetForTesting();
    ui::Screen::main().resetForTesting();
}
