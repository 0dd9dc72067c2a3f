// The card form: nine contact fields on white plates, the
// submit button, the Return-key chain and the
// keyboard lift.
#include "wizard/CardForm.h"

#include "wizard/NewCardWizard.h"

#include "components/Toast.h"

#include "components/DeviceClass.h"
#include "platform/base/Bundle.h"
#include "platform/base/Log.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/RunLoop.h"
#include "platform/base/UserDefaults.h"
#include "platform/gfx/Context.h"
#include "platform/gfx/GeometryText.h"
#include "platform/gfx/ImageContext.h"
#include "platform/gfx/Path.h"
#include "platform/kit/StatusOverlay.h"
#include "platform/ui/Application.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "templates/BundleImage.h"
#include "templates/CardSize.h"
#include "templates/VCard.h"
#include "wizard/WizardLayout.h"
#include "templates/HexColor.h"

#include <algorithm>

namespace ornivel {
namespace {

// Builds the contact form, fills it from the user defaults, and on submit checks the texts, stores
// them when asked and opens the template picker. setupCardInfoForm has to run first: it creates
// the views that the other methods reach through form, then loads and places them. Fields, plates
// and texts are parallel lists in row order, joined by indexOf(field), so a change of order in one
// must be made in the others. Return keys and the submit path meet in submitLogoText, while the
// two keyboard notifications move the whole root view up and back.
std::string localized(const char* key)
{
    return base::Bundle::main().localizedString(key);
}

const gfx::Color kFieldTextColor = gfx::Color::rgb(0.898, 0.898, 0.898);

// The band of the screen's own colour that fills the room the keyboard lift
// frees at the bottom (no keyboard is drawn there on the desktop).
constexpr int kKeyboardBandTag = 7301;

// A rounded plate of one colour and size.
gfx::Image roundedPlate(const gfx::Color& color, gfx::Size size, double cornerRadius)
{
    gfx::ImageContext canvas(size, false, 0);
    auto& context = canvas.context();
    context.setFillColor(color);
    context.addPath(gfx::Path::roundedRect({ 0, 0, size.width, size.height }, cornerRadius));
    context.fillPath();
    return canvas.takeImage();
}

}

// Row order from the top, name at 0 to extra at 8. Callers use the position both as the row on
// screen and as indexOf(field), so the two must agree. The list holds copies of the pointers,
// which are null before setupCardInfoForm; assigning to an element does not change form.
std::vector<std::shared_ptr<kit::FloatingLabelTextField>> CardForm::cardInfoFields() const
{
    return { form.nameTextfield, form.titleTextfield, form.companyTextfield, form.sloganTextfield, form.telephoneTextfield, form.locationTextfield,
        form.emailTextfield, form.urlTextfield, form.extraTextfield };
}

// Same order as cardInfoFields. The first and last entries also give fitBackgroundStripeToForm the
// top and bottom of the form.
std::vector<std::shared_ptr<ui::ImageView>> CardForm::cardInfoFieldBackgrounds() const
{
    return { form.nameTextfieldBackground, form.titleTextfieldBackground, form.companyTextfieldBackground, form.sloganTextfieldBackground,
        form.telephoneTextfieldBackground, form.locationTextfieldBackground, form.emailTextfieldBackground, form.urlTextfieldBackground,
        form.extraTextfieldBackground };
}

ContactTexts CardForm::cardInfoTexts() const
{
    // A field that does not exist yet leaves its entry as constructed, so this can be called
    // before the form is built.
    ContactTexts texts;
    auto fields = cardInfoFields();
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i])
            texts[i] = fields[i]->text();
    return texts;
}

// Sets the texts only. Regular or bold type is chosen in loadCardInfoFields and
// textFieldTextChanged.
void CardForm::setCardInfoTexts(const ContactTexts& texts)
{
    auto fields = cardInfoFields();
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i])
            fields[i]->setText(texts[i]);
}

