// Tests of the responder chain, focus and keyboard notifications.
#include "UiFixture.h"

#include "platform/gfx/GeometryText.h"
#include "platform/ui/TextInput.h"

using namespace ui;

namespace {

// A minimal text field: keeps what is typed while first responder.
class Field : public View, public TextInput {
public:
    bool canBecomeFirstResponder() const override { return true; }
    // While `holdOn` is set, an ordinary resign is refused, so another field asking for focus
    // fails and this one keeps it. Only a forced `endEditing` gets past the refusal.
    bool canResignFirstResponder() const override { return !holdOn; }
    // The field is its own text input, so what the host types arrives in `insertText` and a
    // Backspace key in `deleteBackward` of the same object.
    TextInput* textInput() override { return this; }
    bool hasText() const override { return !text.empty(); }
    void insertText(const std::string& typed) override { text += typed; }
    void deleteBackward() override
    {
        // `pop_back` on an empty string is undefined, so Backspace in an empty field must do
        // nothing. One `char` goes at a time, which is one letter for the ASCII text typed here.
        if (!text.empty())
            text.pop_back();
    }
    std::shared_ptr<View> inputAccessoryView() const override { return accessory; }

    std::string text;
    bool holdOn { false };
    // Null means the field brings no bar; tests that need one set it before the field takes focus.
    std::shared_ptr<View> accessory;

protected:
    explicit Field(gfx::Rect frame) : View(frame) { }
};

// Records touches and actions that travel up to it.
class Panel : public View {
public:
    void touchesBegan(const TouchSet& touches, const Event&) override
    {
        // Points are logged in the panel's own coordinates. The panel sits at the window's origin,
        // so they equal the window points a test taps.
        for (auto& touch : touches)
            log.push_back("began " + std::to_string(touch->tapCount()) + " at " + gfx::stringFromPoint(touch->locationIn(this)));
    }
    void touchesEnded(const TouchSet&, const Event&) override { log.push_back("ended"); }
    bool canPerformAction(std::string_view action, const std::shared_ptr<Responder>&) const override
    {
        // Any other name is declined, which leaves an unknown action without a taker in this
        // chain.
        return action == "done";
    }
    bool performAction(std::string_view action, const std::shared_ptr<Responder>&) override
    {
        // The name is logged without a check, so the log also shows whether `canPerformAction` was
        // respected: a declined action must not turn up here.
        log.push_back(std::string(action));
        return true;
    }
    std::vector<std::string> log;

protected:
    explicit Panel(gfx::Rect frame) : View(frame) { }
};

class Responders : public UiFixture {
protected:
    void SetUp() override
    {
        // The base fixture has to run first, because the lines below already use `window`.
        UiFixture::SetUp();
        panel = make<Panel>(gfx::Rect { 0, 0, 320, 480 });
        window->addSubview(panel);
        field = make<Field>(gfx::Rect { 20, 100, 200, 30 });
        other = make<Field>(gfx::Rect { 20, 200, 200, 30 });
        panel->addSubview(field);
        panel->addSubview(other);
        auto& center = base::NotificationCenter::defaultCenter();
        // Both names share one handler and one list, so `keyboard` keeps shows and hides in the
        // order they were posted.
        for (auto name : { Application::keyboardWillShowNotification, Application::keyboardWillHideNotification }) {
            // The handler captures `this`, so each id is kept and removed in `TearDown`; a handler
            // left behind would write into a destroyed fixture.
            observers.push_back(center.addObserver(std::string(name), nullptr, [this](const base::Notification& note) {
                auto end = note.userInfo.find(std::string(Application::keyboardFrameEndUserInfoKey));
                // An entry is the name, a space and the end frame as text. A note without a frame
                // gives the name and a bare space, which matches no expected entry.
                keyboard.push_back(note.name + " " + (end ? end->stringValue() : std::string()));
            }));
        }
    }
    void TearDown() override
    {
        // The observers go before the base teardown, so a notification posted while that runs is
        // no longer recorded.
        for (auto id : observers)
            base::NotificationCenter::defaultCenter().removeObserver(id);
        UiFixture::TearDown();
    }

    std::shared_ptr<Panel> panel;
    std::shared_ptr<Field> field;
    std::shared_ptr<Field> other;
    std::vector<base::NotificationCenter::ObserverId> observers;
    std::vector<std::string> keyboard;
};

}

TEST_F(Responders, TypedTextAndKeysReachOnlyTheFirstResponder)
{
    // Typing before any field has focus must be dropped, not handed to some default field.
    host.typeText("lost");
    EXPECT_TRUE(field->text.empty()) << "no first responder, nowhere to type";
    ASSERT_TRUE(field->becomeFirstResponder());
    EXPECT_TRUE(field->isFirstResponder());
    EXPECT_EQ(window->firstResponder(), field);
    host.typeText("Ornivel");
    host.pressKey({ KeyCode::Backspace });
    EXPECT_EQ(field->text, "Ornive");

    // The first field is not asked to resign by the test; taking focus for the second has to do
    // that by itself.
    ASSERT_TRUE(other->becomeFirstResponder());
    EXPECT_FALSE(field->isFirstResponder());
    host.typeText("x");
    EXPECT_EQ(other->text, "x");
    EXPECT_EQ(field->text, "Ornive");
}

