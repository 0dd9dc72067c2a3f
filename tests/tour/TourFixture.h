#pragma once

#include "app/QVAppDelegate.h"
#include "app/QVDrawingsViewController.h"
#include "platform/ui/HeadlessHost.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "tests/support/AppScreenAllowances.h"
#include "tests/support/ContactSheet.h"
#include "tests/support/ScreenChecker.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

using namespace ornivel;

// The app started as main() starts it, on the device profile the test is
// given, in a home of its own with a web page on disk. Each stop of a tour
// keeps a screenshot, adds it to the profile's index sheet and checks the
// screen; finish() writes the sheets and fails on what the checks found.
class TourFixture : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the program on a machine that never ran it.
    void launch();

    // The profile's short name in artefact names: "phone" or "tablet", and
    // for a tour in a window made wider than tall "tablet-turned-" and the profile.
    std::string profileName() const;
    // The window reshaped as a person drags its edges: a tablet's turns with it.
    void turnWindow(bool wide);

    // Screenshot, index entry and checks for the screen as it is now.
    void stop(const std::string& name, const std::string& caption);
    // Writes this profile's index and the tour's index over every profile
    // toured so far; fails with every finding of every stop.
    void finish();

    // Touches, as a user gives them.
    void tap(const std::shared_ptr<ui::View>&, double settle = 1);
    void longPress(const std::shared_ptr<ui::View>&, double settle = 1);
    void type(const std::shared_ptr<ui::TextField>&, const std::string&);
    // A point of the view, in window points, where a touch reaches it (or a
    // subview of it) rather than a view over it.
    std::optional<gfx::Point> touchablePoint(const std::shared_ptr<ui::View>&) const;
    // Runs the clock until `done` holds, at most `seconds`.
    bool advanceUntil(const std::function<bool()>& done, double seconds);

    // The first button under `root` (depth first) showing this title.
    static std::shared_ptr<ui::Button> findButton(const std::shared_ptr<ui::View>& root, const std::string& title);
    // The table's cell showing this text, scrolled into view.
    std::shared_ptr<ui::View> findCell(const std::shared_ptr<ui::TableView>&, const std::string& text);

    // Steps of the wizard that several tours take.
    void waitForWebPage();
    void fillCardForm();
    // The card editor and its panels, from the mockup; back at the mockup after.
    void tourEditor();
    // Closes the presented screen or alert on top, with its own cancel or close button.
    void closeWhatIsShown();
    // The first view under `root` whose label shows this text.
    static std::shared_ptr<ui::View> findViewShowing(const std::shared_ptr<ui::View>& root, const std::string& text);

    // Taps the back of the first layout on screen and waits for its mockup.
    bool openFirstLayout();

    ui::HeadlessHost host;
    // The tour runs in a window made wider than tall.
    bool turned { false };
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<QVAppDelegate> delegate;
    std::shared_ptr<QVDrawingsViewController> home;
    testsupport::ScreenChecker checker;
    // Faults of the road between screens, told at the end of the tour.
    std::vector<std::string> knownFaults;

private:
    void allowWhatTheScreensMeanToDo();
    void writeSheets();

    std::vector<testsupport::ContactSheetEntry> m_sheet;
    std::vector<std::string> m_shotFiles;
    std::string m_findings;
    int m_stops { 0 };
    bool m_sheetsWritten { false };
};