std::string CardForm::vCardFromCardInfoFields() const
{
    auto texts = cardInfoTexts();
    auto value = [&](ContactField field) { return texts[indexOf(field)]; };
    // The order here is the one vCardText takes, not the form's: company comes before title, and
    // e-mail and URL before location. Slogan and extra are left out.
    return vCardText({ value(ContactField::Name), value(ContactField::Company), value(ContactField::Title),
        value(ContactField::Telephone), value(ContactField::Email), value(ContactField::URL), value(ContactField::Location) });

}

// Run this once per view: it adds nine new plates and fields and registers the keyboard observers
// without removing earlier ones.
void CardForm::setupCardInfoForm()
{
    auto root = view();
    double viewWidth = root->bounds().width();
    const auto& metrics = cardFormMetrics(currentDeviceClass());
    double fieldWidth = cardFormFieldWidth(metrics, viewWidth);
    gfx::Size plateSize { fieldWidth + metrics.platePadding, metrics.plateHeight };

    // Made in the order company, slogan, name, title, … so each field lies above its plate.
    std::shared_ptr<kit::FloatingLabelTextField>* fields[] = { &form.nameTextfield, &form.titleTextfield, &form.companyTextfield,
        &form.sloganTextfield, &form.telephoneTextfield, &form.locationTextfield, &form.emailTextfield, &form.urlTextfield, &form.extraTextfield };
    // These arrays hold the addresses of the members, not copies, so that the loop can store each
    // new view in form. Both must keep the indexOf order.
    std::shared_ptr<ui::ImageView>* plates[] = { &form.nameTextfieldBackground, &form.titleTextfieldBackground,
        &form.companyTextfieldBackground, &form.sloganTextfieldBackground, &form.telephoneTextfieldBackground,
        &form.locationTextfieldBackground, &form.emailTextfieldBackground, &form.urlTextfieldBackground, &form.extraTextfieldBackground };
    // The callbacks hold the wizard weakly, so neither the fields nor the notification centre keep
    // it alive. Once it is gone the lock gives null and a late event does nothing.
    auto weak = m_wizard.weak_from_this();
    for (auto field : kContactStoreOrder) {
        // The loop follows the store order, so the row has to come from indexOf and not from a
        // counter: company is made first but belongs in row 2.
        size_t row = indexOf(field);
        const auto& spec = contactFieldSpec(field);
        auto plate = ui::ImageView::create({ 0, 0, plateSize.width, plateSize.height });
        plate->setBackgroundColor(gfx::Color::white());
        plate->layer()->setBorderWidth(1);
        plate->layer()->setCornerRadius(6);
        plate->layer()->setBorderColor(templates::colorFromHex("#dadaed", 1));
        // Plate and field both start at alpha 0 and setup does not raise it, so building and
        // placing the form shows nothing yet.
        plate->setAlpha(0);
        *plates[row] = plate;
        root->addSubview(plate);

        auto text = kit::FloatingLabelTextField::create({ 0, 0, fieldWidth, metrics.fieldHeight });
        text->setFloatingPlaceholderEnabled(false);
        text->setUnderlineColor(gfx::Color::clear());
        text->setErrorColor(gfx::Color::rgb(0.91, 0.329, 0.271));
        text->setTextColor(kFieldTextColor);
        text->setTintColor(field == ContactField::Slogan ? gfx::Color::darkGray() : gfx::Color::white());
        if (field == ContactField::Title) {
            gfx::TextAttributes attributes;
            attributes.foregroundColor = gfx::Color::grey(0.898, 0.8);
            text->setAttributedPlaceholder(gfx::AttributedString(localized(spec.placeholder), attributes));
        } else {
            text->setPlaceholder(localized(spec.placeholder));
        }
        // Matches textFieldShouldReturn: extra is the last row, where Return submits; on the other
        // rows it moves to the next field.
        text->setReturnKeyType(field == ContactField::Extra ? ui::ReturnKeyType::Done : ui::ReturnKeyType::Next);
        // shared_from_this needs a wizard already owned by a shared_ptr, so the form cannot be set
        // up from the wizard's constructor.
        text->setDelegate(std::dynamic_pointer_cast<ui::TextFieldDelegate>(m_wizard.shared_from_this()));
        text->addTarget(&m_wizard, ui::ControlEvent::EditingChanged, [weak](ui::Control& sender) {
            if (auto self = std::static_pointer_cast<NewCardWizard>(weak.lock()))
                if (auto* changed = dynamic_cast<ui::TextField*>(&sender))
                    self->formStep().textFieldTextChanged(*changed);
        });
        text->setAlpha(0);
        *fields[row] = text;
        root->addSubview(text);
    }
    // The company field's font serves as the pattern for the whole form. From here on the fields
    // are used without a null check, so the loop above must have made all nine.
    auto formFont = form.companyTextfield->font().withSize(metrics.fontSize);
    for (const auto& field : cardInfoFields())
        field->setFont(formFont);

    // Comes after the common font is set: loading turns filled fields bold at their current point
    // size, and the loop above would undo that.
    loadCardInfoFields();

    // Gives the submit button its frame before the fill picture below is drawn at the button's
    // bounds size.
    placeCardForm();
    if (auto submit = form.submitLogoTextButton.lock()) {
        submit->imageView()->setContentMode(ui::ContentMode::ScaleAspectFit);
        // The button's fill becomes its picture: the red glow then lies under
        // a filled button, not around its bare title like an error mark.
        if (auto fill = submit->backgroundColor(); fill && fill->alpha() > 0)
            submit->setBackgroundImage(roundedPlate(*fill, submit->bounds().size, 12));
        // Cleared only after the fill has been read and drawn, or the picture would be skipped for
        // having no alpha.
        submit->setBackgroundColor(gfx::Color::clear());
        submit->layer()->setCornerRadius(12);
        // The shadow falls outside the button's bounds and would be cut off by clipping.
        submit->setClipsToBounds(false);
        submit->layer()->setShadowRadius(2);
        submit->layer()->setShadowOpacity(0.5);
        submit->layer()->setShadowOffset({ 0, 3 });
        submit->layer()->setShadowColor(gfx::Color::red());
    }

    auto& center = base::NotificationCenter::defaultCenter();
    center.addObserver(&m_wizard, std::string(ui::Application::keyboardWillShowNotification), nullptr, [weak](const base::Notification& note) {
        if (auto self = std::static_pointer_cast<NewCardWizard>(weak.lock()))
            self->formStep().keyboardWillShowWithNotification(note);
    });
    center.addObserver(&m_wizard, std::string(ui::Application::keyboardWillHideNotification), nullptr, [weak](const base::Notification& note) {
        if (auto self = std::static_pointer_cast<NewCardWizard>(weak.lock()))
            self->formStep().keyboardWillHideWithNotification(note);
    });
}