TEST_F(Responders, ARefusingResponderKeepsFocusUntilForced)
{
    ASSERT_TRUE(field->becomeFirstResponder());
    field->holdOn = true;
    // A refusal must leave both sides unchanged: the newcomer reports failure and the old
    // responder keeps focus.
    EXPECT_FALSE(other->becomeFirstResponder());
    EXPECT_TRUE(field->isFirstResponder());
    // `holdOn` is still set, so it is the `true` argument that takes focus away. The call goes to
    // the panel, an ancestor, and still finds the field inside it.
    EXPECT_TRUE(panel->endEditing(true));
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_FALSE(View::create()->becomeFirstResponder()) << "plain views decline";
    // A `Field` accepts focus whenever asked, so only the missing window can make this fail.
    auto detached = make<Field>(gfx::Rect {});
    EXPECT_FALSE(detached->becomeFirstResponder()) << "outside a window there is nothing to be first in";
}

TEST_F(Responders, KeyboardNotificationsFollowTheTextResponderWithItsFrame)
{
    auto accessory = View::create({ 0, 0, 320, 44 });
    field->accessory = accessory;
    field->becomeFirstResponder();
    other->becomeFirstResponder();
    // Nothing holds on here, so an unforced end is enough to hide the keyboard.
    panel->endEditing(false);
    // The bar's 44 points add to the keyboard's height. The frames are in the 414 by 896 screen,
    // not the 320 by 480 window, so the top edge is 896 less the whole height.
    double height = Screen::main().keyboardHeight() + 44;
    auto shown = gfx::stringFromRect({ 0, 896 - height, 414, height });
    auto shorter = gfx::stringFromRect({ 0, 896 - Screen::main().keyboardHeight(), 414, Screen::main().keyboardHeight() });
    // Moving focus between two fields posts a second show with the new height and no hide between.
    // The hide ends at y 896, just below the screen, with the height last shown, without the bar.
    std::vector<std::string> expected {
        "UIKeyboardWillShowNotification " + shown,
        "UIKeyboardWillShowNotification " + shorter,
        "UIKeyboardWillHideNotification " + gfx::stringFromRect({ 0, 896, 414, Screen::main().keyboardHeight() }),
    };
    EXPECT_EQ(keyboard, expected);
    EXPECT_FALSE(Application::shared().isKeyboardVisible());
}

// A desktop has a hardware keyboard: nothing covers the window for typing,
// so screens that make room for a keyboard stay where they are, and only
// what the responder brings along (its accessory bar) shows, at the bottom
// of the window, where it can be clicked.
TEST_F(Responders, WithAHardwareKeyboardOnlyTheAccessoryBarTakesRoomAndShows)
{
    Application::shared().setHasOnScreenKeyboard(false);
    field->becomeFirstResponder();
    host.typeText("typed");
    EXPECT_EQ(field->text, "typed");
    EXPECT_TRUE(keyboard.empty()) << "a field without an accessory bar announced a keyboard";
    EXPECT_FALSE(Application::shared().isKeyboardVisible());

    // The bar is made 100 wide on purpose: below it must have been stretched to the window's 320
    // while keeping its height of 44.
    auto accessory = View::create({ 0, 0, 100, 44 });
    other->accessory = accessory;
    other->becomeFirstResponder();
    ASSERT_EQ(accessory->superview(), window) << "the accessory bar is not in the window";
    // This window is 320 by 480 points.
    EXPECT_EQ(accessory->frame(), (gfx::Rect { 0, 480 - 44, 320, 44 }));
    // The point lies at y 458, in the middle of the bar, which spans 436 to 480. A click there
    // must not cost the field its focus.
    host.tap({ 50, 480 - 22 });
    EXPECT_TRUE(other->isFirstResponder());

    field->becomeFirstResponder();
    EXPECT_EQ(accessory->superview(), nullptr) << "the accessory bar stayed after its field lost focus";
    // The notifications still speak of the screen, with a top edge of 896 - 44 = 852, although the
    // bar itself sits at 436 in the smaller window.
    std::vector<std::string> expected {
        "UIKeyboardWillShowNotification " + gfx::stringFromRect({ 0, 896 - 44, 414, 44 }),
        "UIKeyboardWillHideNotification " + gfx::stringFromRect({ 0, 896, 414, 44 }),
    };
    EXPECT_EQ(keyboard, expected);
}

TEST_F(Responders, UnhandledTouchesAndActionsTravelUpTheChain)
{
    // The point is inside `field`, which handles no touches itself, so each one reaches the panel.
    // The second tap counts as 2 because it follows the first closely.
    host.tap({ 50, 110 }, 2);
    std::vector<std::string> expected { "began 1 at {50, 110}", "ended", "began 2 at {50, 110}", "ended" };
    EXPECT_EQ(panel->log, expected);

    field->becomeFirstResponder();
    panel->log.clear();
    // With no target the search starts at the first responder. `field` does not take "done", so
    // the panel above it does.
    EXPECT_TRUE(Application::shared().sendAction("done", nullptr, nullptr));
    EXPECT_FALSE(Application::shared().sendAction("unknown", nullptr, nullptr));
    EXPECT_EQ(panel->log, std::vector<std::string> { "done" });
    EXPECT_EQ(field->undoManager(), window->undoManager());
}

TEST_F(Responders, OverlayWindowWithoutInteractionLetsTouchesThrough)
{
    auto overlay = Window::create(window->frame());
    // The overlay covers the whole window from a higher level, so it would get each tap if it took
    // part in hit testing.
    overlay->setWindowLevel(WindowLevel::alert);
    overlay->setUserInteractionEnabled(false);
    overlay->setHidden(false);
    host.tap({ 50, 110 });
    // One tap that gets through logs two entries, "began" and "ended".
    EXPECT_EQ(panel->log.size(), 2u);
    overlay->setUserInteractionEnabled(true);
    host.tap({ 50, 110 });
    EXPECT_EQ(panel->log.size(), 2u) << "an interactive overlay takes the touch";
    EXPECT_EQ(Application::shared().windows().back(), overlay);
    // The application object is shared, so the overlay is hidden before the test ends and not left
    // showing.
    overlay->setHidden(true);
}
