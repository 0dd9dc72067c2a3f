// The settings screen: rating, feedback, the maker's other apps, credits and version.
#include "app/AppSettingsViewController.h"

#include "app/AppAddresses.h"
#include "app/FeedbackMail.h"
#include "components/Icon.h"
#include "components/NavigationRow.h"
#include "components/Section.h"
#include "components/Subtitle.h"
#include "components/TapActionRow.h"
#include "components/Toast.h"
#include "platform/base/Bundle.h"
#include "platform/kit/WebAddress.h"
#include "platform/sys/StoreReviewController.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "wizard/CardMail.h"

namespace ornivel {
namespace {

// Runs a row's action on the screen while the screen still exists.
template<typename Method>
components::Row::Action onScreen(const std::shared_ptr<AppSettingsViewController>& screen, Method method)
{
    // The closure holds the screen weakly, because a strong pointer kept by a row of the screen's
    // own table would keep the screen alive through itself. lock() holds the screen for the length
    // of the call, and a tap that comes after it is gone does nothing. The call goes through a
    // member pointer, so an override of a virtual method such as rateApp is the one that runs.
    return [weak = std::weak_ptr(screen), method](components::Row&) {
        if (auto self = weak.lock())
            ((*self).*method)();
    };
}

}

std::shared_ptr<AppSettingsViewController> AppSettingsViewController::create()
{
    // The constructor is protected, so make_shared can't call it directly; this local subclass has
    // a public one. Shared ownership from the start matters, since viewDidLoad calls
    // shared_from_this.
    struct Made : AppSettingsViewController { };
    return std::make_shared<Made>();
}

std::string AppSettingsViewController::creditsText()
{
    // Each pair is an animation's name and its maker, in the order the credits show them.
    const char* lines[][2] = {
        { "Loading", "Ornivel Studio" },
        { "Rate", "Ornivel Studio" },
        { "Delete", "Ornivel Studio" },
        { "Success", "Ornivel Studio" },
        { "Scan", "Ornivel Studio" },
        { "Settings Top", "Ornivel Studio" },
        { "Cell Preview", "Ornivel Studio" },
    };
    std::string text;
    // The separator goes in front of each entry but the first, so no comma trails the last one.
    // The text starts with "Animation Loading made by" and its maker, then a comma, a line break
    // and a space before "Animation Rate".
    for (size_t i = 0; i < std::size(lines); ++i) {
        if (i > 0)
            text += ",\n ";
        text += std::string("Animation ") + lines[i][0] + " made by " + lines[i][1];
    }
    return text + " ";
}

void AppSettingsViewController::viewDidLoad()
{
    SettingsTableViewController::viewDidLoad();
    // Needed only to build the rows' weak pointers; this strong one ends with the method.
    auto self = std::static_pointer_cast<AppSettingsViewController>(shared_from_this());
    using L = AppSettingsViewController;
    // "Send Feedback" and "Report a Problem" both run sendFeedback and so open the same mail. The
    // version row gets no action, and its suffix is joined after the lookup, so a new version
    // number leaves the localization key unchanged.
    setTableContents({
        components::Section::create(std::nullopt,
            {
                TapActionRow::create(base::localized("Rate App"), {}, components::Icon::named("settingsrowicon5"),
                    onScreen(self, &L::rateApp)),
                TapActionRow::create(base::localized("Send Feedback"), {}, components::Icon::named("settingsrowicon3"),
                    onScreen(self, &L::sendFeedback)),
            }),
        components::Section::create(std::nullopt,
            {
                TapActionRow::create(base::localized("More Apps"), {}, std::nullopt, onScreen(self, &L::openMoreApps)),
                TapActionRow::create(base::localized("Report a Problem"), {}, std::nullopt,
                    onScreen(self, &L::sendFeedback)),
            }),
        components::Section::create(base::localized("ABOUT"),
            {
                TapActionRow::create(base::localized("Credits"), {}, std::nullopt, onScreen(self, &L::showCredits)),
                NavigationRow::create(base::localized("Ornivel") + versionSuffix, Subtitle::none()),
            },
            base::localized("Made with care for people who hand out cards.")),
    });
}

// Turns the shared bar into the settings' bar on each appearance; viewWillDisappear takes the
// button off and hides the bar again. Without a navigation controller there is no bar to dress and
// nothing is done.
void AppSettingsViewController::viewWillAppear(bool animated)
{
    SettingsTableViewController::viewWillAppear(animated);
    auto navigation = navigationController();
    if (!navigation)
        return;
    navigation->setNavigationBarHidden(false, animated);
    auto barView = navigation->navigationBar();
    if (!barView)
        return;
    // viewWillDisappear hides the bar twice, through the controller and on the view itself, so
    // both have to be undone here.
    barView->setHidden(false);
    barView->setTintColor(gfx::Color::white());
    // An opaque bar of the settings' own blue with white titles.
    barView->setBackgroundColor(colorFromHex("3C5170", 1.0));
    // The way back to the gallery, on the bar while the settings show.
    if (!m_backButton) {
        // Made on the first appearance and kept for later ones, so its action is registered just
        // once.
        m_backButton = ui::Button::create(ui::ButtonType::System);
        m_backButton->setTitle("Back");
        m_backButton->setTitleColor(gfx::Color::white());
        m_backButton->addTarget(this, ui::ControlEvent::TouchUpInside, [weak = weak_from_this()](ui::Control&) {
            auto self = std::static_pointer_cast<AppSettingsViewController>(weak.lock());
            // The screen may be gone, or no longer in a navigation controller, by the time of the
            // tap; either way nothing is popped.
            if (auto navigation = self ? self->navigationController() : nullptr)
                navigation->popViewController(true);
        });
    }
    // Worked out anew each time, as the bar's height may have changed. The button is 44 high and
    // sits on the bar's lower edge: a bar 44 high puts it at y 0, one 96 high at y 52.
    auto barFrame = barView->bounds();
    m_backButton->setFrame({ 8, barFrame.height() - 44, 80, 44 });
    barView->addSubview(m_backButton);
    // Title and bar tint exist only on a real NavigationBar; another kind of view keeps just the
    // background colour and tint set above.
    if (auto bar = std::dynamic_pointer_cast<ui::NavigationBar>(barView)) {
        bar->setTranslucent(false);
        // The attributes are read, changed and written back, so that the title keeps its others
        // and only the colour differs.
        auto attributes = bar->titleTextAttributes();
        attributes.foregroundColor = gfx::Color::white();
        bar->setTitleTextAttributes(attributes);
        bar->setBarTintColor(colorFromHex("3C5170", 1.0));
    }
}

void AppSettingsViewController::viewWillDisappear(bool animated)
{
    // The bar belongs to the navigation controller and outlives this screen's turn, so a button
    // left on it would show up over other screens. m_backButton keeps it for the next appearance.
    if (m_backButton)
        m_backButton->removeFromSuperview();
    if (auto navigation = navigationController()) {
        navigation->setNavigationBarHidden(true, animated);
        if (auto bar = navigation->navigationBar())
            bar->setHidden(true);
    }
    SettingsTableViewController::viewWillDisappear(animated);
}

void AppSettingsViewController::rateApp()
{
    sys::StoreReviewController::requestReview();
}

void AppSettingsViewController::sendFeedback()
{
    // The delegate interface is a second base of this class, unrelated to the type
    // shared_from_this gives, so the pointer is first cast down to this class and then up to the
    // interface. When no composer comes back, nothing is presented.
    auto composer = feedbackmail::compose(feedbackmail::body,
        std::static_pointer_cast<sys::MailComposeViewControllerDelegate>(
            std::static_pointer_cast<AppSettingsViewController>(shared_from_this())));
    if (composer)
        present(composer, true);
}

// The notice and the closing are decided separately: an outcome can show a toast while the draft
// stays open for another try.
void AppSettingsViewController::mailComposeControllerDidFinish(
    sys::MailComposeViewController& composer, sys::MailComposeResult result, std::optional<base::Error> error)
{
    if (auto notice = mailOutcomeNotice(result, composer.savedMessagePath(), error))
        Toast::make(*notice, 0, 6)->show();
    // Dismissed only while something still presents it, so a composer that has already been closed
    // is left alone.
    if (!mailDraftStaysOpen(result, error) && composer.presentingViewController())
        composer.dismiss(true);
}

void AppSettingsViewController::openMoreApps()
{
    auto address = appaddresses::developerPageAddress();
    // A user default can replace the address with any text, so one that doesn't parse stops here,
    // before the system is asked about it.
    if (!kit::WebAddress::parse(address))
        return;
    auto& application = ui::Application::shared();
    if (application.canOpenURL(address))
        application.openURL(address);
}

void AppSettingsViewController::showCredits()
{
    auto alert = ui::AlertController::create("Credits", creditsText(), ui::AlertControllerStyle::Alert);
    alert->addAction(ui::AlertAction::create("Close", ui::AlertActionStyle::Default));
    present(alert, true);
}

} // namespace ornivel
