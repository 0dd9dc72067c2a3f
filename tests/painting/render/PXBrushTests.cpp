// Tests of brushes: values, coding, defaults and copies.
#include "painting/model/PXJSONCoder.h"
#include "painting/model/PXNotifications.h"
#include "painting/render/PXBrush.h"
#include "platform/base/NotificationCenter.h"

#include <gtest/gtest.h>

using namespace px;

namespace {

std::shared_ptr<PXBrush> makeBrush()
{
    auto generator = PXStampGenerator::generatorOfKind("PXRoundGenerator");
    generator->setSeed(7);
    generator->property("hardness")->setValue(0.5f);
    auto brush = PXBrush::brushWithGenerator(generator);
    // Set last, because changing a brush's value gives it a new uuid. A fixed one makes the coded
    // text comparable.
    brush->setUuid("brushUUID000000000001");
    return brush;
}

// Counts one notification name sent by one object while alive.
class Observation {
public:
    // The callback holds a bare pointer to this object, so the observer must be removed before the
    // object dies.
    Observation(const char* name, const void* sender)
        : m_id(base::NotificationCenter::defaultCenter().addObserver(name, sender,
            [this](const base::Notification& notification) { notifications.push_back(notification); }))
    {
    }
    ~Observation() { base::NotificationCenter::defaultCenter().removeObserver(m_id); }
    // Declared before m_id, so the list exists before the observer is registered in m_id's
    // initializer.
    std::vector<base::Notification> notifications;

private:
    base::NotificationCenter::ObserverId m_id;
};

}

TEST(PXBrush, NewBrushHasAllValuesAtZero)
{
    auto brush = PXBrush::brushWithGenerator(PXStampGenerator::generatorOfKind("PXStarGenerator"));
    for (auto& property : brush->allProperties())
        EXPECT_EQ(property->value(), 0);
    EXPECT_EQ(brush->allProperties()[0]->title(), "Size");
    auto group = brush->propertiesForGroupAtIndex(1);
    ASSERT_TRUE(group);
    // Compares pointers in order: the group must hand out the brush's own properties, spacing
    // first, and not copies.
    EXPECT_EQ(*group, (std::vector<std::shared_ptr<PXProperty>> { brush->spacing(), brush->weight() }));
    // An index with no group gives an empty result and not an empty list.
    EXPECT_FALSE(brush->propertiesForGroupAtIndex(3));
}

TEST(PXBrush, CodedTextIsExact)
{
    auto brush = makeBrush();
    // Fills in the generator's preferred values, which is where the intensity of 0.2 and the
    // spacing of 0.02 in the expected text come from. These changes replace the uuid, so it is set
    // again before encoding.
    brush->generator()->configureBrush(*brush);
    brush->weight()->setValue(30);
    brush->setUuid("brushUUID000000000001");
    PXJSONCoder coder;
    coder.encodeObject(brush, std::nullopt, true);
    // The comparison covers key order and number format too, so reordering the coded fields breaks
    // it.
    EXPECT_EQ(coder.json(),
        R"({"type":"PXBrush","generator":{"type":"PXRoundGenerator","seed":7,"size":{"type":"size","w":512,"h":512},)"
        R"("blurRadius":0,"hardness":0.5},"uuid":"brushUUID000000000001","weight":30,"intensity":0.2,"angle":0,)"
        R"("spacing":0.02,"rotationalScatter":0,"positionalScatter":0,"angleDynamics":0,"weightDynamics":0,"intensityDynamics":0})");
}

