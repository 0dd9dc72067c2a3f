// Tests of the settings table screen: the table under its animation band and the rows' actions.
#include "tests/platform/ui/UiFixture.h"

#include "components/NavigationRow.h"
#include "components/OptionRow.h"
#include "components/RadioSection.h"
#include "components/SettingsTableViewController.h"
#include "components/SwitchCell.h"
#include "components/SwitchRow.h"
#include "components/TapActionCell.h"
#include "components/TapActionRow.h"
#include "components/DefaultSetUp.h"
#include "platform/gfx/BitmapContext.h"
#include "platform/ui/ImageView.h"

using namespace ornivel;

namespace {

// Puts the settings screen in a window of the chosen device's size, and offers helpers that reach
// rows by section and row number.
class SettingsTableViewControllerTest : public UiFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the window and host used below belong to it. The
        // device is chosen before the screen is created, so the first layout already uses that
        // device's size.
        UiFixture::SetUp();
        if (auto name = profile())
            ui::Screen::main().useProfile(*ui::DeviceProfile::named(name));
        window->setFrame(ui::Screen::main().bounds());
        screen = SettingsTableViewController::create();
        window->setRootViewController(screen);
        window->layoutIfNeeded();
    }
    void tapRow(int section, int row)
    {
        // rectForRow() answers in the table's own coordinates. A null target converts the point to
        // window coordinates, where the tap is made.
        auto rect = screen->tableView()->rectForRow({ section, row });
        auto point = screen->tableView()->convertPoint(rect.center(), nullptr);
        host.tap(point);
    }
    std::shared_ptr<ui::TableViewCell> cellAt(int section, int row)
    {
        // Cells are made during layout, so a lookup straight after a contents change or a reload
        // could miss the row without this.
        screen->tableView()->layoutIfNeeded();
        return screen->tableView()->cellForRow({ section, row });
    }

    // The device the screen is shown on; the fixture's own when none.
    virtual const char* profile() const { return nullptr; }

    std::shared_ptr<SettingsTableViewController> screen;
    std::vector<std::string> ran;
    // Logs the title of the row whose action ran, so tests can tell which rows acted and in what
    // order.
    components::Row::Action record = [this](components::Row& row) { ran.push_back(row.title()); };
};

}

TEST_F(SettingsTableViewControllerTest, LoadsATableBelowTheAnimationBand)
{
    double width = window->bounds().width();
    EXPECT_EQ(screen->tableView()->superview(), screen->view());
    // At a width of 320 the table starts at 160, while the band is 230 high and centred at 80. The
    // band therefore runs from -35 to 195, reaching 35 points past each end of the space above the
    // table.
    EXPECT_DOUBLE_EQ(screen->tableView()->frame().minY(), width * 0.5);
    EXPECT_EQ(screen->view()->backgroundColor(), gfx::Color::rgb(64 / 255.0, 80 / 255.0, 109 / 255.0));
    // The band is the last subview, so it is drawn over the top of the table.
    auto band = screen->view()->subviews().back();
    EXPECT_DOUBLE_EQ(band->frame().height(), width * 0.5 + 70);
    EXPECT_DOUBLE_EQ(band->center().y, width * 0.25);
}

// A pad's window made wider than tall, then upright again: the band spans
// the new width at the new width's height, and the table starts below it.
class SettingsTurnTest : public SettingsTableViewControllerTest, public ::testing::WithParamInterface<const char*> {
protected:
    const char* profile() const override { return GetParam(); }
};

