// Tests of text fields: typing, shrinking, input views and the caret.
#include "UiFixture.h"

#include "platform/ui/Clipboard.h"
#include "platform/ui/TextField.h"

using namespace ui;

namespace {

class Watcher : public TextFieldDelegate {
public:
    bool shouldChangeCharacters(TextField&, gfx::TextRange range, const std::string& text) override
    {
        changes.push_back(std::to_string(range.location) + "+" + std::to_string(range.length) + ":" + text);
        return text != "!";
    }
    bool textFieldShouldReturn(TextField&) override
    {
        ++returns;
        return true;
    }
    std::vector<std::string> changes;
    int returns { 0 };
};

class TextFields : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        field = TextField::create({ 20, 20, 100, 30 });
        field->setDelegate(watcher);
        window->addSubview(field);
    }
    std::shared_ptr<Watcher> watcher = std::make_shared<Watcher>();
    std::shared_ptr<TextField> field;
};

TEST_F(TextFields, TypingAsksTheDelegateAndReturnEndsEditingOnExit)
{
    std::vector<std::string> events;
    field->addTarget(this, ControlEvent::EditingDidBegin, [&](Control&) { events.push_back("begin"); });
    field->addTarget(this, ControlEvent::EditingChanged, [&](Control&) { events.push_back("changed"); });
    field->addTarget(this, ControlEvent::EditingDidEndOnExit, [&](Control&) { events.push_back("exit"); });
    field->addTarget(this, ControlEvent::EditingDidEnd, [&](Control&) { events.push_back("end"); });
    host.tap({ 50, 35 });
    ASSERT_TRUE(field->isFirstResponder());
    host.typeText("é!");
    host.typeText("x");
    host.typeText("!");
    host.pressKey({ KeyCode::Backspace });
    EXPECT_EQ(field->text(), "é!");
    EXPECT_EQ(watcher->changes, (std::vector<std::string> { "0+0:é!", "2+0:x", "3+0:!", "2+1:" }));
    host.pressKey({ KeyCode::Return });
    EXPECT_EQ(watcher->returns, 1);
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_EQ(events, (std::vector<std::string> { "begin", "changed", "changed", "changed", "exit", "end" }));
}

TEST_F(TextFields, ShrinkingDrawsSmallerButKeepsTheFontThatWasSet)
{
    field->setFont(gfx::Font::systemFont(30));
    field->setAdjustsFontSizeToFitWidth(true);
    field->setMinimumFontSize(6);
    field->setText("A rather long company name");
    EXPECT_LT(field->displayedFontSize(), 30);
    EXPECT_GE(field->displayedFontSize(), 6);
    EXPECT_DOUBLE_EQ(field->font().pointSize(), 30);
    field->setText("A");
    EXPECT_DOUBLE_EQ(field->displayedFontSize(), 30);
}

TEST_F(TextFields, ACustomInputViewReplacesTheKeyboard)
{
    auto pad = View::create({ 0, 0, 320, 200 });
    field->setInputView(pad);
    ASSERT_TRUE(field->becomeFirstResponder());
    EXPECT_EQ(field->inputView(), pad);
    EXPECT_TRUE(field->resignFirstResponder());
}

}

