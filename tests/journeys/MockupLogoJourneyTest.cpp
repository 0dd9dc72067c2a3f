// A saved card's mockup, its "Logo" button tapped: the editor opens on the
// side with its designs panel and the photo picker over it; the person
// cancels the picker and finds the editor's undo, redo and zoom row where it
// stands when the panel is opened from its own tab: clear of the panel.
#include "JourneyApp.h"
#include "JourneyProjects.h"

#include "editor/CardSideRecovery.h"
#include "editor/EditorCardSide.h"
#include "editor/EditorButtonRow.h"
#include "editor/EditorPanels.h"
#include "platform/kit/StyledAlertView.h"
#include "platform/sys/ImagePickerController.h"
#include "platform/ui/Button.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace ornivel;

namespace {

struct LogoCase {
    const char* device;
    bool front;
};

void PrintTo(const LogoCase& c, std::ostream* out) { *out << c.device << (c.front ? " front" : " back"); }

class MockupLogo : public ::testing::TestWithParam<LogoCase> {
protected:
    void SetUp() override { JourneyApp::clearHome(); }

    std::shared_ptr<sys::ImagePickerController> shownPicker(QVDrawingViewController& editor) const
    {
        if (auto presented = std::dynamic_pointer_cast<sys::ImagePickerController>(editor.presentedViewController()))
            return presented;
        for (auto& view : editor.view()->subviews())
            if (auto picker = std::dynamic_pointer_cast<sys::ImagePickerController>(view->viewController()))
                return picker;
        return nullptr;
    }

    ui::HeadlessHost host;
    JourneyApp app { host };
};

TEST_P(MockupLogo, ThePickerCancelledLeavesTheButtonRowWhereTheTabPutsIt)
{
    journeyprojects::copyFixture("card");
    app.launch(GetParam().device, 15);
    ASSERT_TRUE(app.openMockupFromGallery("card"));
    host.advance(3);
    auto& mockup = app.home()->wizard().mockup;
    app.tap(GetParam().front ? mockup.mockupFrontAddLogoBTN : mockup.mockupBackAddLogoBTN, 1);
    ASSERT_TRUE(app.advanceUntil([&] { return app.editor() && shownPicker(*app.editor()); }, 15)) << "no photo picker came up";
    auto editor = app.editor();
    host.advance(3);
    // The hand-written card leaves parts out: its notice is closed first.
    if (auto notice = editor->cardSide().recovery().openingNotice())
        app.tap(notice->buttons().back(), 1);
    app.tap(shownPicker(*editor)->cancelButton(), 2);
    ASSERT_FALSE(shownPicker(*editor)) << "the picker stayed";

    auto& row = editor->buttonRow();
    std::vector<std::shared_ptr<ui::Button>> buttons { row.undoButton(), row.redoButton(), row.zoomMinusButton(), row.zoomPlusButton() };
    auto places = [&] {
        std::vector<gfx::Rect> rects;
        for (auto& button : buttons)
            rects.push_back(button ? button->convertRect(button->bounds(), nullptr) : gfx::Rect::null());
        return rects;
    };
    auto afterLogo = places();
    // The same panel, opened by the person from its own tab.
    app.tap(editor->panels().textToolButton(), 2);
    app.tap(editor->panels().vectorTabButton(), 2);
    auto fromTab = places();
    for (size_t i = 0; i < buttons.size(); ++i) {
        ASSERT_TRUE(buttons[i]);
        EXPECT_NEAR(afterLogo[i].minY(), fromTab[i].minY(), 1) << "button " << i << " of the row";
        EXPECT_NEAR(afterLogo[i].minX(), fromTab[i].minX(), 1) << "button " << i << " of the row";
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, MockupLogo,
    ::testing::Values(LogoCase { "iphone-x", true }, LogoCase { "iphone-x", false }, LogoCase { "iphone-8", true }),
    [](const auto& info) {
        std::string name = std::string(info.param.device) + (info.param.front ? "_front" : "_back");
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

}