TEST_P(SettingsTurnTest, TheBandAndTableTakeTheNewWidth)
{
    auto upright = window->bounds().size;
    // The wide shape is tried first and the upright one again after it, so sizes left over from
    // the first turn would show in the second pass.
    for (auto size : { gfx::Size { upright.height, upright.width }, upright }) {
        host.resizeWindow(size.width, size.height);
        ASSERT_EQ(window->bounds().size, size);
        window->layoutIfNeeded();
        // A pad's band space is the width divided by 2.8, not half of it. A width of 1120 gives
        // 400, so the band is 470 high, centred at 200, and the table starts at 400.
        double band = size.width / 2.8;
        auto shown = screen->view()->subviews().back();
        // If the band were missing, the last subview would be the table and the checks below would
        // measure the wrong view.
        ASSERT_NE(shown, screen->tableView());
        EXPECT_NEAR(shown->frame().minX(), 0, 0.5) << size.width;
        EXPECT_NEAR(shown->frame().width(), size.width, 0.5) << size.width;
        EXPECT_NEAR(shown->frame().height(), band + 70, 0.5) << size.width;
        EXPECT_NEAR(shown->center().y, band / 2, 0.5) << size.width;
        EXPECT_NEAR(screen->tableView()->frame().minY(), band, 0.5) << size.width;
        EXPECT_NEAR(screen->tableView()->frame().maxY(), size.height, 0.5) << size.width;
    }
}

// Test names may hold only letters, digits and underscores, so the hyphens and the dot in the
// profile names have to be replaced.
INSTANTIATE_TEST_SUITE_P(Pads, SettingsTurnTest, ::testing::Values("ipad", "ipad-pro-12.9"),
    [](const auto& info) { return std::string(info.param == std::string("ipad") ? "iPad" : "iPadPro129"); });

TEST_F(SettingsTableViewControllerTest, TheBandLeavesTheFirstSectionHeaderUncovered)
{
    screen->setTableContents({ components::Section::create("General", { TapActionRow::create("Rate us", {}, {}, record) }) });
    screen->tableView()->layoutIfNeeded();
    auto header = screen->tableView()->headerView(0);
    ASSERT_TRUE(header);
    auto band = screen->view()->subviews().back();
    ASSERT_NE(band, screen->tableView());
    // The band hangs 35 points over the table's top, so the first header has to start lower than
    // the table does. The header's rectangle is converted to the screen's view because the two
    // frames belong to different parents.
    EXPECT_GE(header->convertRect(header->bounds(), screen->view().get()).minY(), band->frame().maxY() - 0.5)
        << "the band's animation lies over the first section's title";
}

TEST_F(SettingsTableViewControllerTest, EachReturnToTheForegroundAddsOneBandAndInterruptedOnesLeave)
{
    // Counts the view's subviews apart from the table, so it holds as long as the table and the
    // bands are the view's only children.
    auto bands = [&] { return screen->view()->subviews().size() - 1; };
    EXPECT_EQ(bands(), 1u);
    // Going to the background interrupts the running animation and its band removes itself, giving
    // 0. Returning adds one band, so the count is 1 again and does not grow with each return.
    ui::Application::shared().enterBackground();
    host.advance(0.3);
    EXPECT_EQ(bands(), 0u);
    ui::Application::shared().enterForeground();
    host.advance(0.3);
    EXPECT_EQ(bands(), 1u);
}

TEST_F(SettingsTableViewControllerTest, AssigningContentsReloadsAndFillsCellsInTheScreensColours)
{
    screen->setTableContents({ components::Section::create("General", {
        TapActionRow::create("Rate us", {}, {}, record),
        NavigationRow::create("Version", Subtitle::rightAligned("2.1"), {}, [](ui::TableViewCell& cell, components::Row&) { cell.textLabel()->setTextColor(gfx::Color::red()); }),
    }, "Thanks") });
    EXPECT_EQ(screen->tableView()->numberOfSections(), 1);
    EXPECT_EQ(screen->tableView()->numberOfRows(0), 2);
    auto tapCell = cellAt(0, 0);
    // The row's reuse identifier also decides the cell class that the table makes, here
    // TapActionCell.
    ASSERT_TRUE(std::dynamic_pointer_cast<TapActionCell>(tapCell));
    EXPECT_EQ(tapCell->textLabel()->text(), "Rate us");
    EXPECT_EQ(tapCell->textLabel()->textColor(), gfx::Color::white());
    EXPECT_EQ(tapCell->backgroundColor(), gfx::Color::grey(0, 0.2));
    auto navigationCell = cellAt(0, 1);
    EXPECT_EQ(navigationCell->reuseIdentifier(), "UITableViewCell.value1");
    EXPECT_EQ(navigationCell->detailTextLabel()->text(), "2.1");
    // The row's own customisation runs last.
    EXPECT_EQ(navigationCell->textLabel()->textColor(), gfx::Color::red());
    // Assigning an empty list must reload too, or the table would go on reporting the old section.
    screen->setTableContents({});
    EXPECT_EQ(screen->tableView()->numberOfSections(), 0);
}

