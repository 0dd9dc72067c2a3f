// The home screen's "Digital Card": the form's contact data as a vCard QR
// code in a pop-up, and the vCard of the stored form values.
#include "wizard/CardForm.h"

#include "wizard/NewCardWizard.h"
#include "templates/AlertView.h"
#include "components/Toast.h"

#include "platform/base/Bundle.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/UserDefaults.h"
#include "platform/kit/StatusOverlay.h"
#include "platform/sys/StoreReviewController.h"
#include "wizard/CardSharing.h"
#include "templates/VCard.h"
#include "wizard/VCardQRCode.h"

namespace ornivel {
namespace {

// The code in the program's QR pop-up, which can also save it to the photos.
void showDigitalCardPopUp(const gfx::Image& code)
{
    auto& bundle = base::Bundle::main();
    AlertView::shared().show(bundle.localizedString("QR Digital Card"), code, bundle.localizedString("Scan me!"),
        AlertView::AlertType::success);
}

}

std::string CardForm::buildVCardFromDefaults()
{
    auto& defaults = base::UserDefaults::standard();
    auto stored = [&](ContactField field) { return defaults.stringForKey(contactFieldSpec(field).defaultsKey); };
    lastVCardText = vCardText({ stored(ContactField::Name), stored(ContactField::Company), stored(ContactField::Title),
        stored(ContactField::Telephone), stored(ContactField::Email), stored(ContactField::URL), stored(ContactField::Location) });
    return lastVCardText;
}

void CardForm::qrButtonAction2()
{
    auto submission = submitDigitalCard(cardInfoTexts());
    using Storage = ContactSubmission::Storage;
    if (submission.storage == Storage::FillSamples) {
        setCardInfoTexts(submission.texts);
        Toast::make(kSamplesFilledMessage, 0, 5)->show();
    }
    if (submission.storage == Storage::Store) {
        auto& defaults = base::UserDefaults::standard();
        for (auto field : kContactStoreOrder)
            defaults.setString(submission.texts[indexOf(field)], contactFieldSpec(field).defaultsKey);
        defaults.synchronize();
    }
    auto fields = cardInfoFields();
    for (auto field : kContactStoreOrder)
        if (const auto& text = fields[indexOf(field)])
            text->resignFirstResponder();
    lastVCardText = vCardFromCardInfoFields();

    // The text goes into the code as UTF-8, so accented names show as well.
    auto code = digitalCardQRImage(lastVCardText);
    if (code.isNull()) {
        auto& overlay = kit::StatusOverlay::shared();
        overlay.setBackgroundColor(gfx::Color::clear());
        overlay.setOffsetFromCenter({ 0, view()->center().y / 3 });
        overlay.showError(base::Bundle::main().localizedString("The contact details are too long for a QR code"));
        return;
    }
    showDigitalCardPopUp(code);
    // The rating prompt waits until the person has closed the code.
    base::DispatchQueue::main().asyncAfter(2.9, [from = std::weak_ptr(presenter())] {
        base::DispatchQueue::main().asyncAfter(0.24, [from] {
            whenNothingStandsOver(from, [] { sys::StoreReviewController::requestReview(); });
        });
    });
}

} // namespace ornivel
