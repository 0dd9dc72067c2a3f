// Tests of the colour picker: the hue map, its cursor and the throttled colour reports.
#include "editor/paint/CPBrightnessSlider.h"
#include "editor/paint/CPColorCursor.h"
#include "editor/paint/CPColorInfoView.h"
#include "editor/paint/CPColorMapView.h"
#include "editor/paint/CPColorPickerView.h"
#include "editor/paint/CPColorValues.h"
#include "editor/paint/CPSampleColorPickerViewController.h"
#include "tests/support/TestEnvironment.h"

#include "platform/base/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/HeadlessHost.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace ornivel;

namespace {

// Drives the colour picker from its single parts up to the whole screen: the hue map, cursor,
// throttle, slider and hex text are called directly, then the controller is put in a window and
// worked by touches. The fixture supplies an iPhone X window and a headless host whose time the
// tests move on with advance, so that fades, throttled reports and delayed changes can be checked
// at chosen moments. The screen tests hand the controller a recording delegate and compare what it
// was told with what the labels and frames show.
class ColorPicker : public ::testing::Test {
protected:
    void SetUp() override
    {
        // These objects are shared by the whole process, so state left by an earlier test has to
        // go first. The profile must be chosen before the window is created, because the window
        // takes its size from the screen's bounds.
        ui::Application::shared().resetForTesting();
        ui::Screen::main().resetForTesting();
        ui::Device::current().resetForTesting();
        ui::Screen::main().useProfile(*ui::DeviceProfile::named("iphone-x"));
        window = ui::Window::create(ui::Screen::main().bounds());
        root = ui::ViewController::create();
        window->setRootViewController(root);
        window->makeKeyAndVisible();
    }
    void TearDown() override
    {
        // Gives pending animations and timers a second to finish while the window and its views
        // still exist; only then is the window hidden and released.
        host.advance(1);
        window->setHidden(true);
        window.reset();
        ui::Application::shared().resetForTesting();
        ui::Screen::main().resetForTesting();
    }

