// Tests of buttons' touch events and states.
#include "UiFixture.h"

#include "platform/gfx/ImageContext.h"
#include "platform/ui/Button.h"

using namespace ui;

namespace {

// Sends touches to buttons and a custom control and compares the control events that come out,
// then checks titles, colours and the fitting of images. SetUp registers one handler for each of
// six events on a button that covers x 100 to 200 and y 100 to 140, and the handlers append to a
// shared log, so a test reads the order of events from it. The image tests go further and render
// the screen to count the pixels shown.
class Buttons : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        button = Button::create(ButtonType::System, { 100, 100, 100, 40 });
        button->setTitle("Save");
        window->addSubview(button);
        const std::pair<ControlEvent, const char*> names[] = {
            { ControlEvent::TouchDown, "down" },
            { ControlEvent::TouchDragEnter, "enter" },
            { ControlEvent::TouchDragExit, "exit" },
            { ControlEvent::TouchUpInside, "up-inside" },
            { ControlEvent::TouchUpOutside, "up-outside" },
            { ControlEvent::TouchCancel, "cancel" },
        };
        // The init-capture gives each handler its own string, since a structured binding cannot be
        // captured directly in C++17. The fixture is the target, which lets a test remove these
        // handlers together.
        for (auto [event, name] : names)
            button->addTarget(this, event, [this, name = std::string(name)](Control&) { log.push_back(name); });
    }

    std::shared_ptr<Button> button;
    std::vector<std::string> log;
};

TEST_F(Buttons, TapInsideSendsTouchUpInsideAndHighlightsWhilePressed)
{
    host.touchDown(1, { 150, 120 });
    EXPECT_TRUE(button->isHighlighted());
    host.touchUp(1, { 150, 120 });
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_EQ(log, (std::vector<std::string> { "down", "up-inside" }));
}

TEST_F(Buttons, DraggingFarAwaySendsExitThenTouchUpOutside)
{
    host.touchDown(1, { 150, 120 });
    // y 300 is 160 points below the button's bottom edge, far enough to count as leaving it.
    host.touchMove(1, { 150, 300 });
    EXPECT_FALSE(button->isHighlighted());
    // Moving on while already outside must not send a second exit.
    host.touchMove(1, { 150, 400 });
    host.touchUp(1, { 150, 400 });
    EXPECT_EQ(log, (std::vector<std::string> { "down", "exit", "up-outside" }));
}

TEST_F(Buttons, ComingBackInsideSendsEnterAndEndsInside)
{
    host.touchDown(1, { 150, 120 });
    host.touchMove(1, { 150, 300 });
    // Returning to the button restores the inside state, so the release counts as up-inside
    // despite the earlier exit.
    host.touchMove(1, { 160, 125 });
    host.touchUp(1, { 160, 125 });
    EXPECT_EQ(log, (std::vector<std::string> { "down", "exit", "enter", "up-inside" }));
}

TEST_F(Buttons, DisabledButtonTakesNoTouchesAndDimsItsTitle)
{
    button->setEnabled(false);
    host.tap({ 150, 120 });
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(button->currentTitleColor(), gfx::Color::grey(0.6));
}

TEST_F(Buttons, StoredEventMasksMatchTheirBits)
{
    // 13 is down with both drags, 192 both ups, as masks are stored.
    std::vector<std::string> masked;
    button->addTarget(nullptr, static_cast<ControlEvent>(13), [&](Control&) { masked.push_back("13"); });
    button->addTarget(nullptr, static_cast<ControlEvent>(192), [&](Control&) { masked.push_back("192"); });
    host.touchDown(1, { 150, 120 });
    host.touchMove(1, { 155, 121 });
    host.touchUp(1, { 150, 400 });
    // The touch down gives the first 13 and the move within the button the second. The release far
    // below gives 192 through its outside bit.
    EXPECT_EQ(masked, (std::vector<std::string> { "13", "13", "192" }));
    button->removeTarget(this);
    // Both remaining registrations have the null target, yet it is listed once.
    EXPECT_EQ(button->allTargets(), std::vector<const void*> { nullptr });
    EXPECT_FALSE(button->hasActions(ControlEvent::TouchCancel));
    // The six handlers of the fixture are gone, so this event is still covered only through the
    // 192 mask.
    EXPECT_TRUE(button->hasActions(ControlEvent::TouchUpOutside));
}

TEST_F(Buttons, TitlesAndImagesFallBackToTheNormalState)
{
    button->setTitle("Pressed", ControlState::Highlighted);
    button->setTitleColor(gfx::Color::red(), ControlState::Selected);
    EXPECT_EQ(button->title(ControlState::Selected), "Save");
    EXPECT_EQ(button->title(ControlState::Highlighted), "Pressed");
    // No colour is set for the two states together, so the one for Selected is used before the
    // normal colour is considered.
    EXPECT_EQ(button->titleColor(ControlState::Highlighted | ControlState::Selected), gfx::Color::red());
    EXPECT_EQ(button->titleColor(ControlState::Normal), gfx::Color::systemBlue());
    host.touchDown(1, { 150, 120 });
    EXPECT_EQ(button->titleLabel()->text(), "Pressed");
    host.touchUp(1, { 150, 120 });
    EXPECT_EQ(button->titleLabel()->text(), "Save");
}

