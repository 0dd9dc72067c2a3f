#pragma once

#include "app/QVAppDelegate.h"
#include "app/QVDrawingsViewController.h"
#include "editor/QVDrawingViewController.h"
#include "platform/ui/HeadlessHost.h"
#include "platform/ui/Window.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace ornivel;

// The whole program under the headless host, started as main() starts it and
// ended the way the window's close (or SIGTERM) ends it, any number of times
// over the same home folder: each launch reads the settings and the drawings
// folder from disk, as a new process would.
class JourneyApp {
public:
    explicit JourneyApp(ui::HeadlessHost&);
    ~JourneyApp();

    // `settle`: how long the first screen is left to settle (the listing
    // needs 0.2 s, the intro about 5).
    void launch(const std::string& profile = "iphone-x", double settle = 5);
    // The application is told it terminates (the delegate writes the open
    // editor's autosave copy), then the window and everything in it goes.
    void quit();
    bool isRunning() const { return m_window != nullptr; }

    std::shared_ptr<QVDrawingsViewController> home() const { return m_home; }
    std::shared_ptr<ui::Window> window() const { return m_window; }
    std::shared_ptr<QVAppDelegate> delegate() const { return m_delegate; }
    std::shared_ptr<QVDrawingViewController> editor() const { return m_home ? m_home->wizard().editScreen : nullptr; }

    void tap(const std::shared_ptr<ui::View>&, double settle = 1);
    // Lets the clock run in tenths of a second until `done` holds, at most `seconds`.
    bool advanceUntil(const std::function<bool()>& done, double seconds);

    // The gallery's project folders in the carousel's order.
    std::vector<std::string> listedProjects() const;
    // A tap on the carousel card of `project` (scrolled to the middle first),
    // then the mockup's edit button of the side: the editor, loaded.
    std::shared_ptr<QVDrawingViewController> openFromGallery(const std::string& project, bool front);
    // The tap on the carousel card of `project`: its mockup, in place.
    bool openMockupFromGallery(const std::string& project);
    // Only the tap on the carousel card of `project` (scrolled to the middle first).
    bool tapGalleryCard(const std::string& project);
    // The card's mockup stands in the middle and the window takes touches again.
    bool mockupStandsReady() const;
    // The editor's save button: the side is saved and the editor leaves.
    void saveAndLeaveEditor();
    // The open editor's text tab and "+T", a tap into the new label, `text`
    // typed (when there is any) and Done: the label.
    std::shared_ptr<QVStickerLabelView> addTypedLabel(const std::string& text);
    // A tap on an item of the open editor's QR strip ("+" is 0, the styles
    // 1 to 9), scrolled into view first.
    void tapQRStripItem(int item);

    static std::filesystem::path drawingsFolder();
    // A machine that never ran the app: no documents and no settings.
    static void clearHome();
    static void resetSingletons();

private:
    ui::HeadlessHost& m_host;
    std::shared_ptr<ui::Window> m_window;
    std::shared_ptr<QVAppDelegate> m_delegate;
    std::shared_ptr<QVDrawingsViewController> m_home;
};

// A side's layers as the editor would read them, reduced to what a user sees:
// kind, order, visibility, place, size, turn, opacity and a label's text.
struct LayerDescription {
    std::string layerID;
    std::string layerName;
    bool visible { false };
    std::string geometry;
    std::string text;
    bool hasPicture { false };
    bool operator==(const LayerDescription&) const = default;
};
std::ostream& operator<<(std::ostream&, const LayerDescription&);

std::vector<LayerDescription> describeSide(const std::filesystem::path& side);
// The editor's open side, described the same way from its records and views.
std::vector<LayerDescription> describeEditor(const QVDrawingViewController&);
size_t layerCount(const std::filesystem::path& side);
// The point of `view`, in window points, nearest its centre where a tap reaches it.
std::optional<gfx::Point> reachablePoint(ui::Window&, const std::shared_ptr<ui::View>&);
// The side's QR code: the first layer named "QR", if any.
std::shared_ptr<QVDrawingLayer> firstQRLayer(const QVDrawingViewController&);
