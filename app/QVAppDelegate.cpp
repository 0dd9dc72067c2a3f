// The app delegate: launch defaults, quick actions, the offline warning and the autosave on focus loss, minimise and close.
#include "app/QVAppDelegate.h"

#include "components/DeviceClass.h"
#include "app/KeyWindow.h"
#include "app/QVDrawingsViewController.h"
#include "editor/QVDrawingViewController.h"
#include "platform/base/Bundle.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/RunLoop.h"
#include "platform/base/UserDefaults.h"
#include "platform/kit/StatusOverlay.h"
#include "platform/sys/Reachability.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Device.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"

#include <algorithm>

namespace ornivel {

std::shared_ptr<QVAppDelegate> QVAppDelegate::create()
{
    // The local subclass has a public default constructor, which make_shared needs, even where the
    // base class keeps its own protected.
    struct Made : QVAppDelegate { };
    return std::make_shared<Made>();
}

// Both shortcutItems() and handleShortcutItem() build their types here, so the items offered and
// the items recognised can't drift apart.
std::string QVAppDelegate::quickActionType(const char* suffix)
{
    return base::Bundle::main().bundleIdentifier() + suffix;
}

// Each type listed here needs a row in handleShortcutItem()'s table; one without it is answered
// with false.
std::vector<ui::ShortcutItem> QVAppDelegate::shortcutItems()
{
    return {
        { quickActionType(flyerPortrait), "New portrait flyer", {}, {}, {} },
        { quickActionType(flyerLandscape), "New landscape flyer", {}, {}, {} },
        { quickActionType(newProjectBox), "New project", {}, {}, {} },
    };
}

// Null when there is no window, when its root isn't a navigation controller, or when another
// screen is the visible one. Callers look it up afresh and test it, since the answer changes as
// the user moves about.
std::shared_ptr<QVDrawingsViewController> QVAppDelegate::visibleGallery() const
{
    auto navigation = m_window ? std::dynamic_pointer_cast<ui::NavigationController>(m_window->rootViewController())
                               : nullptr;
    if (!navigation)
        return nullptr;
    return std::dynamic_pointer_cast<QVDrawingsViewController>(navigation->visibleViewController());
}

// The editor is reached through the visible gallery's wizard, so without a visible gallery the
// result is null, and it can be null with one too.
std::shared_ptr<QVDrawingViewController> QVAppDelegate::openEditor() const
{
    auto gallery = visibleGallery();
    return gallery ? gallery->wizard().editScreen : nullptr;
}

bool QVAppDelegate::didFinishLaunching(ui::Application&)
{
    auto& defaults = base::UserDefaults::standard();
    // A save that starts failing later in the session (the folder turned
    // read-only, the disk filled) is said as one at launch is.
    defaults.setWriteFailureHandler([weak = weakSelf()] {
        // Installed before the first setting is written, so a failure during launch is reported as
        // well.
        if (auto self = weak.lock())
            self->sayThatSettingsCannotBeSaved();
    });
    if (defaults.integerForKey("BrushTagValue") != 0)
        defaults.removeObjectForKey("BrushTagValue");
    if (!defaults.boolForKey("HasLaunchedOnce")) {
        defaults.setBool(true, "HasLaunchedOnce");
        defaults.setInteger(0, "InfoZoomPrikaz");
        defaults.synchronize();
    }
    // These iPads get their own storyboard. If it can't be loaded the window keeps the root it
    // has, and it is shown either way.
    auto padClass = CurrentDeviceCheck::getIPadDeviceName();
    if (ui::Device::current().userInterfaceIdiom() == ui::UserInterfaceIdiom::Pad
        && (padClass == IPadDeviceType::iPadProDevice || padClass == IPadDeviceType::iPadProDevice11)) {
        auto storyboard = ui::Storyboard::named("QVInklore_iPadPRO");
        if (m_window && storyboard)
            m_window->setRootViewController(storyboard->instantiateInitialViewController());
        showAsKeyWindow(m_window);
    }
    // Launches and returns to the foreground share this counter. From 0, a first launch makes it 1
    // and four returns make it 5; the next return finds 5 and asks for a rating.
    defaults.setInteger(defaults.integerForKey("rateValueCounter") + 1, "rateValueCounter");
    if (!isConnectedToNetwork()) {
        // Posted rather than called, so the alert is presented after launch has returned.
        base::DispatchQueue::main().async([weak = weakSelf()] {
            if (auto self = weak.lock())
                self->showNoInternetAlert();
        });
    }
    // A failed save here and the write failure handler may both report; the message still appears
    // once.
    if (!defaults.synchronize())
        sayThatSettingsCannotBeSaved();
    return true;
}

// Settings that cannot be written (a read-only folder, a full disk) are said
// once a session, in the window; the log has the reason. Posted to the main
// queue, as a setting may change on any thread.
void QVAppDelegate::sayThatSettingsCannotBeSaved()
{
    base::DispatchQueue::main().async([weak = weakSelf()] {
        auto self = weak.lock();
        // The flag is tested and set inside the posted block, so it is touched on the main queue
        // alone. Failures from several threads can each post a block, but only the first shows the
        // message.
        if (!self || self->m_settingsFailureSaid)
            return;
        self->m_settingsFailureSaid = true;
        kit::StatusOverlay::shared().showError("Settings cannot be saved");
    });
}

bool QVAppDelegate::isConnectedToNetwork()
{
    return sys::Reachability::isConnectedToNetwork();
}

void QVAppDelegate::showNoInternetAlert()
{
    // The alert is presented by the root controller, so without one there is nothing to show it
    // on.
    auto root = m_window ? m_window->rootViewController() : nullptr;
    if (!root)
        return;
    auto alert = ui::AlertController::create("No Internet Connection",
        "Please connect to the internet and tap Retry when ready.", ui::AlertControllerStyle::Alert);
    alert->addAction(ui::AlertAction::create("Retry", ui::AlertActionStyle::Default,
        [weak = weakSelf()](ui::AlertAction&) {
            // The gallery is looked up when Retry is tapped, not when the alert is made, because
            // the visible screen may have changed by then.
            auto self = weak.lock();
            auto gallery = self ? self->visibleGallery() : nullptr;
            if (gallery)
                gallery->cellAnimationView->removeFromSuperview();
        }));
    root->present(alert, true);
}

// Shared by focus loss, backgrounding and closing. Nothing is saved unless isStartedEditing is
// set, so these events cost little while no card is being edited.
void QVAppDelegate::autosaveOpenEditor()
{
    if (!base::UserDefaults::standard().boolForKey("isStartedEditing"))
        return;
    auto editor = openEditor();
    vc = editor;
    if (editor)
        editor->saveAutosaveNow();
}

// On the desktop, a window that loses focus may be left for good: the open
// card's work is kept as it would be when the app goes to the background.
void QVAppDelegate::willResignActive(ui::Application&)
{
    autosaveOpenEditor();
}

void QVAppDelegate::didEnterBackground(ui::Application&)
{
    autosaveOpenEditor();
    auto& defaults = base::UserDefaults::standard();
    auto moreApps = defaults.integerForKey("moreAppsValue");
    // Counts trips to the background up to 3 and then stays there, so the setting isn't rewritten
    // each time after that.
    if (moreApps < 3)
        defaults.setInteger(moreApps + 1, "moreAppsValue");
}

void QVAppDelegate::willTerminate(ui::Application&)
{
    // The save runs before the settings are flushed, so whatever it changes in them is written
    // too.
    autosaveOpenEditor();
    base::UserDefaults::standard().synchronize();
}

void QVAppDelegate::willEnterForeground(ui::Application&)
{
    auto& defaults = base::UserDefaults::standard();
    auto counter = defaults.integerForKey("rateValueCounter");
    // This branch leaves the counter alone, so if no gallery is visible now, the next return tries
    // the prompt again.
    if (counter >= 5) {
        // vcs holds the gallery last seen, weakly. Its animation view is taken down even if that
        // gallery is no longer the visible one.
        if (auto previous = vcs.lock())
            previous->cellAnimationView->removeFromSuperview();
        auto gallery = visibleGallery();
        vcs = gallery;
        if (gallery)
            gallery->rating().showRatingPrompt();
    } else {
        defaults.setInteger(counter + 1, "rateValueCounter");
    }
    // The gallery is looked up again after the second has passed, since the one found above may no
    // longer be showing. The flush below doesn't wait for this.
    base::afterDelayWhileAlive(weakSelf(), 1.0, [](QVAppDelegate& self) {
        auto gallery = self.visibleGallery();
        self.vcs = gallery;
        if (gallery)
            gallery->playTopAnimation();
    });
    defaults.synchronize();
}

void QVAppDelegate::didBecomeActive(ui::Application&) { }

// Without an edit in progress the action is handled at once. Otherwise the editor is asked to
// finish first and the action follows a second later. The completion is called once on either
// path.
void QVAppDelegate::performActionForShortcutItem(
    ui::Application&, const ui::ShortcutItem& item, std::function<void(bool)> completion)
{
    auto& defaults = base::UserDefaults::standard();
    if (!defaults.boolForKey("isStartedEditing")) {
        completion(handleShortcutItem(item));
        return;
    }
    auto editor = openEditor();
    vc = editor;
    // With the flag down, losing focus during the wait doesn't start an autosave of the card being
    // closed, unless something sets it again.
    defaults.setBool(false, "isStartedEditing");
    if (editor)
        editor->endEditingForQuickAction();
    // A delegate gone by then handles nothing; the caller still hears so.
    base::DispatchQueue::main().asyncAfter(1.0, [weak = weakSelf(), item, completion] {
        // The item was captured by value, because the caller's reference may not last until this
        // runs.
        auto self = weak.lock();
        completion(self && self->handleShortcutItem(item));
    });
}

// True means the type was recognised and the window brought forward. It doesn't promise that a
// gallery was there to receive the action.
bool QVAppDelegate::handleShortcutItem(const std::optional<ui::ShortcutItem>& item)
{
    if (!item)
        return false;
    using Target = void (QVDrawingsViewController::*)();
    std::pair<std::string, Target> targets[] = {
        { quickActionType(flyerPortrait), &QVDrawingsViewController::openNewProjectFlyerPortrait },
        { quickActionType(flyerLandscape), &QVDrawingsViewController::openNewProjectFlyerLandscape },
        { quickActionType(newProjectBox), &QVDrawingsViewController::openNewProjectBox },
    };
    auto chosen = std::find_if(std::begin(targets), std::end(targets), [&](auto& t) { return t.first == item->type; });
    if (chosen == std::end(targets))
        return false;
    auto gallery = visibleGallery();
    vcs = gallery;
    if (gallery) {
        // The action runs 0.1 seconds later, after the window has been shown below. The member
        // pointer is copied into the closure because the table is gone by then, and the gallery is
        // held weakly in case it closes first.
        base::RunLoop::main().perform(gallery, chosen->first, 0.1, [weak = std::weak_ptr(gallery), target = chosen->second] {
            if (auto shown = weak.lock())
                ((*shown).*target)();
        });
    }
    showAsKeyWindow(m_window);
    return true;
}

// Accepts a web link only if it has a scheme and a query that isn't empty. The answer is all it
// gives: nothing is opened or stored here.
bool QVAppDelegate::continueUserActivity(ui::Application&, const UserActivity& activity)
{
    if (activity.activityType != UserActivity::browsingWebType || !activity.webpageURL)
        return false;
    const auto& url = *activity.webpageURL;
    auto scheme = url.find("://");
    if (scheme == std::string::npos || scheme == 0)
        return false;
    // The query: after the first "?", up to a fragment.
    auto question = url.find('?');
    if (question == std::string::npos)
        return false;
    // A text ending in "?id=7#top" gives "id=7". Without a "#" the search returns npos, the length
    // comes out huge and substr stops at the end of the text. A bare "?" or "?#top" gives an empty
    // query, hence false.
    auto query = url.substr(question + 1, url.find('#', question) - question - 1);
    return !query.empty();
}

} // namespace ornivel
