#include "UiFixture.h"

#include "platform/ui/TextView.h"

using namespace ui;

namespace {

class Recorder : public TextViewDelegate {
public:
    bool shouldChangeText(TextView&, gfx::TextRange range, const std::string& text) override
    {
        changes.push_back(std::to_string(range.location) + "+" + std::to_string(range.length) + ":" + text);
        return text != "#";
    }
    void textViewDidBeginEditing(TextView&) override { events.push_back("begin"); }
    void textViewDidEndEditing(TextView&) override { events.push_back("end"); }
    void textViewDidChange(TextView&) override { events.push_back("change"); }
    std::vector<std::string> changes;
    std::vector<std::string> events;
};

class TextViews : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        view = TextView::create({ 10, 10, 300, 200 });
        view->setDelegate(recorder);
        window->addSubview(view);
    }
    static gfx::TextAttributes red()
    {
        gfx::TextAttributes attributes;
        attributes.font = gfx::Font::boldSystemFont(20);
        attributes.foregroundColor = gfx::Color::red();
        return attributes;
    }
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    std::shared_ptr<TextView> view;
};

TEST_F(TextViews, TypingContinuesTheStyleBeforeTheCaret)
{
    gfx::AttributedString text("Hello", red());
    text.append(" world");
    view->setAttributedText(text);
    ASSERT_TRUE(view->becomeFirstResponder());
    view->setSelectedRange({ 5, 0 });
    host.typeText("!!");
    EXPECT_EQ(view->text(), "Hello!! world");
    EXPECT_EQ(view->attributedText().attributesAt(6).foregroundColor, gfx::Color::red());
    view->setSelectedRange({ 13, 0 });
    host.typeText("?");
    EXPECT_NE(view->attributedText().attributesAt(13).foregroundColor, gfx::Color::red());
    EXPECT_EQ(recorder->events, (std::vector<std::string> { "begin", "change", "change" }));
}

TEST_F(TextViews, DeletingKeepsTheAttributesOfWhatRemainsAndOfTheNextTyping)
{
    gfx::AttributedString text("ab", red());
    text.append("cd");
    view->setAttributedText(text);
    view->becomeFirstResponder();
    view->setSelectedRange({ 2, 0 });
    host.pressKey({ KeyCode::Backspace });
    host.pressKey({ KeyCode::Backspace });
    EXPECT_EQ(view->text(), "cd");
    EXPECT_EQ(view->selectedRange(), (gfx::TextRange { 0, 0 }));
    // Everything red went, but typing at the start still types red.
    host.typeText("x");
    EXPECT_EQ(view->attributedText().attributesAt(0).foregroundColor, gfx::Color::red());
    EXPECT_NE(view->attributedText().attributesAt(1).foregroundColor, gfx::Color::red());
}

TEST_F(TextViews, SelectingWithShiftArrowsAndTypingReplacesTheSelection)
{
    view->setText("one two");
    view->becomeFirstResponder();
    view->setSelectedRange({ 7, 0 });
    for (int step = 0; step < 3; ++step)
        host.pressKey({ KeyCode::LeftArrow, {}, KeyModifier::Shift });
    EXPECT_EQ(view->selectedRange(), (gfx::TextRange { 4, 3 }));
    host.typeText("three");
    EXPECT_EQ(view->text(), "one three");
    EXPECT_EQ(view->selectedRange(), (gfx::TextRange { 9, 0 }));
    EXPECT_EQ(recorder->changes.back(), "4+3:three");
}

TEST_F(TextViews, DelegateCanRefuseAChangeAndCharactersBeyondTheBasicPlaneDeleteWhole)
{
    view->setText("a😀");
    view->becomeFirstResponder();
    host.typeText("#");
    EXPECT_EQ(view->text(), "a😀");
    host.pressKey({ KeyCode::Backspace });
    EXPECT_EQ(view->text(), "a");
}

TEST_F(TextViews, TappingPlacesTheCaretAndDoneEndsEditing)
{
    view->setText("abcdef");
    host.tap({ 11, 20 });
    EXPECT_TRUE(view->isFirstResponder());
    EXPECT_EQ(view->selectedRange(), (gfx::TextRange { 0, 0 }));
    EXPECT_TRUE(view->performAction("done", nullptr));
    EXPECT_FALSE(view->isFirstResponder());
    EXPECT_EQ(recorder->events, (std::vector<std::string> { "begin", "end" }));
}

TEST_F(TextViews, LongTextGrowsTheContentAndScrollsToTheCaret)
{
    view->becomeFirstResponder();
    for (int line = 0; line < 30; ++line)
        host.typeText("line\n");
    EXPECT_GT(view->contentSize().height, 200);
    EXPECT_GT(view->contentOffset().y, 0);
}

}

TEST_F(TextViews, TurningEditingOffKeepsTheFocusOnlyWhileTheTextCanBeSelected)
{
    view->setText("Fixed");
    ASSERT_TRUE(view->becomeFirstResponder());
    view->setEditable(false);
    EXPECT_TRUE(view->isFirstResponder()) << "selectable text keeps the focus";
    host.typeText("x");
    EXPECT_EQ(view->text(), "Fixed") << "typing no longer reaches it";
    view->setEditable(true);
    view->setSelectable(false);
    view->setEditable(false);
    EXPECT_FALSE(view->isFirstResponder());
    EXPECT_EQ(recorder->events, (std::vector<std::string> { "begin", "end" }));
}
