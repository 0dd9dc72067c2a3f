#pragma once

#include "platform/ui/Forward.h"

#include <memory>

namespace sys {

// The rating prompt: an in-app dialog asking for one to five stars. The
// answer stays on this computer (the "StoreReviewRating" user default);
// nothing is sent anywhere. As the platform does, it decides by itself
// whether to show anything: never again once rated, at most once a run,
// and only when a window can show it. A documented singleton.
class StoreReviewController {
public:
    static constexpr const char* ratingKey = "StoreReviewRating";

    static StoreReviewController& shared();
    // Fire and forget.
    static void requestReview() { shared().request(); }

    void request();
    // The dialog on screen, if any.
    std::shared_ptr<ui::AlertController> prompt() const { return m_prompt.lock(); }
    void resetForTesting();

private:
    bool m_shownThisRun { false };
    std::weak_ptr<ui::AlertController> m_prompt;
};

}
