// Tests of the Mersenne Twister and of brush properties.
#include "painting/model/PXJSONCoder.h"
#include "painting/model/PXRandom.h"
#include "painting/render/PXProperty.h"
#include "platform/base/NotificationCenter.h"

#include <gtest/gtest.h>

using namespace px;

// 5489 is the usual default seed of this generator. The first values check seeding and tempering;
// the ten-thousandth also checks that the 624-word state is regenerated correctly many times over.
TEST(PXRandom, MatchesTheReferenceMT19937Sequence)
{
    PXRandom random(5489);
    const uint32_t reference[] = { 3499211612u, 581869302u, 3890346734u, 3586334585u, 545404204u,
        4161255391u, 3922919429u, 949333985u, 2715962298u, 1323567403u };
    for (uint32_t expected : reference)
        EXPECT_EQ(random.nextInt(), expected);
    PXRandom tenThousand(5489);
    uint32_t value = 0;
    for (int i = 0; i < 10000; ++i)
        value = tenThousand.nextInt();
    EXPECT_EQ(value, 4123659995u);
}

// 1500 draws pass the 624-word state twice and 700 pass it once, so errors at the refill would
// show.
TEST(PXRandom, SameSeedSameSequenceAcrossRegeneration)
{
    PXRandom a(42), b(42);
    for (int i = 0; i < 1500; ++i)
        ASSERT_EQ(a.nextInt(), b.nextInt()) << i;
    PXRandom c(1), d(1);
    for (int i = 0; i < 700; ++i) {
        uint32_t raw = c.nextInt();
        float fraction = d.nextFloat();
        // A fraction uses exactly one draw, or the two generators would drift apart. Taking the
        // remainder by 100000 and dividing by 99999 makes both ends reachable: a raw value ending
        // in 11612 gives about 0.11612, and one ending in 99999 gives 1.
        ASSERT_EQ(fraction, static_cast<float>(raw % 100000) / 99999.0f);
        ASSERT_GE(fraction, 0.0f);
        ASSERT_LE(fraction, 1.0f);
    }
    PXRandom e(7), f(7);
    // The sign comes from the parity of one draw: even gives 1, odd gives -1.
    EXPECT_EQ(e.nextSign(), f.nextInt() % 2 == 0 ? 1.0f : -1.0f);
}

namespace {

class CountingDelegate final : public PXPropertyDelegate {
public:
    void propertyChanged(PXProperty&) override { ++changes; }
    int changes { 0 };
};

std::shared_ptr<PXProperty> makeProperty(float minimum, float maximum, float factor)
{
    auto property = PXProperty::property();
    property->setMinimumValue(minimum);
    property->setMaximumValue(maximum);
    property->setConversionFactor(factor);
    return property;
}

}

// Setting 5 stores the maximum 1 and announces it. Setting 1 again and incrementing at the maximum
// change nothing, so the delegate and the observers hear of one change in total.
TEST(PXProperty, ChangesAreClampedAndAnnouncedOnce)
{
    auto property = makeProperty(0, 1, 100);
    auto delegate = std::make_shared<CountingDelegate>();
    property->setDelegate(delegate);
    int posted = 0;
    auto observer = base::NotificationCenter::defaultCenter().addObserver(PXPropertyChangedNotification, property.get(),
        [&](const base::Notification&) { ++posted; });

    property->setValue(5);
    EXPECT_EQ(property->value(), 1);
    property->setValue(1);
    EXPECT_FALSE(property->canIncrement());
    property->increment();
    EXPECT_EQ(property->value(), 1);
    EXPECT_EQ(delegate->changes, 1);
    EXPECT_EQ(posted, 1);
    // The observer writes to the local `posted` by reference, so it must be removed before this
    // function returns.
    base::NotificationCenter::defaultCenter().removeObserver(observer);
}

// A step is one unit of value times conversion factor and ends on a whole unit: 0.333 shows as
// 33.3 and goes to 34, stored as 0.34 rather than 0.343.
TEST(PXProperty, IncrementStepsOneDisplayedUnit)
{
    auto percent = makeProperty(0, 1, 100);
    percent->setValue(0.333f);
    percent->increment();
    EXPECT_FLOAT_EQ(percent->value(), 0.34f);

    auto size = makeProperty(1, 100, 1);
    size->setValue(10);
    size->increment();
    EXPECT_EQ(size->value(), 11);
    size->decrement();
    size->decrement();
    EXPECT_EQ(size->value(), 9);

    for (int i = 0; i < 50; ++i) {
        size->randomize();
        ASSERT_EQ(size->value(), std::round(size->value()));
        ASSERT_GE(size->value(), 1);
        ASSERT_LE(size->value(), 100);
    }
}

// The stored 5 lies outside the decoded range of 0 to 1 and is read as 1. Encoding then writes the
// clamped value, and the exact text comparison also fixes the order of the keys.
TEST(PXProperty, DecodedValueIsClampedToTheDecodedRange)
{
    std::string json = R"([{"type":"PXProperty","pct":true,"conversion":100,"title":"Spacing","min":0,"max":1,"value":5}])";
    auto read = PXJSONCoder().decodeJSON(PXBytes(json.begin(), json.end())).array()->at(0).objectAs<PXProperty>();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->value(), 1);
    EXPECT_TRUE(read->percentage());
    EXPECT_EQ(read->title(), "Spacing");

    auto copy = read->copy();
    EXPECT_EQ(*copy, *read);
    PXJSONCoder coder;
    coder.encodeObject(read, std::nullopt, false);
    EXPECT_EQ(coder.json(), R"({"type":"PXProperty","pct":true,"conversion":100,"title":"Spacing","min":0,"max":1,"value":1})");
}
