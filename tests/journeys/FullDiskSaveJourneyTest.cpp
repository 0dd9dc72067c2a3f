// A card is edited and saved on a disk with no room left: the save says why,
// the editor stays open with the edits, and the saved side and the autosave
// copy are as they were. With room again the same button saves and leaves.
// The projects folder is a small tmpfs filled to the brim when this process
// may mount one (root); elsewhere the editor is handed a disk that fails
// every write the way a full one does.
#include "JourneyApp.h"
#include "editor/CardSideWork.h"
#include "editor/EditorPanels.h"
#include "editor/EditorZoom.h"
#include "JourneyProjects.h"

#include "editor/text/QVAttributedTextView.h"
#include "editor/text/QVStickerLabelView.h"
#include "storage/CardSideFolder.h"
#include "platform/base/UserDefaults.h"
#include "platform/kit/StyledAlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "tests/support/FullDiskFileOperations.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <sys/mount.h>

#include <fstream>
#include <sstream>

using namespace ornivel;

namespace fs = std::filesystem;

namespace {

std::string bytesOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class FullDiskSaveJourney : public ::testing::Test {
protected:
    void SetUp() override
    {
        JourneyApp::clearHome();
        auto drawings = JourneyApp::drawingsFolder();
        m_mounted = ::mount("tmpfs", drawings.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=4m") == 0;
    }
    void TearDown() override
    {
        if (app.isRunning())
            app.quit();
        if (m_mounted)
            ::umount2(JourneyApp::drawingsFolder().c_str(), MNT_DETACH);
    }

    // Takes the last free byte of the disk.
    void fillTheDisk()
    {
        if (!m_mounted) {
            app.editor()->sideWork().setSideFileOperations(m_injectedDisk);
            return;
        }
        std::ofstream filler(JourneyApp::drawingsFolder() / "filler", std::ios::binary);
        std::string block(64 * 1024, 'x');
        for (int i = 0; i < 1024 && filler.write(block.data(), std::streamsize(block.size())); ++i)
            filler.flush();
    }
    // A new text on the open card, typed.
    void addTypedText(QVDrawingViewController& editor, const std::string& text)
    {
        app.tap(editor.panels().textToolButton(), 0.8);
        app.tap(editor.panels().textButtonAdd(), 0.8);
        auto label = editor.layerStack().currentlyEditingLabel;
        ASSERT_TRUE(label);
        host.tap(label->convertPoint(label->bounds().center(), nullptr));
        host.advance(0.3);
        host.typeText(text);
        label->labelTextView->resignFirstResponder();
        host.advance(0.5);
        ASSERT_TRUE(editor.sideState().didUserMakeChanges);
    }
    void makeRoom()
    {
        m_injectedDisk.full = false;
        std::error_code ignored;
        fs::remove(JourneyApp::drawingsFolder() / "filler", ignored);
    }
    // "card" edited, autosaved while there was room, its save failed on the
    // full disk and the app quit; then started again on the still full disk.
    // Returns the edited side as the editor showed it; `copiedList` gets the
    // copy's layer list.
    std::vector<LayerDescription> leaveAFailedSaveBehind(std::string& copiedList)
    {
        auto copy = JourneyApp::drawingsFolder() / "backup";
        app.launch();
        auto editor = app.openFromGallery("card", true);
        EXPECT_TRUE(editor);
        if (!editor)
            return {};
        addTypedText(*editor, "Kept in the copy");
        if (HasFatalFailure())
            return {};
        editor->autosave().setAutosaveCount(std::max<int64_t>(editor->autosave().autosaveCount(), 1));
        editor->autosave().saveAutosaveNow();
        EXPECT_TRUE(CardSideFolder::isComplete(copy, StorageFileOperations::system()));
        copiedList = bytesOf(copy / "layers.txt");
        auto edited = describeEditor(*editor);

        fillTheDisk();
        app.tap(editor->panels().saveTabButton(), 1.5);
        EXPECT_TRUE(editor->sideWork().saveFailureAlert() && editor->sideWork().saveFailureAlert()->isShowing()) << "the save did not fail";
        if (editor->sideWork().saveFailureAlert() && !editor->sideWork().saveFailureAlert()->buttons().empty())
            app.tap(editor->sideWork().saveFailureAlert()->buttons().back(), 1);
        editor.reset();
        app.quit();

        app.launch();
        // The start names what it left out of the gallery: the filler.
        if (auto notice = app.home()->skippedItemsNotice; notice && notice->isShowing())
            app.tap(notice->buttons().back(), 1);
        return edited;
    }

    ui::HeadlessHost host;
    JourneyApp app { host };
    bool m_mounted { false };
    FullDiskFileOperations m_injectedDisk;
};

}

TEST_F(FullDiskSaveJourney, ASaveThatFindsNoRoomSaysWhyAndLosesNothing)
{
    std::cout << (m_mounted ? "on a full tmpfs\n" : "tmpfs not mountable here: on an injected full disk\n");
    auto project = journeyprojects::copyFixture("card");
    auto savedFront = describeSide(project / "Front");
    auto savedList = bytesOf(project / "Front" / "layers.txt");
    ASSERT_FALSE(savedList.empty());

    app.launch();
    auto editor = app.openFromGallery("card", true);
    ASSERT_TRUE(editor);
    addTypedText(*editor, "Written on a full disk");
    ASSERT_FALSE(HasFatalFailure());
    // The window loses focus: the autosave copy is written while there is room.
    editor->autosave().setAutosaveCount(std::max<int64_t>(editor->autosave().autosaveCount(), 1));
    editor->autosave().saveAutosaveNow();
    auto copy = JourneyApp::drawingsFolder() / "backup";
    ASSERT_TRUE(CardSideFolder::isComplete(copy, StorageFileOperations::system()));
    auto copiedList = bytesOf(copy / "layers.txt");

    fillTheDisk();
    app.tap(editor->panels().saveTabButton(), 1.5);
    host.writeScreen(testsupport::artifactPath("journey-full-disk-save.png"));

    EXPECT_EQ(app.editor(), editor) << "the editor closed after a failed save";
    auto alert = editor->sideWork().saveFailureAlert();
    ASSERT_TRUE(alert) << "the failed save was not reported";
    EXPECT_TRUE(alert->isShowing());
    EXPECT_NE(alert->textLabel()->text().find(FullDiskFileOperations::reason()), std::string::npos) << alert->textLabel()->text();
    EXPECT_EQ(bytesOf(project / "Front" / "layers.txt"), savedList);
    EXPECT_EQ(describeSide(project / "Front"), savedFront);
    EXPECT_TRUE(CardSideFolder::isComplete(copy, StorageFileOperations::system()));
    EXPECT_EQ(bytesOf(copy / "layers.txt"), copiedList);
    EXPECT_EQ(base::UserDefaults::standard().stringForKey("autosaveNameString"), std::optional<std::string>("card"));
    auto edited = describeEditor(*editor);
    EXPECT_EQ(edited.size(), savedFront.size() + 1);
    // Editing goes on: a focus loss or quit from here must still write a fresh copy.
    EXPECT_TRUE(base::UserDefaults::standard().boolForKey("isStartedEditing")) << "a failed save ended the editing";
    // The card stays as editing keeps it: the save opened the scroll view's own
    // scrolling and zoom to take its picture, and they are shut again.
    if (auto scroll = editor->zoom().projectScrollView()) {
        EXPECT_FALSE(scroll->isScrollEnabled()) << "the card scrolls by itself after a failed save";
        EXPECT_EQ(scroll->minimumZoomScale(), scroll->maximumZoomScale()) << "the card zooms by itself after a failed save";
    }

    ASSERT_FALSE(alert->buttons().empty());
    app.tap(alert->buttons().back(), 1);
    makeRoom();
    app.saveAndLeaveEditor();
    EXPECT_EQ(describeSide(project / "Front"), edited);
    EXPECT_FALSE(fs::exists(copy));
}

// The edits of a card whose save failed live on only in its autosave copy.
// The disk is still full at the next start, so the copy can't be put back
// and stays; then room is made and another card is opened, edited, autosaved
// and saved. None of that may write over the kept copy or remove it: the
// start after takes it up into the first card.
TEST_F(FullDiskSaveJourney, AnotherCardOpenedAfterAFailedSaveLeavesTheKeptCopyAlone)
{
    if (!m_mounted)
        GTEST_SKIP() << "needs a disk that stays full across a restart: a tmpfs this process may mount";
    auto project = journeyprojects::copyFixture("card");
    auto other = journeyprojects::copyFixture("other");
    auto copy = JourneyApp::drawingsFolder() / "backup";

    std::string copiedList;
    auto edited = leaveAFailedSaveBehind(copiedList);
    ASSERT_FALSE(HasFatalFailure());
    auto copyIsKept = [&] { return CardSideFolder::isComplete(copy, StorageFileOperations::system()) && bytesOf(copy / "layers.txt") == copiedList; };
    ASSERT_TRUE(copyIsKept()) << "the copy was put back on a full disk";
    makeRoom();
    auto otherEditor = app.openFromGallery("other", true);
    ASSERT_TRUE(otherEditor);
    EXPECT_TRUE(copyIsKept()) << "opening another card touched the kept copy";
    addTypedText(*otherEditor, "Another card");
    ASSERT_FALSE(HasFatalFailure());
    otherEditor->autosave().setAutosaveCount(std::max<int64_t>(otherEditor->autosave().autosaveCount(), 1));
    otherEditor->autosave().saveAutosaveNow();
    EXPECT_TRUE(copyIsKept()) << "another card's autosave wrote over the kept copy";
    auto otherEdited = describeEditor(*otherEditor);
    otherEditor.reset();
    app.saveAndLeaveEditor();
    EXPECT_EQ(describeSide(other / "Front"), otherEdited);
    EXPECT_TRUE(copyIsKept()) << "leaving another card removed the kept copy";
    app.quit();

    app.launch();
    EXPECT_EQ(describeSide(project / "Front"), edited) << "the first card's edits did not come back";
    EXPECT_FALSE(fs::exists(copy));
}

// The same kept copy, but with room made it is the first card itself that is
// opened again: it opens with the edits the copy holds, not with its last
// save (whose autosave would then write over the only record of them).
TEST_F(FullDiskSaveJourney, TheSameCardOpenedOnceThereIsRoomOpensWithTheEditsOfTheKeptCopy)
{
    if (!m_mounted)
        GTEST_SKIP() << "needs a disk that stays full across a restart: a tmpfs this process may mount";
    auto project = journeyprojects::copyFixture("card");
    auto copy = JourneyApp::drawingsFolder() / "backup";

    std::string copiedList;
    auto edited = leaveAFailedSaveBehind(copiedList);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(CardSideFolder::isComplete(copy, StorageFileOperations::system())) << "the copy was put back on a full disk";
    makeRoom();

    auto editor = app.openFromGallery("card", true);
    ASSERT_TRUE(editor);
    EXPECT_EQ(describeEditor(*editor), edited) << "the card opened without the edits its kept copy holds";
    EXPECT_FALSE(fs::exists(copy));
    editor.reset();
    app.saveAndLeaveEditor();
    EXPECT_EQ(describeSide(project / "Front"), edited);
}