// Only sets frames, so it can run again after a size change. It works from the bounds, which a
// keyboard lift leaves alone, since that moves the frame's origin.
void CardForm::placeCardForm()
{
    auto bounds = view()->bounds();
    auto device = currentDeviceClass();
    const auto& metrics = cardFormMetrics(device);
    auto placement = cardFormPlacement(device, bounds.size, ui::Screen::main().safeAreaInsets().top);
    double fieldWidth = cardFormFieldWidth(metrics, bounds.width());
    auto fields = cardInfoFields();
    auto plates = cardInfoFieldBackgrounds();
    for (size_t row = 0; row < fields.size(); ++row) {
        double y = placement.rowCentreY(static_cast<int>(row));
        if (auto& field = fields[row]) {
            field->setFrame({ 0, 0, fieldWidth, metrics.fieldHeight });
            // The plate is centred and the field sits 10 to the right of it, which leaves more
            // room before the text. With a padding of 40 the gap is 30 on the left and 10 on the
            // right.
            field->setCenter({ bounds.midX() + 10, y });
        }
        if (auto& plate = plates[row]) {
            plate->setFrame({ 0, 0, fieldWidth + metrics.platePadding, metrics.plateHeight });
            plate->setCenter({ bounds.midX(), y });
        }
    }
    if (auto submit = form.submitLogoTextButton.lock())
        submit->setFrame(placement.submit);
    // Must come last, because the stripe is measured from the plate and submit frames set above.
    fitBackgroundStripeToForm();
}