    ui::HeadlessHost host;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::ViewController> root;
};

// A 320 × 160 map of 16-point tiles: 20 columns, 10 rows; the picker's limit 0.9.
std::shared_ptr<CPColorMapView> makeMap()
{
    auto map = CPColorMapView::colorMapWithFrame({ 0, 0, 320, 160 }, 0.9);
    map->setTileSize(16);
    map->setBrightness(1);
    // The map is in no window here, so its layout is asked for by hand before a test touches it.
    map->layoutIfNeeded();
    return map;
}

// A touch and the colour it must give. Hue is column ÷ 20 and saturation is 1 − row ÷ 9 × 0.9, so
// the ten rows run from 1 down to 0.1. For { 319, 80 } the column is floor(319 ÷ 16) = 19 and the
// row 80 ÷ 16 = 5, which gives hue 0.95 and saturation 0.5.
struct MapCase {
    gfx::Point point;
    double hue;
    double saturation;
};
// The fixture already derives from Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring a second Test base.
class HueMap : public ColorPicker, public ::testing::WithParamInterface<MapCase> { };

TEST_P(HueMap, PicksTheTileUnderTheFingerAndPlacesTheCursorOnIt)
{
    auto map = makeMap();
    int events = 0;
    map->addTarget(map, ui::ControlEvent::ValueChanged, [&](ui::Control&) { ++events; });
    auto const& c = GetParam();
    map->update(c.point);
    EXPECT_EQ(events, 1);
    HsvColorValues hsv;
    colorHSBAComponents(map->color(), hsv);
    EXPECT_NEAR(hsv.h, c.hue, 1e-6);
    EXPECT_NEAR(hsv.s, c.saturation, 1e-6);
    // And back: the cursor sits on the tile that was touched.
    auto cursor = map->cursorTranslation();
    // The far edge counts as part of the last tile: x = 320 is first brought down to 319, and
    // floor(319 ÷ 16) × 16 = 304 is the left edge of column 19. Without that step the expected
    // cursor would stand at 320, outside the map.
    EXPECT_EQ(cursor.x, std::floor(std::min(c.point.x, 319.0) / 16) * 16);
    EXPECT_EQ(cursor.y, std::floor(std::min(c.point.y, 159.0) / 16) * 16);
}

INSTANTIATE_TEST_SUITE_P(Table, HueMap,
    ::testing::Values(MapCase { { 2, 2 }, 0, 1 },  // top-left tile: red, full saturation
        MapCase { { 170, 5 }, 10.0 / 20, 1 },  // column 10
        MapCase { { 40, 150 }, 2.0 / 20, 1 - 0.9 },  // bottom row: 1 − limit
        MapCase { { 319, 80 }, 19.0 / 20, 1 - 5.0 / 9 * 0.9 },  // last column, row 5
        MapCase { { 320, 160 }, 19.0 / 20, 1 - 0.9 }));  // the far corner stays in the last tile

TEST_F(ColorPicker, APointOutsideTheMapChangesNothing)
{
    auto map = makeMap();
    int events = 0;
    map->addTarget(map, ui::ControlEvent::ValueChanged, [&](ui::Control&) { ++events; });
    auto before = map->color();
    // One point lies left of the map and the other a single point below it. Neither is pulled to
    // the nearest tile, unlike the corner { 320, 160 }, which still picks.
    map->update({ -1, 20 });
    map->update({ 20, 161 });
    EXPECT_EQ(events, 0);
    EXPECT_EQ(map->color(), before);
}

TEST_F(ColorPicker, TheCursorStaysInsideTheMapForHuesNearOne)
{
    auto map = makeMap();
    // 0.99 × 20 = 19.8, so the column has to be cut down to 19. Hue 1.0 is the same red as hue 0
    // and belongs in the first column.
    map->setColor(gfx::Color::hsb(0.99, 1, 1));
    EXPECT_EQ(map->cursorTranslation().x, 19 * 16) << "rounded up it would be one column past the last";
    map->setColor(gfx::Color::hsb(1.0, 1, 1));
    EXPECT_EQ(map->cursorTranslation().x, 0);
}

TEST_F(ColorPicker, TheCursorLooksGreyOnLightColoursFromTheStart)
{
    auto cursor = CPColorCursor::colorCursorWithPoint({ 0, 0 });
    EXPECT_TRUE(cursor->isGrayCursor());
    EXPECT_EQ(cursor->backLayer()->backgroundColor(), gfx::Color::grey(0, 0.2)) << "created white: the grey look";
    cursor->setColor(gfx::Color::rgb(1, 0, 0));
    EXPECT_EQ(cursor->backLayer()->backgroundColor(), gfx::Color::grey(1, 0.7));
    // This colour is close to white but not equal to it, so the grey look must depend on how light
    // and colourless a colour is, not on an exact match with white.
    cursor->setColor(gfx::Color::rgb(0.9, 0.9, 0.85));
    EXPECT_EQ(cursor->backLayer()->backgroundColor(), gfx::Color::grey(0, 0.2));
}

TEST_F(ColorPicker, TheThrottleDeliversTheLastColourOfAQuickDrag)
{
    auto picker = CPColorPickerView::create({ 0, 0, 375, 300 });
    window->addSubview(picker);
    picker->setColor(gfx::Color::rgb(0, 0, 1));
    // Time passes before the target is added, so a report still pending from the blue set above is
    // not counted among the drag's.
    host.advance(0.2);
    std::vector<gfx::Color> sent;
    picker->addTarget(picker, ui::ControlEvent::ValueChanged, [&](ui::Control& sender) {
        sent.push_back(static_cast<CPColorPickerView&>(sender).color());
    });
    auto map = picker->colorMapView();
    // Changes 20 ms apart: the first goes at once, the rest fall in the window.
    for (int i = 0; i < 5; ++i) {
        map->setColor(gfx::Color::hsb(0.1 * i, 1, 1));
        // The picker's handler is called directly after each change, in place of the event a
        // finger on the map would raise.
        picker->colorMapColorChanged(*map);
        host.advance(0.02);
    }
    // Checked before more time is given: at least one report is already out, but not one for each
    // of the five changes.
    ASSERT_GE(sent.size(), 1u);
    EXPECT_LT(sent.size(), 5u) << "throttled";
    host.advance(0.2);
    ASSERT_FALSE(sent.empty());
    // The loop ends at i = 4, so the last hue is 0.1 × 4 = 0.4. A throttle that simply dropped
    // changes inside its window would leave the targets on an earlier hue.
    HsvColorValues last;
    colorHSBAComponents(sent.back(), last);
    EXPECT_NEAR(last.h, 0.4, 1e-6) << "the drag's last colour reached the targets";
    EXPECT_EQ(sent.back(), picker->color());
    auto count = sent.size();
    host.advance(1);
    EXPECT_EQ(sent.size(), count) << "and nothing after it";
}

TEST_F(ColorPicker, TheBrightnessSliderRunsFromFullToTheLowerLimit)
{
    auto slider = CPBrightnessSlider::create({ 0, 0, 200, 40 });
    slider->setBrightnessLowerLimit(0.4);
    slider->setColor(gfx::Color::hsb(0.5, 1, 1));
    slider->layoutIfNeeded();
    // Both positions lie off the 200-point slider and are held to its ends: −10 gives full
    // brightness, 500 the lower limit rather than 0.
    slider->update(-10);
    EXPECT_DOUBLE_EQ(*slider->brightness(), 1);
    slider->update(500);
    EXPECT_DOUBLE_EQ(*slider->brightness(), 0.4);
    // The frame is larger than the alignment rectangle by 40 points across and 20 down: 120 + 40 =
    // 160 and 12 + 20 = 32.
    EXPECT_EQ(CPBrightnessSlider::frameForAlignmentRect({ 0, 0, 120, 12 }).size, (gfx::Size { 160, 32 }));
}

// The 0.5 row tells truncation from rounding: 0.5 × 255 = 127.5 is cut to 127, which is 7f, where
// rounding would give 80.
struct HexTextCase {
    gfx::Color color;
    const char* text;
};
class HexText : public ::testing::TestWithParam<HexTextCase> { };
TEST_P(HexText, IsHashAndSixLowercaseDigitsOfTruncatedComponents)
{
    EXPECT_EQ(hexStringFromColor(GetParam().color), GetParam().text);
}
INSTANTIATE_TEST_SUITE_P(Table, HexText,
    ::testing::Values(HexTextCase { gfx::Color::rgb(1, 0, 0), "#ff0000" }, HexTextCase { gfx::Color::rgb(0.5, 0, 0), "#7f0000" },
        HexTextCase { gfx::Color::rgb(0, 0, 0), "#000000" }, HexTextCase { gfx::Color::rgb(1, 1, 1), "#ffffff" }));

// The screen as the editor shows it, reporting to a recorder.
struct ScreenDelegate : CPColorPickerViewControllerDelegate {
    std::vector<gfx::Color> colors;
    int closes { 0 };
    int transparent { 0 };
    void setSelectedProjectColor(const gfx::Color& color) override { colors.push_back(color); }
    void closeColorPickerWheels() override { ++closes; }
    void setTransparentBackground() override { ++transparent; }
};

class ColorPickerScreen : public ColorPicker {
protected:
    // Fills in the controller's public fields before its view is first asked for, since the view
    // is built from them. On the 812-point-high phone yValue is 812 − 83 − 150 = 579, so the panel
    // ends 83 points above the bottom of the screen.
    void SetUp() override
    {
        ColorPicker::SetUp();
        recorder = std::make_shared<ScreenDelegate>();
        screen = CPSampleColorPickerViewController::create();
        auto bounds = root->view()->bounds();
        screen->color = gfx::Color::rgb(0.2, 0.6, 0.3);
        screen->xValue = 0;
        screen->yValue = static_cast<uint64_t>(bounds.height() - 83 - 150);
        screen->widthValue = static_cast<uint64_t>(bounds.width());
        screen->heightValue = 150;
        screen->isWallpaperView = true;
        screen->delegate = recorder;
        root->view()->addSubview(screen->view());
        host.advance(1);
        // The map is built once it has been laid out, and fades in.
        host.advance(0.5);
    }
    std::shared_ptr<ScreenDelegate> recorder;
    std::shared_ptr<CPSampleColorPickerViewController> screen;
};

TEST_F(ColorPickerScreen, SlidesIntoItsFrameAndShowsTheColour)
{
    EXPECT_EQ(screen->view()->frame(), (gfx::Rect { 0, double(screen->yValue), 375, 150 }));
    // The setting is on while the panel is shown; the closing test follows it until it is switched
    // off again.
    EXPECT_TRUE(base::UserDefaults::standard().boolForKey("AnimateView"));
    EXPECT_EQ(screen->colorPickerView->colorInfoView()->hexColorLabel()->text(), hexStringFromColor(screen->colorPickerView->color()));
    EXPECT_EQ(screen->colorPickerView->colorInfoView()->hexColorLabel()->tag(), 56);
    EXPECT_EQ(screen->colorPickerView->colorMapView()->alpha(), 1) << "the map faded in once built";
    host.writeScreen(testsupport::artifactPath("colour-picker.png"));
}

TEST_F(ColorPickerScreen, TheHexEntryAppliesSixDigitsAndIgnoresFewer)
{
    // Passing nullptr converts the view's centre to window coordinates, which the host's touches
    // use. A failed ASSERT leaves only this lambda, so the test itself carries on after it.
    auto tapOn = [&](const std::shared_ptr<ui::View>& view) {
        ASSERT_TRUE(view);
        ASSERT_FALSE(view->isHidden());
        host.tap(view->convertPoint(view->bounds().center(), nullptr));
        host.advance(0.05);
    };
    // The colour's hexadecimal text opens the entry.
    tapOn(screen->infoViewButton.lock());
    host.advance(0.5);
    auto field = screen->hexTextField.lock();
    ASSERT_TRUE(field);
    EXPECT_FALSE(field->isHidden());
    ASSERT_TRUE(screen->customKeyboard);
    EXPECT_TRUE(window->viewWithTag(CPSampleColorPickerViewController::kOverlayTag));
    host.writeScreen(testsupport::artifactPath("colour-picker-hex-entry.png"));

    // The numbers name keys, not digits: 1 to 9 are themselves, 10 to 15 are A to F, 16 is Done
    // and 17 is the digit 0.
    auto press = [&](int number) { tapOn(screen->customKeyboard->keyForNumber(number)); };
    press(1); // clears to "#"
    for (int number : { 15, 15, 17, 17, 17 }) // "F F 0 0 0"
        press(number);
    EXPECT_EQ(field->text(), "#FF000");
    // Five digits are no complete colour yet, so the delegate has heard nothing.
    EXPECT_TRUE(recorder->colors.empty());
    press(17);
    ASSERT_EQ(recorder->colors.size(), 1u) << "the sixth digit re-colours the card at once";
    EXPECT_EQ(recorder->colors.back().rgba(), gfx::Color::rgb(1, 0, 0).rgba());
    press(16); // Done
    EXPECT_EQ(recorder->colors.size(), 2u) << "Done sends the same colour once more";
    EXPECT_TRUE(field->isHidden());
    EXPECT_EQ(field->text(), "");
    EXPECT_FALSE(window->viewWithTag(CPSampleColorPickerViewController::kOverlayTag));
    host.advance(1);
    // The panel is back at its resting place once the entry has closed.
    EXPECT_EQ(screen->view()->frame().origin.y, double(screen->yValue));

    // Five digits only: a tap beside the keyboard closes it and changes nothing.
    tapOn(screen->infoViewButton.lock());
    host.advance(0.5);
    // As on the first opening, the first key only clears the field, so the five presses after it
    // leave five digits.
    press(2);
    for (int number : { 1, 2, 3, 4, 5 })
        press(number);
    // A point near the top of the window, clear of the keyboard.
    host.tap({ window->bounds().midX(), 40 });
    host.advance(0.5);
    EXPECT_FALSE(window->viewWithTag(CPSampleColorPickerViewController::kOverlayTag));
    EXPECT_EQ(recorder->colors.size(), 2u);
    // The label still shows the red from the first entry.
    EXPECT_EQ(screen->colorPickerView->colorInfoView()->hexColorLabel()->text(), "#ff0000");
}

// A tap picks as a drag does, on the hue map and on the brightness slider:
// the card takes the colour under the finger.
TEST_F(ColorPickerScreen, ATapOnTheMapOrTheSliderPicksTheColourUnderTheFinger)
{
    // The wait after the touch leaves time for a throttled report, so the counts below see
    // everything one tap sends.
    auto tapAt = [&](const std::shared_ptr<ui::View>& view, gfx::Point inView) {
        host.tap(view->convertPoint(inView, nullptr));
        host.advance(0.3);
    };
    auto map = screen->colorPickerView->colorMapView();
    auto slider = screen->colorPickerView->brightnessSlider();
    // Makes sure both views have been laid out with a real width; otherwise the points tapped
    // below could miss them.
    ASSERT_GT(map->bounds().width(), 40);
    ASSERT_GT(slider->bounds().width(), 40);

    // The top-left tile: red at full saturation.
    tapAt(map, { 4, 4 });
    ASSERT_EQ(recorder->colors.size(), 1u) << "a tap on the map picked nothing";
    HsvColorValues picked;
    colorHSBAComponents(recorder->colors.back(), picked);
    EXPECT_NEAR(picked.h, 0, 1e-6);
    EXPECT_NEAR(picked.s, 1, 1e-6);

    // A quarter along the slider, from its bright end: brighter than the
    // colour the picker opened with (brightness 0.6).
    tapAt(slider, { slider->bounds().width() / 4, slider->bounds().midY() });
    ASSERT_EQ(recorder->colors.size(), 2u) << "a tap on the brightness slider picked nothing";
    colorHSBAComponents(recorder->colors.back(), picked);
    EXPECT_NEAR(picked.h, 0, 1e-6) << "the hue stays";
    EXPECT_GT(picked.v, 0.75) << "the colour brightened";
}

TEST_F(ColorPickerScreen, ClosingTellsTheEditorOnceAndReleasesTheSlideLater)
{
    // The delegate is told during the call itself, while the setting stays on until some time
    // within the next 0.7 seconds.
    screen->closeMenu();
    EXPECT_EQ(recorder->closes, 1);
    EXPECT_TRUE(base::UserDefaults::standard().boolForKey("AnimateView"));
    host.advance(0.7);
    EXPECT_FALSE(base::UserDefaults::standard().boolForKey("AnimateView"));
    auto clear = screen->clearButton.lock();
    ASSERT_TRUE(clear);
    EXPECT_FALSE(clear->isHidden());
    EXPECT_EQ(clear->frame().origin.x, 10);
    // The button's action is sent directly, without a touch, and must reach the delegate as a
    // request for a transparent background.
    clear->sendActions(ui::ControlEvent::TouchUpInside);
    EXPECT_EQ(recorder->transparent, 1);
}

// The background colour panel is as tall as the device gives it (150 points
// on this phone, 230 on the large tablets). Its colour box with the colour's
// code and its "Transparent" button stand inside it, above the editor's
// bottom bar that it slides up against: where it has the room they take
// their tablet places, a shorter panel fits them in below the top margin.
struct PanelHeightCase {
    // Both places are measured in the panel's own coordinates. The button starts 11 points below
    // the box in each row, as in 20 + 83 + 11 = 114. From 150 down to 120 points the box alone
    // gives up the 30 points, going from 83 to 53, and the button keeps 36 points from its top to
    // the panel's end.
    double height;
    gfx::Rect colourBox;
    gfx::Point transparent;
};

class ColorPickerPanelHeight : public ColorPicker, public ::testing::WithParamInterface<PanelHeightCase> { };

TEST_P(ColorPickerPanelHeight, TheColourCodeAndTransparentStandInsideThePanel)
{
    auto screen = CPSampleColorPickerViewController::create();
    auto bounds = root->view()->bounds();
    screen->color = gfx::Color::rgb(0.2, 0.6, 0.3);
    screen->widthValue = static_cast<uint64_t>(bounds.width());
    screen->heightValue = static_cast<uint64_t>(GetParam().height);
    screen->yValue = static_cast<uint64_t>(bounds.height() - 83 - GetParam().height);
    screen->isWallpaperView = true;
    root->view()->addSubview(screen->view());
    // As long as the screen fixture waits in its two steps, so the slide and the map's fade are
    // over before anything is measured.
    host.advance(1.5);
    auto panel = screen->view();
    auto inside = panel->bounds();
    auto box = screen->colorPickerView->colorInfoView();
    auto code = box->hexColorLabel();
    auto clear = screen->clearButton.lock();
    ASSERT_TRUE(clear);
    EXPECT_FALSE(clear->isHidden());
    // The views sit at different depths, so each rectangle is converted to the panel's coordinates
    // before it is compared.
    EXPECT_EQ(box->convertRect(box->bounds(), panel.get()), GetParam().colourBox);
    EXPECT_EQ(clear->convertRect(clear->bounds(), panel.get()).origin, GetParam().transparent);
    // The first pair spells out its type because the loop cannot deduce one from bare braces; the
    // second pair then converts to it.
    for (const auto& [view, name] : { std::pair<std::shared_ptr<ui::View>, const char*> { code, "the colour's code" }, { clear, "Transparent" } })
        EXPECT_TRUE(inside.contains(view->convertRect(view->bounds(), panel.get()))) << name << " lies outside the panel";
    EXPECT_FALSE(clear->convertRect(clear->bounds(), panel.get()).intersects(box->convertRect(box->bounds(), panel.get())))
        << "Transparent lies on the colour box";
}

INSTANTIATE_TEST_SUITE_P(Heights, ColorPickerPanelHeight,
    ::testing::Values(PanelHeightCase { 230, { 0, 20, 119, 146 }, { 10, 177 } }, PanelHeightCase { 150, { 0, 20, 119, 83 }, { 10, 114 } },
        PanelHeightCase { 120, { 0, 20, 119, 53 }, { 10, 84 } }));

}
