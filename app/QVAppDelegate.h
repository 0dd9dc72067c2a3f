#pragma once

#include "platform/ui/Application.h"
#include "platform/ui/Responder.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace ornivel {

class QVDrawingViewController;
class QVDrawingsViewController;

// A hand-over of a web page the user was looking at elsewhere.
struct UserActivity {
    static constexpr const char* browsingWebType = "NSUserActivityTypeBrowsingWeb";
    std::string activityType;
    std::optional<std::string> webpageURL;
};

// The app's answers to its life cycle: first-launch defaults and counters,
// the offline warning, the autosave of an open card when the window loses
// focus, is minimised or the program ends, the rating prompt on return, and
// the desktop entry's quick actions.
class QVAppDelegate : public ui::Responder, public ui::ApplicationDelegate {
public:
    static std::shared_ptr<QVAppDelegate> create();

    std::shared_ptr<ui::Window> window() const override { return m_window; }
    void setWindow(std::shared_ptr<ui::Window> window) { m_window = std::move(window); }
    // The open card editor and the home gallery as last looked up; a screen
    // that closes since goes, as nothing else holds it.
    std::weak_ptr<QVDrawingViewController> vc;
    std::weak_ptr<QVDrawingsViewController> vcs;

    bool didFinishLaunching(ui::Application&) override;
    virtual bool isConnectedToNetwork();
    void willResignActive(ui::Application&) override;
    void didEnterBackground(ui::Application&) override;
    void willEnterForeground(ui::Application&) override;
    void performActionForShortcutItem(ui::Application&, const ui::ShortcutItem&,
        std::function<void(bool)> completion) override;
    virtual bool handleShortcutItem(const std::optional<ui::ShortcutItem>&);
    void didBecomeActive(ui::Application&) override;
    void willTerminate(ui::Application&) override;
    virtual bool continueUserActivity(ui::Application&, const UserActivity&);

    // The three quick-action types: the bundle identifier and a suffix.
    static std::string quickActionType(const char* suffix);
    static constexpr const char* flyerPortrait = ".FlyerPortrait";
    static constexpr const char* flyerLandscape = ".FlyerLandscape";
    static constexpr const char* newProjectBox = ".NewProjectBox";
    // The quick actions the desktop entry offers, for the application to know.
    static std::vector<ui::ShortcutItem> shortcutItems();

    void showNoInternetAlert();

    // The gallery on screen now, and the editor it holds.
    std::shared_ptr<QVDrawingsViewController> visibleGallery() const;
    std::shared_ptr<QVDrawingViewController> openEditor() const;

protected:
    QVAppDelegate() = default;

private:
    // Writes the open card's autosave copy when a card is being edited.
    void autosaveOpenEditor();
    void sayThatSettingsCannotBeSaved();
    // What delayed work holds: a delegate let go meanwhile is not kept for it.
    std::weak_ptr<QVAppDelegate> weakSelf() { return std::static_pointer_cast<QVAppDelegate>(shared_from_this()); }

    std::shared_ptr<ui::Window> m_window;
    bool m_settingsFailureSaid { false };
};

} // namespace ornivel
