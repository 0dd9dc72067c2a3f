// The tours' app, started as main() starts it on a device profile, and their stops.
#include "tests/tour/TourFixture.h"
#include "editor/EditorPanels.h"

#include "app/AppStoryboards.h"
#include "editor/QVDrawingViewController.h"
#include "editor/EditorQRPanel.h"
#include "editor/EditorTextToolBar.h"
#include "editor/layers/QVLayersSettingsVC.h"
#include "platform/base/FileManager.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/UserDefaults.h"
#include "platform/kit/AnimationView.h"
#include "platform/kit/WebEngine.h"
#include "platform/kit/WebEngineView.h"
#include "platform/sys/PrintInteractionController.h"
#include "platform/sys/Reachability.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RenderTracker.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableViewCell.h"
#include "tests/support/AppTestState.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TouchablePoint.h"

#include <chrono>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <thread>

using namespace ornivel;

namespace fs = std::filesystem;

namespace {

// Matches a label's text exactly, never a part of it, and checks the view itself before its
// subviews, depth first. Hidden labels count too. findCell() uses it to recognise a row by any
// label in its cell.
bool showsText(const ui::View& view, const std::string& text)
{
    if (auto label = dynamic_cast<const ui::Label*>(&view); label && label->text() == text)
        return true;
    for (const auto& subview : view.subviews())
        if (showsText(*subview, text))
            return true;
    return false;
}

// The stream is a temporary that closes at the end of the statement, so the file is complete on
// return. writeSheets() relies on this when it loads the stops' pictures back from disk.
void writePng(const gfx::Image& image, const fs::path& path)
{
    auto png = image.pngData();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

}

// Runs before launch(), because the app must find its clean home, its screen profile and its page
// address already in place when it starts. The errors of the removals are dropped: on a first run
// there is nothing to remove.
void TourFixture::SetUp()
{
    testsupport::resetAppSingletons();
    // A machine that never ran the program: no defaults, no documents.
    std::error_code ignored;
    fs::remove(base::UserDefaults::standardFile(), ignored);
    // Reset after the file is gone and before the page address is stored, so the address below
    // goes into fresh defaults.
    base::UserDefaults::resetStandard();
    fs::remove_all(base::FileManager::defaultManager().documentsDirectory(), ignored);
    // The result of named() is dereferenced at once, so a test parameter has to be the name of an
    // existing profile.
    ui::Screen::main().useProfile(*ui::DeviceProfile::named(GetParam()));

    // The gallery's web page is a file on this machine: nothing reaches the internet.
    auto page = testsupport::homeDirectory() / "tour-page.html";
    // This temporary stream also closes within the statement, so the page is whole on disk before
    // its address is stored. The heading has no margin and a coloured background, which
    // waitForWebPage() looks for near the top edge.
    std::ofstream(page) << "<!doctype html><html><head><title>Ornivel</title></head>"
                           "<body style=\"margin:0;font-family:sans-serif;background:#f4f1ea\">"
                           "<h1 style=\"background:#1e5aa8;color:white;margin:0;padding:60px 20px 20px\">Ornivel</h1>"
                           "<p style=\"padding:0 20px;font-size:20px\">Business cards, made on your desktop.</p>"
                           "</body></html>";
    base::UserDefaults::standard().setString("file://" + page.string(), "homePageAddress");
    kit::WebEngine::setEnabled(true);
    allowWhatTheScreensMeanToDo();

    // Screens of an earlier tour of this profile would mix into this one's.
    auto prefix = "tour-" + profileName() + "-";
    // The prefix holds the profile name, as in "tour-phone-", so the joint "tour-index.png" stays.
    for (const auto& entry : fs::directory_iterator(testsupport::artifactPath("").parent_path()))
        if (entry.path().filename().string().starts_with(prefix))
            fs::remove(entry.path(), ignored);
}

// Also runs when launch() failed or was never reached, hence the checks for a null delegate and
// window. Without stops no sheet is written, and after finish() the flag keeps the sheets from
// being written twice.
void TourFixture::TearDown()
{
    // A tour stopped early still leaves the screens it reached.
    if (!m_sheetsWritten && !m_sheet.empty())
        writeSheets();
    // The links are undone from the outside in: the application lets go of the delegate, the
    // delegate of the window, and then the fixture of both window and home.
    ui::Application::shared().setDelegate(nullptr);
    if (delegate)
        delegate->setWindow(nullptr);
    if (window)
        window->setHidden(true);
    window.reset();
    home.reset();
    // Work still queued runs now, while the web engine and the app's singletons are still there
    // for it to use.
    host.runUntilIdle();
    kit::WebEngine::setEnabled(false);
    testsupport::releaseAppSingletons();
}

// The order matters: storyboards are registered before "Main" is looked up, and the delegate has
// its window before the application launches with it.
void TourFixture::launch()
{
    registerAppStoryboards();
    window = ui::Window::create();
    window->setRootViewController(ui::Storyboard::named("Main")->instantiateInitialViewController());
    delegate = QVAppDelegate::create();
    delegate->setWindow(window);
    auto& application = ui::Application::shared();
    application.setDelegate(delegate);
    application.launch();
    window->makeKeyAndVisible();
    host.advance(0.5);
    auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(window->rootViewController());
    // The first screen is taken from the navigation stack, or is the root itself when there is no
    // navigation controller. If it is of another class, home stays null, so a tour must assert
    // home before using it.
    home = std::dynamic_pointer_cast<QVDrawingsViewController>(navigation ? navigation->topViewController() : window->rootViewController());
}

std::string TourFixture::profileName() const
{
    // Turned tours carry the full profile, as in "tablet-turned-ipad-pro-12.9", so two turned
    // tablets get different names. Upright ones are named by idiom alone.
    if (turned)
        return std::string("tablet-turned-") + GetParam();
    return ui::DeviceProfile::named(GetParam())->idiom == ui::UserInterfaceIdiom::Pad ? "tablet" : "phone";
}

void TourFixture::turnWindow(bool wide)
{
    auto size = ui::Screen::main().bounds().size;
    // Sorting the sides makes the result independent of how the screen lies now: 800 by 1200 and
    // 1200 by 800 both give 1200 by 800 when wide, and asking twice changes nothing.
    double longSide = std::max(size.width, size.height), shortSide = std::min(size.width, size.height);
    host.resizeWindow(wide ? longSide : shortSide, wide ? shortSide : longSide);
    host.advance(1);
}

// Pending work is run first so that the picture and the checks see the same settled screen. A null
// picture ends only this stop, not the tour.
void TourFixture::stop(const std::string& name, const std::string& caption)
{
    host.runUntilIdle();
    std::ostringstream file;
    // The counter rises here and the caption below reuses it: the third stop becomes
    // "tour-phone-03-settings-credits.png" and "3. Settings: Credits alert". The padding keeps the
    // files in order by name.
    file << "tour-" << profileName() << "-" << std::setw(2) << std::setfill('0') << ++m_stops << "-" << name << ".png";
    auto image = host.renderScreen(1);
    ASSERT_FALSE(image.isNull()) << name;
    writePng(image, testsupport::artifactPath(file.str()));
    m_sheet.push_back({ image, std::to_string(m_stops) + ". " + caption });
    // The tab parts file name from caption, and writeSheets() splits at the first one, so a stop's
    // name must not contain a tab.
    m_shotFiles.push_back(file.str() + "\t" + caption);

    // Findings are collected rather than asserted, so one bad screen does not keep the tour from
    // the later ones.
    auto findings = checker.checkAllWindows();
    if (!findings.empty())
        m_findings += "-- " + file.str() + " (" + caption + ")\n" + testsupport::ScreenChecker::describe(findings);
}

// The sheets are written before the expectation, so the pictures are there to look at when it
// fails. Known faults are printed only and do not fail the test.
void TourFixture::finish()
{
    writeSheets();
    for (const auto* allowance : checker.usedAllowances())
        if (allowance->knownFault)
            std::cout << "[ known fault ] " << allowance->reason << "\n";
    for (const auto& fault : knownFaults)
        std::cout << "[ known fault ] " << fault << "\n";
    EXPECT_TRUE(m_findings.empty()) << m_findings;
}

void TourFixture::writeSheets()
{
    // Set first, so TearDown() does not repeat the work.
    m_sheetsWritten = true;
    auto sheet = testsupport::makeContactSheet(m_sheet, 6, 200);
    writePng(sheet, testsupport::artifactPath("tour-" + profileName() + "-index.png"));
    {
        // The inner block closes the manifest, which must be flushed before the loop below reads
        // it back.
        std::ofstream manifest(testsupport::artifactPath("tour-" + profileName() + "-index.txt"));
        for (const auto& line : m_shotFiles)
            manifest << line << "\n";
    }
    // The tour's one index: every profile's stops, from the manifests on disk.
    std::vector<testsupport::ContactSheetEntry> all;
    for (const char* profile : { "phone", "tablet" }) {
        // A profile that has not been toured has no manifest; the stream then yields no lines and
        // adds nothing.
        std::ifstream manifest(testsupport::artifactPath(std::string("tour-") + profile + "-index.txt"));
        std::string line;
        while (std::getline(manifest, line)) {
            auto tab = line.find('\t');
            if (tab == std::string::npos)
                continue;
            // "tour-phone-01-gallery.png", a tab and "Gallery, first start" become that picture
            // under "phone: Gallery, first start".
            all.push_back({ gfx::Image::fromFile(testsupport::artifactPath(line.substr(0, tab))),
                std::string(profile) + ": " + line.substr(tab + 1) });
        }
    }
    writePng(testsupport::makeContactSheet(all, 10, 160), testsupport::artifactPath("tour-index.png"));
}

// A failed assertion returns from tap() alone, and the calling test runs on. Only the view's own
// hidden flag is checked, not those of the views around it.
void TourFixture::tap(const std::shared_ptr<ui::View>& view, double settle)
{
    ASSERT_TRUE(view);
    ASSERT_TRUE(view->window()) << testsupport::describeView(*view) << " is not on screen";
    ASSERT_FALSE(view->isHidden()) << testsupport::describeView(*view) << " is hidden";
    // Converting to nullptr gives window points. The touch goes to whatever lies at the view's
    // centre, so a view that may be covered needs touchablePoint() first.
    host.tap(view->convertPoint(view->bounds().center(), nullptr));
    host.advance(settle);
}

// Searches the fixture's own window, so launch() must have run.
std::optional<gfx::Point> TourFixture::touchablePoint(const std::shared_ptr<ui::View>& view) const
{
    return testsupport::touchablePoint(*window, view);
}

// Holds the touch for 0.8 seconds of virtual time at the view's centre. Unlike tap(), it does not
// check that the view is on screen.
void TourFixture::longPress(const std::shared_ptr<ui::View>& view, double settle)
{
    ASSERT_TRUE(view);
    auto point = view->convertPoint(view->bounds().center(), nullptr);
    host.touchDown(1, point);
    host.advance(0.8);
    host.touchUp(1, point);
    host.advance(settle);
}

// The tap comes first to put the field in focus. The whole content is compared, so text already in
// the field counts as well.
void TourFixture::type(const std::shared_ptr<ui::TextField>& field, const std::string& text)
{
    tap(field, 0.1);
    host.typeText(text);
    host.advance(0.1);
    EXPECT_EQ(field->text(), text);
}

bool TourFixture::advanceUntil(const std::function<bool()>& done, double seconds)
{
    for (double waited = 0; waited < seconds; waited += 0.1) {
        if (done())
            return true;
        host.advance(0.1);
    }
    return done();
}

// Returns null for a null root or no match, which tap() then reports as a failure. Hidden buttons
// are found too, unlike in findViewShowing().
std::shared_ptr<ui::Button> TourFixture::findButton(const std::shared_ptr<ui::View>& root, const std::string& title)
{
    if (!root)
        return nullptr;
    if (auto button = std::dynamic_pointer_cast<ui::Button>(root); button && button->currentTitle() == title)
        return button;
    for (const auto& subview : root->subviews())
        if (auto found = findButton(subview, title))
            return found;
    return nullptr;
}

std::shared_ptr<ui::View> TourFixture::findCell(const std::shared_ptr<ui::TableView>& table, const std::string& text)
{
    if (!table)
        return nullptr;
    for (int section = 0; section < table->numberOfSections(); ++section)
        for (int row = 0; row < table->numberOfRows(section); ++row) {
            ui::IndexPath path { section, row };
            // Each row is brought to the middle and given a moment before its cell is asked for.
            // The search stops with the found row still there, ready for a tap; a miss leaves the
            // table at its last row.
            table->scrollToRow(path, ui::TableViewScrollPosition::Middle, false);
            host.advance(0.1);
            auto cell = table->cellForRow(path);
            if (cell && showsText(*cell, text))
                return cell;
        }
    return nullptr;
}

// A hidden view rules out everything under it. A button is tested before its subviews, so its
// title gives the button and not the label inside it.
std::shared_ptr<ui::View> TourFixture::findViewShowing(const std::shared_ptr<ui::View>& root, const std::string& text)
{
    if (!root || root->isHidden())
        return nullptr;
    if (auto label = std::dynamic_pointer_cast<ui::Label>(root); label && label->text() == text)
        return label;
    if (auto button = std::dynamic_pointer_cast<ui::Button>(root); button && button->currentTitle() == text)
        return button;
    for (const auto& subview : root->subviews())
        if (auto found = findViewShowing(subview, text))
            return found;
    return nullptr;
}

// Closes one thing per call, and does nothing, without failing, when no known title is found.
void TourFixture::closeWhatIsShown()
{
    auto windows = ui::Application::shared().windows();
    // Walks the list from its end and goes on to the next window when one has no such button.
    for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
        if ((*window)->isHidden())
            continue;
        // The front-most screen of the window: the last presented one, else the window itself.
        std::shared_ptr<ui::View> front = *window;
        for (auto shown = (*window)->rootViewController(); shown; shown = shown->presentedViewController())
            if (shown != (*window)->rootViewController())
                front = shown->view();
        // The order decides between several buttons: where "Cancel" and "Done" both show, "Cancel"
        // is tapped.
        for (const char* title : { "Cancel", "Close", "Ok", "OK", "Done", "Not Now" })
            if (auto button = findViewShowing(front, title)) {
                tap(button, 1);
                return;
            }
    }
}

