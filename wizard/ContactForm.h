#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

// The nine fields of the card form in their visual order (the row number).
namespace ornivel {

enum class ContactField { Name, Title, Company, Slogan, Telephone, Location, Email, URL, Extra };
inline constexpr size_t kContactFieldCount = 9;

struct ContactFieldSpec {
    ContactField field;
    // The user default the value is stored under.
    const char* defaultsKey;
    const char* placeholder;
    // What the form shows when it is submitted with an empty name.
    const char* sample;
    // Longest accepted text, in user-perceived characters.
    size_t maxLength;
    const char* tooLongMessage;
    // A stored value equal to this keeps the regular weight on reload.
    const char* comparisonText;
};

inline constexpr const char* kSampleName = "Alex Morgan";
inline constexpr const char* kSampleEmail = "alex.morgan@example.com";
inline constexpr const char* kSampleWebsite = "www.example.com";

inline constexpr std::array<ContactFieldSpec, kContactFieldCount> kContactFields { {
    { ContactField::Name, "nameTextfieldString", "Your name", kSampleName, 55, "Name is too long", kSampleName },
    { ContactField::Title, "titleTextfieldString", "Title (optional)", "Position", 45, "Title is too long", "Position" },
    { ContactField::Company, "companyTextfieldString", "Company Name (optional)", "COMPANY", 55, "Company name is too long", "COMPANY" },
    { ContactField::Slogan, "sloganTextfieldString", "Company slogan (optional)", "Company Slogan", 55, "Company slogan is too long",
        "Company Slogan" },
    { ContactField::Telephone, "telephoneTextfieldString", "Telephone number (optional)", "(123) 555-1234", 45,
        "Telephone number is too long", "(123) 555-1234" },
    { ContactField::Location, "locationTextfieldString", "Location (optional)", "Street 1, New York", 70, "Location text is too long",
        "Address 123, Los Angeles" },
    { ContactField::Email, "emailTextfieldString", "Email (optional)", kSampleEmail, 70, "Email is too long", kSampleEmail },
    { ContactField::URL, "urlTextfieldString", "Website Address (optional)", kSampleWebsite, 60, "Website text is too long",
        kSampleWebsite },
    { ContactField::Extra, "extraTextfieldString", "Extra (optional)", "My City, State", 100, "Extra text is too long", "My City, State" },
} };

// The order in which values are stored and their lengths checked.
inline constexpr std::array<ContactField, kContactFieldCount> kContactStoreOrder { ContactField::Company, ContactField::Slogan,
    ContactField::Name, ContactField::Title, ContactField::Telephone, ContactField::Location, ContactField::Email,
    ContactField::URL, ContactField::Extra };

const ContactFieldSpec& contactFieldSpec(ContactField);
inline size_t indexOf(ContactField field) { return static_cast<size_t>(field); }

// The form's texts, indexed by ContactField.
using ContactTexts = std::array<std::string, kContactFieldCount>;
ContactTexts sampleContactTexts();
// The texts with each empty field's sample put in; typed texts stay.
ContactTexts withSamplesInEmptyFields(ContactTexts);
// What the form says when it put samples into the empty fields.
inline constexpr const char* kSamplesFilledMessage = "No name was given: sample texts fill the empty fields. Type over them to make the card yours.";

// Length in user-perceived characters (grapheme clusters).
size_t perceivedLength(const std::string&);

// The first field, in check order, whose text is longer than its limit.
std::optional<ContactField> firstTooLongField(const ContactTexts&);

// What submitting the form does with the texts.
struct ContactSubmission {
    enum class Storage {
        Store,       // the texts are stored
        FillSamples, // the form shows the sample texts; nothing is stored
        KeepStored,  // sample-looking texts: the stored values stay
        Refused,     // a text is too long: nothing is stored, the form stays
    };
    Storage storage { Storage::Store };
    // The texts the form holds afterwards.
    ContactTexts texts;
    // The field to focus and its message, when refused.
    std::optional<ContactField> tooLong;
    // Company and slogan both empty: the front shows the name and title instead.
    bool forceSwapCompany { false };
};

// The form's submit button. An empty name puts the samples into the empty
// fields (typed texts stay) and stores nothing; a name equal to the sample
// name or a company "COMPANY" stores nothing. Texts are checked before
// anything is stored, so a refused text never reaches the defaults.
ContactSubmission submitContactForm(const ContactTexts&);

// The "Digital Card" button: samples in the empty fields only when name and
// company are both empty; no refusal, but values over a limit are not stored.
ContactSubmission submitDigitalCard(const ContactTexts&);

} // namespace ornivel
