// Tests of the card form's fields, limits and sample texts.
#include "wizard/ContactForm.h"

#include <gtest/gtest.h>

using namespace ornivel;

namespace {

using Storage = ContactSubmission::Storage;

// Both fields the storing decision looks at are set, so this baseline is stored as it stands. Each
// test that starts here changes a field or two, and a different result comes from that change
// alone.
ContactTexts filled()
{
    ContactTexts texts;
    texts[indexOf(ContactField::Name)] = "Ada Byron";
    texts[indexOf(ContactField::Company)] = "Engines Ltd";
    return texts;
}

TEST(ContactForm, PerceivedLengthCountsGraphemeClusters)
{
    EXPECT_EQ(perceivedLength(""), 0u);
    EXPECT_EQ(perceivedLength("abc"), 3u);
    EXPECT_EQ(perceivedLength("Zoë"), 3u);
    // Three bytes and two code points make one cluster, so counting either bytes or code points
    // would fail here.
    EXPECT_EQ(perceivedLength("e\xcc\x81"), 1u);                 // e + combining acute
    EXPECT_EQ(perceivedLength("\xf0\x9f\x91\x8d\xf0\x9f\x8f\xbd"), 1u); // thumbs up, skin tone
}

struct LimitCase {
    ContactField field;
    size_t accepted;
};
class ContactFormLimits : public ::testing::TestWithParam<LimitCase> {};

// Runs once per row of the table below. The row's field is replaced in an otherwise short form, so
// only that field can cause the refusal.
TEST_P(ContactFormLimits, AcceptsTheLimitAndRefusesOneMoreWithoutStoring)
{
    auto texts = filled();
    auto field = GetParam().field;
    texts[indexOf(field)] = std::string(GetParam().accepted, 'x');
    EXPECT_EQ(submitContactForm(texts).storage, Storage::Store);

    // One more cluster, though two bytes in UTF-8: a company of 55 becomes 56.
    texts[indexOf(field)] += "é";
    auto refused = submitContactForm(texts);
    EXPECT_EQ(refused.storage, Storage::Refused);
    // Stops the test here if no field is named, because the next line dereferences the optional.
    ASSERT_TRUE(refused.tooLong);
    EXPECT_EQ(*refused.tooLong, field);
    EXPECT_EQ(refused.texts, texts);
}

INSTANTIATE_TEST_SUITE_P(Table, ContactFormLimits,
    ::testing::Values(LimitCase { ContactField::Company, 55 }, LimitCase { ContactField::Name, 55 }, LimitCase { ContactField::Title, 45 },
        LimitCase { ContactField::Location, 70 }, LimitCase { ContactField::URL, 60 }, LimitCase { ContactField::Extra, 100 }));

TEST(ContactForm, ChecksInStoreOrderCompanyFirst)
{
    auto texts = filled();
    // Both texts are one over their limit of 55, but only one field can be reported. Name is
    // assigned first, so the expected Company comes from the order of the checks, not of the
    // assignments.
    texts[indexOf(ContactField::Name)] = std::string(56, 'n');
    texts[indexOf(ContactField::Company)] = std::string(56, 'c');
    auto result = submitContactForm(texts);
    ASSERT_TRUE(result.tooLong);
    EXPECT_EQ(*result.tooLong, ContactField::Company);
    EXPECT_STREQ(contactFieldSpec(*result.tooLong).tooLongMessage, "Company name is too long");
}

TEST(ContactForm, EmptyNameFillsOnlyTheEmptyFieldsStoresNothingAndPasses)
{
    ContactTexts texts;
    texts[indexOf(ContactField::Company)] = "Engines";
    auto result = submitContactForm(texts);
    EXPECT_EQ(result.storage, Storage::FillSamples);
    auto expected = sampleContactTexts();
    // The typed company replaces its sample, while the other fields, all left empty, take theirs.
    expected[indexOf(ContactField::Company)] = "Engines";
    EXPECT_EQ(result.texts, expected);
    EXPECT_FALSE(result.tooLong);
    EXPECT_FALSE(result.forceSwapCompany);
    // A typed text kept beside the samples is still held to its limit.
    texts[indexOf(ContactField::Company)] = std::string(80, 'c');
    EXPECT_EQ(submitContactForm(texts).storage, Storage::Refused);
}

TEST(ContactForm, SampleLookingTextsKeepTheStoredValues)
{
    auto texts = filled();
    texts[indexOf(ContactField::Company)] = "COMPANY";
    EXPECT_EQ(submitContactForm(texts).storage, Storage::KeepStored);
    // Starts afresh so that the sample name alone decides the second case, without "COMPANY" left
    // over from the first.
    texts = filled();
    texts[indexOf(ContactField::Name)] = kSampleName;
    EXPECT_EQ(submitContactForm(texts).storage, Storage::KeepStored);
}

TEST(ContactForm, NoCompanyAndNoSloganSwapsTheFront)
{
    ContactTexts texts;
    // A name keeps the form from being filled with samples, which would supply a company.
    texts[indexOf(ContactField::Name)] = "Ada";
    EXPECT_TRUE(submitContactForm(texts).forceSwapCompany);
    texts[indexOf(ContactField::Slogan)] = "Tagline";
    EXPECT_FALSE(submitContactForm(texts).forceSwapCompany);
}

TEST(ContactForm, DigitalCardFillsSamplesOnlyWithoutNameAndCompany)
{
    ContactTexts texts;
    EXPECT_EQ(submitDigitalCard(texts).storage, Storage::FillSamples);
    // A company is enough for a digital card to be stored, and the name stays empty. The contact
    // form answers the same input with samples.
    texts[indexOf(ContactField::Company)] = "Engines";
    auto result = submitDigitalCard(texts);
    EXPECT_EQ(result.storage, Storage::Store);
    EXPECT_EQ(result.texts[indexOf(ContactField::Name)], "");
    // Too long: shown as a code, never stored.
    texts[indexOf(ContactField::Extra)] = std::string(101, 'x');
    // With 101 characters against a limit of 100, this path answers KeepStored where
    // submitContactForm answers Refused.
    EXPECT_EQ(submitDigitalCard(texts).storage, Storage::KeepStored);
}

}
