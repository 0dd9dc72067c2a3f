// The journeys' whole program run headless across restarts, driven by touches.
#include "JourneyApp.h"
#include "editor/EditorPanels.h"
#include "editor/EditorQRPanel.h"

#include "app/AppStoryboards.h"
#include "components/ToastCenter.h"
#include "painting/render/PXActiveState.h"
#include "editor/EditorCardSide.h"
#include "editor/text/QVAttributedTextView.h"
#include "editor/text/QVStickerLabelView.h"
#include "storage/CardSideReader.h"
#include "storage/QVDrawingLayer.h"
#include "templates/QRTemplateSelectionViewController.h"
#include "platform/ui/CollectionView.h"
#include "platform/base/FileManager.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/UserDefaults.h"
#include "platform/kit/StyledAlertView.h"
#include "platform/sys/PhotoLibrary.h"
#include "platform/sys/Reachability.h"
#include "platform/ui/Application.h"
#include "platform/ui/Device.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RenderTracker.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "tests/support/AppTestState.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <ostream>

namespace fs = std::filesystem;

namespace {

// Values under half a hundredth become plain zero first, since printf would turn -0.004 into
// "-0.00". That string would differ from "0.00", and descriptions are compared as text.
std::string rounded(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", std::abs(value) < 0.005 ? 0.0 : value);
    return text;
}

// Both describeSide and describeEditor build their entries here, so a saved side and an open one
// can be compared with ==. Differences that vanish at two decimals don't count. A layer without
// attributes keeps an empty geometry.
LayerDescription describe(const QVDrawingLayer& record, const std::optional<LayerAttributes>& attributes,
    const std::optional<TextLabelAttributes>& label, bool hasPicture)
{
    LayerDescription description { record.layerID, record.layerName, record.visible, {}, {}, hasPicture };
    if (attributes) {
        auto& t = attributes->transform;
        description.geometry = "centre " + rounded(attributes->center.x) + "," + rounded(attributes->center.y) + " size "
            + rounded(attributes->bounds.width()) + "x" + rounded(attributes->bounds.height()) + " transform " + rounded(t.a)
            + "," + rounded(t.b) + "," + rounded(t.c) + "," + rounded(t.d) + " alpha " + rounded(attributes->alpha);
    }
    // A label that has no text ends up with the same empty string as a layer that is no label.
    if (label)
        description.text = label->text.value_or("");
    return description;
}

}

// Probes a grid of 39 by 39 points inside the view and hit-tests each one. In a view 80 wide the
// columns stand 2 apart, from 2 to 78, so the edges themselves are not tried. The result is empty
// when no probe lands on the view.
std::optional<gfx::Point> reachablePoint(ui::Window& window, const std::shared_ptr<ui::View>& view)
{
    auto bounds = view->bounds();
    std::optional<gfx::Point> best;
    double bestDistance = 0;
    for (int row = 1; row < 40; ++row) {
        for (int column = 1; column < 40; ++column) {
            gfx::Point local { bounds.width() * column / 40, bounds.height() * row / 40 };
            auto point = view->convertPoint(local, nullptr);
            auto hit = window.hitTest(point, nullptr);
            // A hit on something inside the view counts as well, but a view lying in front gives a
            // different hit and rules the point out.
            if (!hit || !(hit == view || hit->isDescendant(*view)))
                continue;
            double distance = std::hypot(local.x - bounds.width() / 2, local.y - bounds.height() / 2);
            // The distance is measured in the view's own coordinates while the point kept is in
            // the window's. On a tie the earlier probe stays, the one higher up or further left.
            if (!best || distance < bestDistance) {
                best = point;
                bestDistance = distance;
            }
        }
    }
    return best;
}

JourneyApp::JourneyApp(ui::HeadlessHost& host)
    : m_host(host)
{
}

// A journey that stops at a failed assertion still shuts the program down here. After an explicit
// quit the window is gone, so nothing runs twice.
JourneyApp::~JourneyApp()
{
    if (isRunning())
        quit();
}

void JourneyApp::resetSingletons()
{
    testsupport::resetAppSingletons();
    sys::PhotoLibrary::shared().setAuthorizationStatusOverride(sys::PhotoAuthorizationStatus::Authorized);
    // Read again from the file, as a new process reads it.
    base::UserDefaults::resetStandard();
}

fs::path JourneyApp::drawingsFolder()
{
    return base::FileManager::defaultManager().documentsDirectory() / "drawings";
}