namespace {

Key key(KeyCode code, KeyModifier modifiers = KeyModifier::None)
{
    return { code, {}, modifiers };
}

TEST_F(TextFields, ArrowsMoveTheCaretAndTypingGoesThere)
{
    field->setText("cart");
    ASSERT_TRUE(field->becomeFirstResponder());
    EXPECT_EQ(field->selectedRange().location, 4u);
    host.pressKey(key(KeyCode::LeftArrow));
    host.pressKey(key(KeyCode::LeftArrow));
    host.typeText("p");
    EXPECT_EQ(field->text(), "caprt");
    host.pressKey(key(KeyCode::Home));
    host.typeText("s");
    host.pressKey(key(KeyCode::End));
    host.pressKey(key(KeyCode::Backspace));
    EXPECT_EQ(field->text(), "scapr");
    host.pressKey(key(KeyCode::Home));
    host.pressKey(key(KeyCode::Delete));
    EXPECT_EQ(field->text(), "capr");
    EXPECT_EQ(field->selectedRange().location, 0u);
}

TEST_F(TextFields, ShiftSelectsAndTypingReplacesTheSelection)
{
    field->setText("blue sky");
    ASSERT_TRUE(field->becomeFirstResponder());
    host.pressKey(key(KeyCode::Home));
    for (int i = 0; i < 4; ++i)
        host.pressKey(key(KeyCode::RightArrow, KeyModifier::Shift));
    EXPECT_EQ(field->selectedRange().location, 0u);
    EXPECT_EQ(field->selectedRange().length, 4u);
    // Shrinking the selection from its moving end.
    host.pressKey(key(KeyCode::LeftArrow, KeyModifier::Shift));
    EXPECT_EQ(field->selectedRange().length, 3u);
    host.typeText("gre");
    EXPECT_EQ(field->text(), "gree sky");
    EXPECT_EQ(field->selectedRange().location, 3u);
    // The delegate is asked about the replaced range.
    EXPECT_EQ(watcher->changes.back(), "0+3:gre");

    host.pressKey(key(KeyCode::End, KeyModifier::Shift));
    EXPECT_EQ(field->selectedRange().length, 5u);
    host.pressKey(key(KeyCode::Backspace));
    EXPECT_EQ(field->text(), "gre");
    host.pressKey({ KeyCode::Character, "a", KeyModifier::Control });
    EXPECT_EQ(field->selectedRange().length, 3u);
    // A plain arrow collapses the selection to its side.
    host.pressKey(key(KeyCode::LeftArrow));
    EXPECT_EQ(field->selectedRange().location, 0u);
    EXPECT_EQ(field->selectedRange().length, 0u);
}

// Ctrl+C, Ctrl+X and Ctrl+V in a field: the delegate is asked about a paste
// as about typing, and a pasted line break does not split the one line.
TEST_F(TextFields, CopyCutAndPasteUseTheClipboard)
{
    field->setText("blue sky");
    ASSERT_TRUE(field->becomeFirstResponder());
    host.pressKey(key(KeyCode::Home));
    for (int i = 0; i < 4; ++i)
        host.pressKey(key(KeyCode::RightArrow, KeyModifier::Shift));
    host.pressKey({ KeyCode::Character, "c", KeyModifier::Control });
    EXPECT_EQ(Clipboard::current().text(), "blue");
    host.pressKey(key(KeyCode::End));
    host.pressKey({ KeyCode::Character, "v", KeyModifier::Control });
    EXPECT_EQ(field->text(), "blue skyblue");
    ASSERT_FALSE(watcher->changes.empty());
    EXPECT_EQ(watcher->changes.back(), "8+0:blue");

    host.pressKey({ KeyCode::Character, "a", KeyModifier::Control });
    host.pressKey({ KeyCode::Character, "x", KeyModifier::Control });
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(Clipboard::current().text(), "blue skyblue");

    Clipboard::current().setText("12 Main St\nSpringfield");
    host.pressKey({ KeyCode::Character, "v", KeyModifier::Control });
    EXPECT_EQ(field->text(), "12 Main St Springfield");
}

// Tab moves editing to the next field in reading order, Shift+Tab back;
// fields out of sight are passed over, and the order wraps round.
TEST_F(TextFields, TabAndShiftTabMoveBetweenTheFieldsOnShow)
{
    auto below = TextField::create({ 20, 120, 100, 30 });
    auto beside = TextField::create({ 140, 20, 100, 30 });
    auto faded = TextField::create({ 20, 70, 100, 30 });
    faded->setAlpha(0);
    // Added out of their order on screen.
    window->addSubview(below);
    window->addSubview(faded);
    window->addSubview(beside);
    ASSERT_TRUE(field->becomeFirstResponder());
    host.pressKey(key(KeyCode::Tab));
    EXPECT_TRUE(beside->isFirstResponder());
    host.pressKey(key(KeyCode::Tab));
    EXPECT_TRUE(below->isFirstResponder()) << "the faded-out field took the focus";
    host.pressKey(key(KeyCode::Tab));
    EXPECT_TRUE(field->isFirstResponder());
    host.pressKey(key(KeyCode::Tab, KeyModifier::Shift));
    EXPECT_TRUE(below->isFirstResponder());
    host.pressKey(key(KeyCode::Tab, KeyModifier::Shift));
    EXPECT_TRUE(beside->isFirstResponder());
    EXPECT_EQ(field->text(), "") << "a tab was typed";
}

TEST_F(TextFields, CaretStepsOverWholeCharacters)
{
    field->setText("a\xF0\x9F\x99\x82" "é");   // a, an emoji (two UTF-16 units), é
    ASSERT_TRUE(field->becomeFirstResponder());
    EXPECT_EQ(field->selectedRange().location, 4u);
    host.pressKey(key(KeyCode::LeftArrow));
    EXPECT_EQ(field->selectedRange().location, 3u);
    host.pressKey(key(KeyCode::LeftArrow));
    EXPECT_EQ(field->selectedRange().location, 1u);
    host.pressKey(key(KeyCode::Backspace));
    EXPECT_EQ(field->text(), "\xF0\x9F\x99\x82" "é");
    host.pressKey(key(KeyCode::Delete));
    EXPECT_EQ(field->text(), "é");
    // A range inside a character snaps to its start.
    field->setText("\xF0\x9F\x99\x82");
    field->setSelectedRange({ 1, 0 });
    EXPECT_EQ(field->selectedRange().location, 0u);
}

}

