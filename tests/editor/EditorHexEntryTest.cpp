// The colour panel's hexadecimal entry leaves the card in sight: the panel
// stands on its keyboard, the card is fitted into the room above them, and
// Done puts the card and the undo and zoom row back as they were.
#include "EditorOnDevice.h"
#include "editor/EditorButtonRow.h"
#include "editor/EditorColorMenus.h"
#include "editor/EditorPaintTools.h"
#include "editor/EditorPanels.h"
#include "editor/EditorQRPanel.h"
#include "editor/paint/CPColorInfoView.h"
#include "editor/paint/CPColorPickerView.h"
#include "editor/paint/CPSampleColorPickerViewController.h"
#include "editor/paint/QVHexKeyboard.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

#include <cctype>

using namespace ornivel;

namespace {

// Each test runs once per device name. Both open the colour panel from the background tab and tap
// the colour's code to raise a keyboard whose keys are found by number. They then press Done and
// compare what is shown with values noted earlier, so the order of the presses matters.
class EditorHexEntry : public EditorOnDevice {
};

TEST_P(EditorHexEntry, TheCardStaysInSightWhileAColourIsTyped)
{
    press(editor->panels().backgroundTabButton(), 1);
    auto picker = editor->paintTools().colorMenus().customColorPickerView();
    ASSERT_TRUE(picker) << "the colour tab opened no colour panel";
    auto card = editor->panels().layerContainerViewMain();
    ASSERT_TRUE(card);
    // Measured with the colour panel already open, so the card must return to its place above the
    // panel, not to where it stood before the tab was pressed.
    auto cardBefore = inWindow(card);
    auto& row = editor->buttonRow();
    std::vector<std::shared_ptr<ui::Button>> buttons { row.undoButton(), row.redoButton(), row.zoomMinusButton(), row.zoomPlusButton(),
        editor->qrPanel().qrButton() };
    std::vector<gfx::Rect> buttonsBefore;
    for (auto& button : buttons) {
        ASSERT_TRUE(button);
        buttonsBefore.push_back(inWindow(button));
    }

    press(picker->infoViewButton.lock(), 0.5);
    auto keyboard = picker->customKeyboard;
    ASSERT_TRUE(keyboard) << "the colour's code opened no keyboard";
    // The device name in the file name keeps one device's picture from overwriting another's.
    saveScreen(std::string("editor-hex-entry-") + GetParam() + ".png");
    auto panel = inWindow(picker->view());
    auto keys = inWindow(keyboard);
    auto shown = inWindow(card);
    EXPECT_LE(panel.maxY(), keys.minY() + 0.5) << "the panel " << text(panel) << " lies on the keyboard " << text(keys);
    EXPECT_FALSE(shown.intersects(panel)) << "the panel " << text(panel) << " hides the card " << text(shown);
    EXPECT_FALSE(shown.intersects(keys)) << "the keyboard " << text(keys) << " hides the card " << text(shown);
    EXPECT_TRUE(window->bounds().contains(shown)) << "the card " << text(shown) << " leaves the window";
    // A card shrunk to almost nothing could pass the overlap and window checks above, so its
    // height is checked too.
    EXPECT_GT(shown.height(), 40) << "the card is too small to see";
    // A button may either hide or move clear of the card while the keyboard is up; both pass.
    for (auto& button : buttons)
        EXPECT_TRUE(button->isHidden() || !inWindow(button).intersects(shown)) << text(inWindow(button)) << " lies on the card";

    press(keyboard->keyForNumber(16), 1); // Done
    auto back = inWindow(card);
    EXPECT_NEAR(back.minX(), cardBefore.minX(), 0.5);
    EXPECT_NEAR(back.minY(), cardBefore.minY(), 0.5);
    EXPECT_NEAR(back.width(), cardBefore.width(), 0.5);
    EXPECT_NEAR(back.height(), cardBefore.height(), 0.5);
    for (size_t index = 0; index < buttons.size(); ++index) {
        EXPECT_FALSE(buttons[index]->isHidden()) << text(buttonsBefore[index]) << " stays hidden";
        EXPECT_EQ(inWindow(buttons[index]), buttonsBefore[index]) << "a button did not come back to its place";
    }
}

// A colour typed on the keyboard is the one the panel's code then reads,
// digit for digit, once Done is pressed.
TEST_P(EditorHexEntry, TheTypedColourIsTheOneShownAfterDone)
{
    press(editor->panels().backgroundTabButton(), 1);
    auto picker = editor->paintTools().colorMenus().customColorPickerView();
    ASSERT_TRUE(picker) << "the colour tab opened no colour panel";
    // The same panel takes all four codes in turn, so from the second round on the code being
    // replaced is one typed here. Between them they use all six letters and the zero.
    for (std::string typed : { "3A7BD5", "0C9E41", "F2B33D", "7F7F7F" }) {
        press(picker->infoViewButton.lock(), 0.5);
        auto keyboard = picker->customKeyboard;
        ASSERT_TRUE(keyboard) << "the colour's code opened no keyboard";
        press(keyboard->keyForNumber(1), 0.1); // the first key clears the old code
        for (char digit : typed) {
            // Keys 1 to 9 carry their own digit, A to F are 10 to 15, and zero is 17 because 16 is
            // Done. "0C9E41" presses 17, 12, 9, 14, 4, 1. The letters must be capitals for this
            // sum to hold.
            int number = digit == '0' ? 17 : digit <= '9' ? digit - '0' : 10 + (digit - 'A');
            press(keyboard->keyForNumber(number), 0.1);
        }
        press(keyboard->keyForNumber(16), 1); // Done
        // The label shows small letters after a hash, so "3A7BD5" is expected as "#3a7bd5".
        std::string expected = "#" + typed;
        for (auto& c : expected)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(picker->colorPickerView->colorInfoView()->hexColorLabel()->text(), expected) << "typed " << typed;
    }
}

// GoogleTest allows no hyphens or dots in a test's name, hence a naming function for values such
// as "ipad-pro-12.9".
INSTANTIATE_TEST_SUITE_P(Devices, EditorHexEntry, ::testing::Values("iphone-se", "iphone-8", "iphone-x", "ipad", "ipad-pro-12.9"), deviceTestName);

}