void CardForm::fitBackgroundStripeToForm()
{
    // The lighter stripe holds the whole form, with as much room above the
    // first plate as below the last, half the way to the submit button.
    auto stripe = form.backgroundStripe;
    auto plates = cardInfoFieldBackgrounds();
    if (!stripe || plates.empty() || !plates.front() || !plates.back())
        return;
    double top = plates.front()->frame().minY();
    double bottom = plates.back()->frame().maxY();
    // Used when there is no submit button below the last plate. Otherwise half the gap counts, up
    // to 20: with the last plate ending at 500, a button at 530 gives 15 and one at 560 gives 20.
    double margin = 10;
    if (auto submit = form.submitLogoTextButton.lock(); submit && submit->frame().minY() > bottom)
        margin = std::min(20.0, (submit->frame().minY() - bottom) / 2);
    auto frame = stripe->frame();
    // The margin counts twice in the height, above and below: plates from 100 to 500 with a margin
    // of 15 give a stripe from 85, 430 high. Its left edge and width stay.
    stripe->setFrame({ frame.minX(), top - margin, frame.width(), bottom - top + 2 * margin });
}

// Does more than load: it also drops the current project at the end, so do not call it just to
// refresh the texts.
void CardForm::loadCardInfoFields()
{
    auto& defaults = base::UserDefaults::standard();
    auto fields = cardInfoFields();
    for (const auto& spec : kContactFields)
        if (auto& field = fields[indexOf(spec.field)])
            field->setText(defaults.stringForKey(spec.defaultsKey).value_or(""));
    for (const auto& spec : kContactFields) {
        auto& field = fields[indexOf(spec.field)];
        // Empty fields and those still holding the comparison text keep the regular font.
        // textFieldTextChanged makes no such exception and turns any text bold.
        if (!field || field->text() == spec.comparisonText || field->text().empty())
            continue;
        field->setFont(gfx::Font::boldSystemFont(field->font().pointSize()));
    }
    // With the ID empty, exportProjectFolder falls back to the project being shown.
    newCard.newLogoID.clear();
    newCard.newLogoIndex = -1;
}

void CardForm::textFieldTextChanged(ui::TextField& field)
{
    double size = field.font().pointSize();
    // Runs on each edit and keeps the point size, so only the weight follows whether the field is
    // empty.
    field.setFont(field.text().empty() ? gfx::Font::systemFont(size) : gfx::Font::boldSystemFont(size));
}

bool CardForm::textFieldShouldReturn(ui::TextField& field)
{
    auto fields = cardInfoFields();
    for (size_t row = 0; row < fields.size(); ++row) {
        if (fields[row].get() != &field)
            continue;
        // Rows 0 to 7 pass the focus on; row 8 gives it up and submits. The next field is used
        // without a null check, so the whole form must exist.
        if (row + 1 < fields.size()) {
            fields[row + 1]->becomeFirstResponder();
        } else {
            field.resignFirstResponder();
            submitLogoText();
        }
        break;
    }
    return true;
}

