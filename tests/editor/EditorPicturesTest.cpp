// Tests of colours from hex text, the back side's folder, and the camera prompt without a camera.
#include "EditorFixture.h"

#include "platform/base/FileManager.h"
#include "platform/kit/StyledAlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <functional>

namespace {

// Checks three separate behaviours of the drawing controller: reading colours from text, building
// a card side's folder path, and answering a camera request on a device without a camera. The
// first two use a bare controller and compare return values, while the last opens the whole editor
// and searches the visible labels.
struct HexCase { const char* text; double alpha; gfx::Color expected; };

class ColorFromHex : public ::testing::TestWithParam<HexCase> { };

TEST_P(ColorFromHex, ReadsRedGreenBlueBytesWithTheGivenAlpha)
{
    auto editor = QVDrawingViewController::create();
    auto const& c = GetParam();
    EXPECT_EQ(editor->colorFromHex(c.text, c.alpha), c.expected);
}

// The leading "#" is optional. Text that is not hex gives black but keeps the requested alpha, so
// "zz" with 0.3 becomes (0, 0, 0, 0.3).
INSTANTIATE_TEST_SUITE_P(Table, ColorFromHex,
    ::testing::Values(HexCase { "#FF0000", 0.5, gfx::Color::rgb(1, 0, 0, 0.5) },
        HexCase { "A4A3A1", 1, gfx::Color::rgb8(0xA4, 0xA3, 0xA1) }, HexCase { "zz", 0.3, gfx::Color::rgb(0, 0, 0, 0.3) },
        HexCase { "", 1, gfx::Color::rgb(0, 0, 0, 1) }));

TEST(EditorFolders, TheBackSideLivesInTheProjectsBackFolder)
{
    auto editor = QVDrawingViewController::create();
    editor->sideState().drawingID = "P1";
    // This flag selects the side: false makes the path end in "Back" below the drawing's ID.
    editor->sideState().isFrontCardProject = false;
    auto documents = base::FileManager::defaultManager().documentsDirectory();
    EXPECT_EQ(editor->cardSideFolderURL(), documents / "drawings" / "P1" / "Back");
    EXPECT_EQ(editor->drawingsFolderPath(), (documents / "drawings").string());
}

// The texts of the labels a shown window holds, in every window of the app.
std::vector<std::string> shownLabelTexts()
{
    std::vector<std::string> texts;
    // A std::function is used because the lambda calls itself for each child.
    std::function<void(const std::shared_ptr<ui::View>&)> walk = [&](const std::shared_ptr<ui::View>& view) {
        // Returning here skips the whole subtree, so a visible label inside a hidden parent is
        // left out.
        if (view->isHidden())
            return;
        if (auto label = std::dynamic_pointer_cast<ui::Label>(view))
            texts.push_back(label->text());
        for (const auto& child : view->subviews())
            walk(child);
    };
    for (const auto& window : ui::Application::shared().windows())
        walk(window);
    return texts;
}

TEST_F(EditorFixture, WithoutACameraTheCameraPromptSaysSoInsteadOfOpening)
{
    useDevice("iphone-8");
    // The request must be set before the editor opens; the check after opening expects it to be
    // cleared.
    base::UserDefaults::standard().setBool(true, "openCameraScreen");
    openEditor(kUSCard);
    EXPECT_FALSE(base::UserDefaults::standard().boolForKey("openCameraScreen"));
    EXPECT_FALSE(editor->presentedViewController());
    // What the user sees instead: the "No Camera" warning, over the editor.
    auto texts = shownLabelTexts();
    // The label must match exactly; on failure the message lists every text found.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "No Camera"), texts.end()) << ::testing::PrintToString(texts);
}

}