// Settings already in memory are not touched here; the next launch drops them through
// resetSingletons. The drawings folder is made again, empty, so that projects can be copied in
// before the first launch.
void JourneyApp::clearHome()
{
    std::error_code ignored;
    fs::remove_all(base::FileManager::defaultManager().documentsDirectory(), ignored);
    fs::remove_all(base::UserDefaults::standardFile().parent_path(), ignored);
    fs::create_directories(drawingsFolder());
}

// The order matters: the singletons are reset before anything uses them, the storyboards are
// registered before "Main" is looked up, and the application has its delegate, which already holds
// the window, before it launches. A failed assertion leaves only this function, so the caller goes
// on; check isRunning() or home() where that matters.
void JourneyApp::launch(const std::string& profile, double settle)
{
    resetSingletons();
    auto device = ui::DeviceProfile::named(profile);
    ASSERT_TRUE(device) << profile;
    ui::Screen::main().useProfile(*device);
    registerAppStoryboards();
    m_window = ui::Window::create();
    m_window->setRootViewController(ui::Storyboard::named("Main")->instantiateInitialViewController());
    m_delegate = QVAppDelegate::create();
    m_delegate->setWindow(m_window);
    auto& application = ui::Application::shared();
    application.setDelegate(m_delegate);
    application.setShortcutItems(QVAppDelegate::shortcutItems());
    application.launch();
    m_window->makeKeyAndVisible();
    m_host.advance(0.5);
    // The home screen is either the first controller of a navigation stack or the window's root
    // itself. Taking the front of the stack finds it even when something has been pushed above it.
    auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(m_window->rootViewController());
    m_home = std::dynamic_pointer_cast<QVDrawingsViewController>(
        navigation && !navigation->viewControllers().empty() ? navigation->viewControllers().front() : m_window->rootViewController());
    ASSERT_TRUE(m_home);
    m_host.advance(settle);
}

void JourneyApp::quit()
{
    // A notice still open goes with the program.
    if (m_home && m_home->skippedItemsNotice && m_home->skippedItemsNotice->isShowing())
        m_home->skippedItemsNotice->hideView();
    auto& application = ui::Application::shared();
    // Both calls come while the delegate, the window and the home screen still exist, because the
    // delegate needs the open editor to write its autosave copy.
    application.resignActive();
    application.terminate();
    application.setDelegate(nullptr);
    if (m_delegate)
        m_delegate->setWindow(nullptr);
    if (m_window)
        m_window->setHidden(true);
    // An editor still open is cleaned up by hand, unless its side state says that this has already
    // happened.
    if (m_home && m_home->wizard().editScreen && !m_home->wizard().editScreen->sideState().isCacheCleared)
        m_home->wizard().editScreen->cleanEditView();
    m_window.reset();
    m_home.reset();
    m_delegate.reset();
    // Work still queued runs out after the screens are let go but before the singletons are
    // released, so that it can still reach them.
    m_host.runUntilIdle();
    testsupport::releaseAppSingletons();
}

// The touch goes to the middle of the view as a window point, so whatever lies on top there
// receives it. For a view that may be partly covered, use reachablePoint, as tapQRStripItem does.
void JourneyApp::tap(const std::shared_ptr<ui::View>& view, double settle)
{
    ASSERT_TRUE(view);
    ASSERT_FALSE(view->isHidden());
    m_host.tap(view->convertPoint(view->bounds().center(), nullptr));
    m_host.advance(settle);
}

// The condition is tested before each step and once more at the end, so one that comes true during
// the last step still counts. With `seconds` at 0 it is tested once and the clock stands still.
bool JourneyApp::advanceUntil(const std::function<bool()>& done, double seconds)
{
    for (double waited = 0; waited < seconds; waited += 0.1) {
        if (done())
            return true;
        m_host.advance(0.1);
    }
    return done();
}

std::vector<std::string> JourneyApp::listedProjects() const
{
    std::vector<std::string> names;
    if (m_home) {
        // A drawing without an image path still adds an empty name, which keeps each position
        // equal to the card's item number; tapGalleryCard relies on that.
        for (auto& drawing : m_home->drawings)
            names.push_back(fs::path(drawing.imagePath.value_or("")).filename().string());
    }
    return names;
}