// A custom control tracking a value along its width.
class Dial : public Control {
public:
    // Returning true accepts the touch, so that later moves arrive in continueTracking.
    bool beginTracking(const Touch& touch, const Event&) override
    {
        value = touch.locationIn(this).x;
        return true;
    }
    // Stores the value and reports the change before deciding whether to go on, so the move that
    // ends tracking is still counted. At 50 it returns true; at 90 it returns false and tracking
    // stops.
    bool continueTracking(const Touch& touch, const Event&) override
    {
        value = touch.locationIn(this).x;
        sendActions(ControlEvent::ValueChanged);
        return value < 80;
    }
    void endTracking(const Touch*, const Event*) override { ++ends; }
    double value { 0 };
    int ends { 0 };

protected:
    explicit Dial(gfx::Rect frame) : Control(frame) { }
};

TEST_F(Buttons, CustomControlTracksUntilItStopsAndEndsOnce)
{
    // The dial starts at x 0, so a window x is also the dial's own x.
    auto dial = make<Dial>(gfx::Rect { 0, 300, 100, 40 });
    window->addSubview(dial);
    int changes = 0;
    dial->addTarget(this, ControlEvent::ValueChanged, [&](Control&) { ++changes; });
    host.touchDown(1, { 10, 320 });
    host.touchMove(1, { 50, 320 });
    EXPECT_TRUE(dial->isTracking());
    host.touchMove(1, { 90, 320 });
    EXPECT_FALSE(dial->isTracking());
    // Tracking ended at 90, so this move must change neither the value nor the count, and the
    // release after it must not end tracking a second time.
    host.touchMove(1, { 95, 320 });
    host.touchUp(1, { 95, 320 });
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(dial->ends, 1);
    EXPECT_DOUBLE_EQ(dial->value, 90);
}

}

namespace {

// Paints the whole canvas one colour at scale 1, where a point is a pixel, so the image's size in
// points equals its pixel size.
gfx::Image redImage(gfx::Size size)
{
    gfx::ImageContext context(size, true, 1);
    context.context().setFillColor(gfx::Color::red());
    context.context().fillRect({ {}, size });
    return context.image();
}

// Tells the picture from the white window: white passes the test on red but fails the one on
// green, and so does an edge pixel blended half with white, whose green is about 128.
bool isRed(uint32_t argb)
{
    return ((argb >> 16) & 0xFF) > 200 && ((argb >> 8) & 0xFF) < 60;
}

struct ImageFitCase {
    const char* name;
    gfx::Size image;
    gfx::EdgeInsets contentInsets;
    gfx::Size shown;
};

class ButtonImageFit : public UiFixture, public ::testing::WithParamInterface<ImageFitCase> { };

}

TEST_P(ButtonImageFit, ALargerImageShrinksToTheContentAreaKeepingItsShape)
{
    // The content area is 60 x 30 less the insets, and the expected sizes in the table follow from
    // it.
    auto custom = Button::create(ButtonType::Custom, { 10, 10, 60, 30 });
    custom->setContentEdgeInsets(GetParam().contentInsets);
    custom->setImage(redImage(GetParam().image));
    window->setBackgroundColor(gfx::Color::white());
    window->addSubview(custom);
    window->layoutIfNeeded();
    auto frame = custom->imageView()->frame();
    EXPECT_NEAR(frame.width(), GetParam().shown.width, 1e-9);
    EXPECT_NEAR(frame.height(), GetParam().shown.height, 1e-9);
    EXPECT_EQ(frame.center(), custom->bounds().inset(GetParam().contentInsets).center()) << "centred in the content area";

    // What shows is the shrunk picture, all of it inside the button.
    auto screen = host.renderScreen(1);
    auto shown = custom->convertRect(frame, nullptr);
    int outside = 0, inside = 0;
    for (int y = 0; y < screen.pixelHeight(); ++y)
        for (int x = 0; x < screen.pixelWidth(); ++x) {
            if (!isRed(screen.pixelARGB(x, y)))
                continue;
            // The half point tests the pixel's centre, and the margin of one point tolerates edges
            // that fall between pixels.
            if (shown.insetBy(-1, -1).contains(gfx::Point { x + 0.5, y + 0.5 }))
                ++inside;
            else
                ++outside;
        }
    EXPECT_EQ(outside, 0) << "the picture runs past its place";
    // A fifth may be lost to blended edges: a 60 x 10 picture needs at least 480 red pixels.
    // Without this lower bound, a button that drew nothing would pass.
    EXPECT_GE(inside, int(shown.width() * shown.height() * 0.8));
}

// The smaller of the two ratios sets the scale, and nothing is enlarged. 120 x 20 in 60 x 30
// halves to 60 x 10. With insets of 5 the area is 50 x 20, so 40 x 40 is limited by height and
// becomes 20 x 20.
INSTANTIATE_TEST_SUITE_P(Images, ButtonImageFit,
    ::testing::Values(
        ImageFitCase { "Smaller", { 20, 10 }, {}, { 20, 10 } },
        ImageFitCase { "TooWide", { 120, 20 }, {}, { 60, 10 } },
        ImageFitCase { "TooTall", { 30, 60 }, {}, { 15, 30 } },
        ImageFitCase { "TooLargeForTheInsetArea", { 40, 40 }, { 5, 5, 5, 5 }, { 20, 20 } }),
    [](const auto& info) { return std::string(info.param.name); });
