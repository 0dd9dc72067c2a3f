// A setter that changes what a view draws asks for a redraw, or the window,
// which reuses a view's kept pixels until asked, shows the old picture.
#include "tests/platform/ui/LiveFrameFixture.h"
#include "tests/platform/ui/PixelDifference.h"

#include "favrel/BarProgressView.h"
#include "favrel/RoundProgressView.h"
#include "painting/model/PXColor.h"
#include "painting/ui/PXColorComparator.h"
#include "painting/ui/PXColorIndicator.h"
#include "painting/ui/PXPaletteBackgroundView.h"
#include "painting/ui/PXPathView.h"
#include "platform/gfx/Path.h"
#include "platform/ui/TextView.h"

#include <functional>

namespace {

// Checks that changing a drawn property reaches the next frame of the window. Each table row
// builds a view in a state where the change will be visible and names the change to make. The test
// lets the window settle on kept pixels, applies the change, and compares the next live frame with
// an exact one. It then applies the same value again, which must not ask for a redraw.
const gfx::Rect kFrame { 40, 40, 160, 120 };

struct DrawnChange {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits or underscores.
    const char* name;
    // Makes the view in its first state (it may need the window, as a focused text view does).
    std::function<std::shared_ptr<ui::View>(ui::Window&)> make;
    // Changes one drawn property; applied twice, the second time sets the same value.
    std::function<void(ui::View&)> change;
};

// Lets a row write its change for the concrete view type while the table stores one common
// signature. The cast is unchecked, so T must be the type that the same row's make function
// builds. T is written out at the call because it cannot be deduced from a lambda.
template<typename T>
std::function<void(ui::View&)> on(std::function<void(T&)> change)
{
    return [change](ui::View& view) { change(static_cast<T&>(view)); };
}

// Gives the view back as its base type, which is what a row's make function has to return.
std::shared_ptr<ui::View> added(ui::Window& window, std::shared_ptr<ui::View> view)
{
    window.addSubview(view);
    return view;
}

const DrawnChange kChanges[] = {
    { "RoundProgressAnnular",
        [](ui::Window& window) {
            auto view = favrel::RoundProgressView::create(kFrame);
            view->setProgress(0.6);
            return added(window, view);
        },
        on<favrel::RoundProgressView>([](auto& view) { view.setAnnular(true); }) },
    { "BarProgressLineColour",
        [](ui::Window& window) {
            auto view = favrel::BarProgressView::create(kFrame);
            view->setProgress(0.3);
            return added(window, view);
        },
        on<favrel::BarProgressView>([](auto& view) { view.setLineColor(gfx::Color::red()); }) },
    { "ColourIndicatorAlphaMode",
        [](ui::Window& window) {
            auto view = px::PXColorIndicator::create({ 40, 40, 100, 100 });
            // A colour of alpha 0.3, since with an opaque one a change of alpha mode might not
            // show.
            view->setColor(px::PXColor::blueColor()->colorWithAlphaComponent(0.3));
            return added(window, view);
        },
        on<px::PXColorIndicator>([](auto& view) { view.setAlphaMode(true); }) },
    { "PaletteBackgroundCornerRadius",
        [](ui::Window& window) {
            auto view = px::PXPaletteBackgroundView::create(kFrame);
            // Corners are chosen first, because a new radius shows only on corners that are
            // rounded.
            view->setRoundedCorners(1 | 2 | 4 | 8);
            return added(window, view);
        },
        on<px::PXPaletteBackgroundView>([](auto& view) { view.setCornerRadius(30); }) },
    { "PaletteBackgroundRoundedCorners",
        [](ui::Window& window) {
            auto view = px::PXPaletteBackgroundView::create(kFrame);
            // The reverse of the row above: the radius is set first, so that choosing corners has
            // something to draw.
            view->setCornerRadius(30);
            return added(window, view);
        },
        on<px::PXPaletteBackgroundView>([](auto& view) { view.setRoundedCorners(1 | 8); }) },
    { "PathColour",
        [](ui::Window& window) {
            auto view = px::PXPathView::create(kFrame);
            view->setPath(gfx::Path::ellipse({ 0, 0, 160, 120 }));
            return added(window, view);
        },
        on<px::PXPathView>([](auto& view) { view.setColor(gfx::Color::green()); }) },
    { "ColourComparatorInitialColour",
        [](ui::Window& window) {
            auto view = px::PXColorComparator::create({ 40, 40, 120, 120 });
            view->setCurrentColor(px::PXColor::redColor());
            // Both circles start red, so the blue one stands out as the change.
            view->setOldColor(px::PXColor::redColor());
            return added(window, view);
        },
        on<px::PXColorComparator>([](auto& view) { view.setInitialColor(px::PXColor::blueColor()); }) },
    // The caret of a focused text view goes when it can no longer be edited.
    { "FocusedTextViewNoLongerEditable",
        [](ui::Window& window) {
            auto view = ui::TextView::create(kFrame);
            view->setText("Caret");
            // The view joins the window before it asks for focus, as a view outside a window has
            // no responder chain to take focus in.
            added(window, view);
            view->becomeFirstResponder();
            return std::static_pointer_cast<ui::View>(view);
        },
        on<ui::TextView>([](auto& view) { view.setEditable(false); }) },
};

// The live frame fixture is already a test class, so the parameter comes from the interface alone;
// TestWithParam would add a second test base.
class RedrawOnChange : public LiveFrameFixture, public ::testing::WithParamInterface<DrawnChange> {
protected:
    void SetUp() override
    {
        LiveFrameFixture::SetUp();
        // White indicators and panels show on grey.
        window->setBackgroundColor(gfx::Color::grey(0.4));
    }
};

TEST_P(RedrawOnChange, TheNextLiveFrameShowsTheChange)
{
    auto view = GetParam().make(*window);
    // Drawn once, then kept.
    liveFrame();
    liveFrame();
    auto before = liveFrame();
    GetParam().change(*view);
    // The live frame is taken before the exact one, so that drawing everything afresh cannot hide
    // a missing redraw request.
    auto after = liveFrame();
    auto exact = exactFrame();
    // Guards the next check: if the change were invisible, old and new pixels would agree and a
    // setter without a redraw would pass.
    EXPECT_GT(largestDifference(before, exact), kRounding) << "the change shows in an exact frame";
    EXPECT_LE(largestDifference(after, exact), kRounding) << "the live frame kept the old pixels";

    GetParam().change(*view);
    // The frames above have already drawn the first change, so a raised flag here could come only
    // from the repeated call.
    EXPECT_FALSE(view->layer()->needsDisplay()) << "the same value asks for no redraw";
}

// Names each case after its row, so a failure reads as PathColour instead of a number.
INSTANTIATE_TEST_SUITE_P(Setters, RedrawOnChange, ::testing::ValuesIn(kChanges),
    [](const auto& info) { return std::string(info.param.name); });

}
