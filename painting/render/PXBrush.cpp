// A brush: a stamp generator and nine properties of its stamps' size, opacity, spacing and scatter.
#include "painting/render/PXBrush.h"

#include "painting/model/PXCoder.h"
#include "painting/model/PXDecoder.h"
#include "painting/model/PXEngineFunctions.h"
#include "painting/model/PXNotifications.h"
#include "painting/render/PXBrushPreview.h"
#include "platform/base/Bundle.h"

#include <algorithm>
#include <cmath>

namespace px {

namespace {

// The name must equal what codingTypeName() returns, since it ties coded data to this class.
const PXCodingRegistration<PXBrush> registration("PXBrush");

struct BrushPropertySpec {
    const char* key;
    const char* title;
    float minimum;
    float maximum;
    float conversionFactor;
    bool percentage;
};

// Row order is a contract: weight() reads m_properties[0], intensity() [1], and so on to
// intensityDynamics() at [8], and row i fills m_properties[i]. The keys are also the names under
// which values are encoded and decoded, so renaming one cuts off values stored under it.
constexpr BrushPropertySpec kBrushProperties[9] = {
    { "weight", "Size", 1, 100, 1, false },
    { "intensity", "Intensity", 0, 1, 100, false },
    { "angle", "Angle", 0, 360, 1, false },
    { "spacing", "Spacing", 0.004f, 2, 100, true },
    { "rotationalScatter", "Jitter", 0, 1, 100, false },
    { "positionalScatter", "Scatter", 0, 1, 100, false },
    { "angleDynamics", "Dynamic Angle", -1, 1, 100, false },
    { "weightDynamics", "Dynamic Weight", -1, 1, 100, false },
    { "intensityDynamics", "Dynamic Intensity", -1, 1, 100, false },
};

}

std::shared_ptr<PXBrush> PXBrush::brushWithGenerator(std::shared_ptr<PXStampGenerator> generator)
{
    // The brush must be held by a shared_ptr before the next two calls, because both use
    // shared_from_this() to make it a delegate. A constructor could not do this work.
    auto brush = std::make_shared<PXBrush>();
    brush->setGenerator(std::move(generator));
    brush->buildProperties();
    return brush;
}

std::shared_ptr<PXBrush> PXBrush::randomBrush(const std::vector<std::shared_ptr<PXStampGenerator>>& canonicalGenerators)
{
    if (canonicalGenerators.empty())
        return nullptr;
    int index = PXRandomIntInRange(0, static_cast<int>(canonicalGenerators.size()));
    auto& canonical = canonicalGenerators[static_cast<size_t>(index)];
    auto brush = brushWithGenerator(canonical->copy());
    canonical->randomize();
    canonical->configureBrush(*brush);
    // These values replace what configureBrush set. For a fraction between 0 and 1 the size runs
    // from 44 to 100, so it ends at the maximum given for "weight".
    brush->weight()->setValue(44 + 56 * PXRandomFraction());
    brush->intensity()->setValue(0.15f);
    brush->spacing()->setValue(0.02f);
    return brush;
}

// Makes nine new PXProperty objects, so pointers taken from the accessors earlier no longer belong
// to this brush and any values set before are gone. Callers set or decode values afterwards.
void PXBrush::buildProperties()
{
    for (size_t i = 0; i < m_properties.size(); ++i) {
        auto& spec = kBrushProperties[i];
        auto property = PXProperty::property();
        property->setTitle(base::localized(spec.title));
        property->setMinimumValue(spec.minimum);
        property->setMaximumValue(spec.maximum);
        property->setConversionFactor(spec.conversionFactor);
        property->setPercentage(spec.percentage);
        property->setDelegate(std::static_pointer_cast<PXPropertyDelegate>(shared_from_this()));
        m_properties[i] = property;
    }
}

std::vector<std::shared_ptr<PXProperty>> PXBrush::allProperties() const
{
    return { m_properties.begin(), m_properties.end() };
}

std::optional<std::vector<std::shared_ptr<PXProperty>>> PXBrush::propertiesForGroupAtIndex(size_t index) const
{
    // Without a generator the first group is left out and the rest move up. Index 0 then means
    // group 1 (spacing and weight) and index 2 means group 3, which is nullopt. This keeps step
    // with numberOfPropertyGroups(): 3 with a generator, 2 without.
    size_t group = m_generator ? index : index + 1;
    switch (group) {
    case 0: return std::vector<std::shared_ptr<PXProperty>> {};
    case 1: return std::vector<std::shared_ptr<PXProperty>> { spacing(), weight() };
    case 2: return std::vector<std::shared_ptr<PXProperty>> {};
    default: return std::nullopt;
    }
}

void PXBrush::setGenerator(std::shared_ptr<PXStampGenerator> generator)
{
    m_generator = std::move(generator);
    if (m_generator)
        m_generator->setDelegate(std::static_pointer_cast<PXGeneratorDelegate>(shared_from_this()));
    dropCaches();
    base::Dictionary info;
    if (m_generator)
        info.set("generator", PXBoxed(PXValue(m_generator)));
    PXPostNotification(PXBrushGeneratorReplaced, this, std::move(info));
}

// The uuid stands for the brush's exact settings, so it goes together with the preview on a
// change, and uuid() makes a new one when next asked.
void PXBrush::dropCaches()
{
    m_uuid.reset();
    m_strokePreview = {};
}

// Calls nest by counting: after two with true, it takes two with false to let notifications
// through again. A surplus false is ignored, which keeps the unsigned counter from wrapping below
// zero.
void PXBrush::suppressNotifications(bool suppress)
{
    if (suppress)
        ++m_suppressNotifications;
    else if (m_suppressNotifications > 0)
        --m_suppressNotifications;
}

void PXBrush::propertyChanged(PXProperty& property)
{
    auto shared = property.shared_from_this();
    // While suppressed, a change is noted once per property and the caches stay; restoreDefaults()
    // drops them and reports the collected list.
    if (m_suppressNotifications > 0) {
        if (std::find(m_changedProperties.begin(), m_changedProperties.end(), shared) == m_changedProperties.end())
            m_changedProperties.push_back(shared);
        return;
    }
    dropCaches();
    PXPostNotification(PXBrushPropertyChanged, this, { { "property", PXBoxed(PXValue(shared)) } });
}

void PXBrush::generatorChanged(PXStampGenerator& generator)
{
    dropCaches();
    PXPostNotification(PXBrushGeneratorChanged, this, { { "generator", PXBoxed(PXValue(generator.shared_from_this())) } });
}

void PXBrush::restoreDefaults()
{
    m_changedProperties.clear();
    suppressNotifications(true);
    if (m_generator)
        m_generator->configureBrush(*this);
    suppressNotifications(false);
    // All changes go out in one notification under the key "properties", an array, while a single
    // change uses "property". Observers of PXBrushPropertyChanged have to handle both forms.
    if (!m_changedProperties.empty()) {
        dropCaches();
        PXArray changed(m_changedProperties.begin(), m_changedProperties.end());
        PXPostNotification(PXBrushPropertyChanged, this, { { "properties", PXBoxed(PXValue::makeArray(std::move(changed))) } });
    }
    m_changedProperties.clear();
}

gfx::Image PXBrush::previewImageWithSize(gfx::Size size)
{
    if (m_strokePreview && m_strokePreview.size() == size)
        return m_strokePreview;
    auto preview = PXBrushPreview::sharedInstance();
    if (!preview)
        return {};
    // The shared preview holds on to this brush until it is given another one.
    preview->setBrush(shared_from_this());
    m_strokePreview = preview->previewWithSize(size);
    return m_strokePreview;
}

const std::string& PXBrush::uuid()
{
    if (!m_uuid)
        m_uuid = PXMakeShortUUID();
    return *m_uuid;
}

std::optional<gfx::Image> PXBrush::stampImage()
{
    auto stamp = m_generator ? m_generator->stamp() : nullptr;
    if (!stamp)
        return std::nullopt;
    return stamp->image();
}

std::shared_ptr<PXBrush> PXBrush::copy()
{
    auto copy = brushWithGenerator(m_generator ? m_generator->copy() : nullptr);
    for (auto* property : { &angle(), &weight(), &intensity(), &spacing(), &rotationalScatter(),
             &positionalScatter(), &angleDynamics(), &weightDynamics(), &intensityDynamics() }) {
        size_t index = static_cast<size_t>(property - m_properties.data());
        copy->m_properties[index]->setValue((*property)->value());
    }
    // The uuid comes last because the values set above reach the copy's propertyChanged, which
    // drops its uuid. The copy shares the uuid so that isEqual can hold between the two.
    copy->m_uuid = uuid();
    return copy;
}

bool PXBrush::isEqual(PXBrush& other)
{
    // uuid() creates a missing id, so two brushes that had none compare unequal even when their
    // settings match.
    if (uuid() != other.uuid())
        return false;
    bool sameGenerator = m_generator == other.m_generator
        || (m_generator && other.m_generator && *m_generator == *other.m_generator);
    if (!sameGenerator)
        return false;
    for (size_t i = 0; i < m_properties.size(); ++i) {
        if (!(*m_properties[i] == *other.m_properties[i]))
            return false;
    }
    return true;
}

bool PXBrush::isEqualToObject(const PXCoding& other) const
{
    auto brush = dynamic_cast<const PXBrush*>(&other);
    if (!brush)
        return false;
    return const_cast<PXBrush*>(this)->isEqual(*const_cast<PXBrush*>(brush));
}

void PXBrush::encodeWithPXCoder(PXCoder& coder, bool deep) const
{
    if (deep)
        coder.encodeObject(m_generator.get(), "generator", true);
    // Encoding may create the uuid, hence the cast; the brush in memory then keeps the same id as
    // the stored one.
    coder.encodeString(const_cast<PXBrush*>(this)->uuid(), "uuid");
    for (size_t i = 0; i < m_properties.size(); ++i)
        coder.encodeFloat(m_properties[i]->value(), kBrushProperties[i].key);
}

// NAN serves as the mark for "no number stored". After that a whole PXProperty object is tried
// under the same key, except that weight is looked up as "noise". If neither is found, the
// fallback is returned.
float PXBrush::decodeValue(const char* key, PXDecoder& decoder, float fallback) const
{
    float value = decoder.decodeFloatForKey(key, NAN);
    if (!std::isnan(value))
        return value;
    std::string_view objectKey = std::string_view(key) == "weight" ? "noise" : key;
    if (auto coded = decoder.decodeObjectForKey<PXProperty>(objectKey))
        return coded->value();
    return fallback;
}

void PXBrush::updateWithPXDecoder(PXDecoder& decoder, bool deep)
{
    // A deep read replaces the generator and starts from new properties; a shallow one keeps both
    // and needs buildProperties() to have run already. In either case a value that is absent from
    // the data keeps what the property holds now.
    if (deep) {
        setGenerator(decoder.decodeObjectForKey<PXStampGenerator>("generator"));
        buildProperties();
    }
    // Every stored value is restored, angle, jitter, scatter and dynamic
    // angle included: a brush read back must paint as it was saved.
    for (size_t i = 0; i < m_properties.size(); ++i)
        m_properties[i]->setValue(decodeValue(kBrushProperties[i].key, decoder, m_properties[i]->value()));
    // Has to follow the values, whose changes would otherwise clear the id just read.
    m_uuid = decoder.decodeStringForKey("uuid");
}

}