std::shared_ptr<QVDrawingViewController> JourneyApp::openFromGallery(const std::string& project, bool front)
{
    if (!openMockupFromGallery(project))
        return nullptr;
    // The mockup's scroll view waits to see whether a tap is a double tap.
    tap(front ? m_home->wizard().mockup.mockupFrontEditBTN : m_home->wizard().mockup.mockupBackEditBTN, 0.6);
    auto editor = m_home->wizard().editScreen;
    // Loading alone is not enough: the editor's view must also have reached x 0, or the taps that
    // follow would aim at a moving screen.
    bool loaded = editor && advanceUntil([&] { return editor->isFinishedLoading && editor->view()->frame().origin.x == 0; }, 10);
    EXPECT_TRUE(loaded) << "the editor did not open " << project << ": editor " << bool(editor) << ", loaded "
                        << (editor && editor->isFinishedLoading) << ", at x " << (editor ? editor->view()->frame().origin.x : -1);
    if (!loaded)
        return nullptr;
    m_host.advance(2.5); // the labels take their places, then become tappable
    // A side that opened with parts left out says so first; the person reads it and taps OK.
    if (auto notice = editor->cardSide().recovery().openingNotice(); notice && notice->isShowing() && !notice->buttons().empty())
        tap(notice->buttons().back(), 1);
    return editor;
}

bool JourneyApp::tapGalleryCard(const std::string& project)
{
    auto names = listedProjects();
    auto found = std::find(names.begin(), names.end(), project);
    // GoogleTest's ASSERT macros return without a value, so they don't compile in a function that
    // returns one. EXPECT records the failure and the separate test below leaves.
    EXPECT_NE(found, names.end()) << project << " is not in the gallery";
    if (found == names.end())
        return false;
    int item = int(found - names.begin());
    auto carousel = m_home->carouselView;
    // The scroll is not animated, and the cell is fetched only after the carousel has settled, so
    // its position is the one the tap will meet.
    carousel->scrollToItem({ 0, item }, ui::CollectionViewScrollPosition::CenteredHorizontally, false);
    m_host.advance(0.3);
    m_home->carousel().settleCarouselPage();
    auto cell = carousel->cellForItem({ 0, item });
    EXPECT_TRUE(cell);
    if (!cell)
        return false;
    // The middle is hit-tested before the tap, so a covered card fails here with a picture of the
    // screen instead of as a mockup that never comes up 15 seconds later.
    auto point = cell->convertPoint(cell->bounds().center(), nullptr);
    auto hit = m_window->hitTest(point, nullptr);
    bool onCard = hit && (hit == cell || hit->isDescendant(*cell));
    EXPECT_TRUE(onCard) << "the middle of the card of " << project << " takes no tap (see journey-unreachable-card.png)";
    if (!onCard) {
        m_host.writeScreen(testsupport::artifactPath("journey-unreachable-card.png"));
        return false;
    }
    m_host.tap(point);
    return true;
}

// The centres are compared exactly, so this stays false while the mockup is still on its way. It
// needs a home screen, so call it only after a successful launch.
bool JourneyApp::mockupStandsReady() const
{
    return m_home->wizard().editScreen && !m_home->wizard().mockup.mockupView->isHidden()
        && m_home->wizard().mockup.mockupView->center() == m_home->view()->bounds().center()
        && m_home->view()->window()->isUserInteractionEnabled();
}

bool JourneyApp::openMockupFromGallery(const std::string& project)
{
    if (!tapGalleryCard(project))
        return false;
    bool mockupShown = advanceUntil([&] { return mockupStandsReady(); }, 15);
    EXPECT_TRUE(mockupShown) << "the card's mockup did not come up: editor " << bool(m_home->wizard().editScreen) << ", mockup "
                             << (m_home->wizard().mockup.mockupView->isHidden() ? "hidden" : "shown") << " at " << m_home->wizard().mockup.mockupView->center().x << ","
                             << m_home->wizard().mockup.mockupView->center().y << ", touches " << m_home->view()->window()->isUserInteractionEnabled()
                             << ", page " << m_home->currentPage;
    if (!mockupShown)
        return false;
    m_host.advance(1);
    return true;
}

void JourneyApp::saveAndLeaveEditor()
{
    // This local pointer keeps the editor alive until the function ends, so leaving is judged by
    // the wizard's own pointer being empty.
    auto editor = m_home->wizard().editScreen;
    ASSERT_TRUE(editor);
    auto save = editor->panels().saveTabButton();
    ASSERT_TRUE(save);
    tap(save, 1.5);
    EXPECT_FALSE(m_home->wizard().editScreen);
    m_host.advance(5); // the mockup's buttons wait after every hand-off
}