TEST(PXBrush, DecodingRestoresEveryStoredValue)
{
    // The generator here has no blurRadius, so decoding must cope with a missing generator
    // setting.
    std::string json = R"([{"type":"PXBrush","generator":{"type":"PXRoundGenerator","seed":3,"size":{"type":"size","w":512,"h":512},)"
                       R"("hardness":0.4},"uuid":"stored","weight":25,"intensity":0.5,"angle":45,"spacing":0.1,)"
                       R"("rotationalScatter":0.3,"positionalScatter":0.5,"angleDynamics":-0.5,"weightDynamics":0.25,"intensityDynamics":0.75}])";
    auto brush = PXJSONCoder().decodeJSON(PXBytes(json.begin(), json.end())).array()->at(0).objectAs<PXBrush>();
    ASSERT_TRUE(brush);
    ASSERT_TRUE(brush->generator());
    EXPECT_EQ(brush->generator()->kindName(), "PXRoundGenerator");
    EXPECT_EQ(brush->weight()->value(), 25);
    EXPECT_EQ(brush->angle()->value(), 45);
    EXPECT_EQ(brush->positionalScatter()->value(), 0.5f);
    EXPECT_EQ(brush->rotationalScatter()->value(), 0.3f);
    EXPECT_EQ(brush->angleDynamics()->value(), -0.5f);
    EXPECT_EQ(brush->spacing()->value(), 0.1f);
    EXPECT_EQ(brush->uuid(), "stored");

    // Here the brush has no weight of its own. The value of its "noise" property object, 30, must
    // arrive as the weight.
    std::string legacy = R"([{"type":"PXBrush","generator":{"type":"PXStarGenerator","seed":1},)"
                         R"("noise":{"type":"PXProperty","min":1,"max":100,"value":30}}])";
    auto old = PXJSONCoder().decodeJSON(PXBytes(legacy.begin(), legacy.end())).array()->at(0).objectAs<PXBrush>();
    ASSERT_TRUE(old);
    EXPECT_EQ(old->weight()->value(), 30);
}

TEST(PXBrush, RestoreDefaultsAnnouncesOnceWithTheChangedProperties)
{
    auto brush = makeBrush();
    brush->generator()->configureBrush(*brush);
    brush->weight()->setValue(50);
    {
        // Only the weight differs from the defaults here, and restoring leaves the weight alone,
        // so nothing may be announced. The scope ends this observation before the next changes.
        Observation changes(PXBrushPropertyChanged, brush.get());
        brush->restoreDefaults();
        EXPECT_TRUE(changes.notifications.empty());
    }
    brush->intensity()->setValue(0.9f);
    brush->angle()->setValue(30);
    // Starts after the two setters, so that only what restoreDefaults sends is counted.
    Observation changes(PXBrushPropertyChanged, brush.get());
    brush->restoreDefaults();
    ASSERT_EQ(changes.notifications.size(), 1u);
    auto properties = PXUnboxed(changes.notifications[0], "properties").array();
    ASSERT_TRUE(properties);
    // Intensity and angle, the two that really changed; properties already at their default are
    // left out.
    EXPECT_EQ(properties->size(), 2u);
    EXPECT_EQ(brush->weight()->value(), 50);
    EXPECT_FLOAT_EQ(brush->intensity()->value(), 0.2f);
}

TEST(PXBrush, CopyTakesTheIdentityUntilItChanges)
{
    auto brush = makeBrush();
    brush->generator()->configureBrush(*brush);
    brush->weight()->setValue(20);
    std::string id = brush->uuid();
    auto copy = brush->copy();
    EXPECT_EQ(copy->uuid(), id);
    EXPECT_TRUE(copy->isEqual(*brush));
    // One changed value is enough to part the copy from the shared identity, and the original must
    // keep its own.
    copy->weight()->setValue(21);
    EXPECT_NE(copy->uuid(), id);
    EXPECT_EQ(brush->uuid(), id);

    // The copy must listen to its own generator: a new seed there is announced with the copy as
    // sender, exactly once.
    Observation generatorChanges(PXBrushGeneratorChanged, copy.get());
    copy->generator()->resetSeed();
    EXPECT_EQ(generatorChanges.notifications.size(), 1u);
}

TEST(PXBrush, RandomBrushTakesSizesAndKindSettings)
{
    // With a single candidate the kind is settled, so the values that depend on the kind can be
    // checked exactly while the weight is checked as a range.
    std::vector<std::shared_ptr<PXStampGenerator>> canonical { PXStampGenerator::generatorOfKind("PXRectGenerator") };
    canonical[0]->randomize();
    auto brush = PXBrush::randomBrush(canonical);
    ASSERT_TRUE(brush);
    EXPECT_GE(brush->weight()->value(), 44);
    EXPECT_LE(brush->weight()->value(), 100);
    EXPECT_FLOAT_EQ(brush->intensity()->value(), 0.15f);
    EXPECT_FLOAT_EQ(brush->spacing()->value(), 0.02f);
    EXPECT_EQ(brush->angle()->value(), 90);
    // The brush must own a separate generator, or editing it would change the shared candidate
    // list.
    EXPECT_NE(brush->generator(), canonical[0]);
}
