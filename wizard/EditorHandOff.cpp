// The home screen's hand-offs to the embedded card editor: opening a side
// from the mockup, opening a carousel project's mockup and closing the editor.
#include "wizard/MockupScreen.h"

#include "wizard/NewCardWizard.h"

#include "editor/QVDrawingViewController.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/Log.h"
#include "platform/ui/Window.h"
#include "templates/CardSize.h"
#include "wizard/MockupPictures.h"

#include <utility>

namespace ornivel {
namespace {

using Screen = NewCardWizard;

std::shared_ptr<Screen> lockScreen(const std::weak_ptr<Screen>& weak)
{
    return weak.lock();
}

void setWindowTouches(Screen& screen, bool enabled)
{
    if (auto window = screen.view()->window())
        window->setUserInteractionEnabled(enabled);
}

std::vector<std::shared_ptr<ui::Button>> mockupButtons(const Screen& screen)
{
    return { screen.mockup.mockupFrontEditBTN, screen.mockup.mockupBackEditBTN, screen.mockup.mockupFrontAddLogoBTN, screen.mockup.mockupBackAddLogoBTN,
        screen.mockup.mockupBackAddQRBTN, screen.mockup.mockupFrontAddQRBTN };
}

// The editor's view goes onto the home screen as a plain subview, so it is
// told it appears by hand: that is where it notes that editing has started,
// which the autosave on leaving and the quick actions rely on.
void showEditorView(ui::View& container, QVDrawingViewController& editor)
{
    editor.beginAppearanceTransition(true, false);
    container.addSubview(editor.view());
    editor.endAppearanceTransition();
}

}

// A live editor is saved before it is let go, so nothing the user did in it
// is lost; a released one is simply replaced.
static void releaseHeldEditor(Screen& screen)
{
    auto editor = std::move(screen.editScreen);
    if (!editor || editor->sideState().isCacheCleared)
        return;
    // A save that fails keeps its autosave copy for the next start. The
    // editor is let go once its save has ended; a side opened meanwhile is
    // read after that save on the same queue.
    editor->finishEditing([editor](bool) { editor->cleanEditView(); });
}

static void openSide(Screen& screen, bool front)
{
    base::log(front ? "SHOW EDIT SCREEN front" : "SHOW EDIT SCREEN back");
    if (front)
        base::log("newLogoID " + screen.newCard.newLogoID);
    releaseHeldEditor(screen);

    for (const auto& button : mockupButtons(screen))
        if (button)
            button->setUserInteractionEnabled(false);
    std::weak_ptr<NewCardWizard> weak = screen.self();
    base::DispatchQueue::main().asyncAfter(5.0, [weak] {
        if (auto self = lockScreen(weak))
            for (const auto& button : mockupButtons(*self))
                if (button)
                    button->setUserInteractionEnabled(true);
    });

    auto editor = makeCardEditor(screen);
    if (!editor) {
        setWindowTouches(screen, true);
        screen.hideLoadingAnimation();
        return;
    }
    screen.editScreen = editor;
    auto project = screen.exportProjectFolder();
    if (!project.empty())
        editor->sideState().drawingID = project;
    editor->sideState().isNewProject = false;
    editor->sideState().isFrontCardProject = front;
    editor->delegate = cardEditorDelegate(screen);
    editor->becomeFirstResponder();

    auto bounds = screen.view()->frame();
    editor->view()->setFrame({ bounds.width(), 0, bounds.width(), bounds.height() });
    showEditorView(*screen.view(), *editor);
    // The designs panel opens once the editor stands in the window (below),
    // where its undo, redo and zoom row is moved clear of the panel.
    bool openDesigns = std::exchange(screen.newCard.showImportDialog, false);
    if (openDesigns)
        editor->presentPhotoLibraryPicker();

    std::weak_ptr<QVDrawingViewController> weakEditor = editor;
    base::DispatchQueue::main().asyncAfter(0.12, [weak, weakEditor, bounds, openDesigns] {
        auto self = lockScreen(weak);
        auto editor = weakEditor.lock();
        if (!self || !editor || editor != self->editScreen)
            return;
        self->view()->bringSubviewToFront(editor->view());
        editor->view()->setHidden(false);
        ui::View::animate(0.2, [&] { editor->view()->setFrame({ 0, 0, bounds.width(), bounds.height() }); },
            [weak, weakEditor, openDesigns](bool) {
                auto self = lockScreen(weak);
                if (self)
                    setWindowTouches(*self, true);
                if (auto shown = weakEditor.lock(); self && shown && openDesigns && shown == self->editScreen)
                    shown->showVectorDesigns();
            });
        self->hideLoadingAnimation();
    });
}

void MockupScreen::callFrontEditScreen()
{
    openSide(m_wizard, true);
}

void MockupScreen::callBackEditScreen()
{
    openSide(m_wizard, false);
}

void MockupScreen::callBackAddLogo()
{
    newCard.showImportDialog = true;
    callBackEditScreen();
}

void MockupScreen::closeEditView()
{
    base::log("SHOW EDIT SCREEN close edit view");
    auto editor = editScreen;
    if (!editor)
        return;
    auto editorView = editor->view();
    auto size = editorView->frame().size;
    std::weak_ptr<NewCardWizard> weak = self();
    ui::View::animate(0.2, [&] { editorView->setFrame({ size.width, 0, size.width, size.height }); },
        [weak, editor](bool) {
            editor->cleanEditView();
            if (auto self = lockScreen(weak); self && self->editScreen == editor)
                self->editScreen = nullptr;
        });
}

void MockupScreen::openEditorForNewProject()
{
    auto shown = shownProjectPath();
    if (!shown) {
        setWindowTouches(m_wizard, true);
        hideLoadingAnimation();
        return;
    }
    releaseHeldEditor(m_wizard);
    auto projectPath = std::filesystem::path(*shown);
    // The card's size is its pictures' size; without a readable one, the
    // other side's, else a standard card's.
    auto picture = gfx::Image::fromFile(projectPath / "Front" / "flat.png");
    if (picture.isNull())
        picture = gfx::Image::fromFile(projectPath / "Back" / "flat.png");
    if (!picture.isNull()) {
        setProjectWidthValue(3 * picture.size().width);
        setProjectHeightValue(3 * picture.size().height);
    } else {
        setProjectWidthValue(templateProjectWidth(CardSize::US));
        setProjectHeightValue(kTemplateProjectHeight);
    }
    auto editor = makeCardEditor(m_wizard);
    if (!editor) {
        setWindowTouches(m_wizard, true);
        hideLoadingAnimation();
        return;
    }
    editScreen = editor;
    editor->sideState().drawingID = projectPath.filename().string();
    editor->sideState().isNewProject = false;
    editor->delegate = cardEditorDelegate(m_wizard);
    editor->becomeFirstResponder();
    auto bounds = view()->frame();
    editor->view()->setFrame({ bounds.width(), 0, bounds.width(), bounds.height() });
    // This editor only reads the card for its mockup and never slides in:
    // it waits hidden beside the screen (a side opened from the mockup gets
    // an editor of its own).
    editor->view()->setHidden(true);
    showEditorView(*view(), *editor);
    // The editor waits beside the window, behind the mockup, until an "Edit"
    // replaces it: hidden, so nothing of it shows or is drawn meanwhile.
    editor->view()->setHidden(true);
    // The gallery's top animation would keep drawing beneath the card; it
    // plays again when the gallery shows.
    stopTopAnimation();

    std::weak_ptr<NewCardWizard> weak = self();
    auto projectID = editor->sideState().drawingID;
    base::DispatchQueue::main().asyncAfter(0.12, [weak, projectID] {
        if (auto self = lockScreen(weak))
            self->presentMockupForProject(projectID);
    });
}

void MockupScreen::presentMockupForProject(const std::string& projectID)
{
    loadMockupPictures(m_wizard, projectID);
    layoutMockupButtons();
    placeMockupQRButtons(m_wizard);
    if (!mockup.mockupView)
        return;
    auto root = view();
    // The mockup waits beside the screen, hidden until it slides in.
    mockup.mockupView->setCenter({ newCard.outsideViewXPoint, root->center().y });
    mockup.mockupView->setHidden(true);
    root->bringSubviewToFront(mockup.mockupView);

    std::weak_ptr<NewCardWizard> weak = self();
    base::DispatchQueue::main().asyncAfter(2.0, [weak] {
        auto self = lockScreen(weak);
        if (!self || !self->mockup.mockupView)
            return;
        self->mockup.mockupView->setHidden(false);
        ui::View::animate(0.2, [&] { self->mockup.mockupView->setCenter(self->view()->bounds().center()); },
            [weak](bool) {
                if (auto self = lockScreen(weak)) {
                    setWindowTouches(*self, true);
                    self->stopTopAnimation();
                }
            });
        self->hideLoadingAnimation();
    });
    base::DispatchQueue::main().asyncAfter(0.2, [weak] {
        auto self = lockScreen(weak);
        if (!self)
            return;
        self->closeProjectCreating();
    });
}

} // namespace ornivel
