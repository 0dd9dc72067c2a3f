// The card form's nine fields: their limits, sample texts and what a submission checks.
#include "wizard/ContactForm.h"

#include <pango/pango.h>

#include <vector>

namespace ornivel {

// Holds the card form's rules: sample texts, length limits and what a submission does with the
// stored card. Both submissions copy the texts, fill samples where the leading fields are empty,
// and choose a storage action for the caller to carry out. Length is measured in characters as a
// reader sees them, not in bytes. Nothing is stored here.
const ContactFieldSpec& contactFieldSpec(ContactField field)
{
    return kContactFields[indexOf(field)];
}

ContactTexts sampleContactTexts()
{
    return withSamplesInEmptyFields({});
}

ContactTexts withSamplesInEmptyFields(ContactTexts texts)
{
    for (const auto& spec : kContactFields)
        if (auto& text = texts[indexOf(spec.field)]; text.empty())
            text = spec.sample;
    return texts;
}

// Text that is not valid UTF-8 is measured in bytes, since Pango needs valid input.
size_t perceivedLength(const std::string& text)
{
    if (text.empty())
        return 0;
    if (!g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr))
        return text.size();
    auto characters = static_cast<size_t>(g_utf8_strlen(text.data(), static_cast<gssize>(text.size())));
    // Pango describes the positions between characters, one more than there are characters. The
    // loop leaves out the last, which is the end of the text. An "e" followed by a combining
    // accent has two characters and three positions, but counts as 1.
    std::vector<PangoLogAttr> attributes(characters + 1);
    pango_get_log_attrs(text.data(), static_cast<int>(text.size()), -1, pango_language_from_string("en"), attributes.data(),
        static_cast<int>(attributes.size()));
    size_t clusters = 0;
    for (size_t i = 0; i < characters; ++i)
        if (attributes[i].is_cursor_position)
            ++clusters;
    return clusters;
}

std::optional<ContactField> firstTooLongField(const ContactTexts& texts)
{
    // With several texts too long, the store order decides which is reported. A text exactly at
    // its limit passes.
    for (auto field : kContactStoreOrder)
        if (perceivedLength(texts[indexOf(field)]) > contactFieldSpec(field).maxLength)
            return field;
    return std::nullopt;
}

namespace {

bool looksLikeSamples(const ContactTexts& texts)
{
    // One match is enough: a real name with the company "COMPANY" still counts as samples.
    return texts[indexOf(ContactField::Name)] == kSampleName || texts[indexOf(ContactField::Company)] == "COMPANY";
}

}

ContactSubmission submitContactForm(const ContactTexts& texts)
{
    ContactSubmission result;
    result.texts = texts;
    if (texts[indexOf(ContactField::Name)].empty()) {
        result.storage = ContactSubmission::Storage::FillSamples;
        result.texts = withSamplesInEmptyFields(texts);
    }
    // The check runs on the filled texts and overrides the choice made above, so an empty name
    // with an overlong company is refused.
    if (auto tooLong = firstTooLongField(result.texts)) {
        result.storage = ContactSubmission::Storage::Refused;
        result.tooLong = tooLong;
        return result;
    }
    // The typed texts are compared, and only if no samples were filled: an empty name with
    // "COMPANY" stays FillSamples.
    if (result.storage == ContactSubmission::Storage::Store && looksLikeSamples(texts))
        result.storage = ContactSubmission::Storage::KeepStored;
    result.forceSwapCompany = result.texts[indexOf(ContactField::Company)].empty() && result.texts[indexOf(ContactField::Slogan)].empty();
    return result;
}

ContactSubmission submitDigitalCard(const ContactTexts& texts)
{
    ContactSubmission result;
    result.texts = texts;
    // Unlike the form, this needs name and company both empty before it fills samples. An empty
    // name with "COMPANY" therefore ends as KeepStored, and an overlong text does too instead of
    // being refused, with no field reported.
    if (texts[indexOf(ContactField::Name)].empty() && texts[indexOf(ContactField::Company)].empty()) {
        result.storage = ContactSubmission::Storage::FillSamples;
        result.texts = withSamplesInEmptyFields(texts);
    } else if (looksLikeSamples(texts) || firstTooLongField(texts)) {
        result.storage = ContactSubmission::Storage::KeepStored;
    }
    return result;
}

} // namespace ornivel