std::shared_ptr<QVStickerLabelView> JourneyApp::addTypedLabel(const std::string& text)
{
    auto editor = this->editor();
    EXPECT_TRUE(editor);
    if (!editor)
        return nullptr;
    tap(editor->panels().textToolButton(), 0.8);
    tap(editor->panels().textButtonAdd(), 0.8);
    auto label = editor->layerStack().currentlyEditingLabel;
    EXPECT_TRUE(label) << "\"+T\" made no label";
    // With no text the new label is returned at once, still being edited; the caller has to end
    // the editing.
    if (!label || text.empty())
        return label;
    m_host.tap(label->convertPoint(label->bounds().center(), nullptr));
    m_host.advance(0.3);
    m_host.typeText(text);
    // Typing ends by giving up the first responder directly, not by a tap on a button.
    label->labelTextView->resignFirstResponder();
    m_host.advance(0.5);
    return label;
}

void JourneyApp::tapQRStripItem(int item)
{
    auto editor = m_home ? m_home->wizard().editScreen : nullptr;
    ASSERT_TRUE(editor);
    auto strip = editor->qrPanel().qrTemplateSelectionViewController();
    ASSERT_TRUE(strip) << "the QR strip is not open";
    auto list = strip->collectionView;
    list->scrollToItem({ 0, item }, ui::CollectionViewScrollPosition::CenteredHorizontally, false);
    m_host.advance(0.3);
    auto cell = list->cellForItem({ 0, item });
    ASSERT_TRUE(cell) << "item " << item << " of the QR strip";
    // An item at the strip's edge may be partly covered, so the tap goes to the nearest point to
    // its centre that does reach it.
    auto point = reachablePoint(*m_window, cell);
    ASSERT_TRUE(point) << "no finger reaches item " << item << " of the QR strip";
    m_host.tap(*point);
    m_host.advance(1);
}

std::shared_ptr<QVDrawingLayer> firstQRLayer(const QVDrawingViewController& editor)
{
    for (auto const& layer : editor.layerStack().layers)
        if (layer && layer->layerName == "QR")
            return layer;
    return nullptr;
}

// GoogleTest prints descriptions through this when a comparison fails. A hidden layer "QR" with ID
// "a1" starts as "QR a1 hidden", and an empty text is left out.
std::ostream& operator<<(std::ostream& out, const LayerDescription& layer)
{
    return out << layer.layerName << " " << layer.layerID << (layer.visible ? " visible " : " hidden ") << layer.geometry
               << (layer.hasPicture ? " picture" : "") << (layer.text.empty() ? "" : " text \"" + layer.text + "\"");
}

std::vector<LayerDescription> describeSide(const fs::path& side)
{
    std::vector<LayerDescription> described;
    // Because `layers` is a data member, the loop keeps the whole temporary result alive. An
    // accessor call in its place would not do so before C++23.
    for (auto& layer : cardside::read(side).layers)
        described.push_back(describe(*layer.record, layer.attributes, layer.label, !layer.image.isNull()));
    return described;
}

std::vector<LayerDescription> describeEditor(const QVDrawingViewController& editor)
{
    // The cast is needed only because cardSide() is not available on a const editor.
    auto snapshot = const_cast<QVDrawingViewController&>(editor).cardSide().saving().sideSnapshot(false);
    std::vector<LayerDescription> described;
    // A snapshot layer may hold its picture decoded or still as encoded data, and either one
    // counts as a picture.
    for (auto& layer : snapshot.layers)
        described.push_back(describe(*layer.record, layer.attributes, layer.label, !layer.image.isNull() || !layer.imageData.empty()));
    return described;
}

// This counts what can be read back from disk, not what an editor holds. The killed-while-saving
// child journals this number after each save that returns.
size_t layerCount(const fs::path& side)
{
    return cardside::read(side).layers.size();
}

#include "JourneyProjects.h"

using namespace ornivel;

void journeyprojects::keepProject(const fs::path& project, const std::string& as)
{
    std::error_code ignored;
    auto kept = testsupport::artifactPath(as);
    // An earlier copy is removed first so that none of its files mix with the new ones. The copy
    // then overwrites the error code, so the check below judges the copy alone.
    fs::remove_all(kept, ignored);
    fs::copy(project, kept, fs::copy_options::recursive, ignored);
    EXPECT_FALSE(ignored) << ignored.message();
}
