#include "UiFixture.h"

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
