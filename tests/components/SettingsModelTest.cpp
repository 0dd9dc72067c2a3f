// Tests of the settings table model: reuse identifiers, row kinds, selectability and actions.
#include "components/Icon.h"
#include "components/NavigationRow.h"
#include "components/OptionRow.h"
#include "components/RadioSection.h"
#include "components/SwitchCell.h"
#include "components/SwitchRow.h"
#include "components/TapActionCell.h"
#include "components/TapActionRow.h"
#include "platform/base/RunLoop.h"
#include "platform/gfx/BitmapContext.h"

#include <gtest/gtest.h>

using namespace ornivel;

namespace {

struct IdentifierCase {
    const char* displayName;
    const char* identifier;
};

class ReuseIdentifier : public ::testing::TestWithParam<IdentifierCase> {};

// Covers the text rule alone, on literal display names, so the result does not depend on how a
// compiler spells a type.
TEST_P(ReuseIdentifier, IsTheDisplayNameOrTheInnerNameOfAPrivateType)
{
    EXPECT_EQ(Reusable::reuseIdentifierFor(GetParam().displayName), GetParam().identifier);
}

// The inner name is taken when the whole string has the form "(Name in _hex)", with letter case
// ignored in both "in" and the digits. A space inside the name, a missing underscore or text
// before the bracket breaks the form, and the string then comes back unchanged.
INSTANTIATE_TEST_SUITE_P(Table, ReuseIdentifier, ::testing::Values(
    IdentifierCase { "SwitchCell", "SwitchCell" },
    IdentifierCase { "UITableViewCell", "UITableViewCell" },
    IdentifierCase { "(CustomCell in _8A3F)", "CustomCell" },
    IdentifierCase { "(CustomCell IN _8a3f)", "CustomCell" },
    IdentifierCase { "(Custom Cell in _8A3F)", "(Custom Cell in _8A3F)" },
    IdentifierCase { "(CustomCell in 8A3F)", "(CustomCell in 8A3F)" },
    IdentifierCase { "x(CustomCell in _8A3F)", "x(CustomCell in _8A3F)" }));

TEST(Reusable, CellClassesGiveTheirPlainNames)
{
    EXPECT_EQ(Reusable::of<SwitchCell>().reuseIdentifier(), "SwitchCell");
    EXPECT_EQ(Reusable::of<TapActionCell>().reuseIdentifier(), "TapActionCell");
    EXPECT_EQ(Reusable::plainCell().reuseIdentifier(), "UITableViewCell");
}

struct NavigationCase {
    // An absent subtitle and Subtitle::none() are different inputs: both give the Default style,
    // but the first gives the bare cell identifier and the second adds ".default".
    std::optional<Subtitle> subtitle;
    bool hasAction;
    const char* identifier;
    ui::TableViewCellStyle style;
    ui::TableViewCellAccessoryType accessory;
};

class NavigationRowShape : public ::testing::TestWithParam<NavigationCase> {};

TEST_P(NavigationRowShape, FollowsSubtitleAndAction)
{
    auto& c = GetParam();
    // Stays empty unless the case asks for an action. An empty action is what makes the row
    // unselectable and leaves out the disclosure indicator.
    components::Row::Action action;
    if (c.hasAction)
        action = [](components::Row&) { };
    auto row = NavigationRow::create("Rate", c.subtitle, {}, {}, action);
    EXPECT_EQ(row->cellReuseIdentifier(), c.identifier);
    EXPECT_EQ(row->cellStyle(), c.style);
    EXPECT_EQ(row->accessoryType(), c.accessory);
    EXPECT_EQ(row->isSelectable(), c.hasAction);
}

using Style = ui::TableViewCellStyle;
using Accessory = ui::TableViewCellAccessoryType;
// Each subtitle kind has its own identifier suffix, so cells of different styles are not mixed in
// one reuse pool.
INSTANTIATE_TEST_SUITE_P(Table, NavigationRowShape, ::testing::Values(
    NavigationCase { std::nullopt, false, "UITableViewCell", Style::Default, Accessory::None },
    NavigationCase { Subtitle::none(), false, "UITableViewCell.default", Style::Default, Accessory::None },
    NavigationCase { Subtitle::rightAligned("On"), false, "UITableViewCell.value1", Style::Value1, Accessory::None },
    NavigationCase { Subtitle::leftAligned("On"), true, "UITableViewCell.value2", Style::Value2, Accessory::DisclosureIndicator },
    NavigationCase { Subtitle::belowTitle("On"), true, "UITableViewCell.subtitle", Style::Subtitle, Accessory::DisclosureIndicator }));

TEST(SettingsRows, SelectabilityAndAccessoriesFollowTheRowKind)
{
    EXPECT_FALSE(TapActionRow::create("Plain")->isSelectable());
    EXPECT_TRUE(TapActionRow::create("Acting", {}, {}, [](components::Row&) { })->isSelectable());
    EXPECT_EQ(TapActionRow::create("Acting")->cellReuseIdentifier(), "TapActionCell");
    auto option = OptionRow::create("Option", false);
    // An option can be selected without an action, since choosing it changes its own state. A tap
    // row needs an action to be selectable.
    EXPECT_TRUE(option->isSelectable());
    EXPECT_EQ(option->accessoryType(), Accessory::None);
    option->setSelected(true);
    EXPECT_EQ(option->accessoryType(), Accessory::Checkmark);
    auto toggle = SwitchRow::create("Sound", true);
    // A switch row is changed through the control in its cell, so selecting the row itself is
    // refused.
    EXPECT_FALSE(toggle->isSelectable());
    EXPECT_EQ(toggle->cellReuseIdentifier(), "SwitchCell");
}

TEST(SettingsRows, AChangedValueSchedulesTheActionOnceAfterTheWrite)
{
    int runs = 0;
    auto row = SwitchRow::create("Sound", false, {}, {}, [&](components::Row& which) {
        // The cast holds because the row passes itself to its action. Reading the value here shows
        // that the new value is already stored when the action runs.
        EXPECT_TRUE(static_cast<SwitchRow&>(which).switchValue());
        ++runs;
    });
    // Writing the value the row already has schedules nothing, so of these two writes the second
    // alone counts.
    row->setSwitchValue(false);
    row->setSwitchValue(true);
    // The action is queued on the main run loop, not called from the setter, so the count stays 0
    // until the loop is drained.
    EXPECT_EQ(runs, 0);
    base::RunLoop::main().runUntilIdle();
    EXPECT_EQ(runs, 1);
    row->setSwitchValue(true);
    base::RunLoop::main().runUntilIdle();
    EXPECT_EQ(runs, 1);
}

TEST(SettingsRows, AnActionDoesNotRunOnceItsRowIsGone)
{
    int runs = 0;
    auto option = OptionRow::create("Option", false, {}, {}, [&](components::Row&) { ++runs; });
    auto toggle = SwitchRow::create("Sound", false, {}, {}, [&](components::Row&) { ++runs; });
    option->setSelected(true);
    toggle->setSwitchValue(true);
    // Both rows go while their actions are still queued. A queued action must not keep its row
    // alive, or the counter would reach 2 below.
    option.reset();
    toggle.reset();
    base::RunLoop::main().runUntilIdle();
    EXPECT_EQ(runs, 0);
}

TEST(SettingsRows, EqualityComparesEachKindsOwnFields)
{
    // Tap rows with the same title are equal even when one has an icon and an action. Option rows,
    // further down, do compare their icons.
    EXPECT_EQ(*TapActionRow::create("A"), *TapActionRow::create("A", {}, components::Icon::named("x"), [](components::Row&) { }));
    EXPECT_FALSE(*TapActionRow::create("A") == *TapActionRow::create("B"));
    EXPECT_FALSE(*NavigationRow::create("A", Subtitle::none()) == *NavigationRow::create("A", std::nullopt));
    EXPECT_EQ(*NavigationRow::create("A", Subtitle::belowTitle("s")), *NavigationRow::create("A", Subtitle::belowTitle("s")));
    EXPECT_FALSE(*SwitchRow::create("A", true) == *SwitchRow::create("A", false));
    EXPECT_FALSE(*OptionRow::create("A", true) == *OptionRow::create("A", true, components::Icon::named("x")));
    // Rows of different kinds are unequal even when their titles match.
    EXPECT_FALSE(*OptionRow::create("A", true) == *TapActionRow::create("A"));
}

TEST(Icon, NamesDecideWhenBothHaveThemElseImagesDo)
{
    gfx::BitmapContext context(2, 2, gfx::BitmapFormat::BGRA8PremultipliedFirst);
    auto image = context.makeImage();
    EXPECT_EQ(components::Icon::named("settings-rate"), components::Icon::named("settings-rate"));
    EXPECT_FALSE(components::Icon::named("a") == components::Icon::named("b"));
    // One side has a name and the other has none, so the comparison falls to the images, and "a"
    // is not equal to an icon made from a real image.
    EXPECT_FALSE(components::Icon::named("a") == components::Icon::withImages(image));
    EXPECT_EQ(components::Icon::withImages(image), components::Icon::withImages(image));
    // The highlighted name is the plain name plus "-highlighted". It is derived from the text, so
    // it exists even when no image is found.
    EXPECT_EQ(components::Icon::named("missing-icon").highlightedImageName(), "missing-icon-highlighted");
    EXPECT_FALSE(components::Icon::named("missing-icon").image());
    EXPECT_FALSE(components::Icon::withImages(image).highlightedImageName());
}

// Starts each test with three options, the middle one selected, each logging its index when its
// action runs.
class RadioSectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The index is captured by value, since the loop variable is gone by the time an action
        // runs. Some tests leave actions queued; those do not touch the destroyed fixture, because
        // the rows go with it and a queued action does not run without its row.
        for (int i = 0; i < 3; ++i)
            options.push_back(OptionRow::create("Option " + std::to_string(i), i == 1, {}, {}, [this, i](components::Row&) { actions.push_back(i); }));
        // The section shares the option objects held by the fixture, so selection() sees every
        // change that the section makes.
        section = RadioSection::create("Size", { options.begin(), options.end() });
    }
    std::vector<bool> selection() const
    {
        std::vector<bool> states;
        for (auto& option : options)
            states.push_back(option->isSelected());
        return states;
    }

    std::vector<std::shared_ptr<OptionRow>> options;
    std::shared_ptr<RadioSection> section;
    std::vector<int> actions;
};

