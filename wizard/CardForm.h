#pragma once
// The wizard's first step: the card form (nine contact fields on their
// plates, the keyboard's pushes, the start of the card) and the digital
// card, the form's vCard as a QR code.

#include "wizard/ContactForm.h"
#include "wizard/WizardStep.h"

#include <memory>
#include <string>
#include <vector>

namespace base {
struct Notification;
}

namespace kit {
class FloatingLabelTextField;
}

namespace ui {
class ImageView;
class TextField;
}

namespace ornivel {

class CardForm : public WizardStep {
public:
    using WizardStep::WizardStep;

    // Card form (wizard/CardForm.cpp).
    void setupCardInfoForm();
    // Puts the fields, their plates and the submit button where the view's
    // present size places them (cardFormPlacement).
    void placeCardForm();
    // The lighter stripe behind the form, fitted round the form's plates.
    void fitBackgroundStripeToForm();
    void textFieldTextChanged(ui::TextField&);
    void loadCardInfoFields();
    void submitLogoText();
    void startCardCreation();
    void keyboardWillShowWithNotification(const base::Notification&);
    void keyboardWillHideWithNotification(const base::Notification&);
    bool textFieldShouldReturn(ui::TextField&);
    // The nine fields in their visual order (name first) and their texts.
    std::vector<std::shared_ptr<kit::FloatingLabelTextField>> cardInfoFields() const;
    std::vector<std::shared_ptr<ui::ImageView>> cardInfoFieldBackgrounds() const;
    ContactTexts cardInfoTexts() const;
    void setCardInfoTexts(const ContactTexts&);
    // The vCard text of the form's current texts: the one source of a new
    // card's texts and of its QR code.
    std::string vCardFromCardInfoFields() const;
    // Digital card (wizard/DigitalCard.cpp).
    void qrButtonAction2();
    std::string buildVCardFromDefaults();
};

} // namespace ornivel