TEST_F(SettingsTableViewControllerTest, ATapActionRowIsDeselectedAndItsActionRunsAfterTheTap)
{
    screen->setTableContents({ components::Section::create({}, { TapActionRow::create("Share", {}, {}, record), TapActionRow::create("Inert") }) });
    tapRow(0, 0);
    // Checked before the run loop is drained: the row is deselected during the tap, while its
    // action is still waiting.
    EXPECT_FALSE(screen->tableView()->indexPathForSelectedRow());
    host.runUntilIdle();
    EXPECT_EQ(ran, std::vector<std::string> { "Share" });
    // A row without an action cannot be selected, so the tap leaves no selection and adds nothing
    // to the log.
    tapRow(0, 1);
    host.runUntilIdle();
    EXPECT_FALSE(screen->tableView()->indexPathForSelectedRow());
    EXPECT_EQ(ran.size(), 1u);
}

TEST_F(SettingsTableViewControllerTest, ANavigationRowStaysSelectedUntilTheScreenAppearsAgain)
{
    screen->setTableContents({ components::Section::create({}, { NavigationRow::create("About", Subtitle::none(), {}, {}, record), NavigationRow::create("Plain", std::nullopt) }) });
    tapRow(0, 0);
    host.runUntilIdle();
    EXPECT_EQ(ran, std::vector<std::string> { "About" });
    // The selection outlasts the action, so the row stays marked while another screen could be
    // showing.
    EXPECT_EQ(screen->tableView()->indexPathForSelectedRow(), ui::IndexPath::forRow(0, 0));
    // Called directly to stand for coming back to this screen, which is the moment the selection
    // is cleared.
    screen->viewWillAppear(false);
    EXPECT_FALSE(screen->tableView()->indexPathForSelectedRow());
    tapRow(0, 1);
    host.runUntilIdle();
    EXPECT_FALSE(screen->tableView()->indexPathForSelectedRow());
    EXPECT_EQ(ran.size(), 1u);
}

TEST_F(SettingsTableViewControllerTest, ASwitchRowChangesOnlyThroughItsSwitch)
{
    auto row = SwitchRow::create("Sound", true, {}, {}, record);
    screen->setTableContents({ components::Section::create({}, { row }) });
    auto cell = std::dynamic_pointer_cast<SwitchCell>(cellAt(0, 0));
    ASSERT_TRUE(cell);
    EXPECT_TRUE(cell->switchControl()->isOn());
    EXPECT_EQ(cell->accessoryView(), cell->switchControl());
    // Refusing the highlight keeps a tap on the row from selecting it, which leaves the switch as
    // the way to change the value.
    EXPECT_FALSE(screen->shouldHighlightRow({ 0, 0 }));
    cell->switchControl()->setOn(false);
    // Setting the switch from code does not announce a change, so the event that a user's flip
    // would send is sent by hand. The row takes the value at once, and its action waits for the
    // run loop.
    cell->switchControl()->sendActions(ui::ControlEvent::ValueChanged);
    EXPECT_FALSE(row->switchValue());
    EXPECT_TRUE(ran.empty());
    host.runUntilIdle();
    EXPECT_EQ(ran, std::vector<std::string> { "Sound" });
}

