// The app a walk drives: started headless on a fresh home, quit and started again on the same home.
#include "tests/walk/WalkApp.h"

#include "editor/QVDrawingViewController.h"
#include "platform/kit/DesktopBrowser.h"
#include "platform/sys/PrintDestination.h"
#include "platform/sys/PrintInteractionController.h"
#include "platform/ui/Application.h"
#include "platform/ui/Device.h"
#include "platform/ui/RenderTracker.h"
#include "tests/support/TestEnvironment.h"

namespace walk {

// Runs the app under test and answers which editor the person sees and what they moved in it.
// Launching comes before the hooks that keep links and printing inside the home, and restart goes
// through start, so they are set again each time. The editor queries narrow step by step: editor,
// editorOnScreen, shownEditor. Card moves are remembered twice, by a weak pointer to one editor
// and by a set of card sides that lasts across editors and restarts.
WalkApp::WalkApp(std::string profile)
    : m_profile(std::move(profile))
{
}

WalkApp::~WalkApp()
{
    if (m_app.isRunning())
        quit();
}

void WalkApp::start()
{
    m_app.launch(m_profile, 6);
    // What would leave the program goes nowhere: no browser, no printer.
    ui::Application::shared().setURLOpener([](const std::string&) { return false; });
    kit::DesktopBrowser::setLauncherForTesting([](const std::vector<std::string>&) { return false; });
    sys::PrintInteractionController::shared().setDefaultDestinationLookup(
        [] { return std::make_shared<sys::PdfFileDestination>(testsupport::homeDirectory() / "printed.pdf"); });
}

void WalkApp::quit()
{
    m_app.quit();
}

void WalkApp::restart()
{
    quit();
    start();
}

std::shared_ptr<QVDrawingViewController> WalkApp::shownEditor() const
{
    auto editor = editorOnScreen();
    return editor && editor->isFinishedLoading ? editor : nullptr;
}

std::shared_ptr<QVDrawingViewController> WalkApp::editorOnScreen() const
{
    auto editor = this->editor();
    if (!editor || !editor->view()->window() || editor->view()->isHidden())
        return nullptr;
    // With its left edge anywhere but at 0, as midway through a slide, the editor does not count
    // as in place.
    return editor->view()->frame().origin.x == 0 ? editor : nullptr;
}

bool WalkApp::isTablet() const
{
    auto device = ui::DeviceProfile::named(m_profile);
    return device && device->idiom == ui::UserInterfaceIdiom::Pad;
}

void WalkApp::noteCardMoved()
{
    auto editor = editorOnScreen();
    if (!editor)
        return;
    m_cardMovedIn = editor;
    // A side without a drawing ID is left out, since all such sides would share one key.
    if (auto const& side = editor->sideState(); !side.drawingID.empty())
        m_sidesWithLayersMoved.insert({ side.drawingID, side.isFrontCardProject });
}

bool WalkApp::layersMovedByPersonOnShownSide() const
{
    auto editor = shownEditor();
    return editor && m_sidesWithLayersMoved.contains({ editor->sideState().drawingID, editor->sideState().isFrontCardProject });
}

bool WalkApp::cardMovedByPerson() const
{
    auto moved = m_cardMovedIn.lock();
    // The null test matters: once the moved editor is gone, lock gives null, which would equal a
    // null editor().
    return moved && moved == editor();
}

void WalkApp::settle(double least, double most)
{
    m_host.runUntilIdle();
    // The least time passes even when nothing moves yet, so an animation that starts a little late
    // is still seen by the loop. After that the clock goes on in 0.2 s steps, up to about `most`
    // when an animation never ends.
    m_host.advance(least);
    for (double waited = least; waited < most && ui::RenderTracker::shared().isAnimating(); waited += 0.2)
        m_host.advance(0.2);
}

}