TEST_F(RadioSectionTest, ChoosingAnotherOptionSwapsTheSelectionAndSchedulesBothActions)
{
    // toggle() returns the indexes whose state changed: 1 lost the selection and 2 gained it. A
    // table can reload exactly those rows.
    EXPECT_EQ(section->toggle(options[2]), (std::set<int> { 1, 2 }));
    EXPECT_EQ(selection(), (std::vector<bool> { false, false, true }));
    base::RunLoop::main().runUntilIdle();
    // Sorted first, so the test does not fix the order in which the two actions run.
    std::sort(actions.begin(), actions.end());
    EXPECT_EQ(actions, (std::vector<int> { 1, 2 }));
}

TEST_F(RadioSectionTest, TogglingTheSelectedOptionClearsItUnlessOneMustStay)
{
    EXPECT_EQ(section->toggle(options[1]), (std::set<int> { 1 }));
    EXPECT_FALSE(section->indexOfSelectedOption());
    // Selects option 1 again, so that the rule is switched on with a selection in place.
    section->toggle(options[1]);
    section->setAlwaysSelectsOneOption(true);
    // Under the rule, toggling the selected option does nothing, and the empty set tells the
    // caller that no row needs a reload.
    EXPECT_TRUE(section->toggle(options[1]).empty());
    EXPECT_EQ(section->selectedOption(), options[1]);
}

