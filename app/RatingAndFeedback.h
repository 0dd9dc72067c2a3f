#pragma once
// The home screen's options: the rating prompt and its animation, and the
// feedback mail.

#include "app/HomePart.h"
#include "platform/base/Error.h"
#include "platform/sys/MailComposeViewController.h"

#include <optional>

namespace ornivel {

class RatingAndFeedback : public HomePart {
public:
    using HomePart::HomePart;

    void optionsAction();
    void showRatingPrompt();
    void showRatingAnimation();
    // The rating animation, while it shows, placed again after the window changed shape.
    void followResize();
    void sendFeedbackMail();
    void mailComposeControllerDidFinish(sys::MailComposeViewController&, sys::MailComposeResult,
        std::optional<base::Error>);

private:
    // The animation's centre over the home screen's middle, by device.
    void placeRatingAnimation();
};

} // namespace ornivel