#include "LiveFrameFixture.h"
#include "platform/kit/FloatingLabelTextField.h"
#include "platform/ui/TextView.h"

namespace {

// A field that loses focus is drawn again without its caret and focus
// underline, however it lost it: to another field, or to a forced end of
// editing (a tap beside the fields). Live frames keep the pixels of layers
// that did not change, as the desktop window does, so a field that is not
// told to redraw keeps showing its caret.
class FocusRedraw : public LiveFrameFixture {
protected:
    void SetUp() override
    {
        LiveFrameFixture::SetUp();
        for (auto y : { 40.0, 120.0 }) {
            auto field = kit::FloatingLabelTextField::create({ 20, y, 200, 40 });
            field->setTintColor(gfx::Color::rgb8(0xE0, 0x20, 0x20));
            field->setText("Ornivel");
            window->addSubview(field);
            fields.push_back(field);
        }
        text = TextView::create({ 20, 200, 200, 80 });
        text->setText("Ornivel");
        text->setTintColor(gfx::Color::rgb8(0xE0, 0x20, 0x20));
        window->addSubview(text);
    }
    // Twice: the second frame of an unchanged layer comes from kept pixels.
    gfx::Image twoLiveFrames()
    {
        liveFrame();
        return liveFrame();
    }
    // How many pixels show the tint (caret or underline) inside `area` (points).
    static int tinted(const gfx::Image& frame, gfx::Rect area)
    {
        int count = 0;
        for (int y = int(area.minY() * 2); y < int(area.maxY() * 2); ++y)
            for (int x = int(area.minX() * 2); x < int(area.maxX() * 2); ++x) {
                auto argb = frame.pixelARGB(x, y);
                count += (argb >> 16 & 0xFF) > 0xB0 && (argb >> 8 & 0xFF) < 0x80;
            }
        return count;
    }
    std::vector<std::shared_ptr<kit::FloatingLabelTextField>> fields;
    std::shared_ptr<TextView> text;
};

TEST_F(FocusRedraw, AFieldLeftForAnotherIsDrawnWithoutCaretOrUnderline)
{
    auto first = fields[0]->frame();
    EXPECT_EQ(tinted(twoLiveFrames(), first), 0);
    fields[0]->becomeFirstResponder();
    EXPECT_GT(tinted(twoLiveFrames(), first), 0) << "the focused field shows no caret";
    fields[1]->becomeFirstResponder();
    auto frame = twoLiveFrames();
    EXPECT_EQ(tinted(frame, first), 0) << "the field left behind still shows its caret or underline";
    EXPECT_GT(tinted(frame, fields[1]->frame()), 0);
}

TEST_F(FocusRedraw, AForcedEndOfEditingRedrawsTheFieldAndTheTextView)
{
    for (std::shared_ptr<View> editor : { std::shared_ptr<View>(fields[0]), std::shared_ptr<View>(text) }) {
        auto area = editor->frame();
        editor->becomeFirstResponder();
        ASSERT_GT(tinted(twoLiveFrames(), area), 0) << "no caret while editing";
        window->endEditing(true);
        EXPECT_FALSE(editor->isFirstResponder());
        EXPECT_EQ(tinted(twoLiveFrames(), area), 0) << "the caret stayed after editing was ended";
    }
}

}