TEST_F(RadioSectionTest, AlwaysSelectingOneSelectsTheFirstOnlyWhenNoneIs)
{
    section->setAlwaysSelectsOneOption(true);
    EXPECT_EQ(section->indexOfSelectedOption(), 1);
    // With the rule on, this toggle is refused and option 1 stays. Once the rule is off, the same
    // toggle clears it, and switching the rule on again finds nothing selected and picks index 0.
    section->toggle(options[1]);
    section->setAlwaysSelectsOneOption(false);
    section->toggle(options[1]);
    section->setAlwaysSelectsOneOption(true);
    EXPECT_EQ(section->indexOfSelectedOption(), 0);
    // With no options there is nothing to pick, so the rule must accept an empty section and leave
    // the selected index unset.
    auto empty = RadioSection::create("None", {});
    empty->setAlwaysSelectsOneOption(true);
    EXPECT_FALSE(empty->indexOfSelectedOption());
}

TEST_F(RadioSectionTest, AnOptionOutsideTheSectionFlipsItselfAndDeselectsTheOthers)
{
    auto stranger = OptionRow::create("Stranger", false);
    // The returned set holds indexes within the section, so it names option 1, which lost its
    // selection, and not the outside option. On the second call no member is selected, so the set
    // is empty although the outside option still flips back.
    EXPECT_EQ(section->toggle(stranger), (std::set<int> { 1 }));
    EXPECT_TRUE(stranger->isSelected());
    EXPECT_TRUE(section->toggle(stranger).empty());
    EXPECT_FALSE(stranger->isSelected());
}

TEST_F(RadioSectionTest, RowsAreTheOptionsAndOnlyOptionsMayBeWritten)
{
    options[0]->setSelected(true);
    EXPECT_EQ(section->indexOfSelectedOption(), 0);
    // A list holding a row that is not an option is refused, and the three existing options stay.
    // A list made of options replaces them.
    section->setRows({ TapActionRow::create("Not an option") });
    EXPECT_EQ(section->rows().size(), 3u);
    section->setRows({ options[2] });
    EXPECT_EQ(section->options().size(), 1u);
}

}