TEST_F(SettingsTableViewControllerTest, OptionsInARadioSectionSwapAndInAPlainSectionInvert)
{
    auto small = OptionRow::create("Small", true, {}, {}, record);
    auto large = OptionRow::create("Large", false, {}, {}, record);
    auto radio = RadioSection::create("Size", { small, large });
    radio->setAlwaysSelectsOneOption(true);
    auto loose = OptionRow::create("Grid", false);
    screen->setTableContents({ radio, components::Section::create("View", { loose }) });
    // The section must keep one option, so tapping the selected one changes nothing and queues no
    // action. The row is still deselected in the table.
    tapRow(0, 0);
    EXPECT_TRUE(small->isSelected());
    EXPECT_FALSE(screen->tableView()->indexPathForSelectedRow());
    tapRow(0, 1);
    EXPECT_TRUE(large->isSelected());
    EXPECT_FALSE(small->isSelected());
    // The checkmarks are read from the cells to show that both changed rows were refreshed, not
    // just the model.
    EXPECT_EQ(cellAt(0, 1)->accessoryType(), ui::TableViewCellAccessoryType::Checkmark);
    EXPECT_EQ(cellAt(0, 0)->accessoryType(), ui::TableViewCellAccessoryType::None);
    tapRow(1, 0);
    EXPECT_TRUE(loose->isSelected());
    tapRow(1, 0);
    EXPECT_FALSE(loose->isSelected());
    host.runUntilIdle();
    // The swap queued one action for Large and one for Small. The tap on the already selected
    // Small queued none, and Grid has no action, so the total is 2.
    EXPECT_EQ(ran.size(), 2u);
}

TEST_F(SettingsTableViewControllerTest, AReusedCellDropsTheIconOfItsLastRow)
{
    auto cell = TapActionCell::create(ui::TableViewCellStyle::Subtitle, "TapActionCell");
    // A tap action cell has no detail label even when it is created with the Subtitle style.
    EXPECT_FALSE(cell->detailTextLabel());
    // The title follows the tint colour, so setting the tint is enough to recolour it.
    cell->setTintColor(gfx::Color::green());
    EXPECT_EQ(cell->textLabel()->textColor(), gfx::Color::green());
    gfx::BitmapContext context(4, 4, gfx::BitmapFormat::BGRA8PremultipliedFirst);
    auto image = context.makeImage();
    defaultSetUp(*cell, *TapActionRow::create("With icon", {}, components::Icon::withImages(image)));
    EXPECT_EQ(cell->imageView()->image(), image);
    defaultSetUp(*cell, *TapActionRow::create("Missing icon", {}, components::Icon::named("no-such-icon")));
    EXPECT_EQ(cell->imageView()->image(), image);
    // A row without an icon must clear the image, or a reused cell would show the picture of the
    // row it served before.
    defaultSetUp(*cell, *TapActionRow::create("No icon"));
    EXPECT_FALSE(cell->imageView()->image());
}

struct HexCase {
    const char* text;
    uint32_t value;
};

class IntFromHex : public ::testing::TestWithParam<HexCase> {};

TEST_P(IntFromHex, SkipsOnlyTheHashAndScansOneNumber)
{
    EXPECT_EQ(SettingsTableViewController::intFromHex(GetParam().text), GetParam().value);
}

// One leading hash is skipped and scanning starts right after it. A leading space or a letter that
// is no hex digit stops the scan before any digit is read, which gives 0.
INSTANTIATE_TEST_SUITE_P(Table, IntFromHex, ::testing::Values(
    HexCase { "40506D", 0x40506D }, HexCase { "#40506D", 0x40506D }, HexCase { " 40506D", 0 },
    HexCase { "zz", 0 }, HexCase { "ffffff", 0xFFFFFF }));

TEST(SettingsColours, FromHexSplitsTheChannels)
{
    // 0x40, 0x50 and 0x6D are 64, 80 and 109, each divided by 255. The alpha comes from the second
    // argument, not from the text.
    EXPECT_EQ(SettingsTableViewController::colorFromHex("#40506D", 0.5), gfx::Color::rgb(64 / 255.0, 80 / 255.0, 109 / 255.0, 0.5));
    // Text that cannot be read counts as 0 and so gives black, still with the alpha the caller
    // asked for.
    EXPECT_EQ(SettingsTableViewController::colorFromHex(" 40506D", 1), gfx::Color::rgb(0, 0, 0, 1));
}
