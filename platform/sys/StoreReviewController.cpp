// The in-app rating prompt, whose answer stays on this computer; a documented singleton.
#include "platform/sys/StoreReviewController.h"

#include "platform/base/UserDefaults.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

#include <string>

namespace sys {

StoreReviewController& StoreReviewController::shared()
{
    static StoreReviewController controller;
    return controller;
}

void StoreReviewController::request()
{
    auto& defaults = base::UserDefaults::standard();
    // A stored rating is one to five, so a value above zero means the user has already rated.
    if (m_shownThisRun || defaults.integerForKey(ratingKey) > 0)
        return;
    auto window = ui::Application::shared().keyWindow();
    if (!window || !window->rootViewController())
        return;
    auto presenter = window->rootViewController()->topmostViewController();
    // The run's one chance is spent only after a presenter is found; a request made before a
    // window is ready can be repeated.
    m_shownThisRun = true;

    auto alert = ui::AlertController::create("Enjoying Ornivel?", "Tap a star to rate it.", ui::AlertControllerStyle::Alert);
    std::string stars;
    for (int rating = 1; rating <= 5; ++rating) {
        // The title grows by one star a pass: the third button reads "★★★" and its handler stores
        // 3.
        stars += "★";
        alert->addAction(ui::AlertAction::create(stars, ui::AlertActionStyle::Default, [rating](ui::AlertAction&) {
            base::UserDefaults::standard().setInteger(rating, ratingKey);
            base::UserDefaults::standard().synchronize();
        }));
    }
    // With no handler nothing is stored, so a later run may ask again.
    alert->addAction(ui::AlertAction::create("Not Now", ui::AlertActionStyle::Cancel));
    m_prompt = alert;
    presenter->present(alert, true);
}

void StoreReviewController::resetForTesting()
{
    // The stored rating stays, so once rated, request() still shows nothing after this.
    m_shownThisRun = false;
    m_prompt.reset();
}

}
