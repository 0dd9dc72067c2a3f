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
