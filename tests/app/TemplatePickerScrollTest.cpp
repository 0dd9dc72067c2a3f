// The template picker scrolled as a person does: by the wheel and by
// dragging, it comes to rest with a layout in its middle, and a wheel notch
// moves it by one layout.
#include "tests/app/GalleryFixture.h"

#include "platform/ui/DesktopGestures.h"
#include "wizard/NewCardWizard.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <vector>

namespace {

class TemplatePickerScroll : public GalleryFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // The form given a name and sent: the picker shown, its grid revealed.
    std::shared_ptr<ui::CollectionView> openPicker()
    {
        ui::Screen::main().useProfile(*ui::DeviceProfile::named(GetParam()));
        launch();
        host.advance(5); // the intro
        auto home = gallery();
        auto& form = home->wizard().form;
        host.tap(form.nameTextfield->convertPoint(form.nameTextfield->bounds().center(), nullptr));
        host.advance(0.2);
        host.typeText("Ana Peña");
        home->view()->endEditing(true);
        auto submit = form.submitLogoTextButton.lock();
        host.tap(submit->convertPoint(submit->bounds().center(), nullptr));
        host.advance(6);
        return home->wizard().templatePicker.logoCollectionPicker.lock();
    }
    static bool pad() { return ui::Device::current().userInterfaceIdiom() == ui::UserInterfaceIdiom::Pad; }
    // Along the grid's scrolling: the offset, and where a layout (a pair of
    // items) lies.
    static double along(gfx::Point point) { return pad() ? point.y : point.x; }
    static double across(gfx::Point point) { return pad() ? point.x : point.y; }

    // The offset along the grid that puts `layout` in its middle, as near as
    // the grid's ends allow.
    static double offsetShowing(ui::CollectionView& grid, int layout)
    {
        auto front = grid.layoutAttributesForItem({ 0, 2 * layout });
        auto back = grid.layoutAttributesForItem({ 0, 2 * layout + 1 });
        if (!front || !back)
            return std::numeric_limits<double>::quiet_NaN();
        double centre = (along(front->center()) + along(back->center())) / 2;
        double half = pad() ? grid.bounds().height() / 2 : grid.bounds().width() / 2;
        return std::clamp(centre - half, along(grid.minimumContentOffset()), along(grid.maximumContentOffset()));
    }
    // Where the grid may rest, in order: each offset that shows a layout in
    // the middle (near the ends several layouts share one).
    static std::vector<double> restingPlaces(ui::CollectionView& grid)
    {
        std::vector<double> places;
        for (int layout = 0; 2 * layout + 1 < grid.numberOfItems(0); ++layout) {
            double offset = offsetShowing(grid, layout);
            if (places.empty() || offset > places.back() + 0.5)
                places.push_back(offset);
        }
        return places;
    }
    // Which of those the grid rests at, or -1 when it rests between two.
    static int restingPlace(ui::CollectionView& grid)
    {
        auto places = restingPlaces(grid);
        for (size_t place = 0; place < places.size(); ++place)
            if (std::abs(places[place] - along(grid.contentOffset())) < 1)
                return static_cast<int>(place);
        return -1;
    }
    // A point of the grid on screen, over its middle layout.
    gfx::Point overTheGrid(ui::CollectionView& grid) const
    {
        auto middle = grid.bounds().center();
        return grid.convertPoint(middle, nullptr);
    }
};

}

TEST_P(TemplatePickerScroll, AWheelNotchMovesTheGridByOneLayout)
{
    auto grid = openPicker();
    ASSERT_TRUE(grid);
    ASSERT_EQ(restingPlace(*grid), 0);
    ui::DesktopGestures gestures(host.touchInput());
    for (int notch = 1; notch <= 3; ++notch) {
        gestures.wheel(overTheGrid(*grid), 0, -1, false);
        host.advance(1);
        EXPECT_EQ(restingPlace(*grid), notch) << "one notch towards the user brings the next layout to the middle";
    }
    gestures.wheel(overTheGrid(*grid), 0, 1, false);
    host.advance(1);
    EXPECT_EQ(restingPlace(*grid), 2) << "a notch away goes back by one layout";
}

TEST_P(TemplatePickerScroll, ADragComesToRestWithALayoutInTheMiddle)
{
    auto grid = openPicker();
    ASSERT_TRUE(grid);
    auto start = overTheGrid(*grid);
    // A slow drag by a layout and a half, then a short one back.
    auto item = grid->layoutAttributesForItem({ 0, 0 });
    ASSERT_TRUE(item);
    double step = 1.5 * (pad() ? item->frame.height() : item->frame.width());
    auto to = pad() ? gfx::Point { start.x, start.y - step } : gfx::Point { start.x - step, start.y };
    host.drag(start, to, 20, 2.0);
    host.advance(1);
    int place = restingPlace(*grid);
    EXPECT_GE(place, 1) << "the grid stopped between two layouts";
    auto back = pad() ? gfx::Point { start.x, start.y + 40 } : gfx::Point { start.x + 40, start.y };
    host.drag(start, back, 8, 1.0);
    host.advance(1);
    EXPECT_EQ(restingPlace(*grid), place - 1) << "a short drag back brings the layout before";
}

INSTANTIATE_TEST_SUITE_P(Profiles, TemplatePickerScroll, ::testing::Values("iphone-se", "iphone-xr", "ipad"),
    [](const auto& info) {
        std::string name = info.param;
        std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
        return name;
    });