void TourFixture::waitForWebPage()
{
    auto engine = home->webPage().webPageEngineView();
    if (!engine)
        return; // the page's address view shows instead
    // The engine starts once the page is drawn on screen, as a window does
    // right after the page is shown.
    host.renderScreen(1);
    // The engine draws in its own process, in real time, and its first
    // frame is often the blank page before the document is laid out: wait
    // for one that shows the page's header.
    auto showsPage = [&engine] {
        // Row 4 lies in the header's 60 pixels of top padding, above its letters, so the middle
        // pixel there is blue once the page is laid out and white while it is blank.
        auto frame = engine->layer()->contents();
        return !frame.isNull() && frame.pixelARGB(frame.pixelWidth() / 2, 4) != 0xFFFFFFFFu;
    };
    // Real time, because advancing the virtual clock does not hurry another process.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!showsPage() && std::chrono::steady_clock::now() < deadline) {
        host.runUntilIdle();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // A moment more for the page's own drawing to settle.
    for (int i = 0; i < 30; ++i) {
        // Thirty rounds of 10 milliseconds, about 0.3 seconds of real time.
        host.runUntilIdle();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(showsPage()) << "the web page was not drawn";
}

// Needs the form on screen with empty fields, since type() compares each field's whole text.
// Several values hold letters outside ASCII, which take more than one byte in UTF-8.
void TourFixture::fillCardForm()
{
    type(home->wizard().form.nameTextfield, "Zoë Ångström");
    type(home->wizard().form.titleTextfield, "Designer");
    type(home->wizard().form.companyTextfield, "Café Ørsted");
    type(home->wizard().form.sloganTextfield, "Good cards");
    type(home->wizard().form.telephoneTextfield, "+46 70 123 45 67");
    type(home->wizard().form.locationTextfield, "Storgatan 1, Malmö");
    type(home->wizard().form.emailTextfield, "zoe@example.com");
    type(home->wizard().form.urlTextfield, "www.example.com");
    type(home->wizard().form.extraTextfield, "Open weekdays");
}

bool TourFixture::openFirstLayout()
{
    auto grid = home->wizard().templatePicker.logoCollectionPicker.lock();
    if (!grid)
        return false;
    std::optional<gfx::Point> back;
    // Only odd items are tried, as these are the backs: with 6 showing, items 1, 3 and 5.
    for (int item = 1; item < home->wizard().pickerState.projectShowing && !back; item += 2) {
        auto cell = grid->cellForItem({ 0, item });
        if (!cell)
            continue;
        // The part of the cell inside the grid, in window points. At least 60% of both sides must
        // show: of a cell 50 high, 35 visible is enough and 25 is not. The tap then goes to the
        // middle of the visible part.
        auto visible = grid->convertRect(cell->frame(), nullptr).intersection(grid->convertRect(grid->bounds(), nullptr));
        if (!visible.isNull() && visible.width() >= cell->frame().width() * 0.6 && visible.height() >= cell->frame().height() * 0.6)
            back = visible.center();
    }
    if (!back)
        return false;
    host.tap(*back);
    host.advance(0.6);
    // Being shown is not enough: the mockup must also have reached the exact centre of the screen,
    // and the window must take touches again, or the next tap would be lost.
    auto inPlace = [&] {
        return !home->wizard().mockup.mockupView->isHidden() && home->wizard().mockup.mockupView->center() == home->view()->bounds().center()
            && home->view()->window()->isUserInteractionEnabled();
    };
    if (!advanceUntil(inPlace, 40))
        return false;
    host.advance(6); // the rotate hint
    return true;
}

void TourFixture::allowWhatTheScreensMeanToDo()
{
    // The lambda reads home when it is called. SetUp() runs this before launch(), while home is
    // still null, so passing its value here would keep it null.
    testsupport::allowWhatTheAppMeans(checker, [this] { return home; });
}
