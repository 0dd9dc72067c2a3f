// Tests of the hexadecimal keyboard's keys and what they do to the field.
#include "editor/paint/QVHexKeyboard.h"

#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"

#include <gtest/gtest.h>

#include <vector>

using namespace ornivel;

namespace {

// One row: the field's text and whether the keyboard is still waiting for
// its first press, a key ("" is delete), and what follows.
struct KeyCase {
    const char* text;
    bool first;
    const char* key;
    const char* result;
    bool preview;
};

class HexKeys : public ::testing::TestWithParam<KeyCase> { };

TEST_P(HexKeys, FollowTheKeyboardRules)
{
    auto const& c = GetParam();
    bool first = c.first;
    auto edit = QVHexKeyboard::applyKey(c.text, c.key, first);
    EXPECT_EQ(edit.text, c.result);
    EXPECT_EQ(edit.previewColor, c.preview);
    if (std::string(c.key) != "Done") {
        EXPECT_FALSE(first) << "any digit or delete ends the first-press state";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, HexKeys,
    ::testing::Values(
        // The first digit only clears the old value down to its "#".
        KeyCase { "#a1b2c3", true, "5", "#", false },
        KeyCase { "#", false, "5", "#5", false },
        KeyCase { "#12345", false, "F", "#12345F", true },  // the sixth digit: preview
        KeyCase { "#1234", false, "A", "#1234A", false },
        KeyCase { "#12345F", false, "0", "#12345F", false },  // a seventh character is ignored
        // Delete: the first press clears, then one character, never the "#".
        KeyCase { "#a1b2c3", true, "", "#", false },
        KeyCase { "#5", false, "", "#", false },
        KeyCase { "#", false, "", "#", false },
        KeyCase { "", false, "", "", false },
        KeyCase { "#12", true, "", "", false },  // clearing takes only what is there
        KeyCase { "#123", false, "Done", "#123", false }));

class HexKeyboardView : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui::Application::shared().resetForTesting();
        ui::Screen::main().resetForTesting();
        ui::Device::current().resetForTesting();
    }
    void TearDown() override
    {
        ui::Application::shared().resetForTesting();
        ui::Screen::main().resetForTesting();
    }
};

struct Recorder : HexKeyboardDelegate {
    std::vector<std::string> calls;
    void hideKeyBoard() override { calls.push_back("hideKeyBoard"); }
    void updatePreviewColor() override { calls.push_back("updatePreviewColor"); }
};

TEST_F(HexKeyboardView, KeysEditTheFieldAndTellTheDelegate)
{
    ui::Screen::main().useProfile(*ui::DeviceProfile::named("iphone-8-plus"));
    auto field = ui::TextField::create();
    field->setText("#a1b2c3");
    auto keyboard = QVHexKeyboard::create(field);
    auto recorder = std::make_shared<Recorder>();
    keyboard->delegate = recorder;

    // Six rows of three on a 736-point-high phone: 255 high, keys (255 − 5) ÷ 6 + 0.3.
    EXPECT_EQ(keyboard->bounds().height(), 255);
    auto five = keyboard->keyForNumber(5);
    EXPECT_NEAR(five->frame().height(), 250.0 / 6 + 0.3, 1e-6);
    EXPECT_EQ(keyboard->keyForNumber(16)->title(ui::ControlState::Normal), "Done");
    EXPECT_EQ(keyboard->keyForNumber(17)->title(ui::ControlState::Normal), "0");
    EXPECT_EQ(keyboard->keyForNumber(10)->title(ui::ControlState::Normal), "A");
    EXPECT_EQ(keyboard->keyForNumber(15)->title(ui::ControlState::Normal), "F");
    EXPECT_EQ(keyboard->keyForNumber(16)->frame().origin.y, keyboard->keyForNumber(18)->frame().origin.y);

    auto press = [&](int number) { keyboard->keyForNumber(number)->sendActions(ui::ControlEvent::TouchUpInside); };
    press(5);
    EXPECT_EQ(field->text(), "#");
    for (int number : { 1, 2, 3, 10, 11 })
        press(number);
    EXPECT_EQ(field->text(), "#123AB");
    EXPECT_TRUE(recorder->calls.empty());
    press(15);
    EXPECT_EQ(field->text(), "#123ABF");
    press(17);
    EXPECT_EQ(field->text(), "#123ABF");
    press(18);
    EXPECT_EQ(field->text(), "#123AB");
    press(16);
    EXPECT_EQ(recorder->calls, (std::vector<std::string> { "updatePreviewColor", "hideKeyBoard" }));
}

}