void CardForm::submitLogoText()
{
    auto submission = submitContactForm(cardInfoTexts());
    using Storage = ContactSubmission::Storage;
    // Filling in samples does not end the submission: the samples appear in the form, are not
    // stored, and the flow goes on to the template picker unless a text is too long.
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
    // Storing comes before this check, so storage alone decides whether the texts are saved, even
    // when one is too long. The return below keeps the picker closed.
    if (submission.tooLong) {
        auto field = *submission.tooLong;
        // These are rows 0 to 3, the upper part of the form.
        bool upper = field == ContactField::Company || field == ContactField::Slogan || field == ContactField::Name
            || field == ContactField::Title;
        auto& overlay = kit::StatusOverlay::shared();
        // The message lands on the form's fields or on "Create a card" on
        // many screens: on the dark bezel, in white, it reads wherever it
        // lands (without a bezel it mixed with what lay under it).
        overlay.setDefaultStyle(kit::StatusOverlayStyle::Dark);
        // With the view's centre at y 420 the offset is 140 for the upper rows and 210 for the
        // others.
        overlay.setOffsetFromCenter({ 0, view()->center().y / (upper ? 3 : 2) });
        overlay.showInfo(localized(contactFieldSpec(field).tooLongMessage));
        cardInfoFields()[indexOf(field)]->becomeFirstResponder();
        return;
    }
    forceSwapCompany = submission.forceSwapCompany;
    pickerState.projectShowing = 30;
    // Any field may hold the focus when the submit button is tapped, so all of them are asked to
    // give it up.
    for (auto field : kContactStoreOrder)
        cardInfoFields()[indexOf(field)]->resignFirstResponder();
    m_wizard.shuffleTemplates();
    startCardCreation();
}

void CardForm::startCardCreation()
{
    base::log("CREATE LOGO TRIGGERED company: " + form.companyTextfield->text() + " slogan: " + form.sloganTextfield->text());
    m_wizard.showTemplatePicker();
}

void CardForm::keyboardWillShowWithNotification(const base::Notification& note)
{
    if (editScreen)
        return;
    // Done before the checks below, so gallery touches go off even when the view is already lifted
    // or the note has no keyboard frame. keyboardWillHideWithNotification turns them on again.
    setGalleryTouchesEnabled(false);
    auto root = view();
    const auto* entry = note.userInfo.find(ui::Application::keyboardFrameBeginUserInfoKey);
    // An origin other than 0 means the view is already lifted; a repeated notification must not
    // measure and lift it again.
    if (root->frame().origin.y != 0 || !entry)
        return;
    const auto* text = entry->string();
    if (!text)
        return;
    auto keyboard = gfx::rectFromString(*text);
    // Up by half the keyboard's height, but never so far that the top row
    // of the form leaves the screen: on the shortest phones half a keyboard
    // would take the name field, and the letters typed into it, above the top.
    double lift = 0.5 * keyboard.height();
    // For a keyboard 300 high the lift is 150, but with the name plate at 160 and a safe top of 47
    // it stops at 113. The inner max keeps the lift from turning negative and pushing the view
    // down. The plate must be a direct subview of root, or its frame would be in other
    // coordinates.
    if (auto top = form.nameTextfieldBackground; top && top->superview() == root)
        lift = std::min(lift, std::max(0.0, top->frame().minY() - root->safeAreaInsets().top));
    auto frame = root->frame();
    frame.origin.y = -lift;
    root->setFrame(frame);
    // The band hangs just below root's bounds, so it shows only if root does not clip. In a view
    // 800 high lifted by 113 it starts at 800 and fills the freed strip from 687 down. The tag
    // check prevents a second band.
    if (!root->viewWithTag(kKeyboardBandTag) && !root->clipsToBounds()) {
        auto band = ui::View::create({ 0, root->bounds().height(), root->bounds().width(), lift });
        band->setTag(kKeyboardBandTag);
        band->setBackgroundColor(root->backgroundColor());
        band->setUserInteractionEnabled(false);
        root->addSubview(band);
    }
}

// Unlike the show handler this does not look at editScreen, so touches and position are restored
// even if the edit screen opened while the keyboard was up.
void CardForm::keyboardWillHideWithNotification(const base::Notification&)
{
    setGalleryTouchesEnabled(true);
    auto root = view();
    auto frame = root->frame();
    if (frame.origin.y != 0) {
        frame.origin.y = 0;
        root->setFrame(frame);
    }
    if (auto band = root->viewWithTag(kKeyboardBandTag))
        band->removeFromSuperview();
}

} // namespace ornivel
