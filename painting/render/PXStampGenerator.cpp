// Draws the grey stamp a brush repeats along a stroke, from one seed and its properties.
#include "painting/render/PXStampGenerator.h"

#include "painting/model/PXCoder.h"
#include "painting/model/PXDecoder.h"
#include "painting/model/PXEngineFunctions.h"
#include "painting/model/PXRandom.h"
#include "painting/render/PXBrush.h"
#include "painting/render/PXPath.h"
#include "painting/render/PXStampGeneratorKinds.h"
#include "platform/base/Bundle.h"
#include "platform/gfx/ImageContext.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <strings.h>

namespace px {

namespace {

// Bounds the memory a stored size can ask for: 2048 by 2048 at four bytes a pixel is a 16 MiB
// surface.
constexpr double kMaximumStampSide = 2048;

// Holds the single most recent fade, shared by all generators. The mutex guards both the image and
// the hardness it was made with.
struct RadialFadeCache {
    std::mutex mutex;
    float hardness { -1 };
    std::shared_ptr<const PXGreyImage> image;
};

RadialFadeCache& radialFadeCache()
{
    static RadialFadeCache cache;
    return cache;
}

// Registers one factory per kind while static objects are initialised. Each factory keeps a
// pointer to its record, so the records must stay at their addresses as long as generators can be
// created.
const bool registered = [] {
    for (auto& kind : PXStampKinds()) {
        const PXStampKind* record = &kind;
        PXCodingRegistry::shared().registerClass(kind.name, [record] {
            auto generator = std::make_shared<PXStampGenerator>(record);
            // Called once the shared pointer exists, because building the properties uses
            // shared_from_this().
            generator->awakeAfterCreation();
            return generator;
        });
    }
    return true;
}();

}

float PXStampGenerator::mainScreenScale()
{
    return static_cast<float>(gfx::ImageContext::screenScale());
}

std::shared_ptr<PXStampGenerator> PXStampGenerator::generatorOfKind(std::string_view typeName)
{
    (void)registered;
    // The cast gives null when the registry returns nothing or an object of another type.
    return std::dynamic_pointer_cast<PXStampGenerator>(PXCodingRegistry::shared().create(typeName));
}

const std::vector<std::string>& PXStampGenerator::kindNames()
{
    // Built once, in the order of the kinds table. Later calls return the same list, so references
    // to its strings stay valid.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (auto& kind : PXStampKinds())
            list.emplace_back(kind.name);
        return list;
    }();
    return names;
}

PXStampGenerator::PXStampGenerator(const PXStampKind* kind)
    : m_kind(kind)
{
}

// Needs an owning shared pointer and therefore cannot be run from the constructor. Old properties
// are dropped before new ones are built.
void PXStampGenerator::awakeAfterCreation()
{
    m_seed = static_cast<uint32_t>(random());
    m_size = { kBaseDimension, kBaseDimension };
    m_rawProperties.clear();
    buildProperties();
}

void PXStampGenerator::buildProperties()
{
    // A generator without a kind has no properties and keeps its blur radius.
    if (!m_kind)
        return;
    m_blurRadius = m_kind->blurRadius;
    for (auto& spec : m_kind->properties) {
        auto property = PXProperty::property();
        property->setTitle(base::localized(spec.title));
        property->setMinimumValue(spec.minimum);
        property->setMaximumValue(spec.maximum);
        property->setConversionFactor(spec.conversionFactor);
        property->setPercentage(spec.percentage);
        // The property holds this generator weakly, so the two do not keep each other alive. From
        // here on a changed value reaches propertyChanged().
        property->setDelegate(std::static_pointer_cast<PXPropertyDelegate>(shared_from_this()));
        m_rawProperties[spec.key] = property;
    }
}

// Returns a reference to a string with static lifetime, either from kindNames() or the base name,
// so callers may hold on to it.
const std::string& PXStampGenerator::kindName() const
{
    static const std::string base = "PXStampGenerator";
    static const std::vector<std::string>& names = kindNames();
    if (!m_kind)
        return base;
    for (auto& name : names) {
        if (name == m_kind->name)
            return name;
    }
    return base;
}

std::string PXStampGenerator::codingTypeName() const
{
    return kindName();
}

// Tells whether a new seed alters the drawing; a generator without a kind answers true.
bool PXStampGenerator::canRandomize() const
{
    return !m_kind || m_kind->usesSeed;
}

void PXStampGenerator::configureBrush(PXBrush& brush) const
{
    const PXBrushDefaults& defaults = m_kind ? m_kind->brushDefaults : kBaseBrushDefaults;
    brush.intensity()->setValue(defaults.intensity);
    brush.angle()->setValue(defaults.angle);
    brush.spacing()->setValue(defaults.spacing);
    brush.rotationalScatter()->setValue(defaults.rotationalScatter);
    brush.positionalScatter()->setValue(defaults.positionalScatter);
    brush.angleDynamics()->setValue(defaults.angleDynamics);
    brush.weightDynamics()->setValue(defaults.weightDynamics);
    brush.intensityDynamics()->setValue(defaults.intensityDynamics);
}

void PXStampGenerator::renderStamp(cairo_t* context, PXRandom& randomizer) const
{
    if (!m_kind)
        throw PXCodingException("Unimplemented method", "renderStamp:randomizer: in " + kindName());
    m_kind->render(*this, context, randomizer);
}

void PXStampGenerator::setSeed(uint32_t seed)
{
    // The same seed draws the same stamp, so the cached images are kept and the delegate is not
    // told.
    if (seed == m_seed)
        return;
    m_seed = seed;
    invalidate();
}

void PXStampGenerator::resetSeed()
{
    m_seed = static_cast<uint32_t>(random());
    invalidate();
}

// Both images go before the delegate is called, so a delegate that asks for stamp() at once gets a
// new drawing and not the old one.
void PXStampGenerator::invalidate()
{
    m_stamp.reset();
    m_smallStamp.reset();
    if (auto delegate = m_delegate.lock())
        delegate->generatorChanged(*this);
}

// Leaves the seed alone. Each property whose value really changes reports back through
// propertyChanged(), so one call can notify the delegate several times.
void PXStampGenerator::randomize()
{
    for (auto& property : properties())
        property->randomize();
}

std::vector<std::shared_ptr<PXProperty>> PXStampGenerator::properties() const
{
    // The map orders keys by byte, so "Zoom" would come before "angle"; the sort below ignores
    // case. Being stable, it keeps the map's order for keys that differ only in case.
    std::vector<std::pair<std::string, std::shared_ptr<PXProperty>>> entries(m_rawProperties.begin(), m_rawProperties.end());
    std::stable_sort(entries.begin(), entries.end(), [](auto& a, auto& b) {
        return strcasecmp(a.first.c_str(), b.first.c_str()) < 0;
    });
    std::vector<std::shared_ptr<PXProperty>> list;
    for (auto& entry : entries)
        list.push_back(entry.second);
    return list;
}

std::shared_ptr<PXProperty> PXStampGenerator::property(std::string_view key) const
{
    auto found = m_rawProperties.find(std::string(key));
    return found == m_rawProperties.end() ? nullptr : found->second;
}

// An unknown key reads as 0, which callers cannot tell from a stored 0.
float PXStampGenerator::valueOf(std::string_view key) const
{
    auto found = property(key);
    return found ? found->value() : 0;
}

void PXStampGenerator::propertyChanged(PXProperty&)
{
    invalidate();
}

gfx::Size PXStampGenerator::drawingSize() const
{
    // Written as conditions that must hold, so a size that is not a number fails them too and
    // falls back to 512 by 512.
    bool sane = m_size.width >= 1 && m_size.height >= 1 && m_size.width <= kMaximumStampSide && m_size.height <= kMaximumStampSide;
    return sane ? m_size : gfx::Size(kBaseDimension, kBaseDimension);
}

// Drawn on demand and kept until invalidate() or decoding clears it. The image is const because
// callers share it with the cache.
std::shared_ptr<const PXGreyImage> PXStampGenerator::stamp()
{
    if (!m_stamp)
        m_stamp = generateStamp();
    return m_stamp;
}

// Draws on a black surface, copies one channel into a grey image and blurs it. It does not touch
// the cache, so each call draws afresh.
std::shared_ptr<const PXGreyImage> PXStampGenerator::generateStamp() const
{
    gfx::Size size = drawingSize();
    int width = static_cast<int>(size.width);
    int height = static_cast<int>(size.height);

    // Cairo has no opaque grey format: draw grey levels on RGB and keep one channel.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* context = cairo_create(surface);
    cairo_set_source_rgb(context, 0, 0, 0);
    cairo_paint(context);

    // A new sequence from the seed for each drawing is what makes the same stamp come out again.
    PXRandom randomizer(m_seed);
    // Kinds draw in 512-unit coordinates whatever the size: a width of 1024 gives a scale of 2.
    // Only the width counts, and it scales both axes.
    float drawScale = scale();
    if (drawScale == 1) {
        renderStamp(context, randomizer);
    } else {
        cairo_save(context);
        cairo_scale(context, drawScale, drawScale);
        renderStamp(context, randomizer);
        cairo_restore(context);
    }
    cairo_destroy(context);
    // Cairo requires a flush before the pixel memory is read directly.
    cairo_surface_flush(surface);

    auto image = std::make_shared<PXGreyImage>();
    image->width = width;
    image->height = height;
    image->pixels.resize(static_cast<size_t>(width) * height);
    const uint8_t* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        // Rows are found by the stride, which cairo chooses and which may exceed four bytes times
        // the width.
        auto row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < width; ++x)
            image->pixels[static_cast<size_t>(y) * width + x] = static_cast<uint8_t>((row[x] >> 8) & 0xFF);
    }
    // The data pointer belongs to the surface, so this has to wait until the copy is done.
    cairo_surface_destroy(surface);

    PXTentBlur(*image, m_blurRadius);
    return image;
}

std::shared_ptr<const PXGreyImage> PXStampGenerator::smallStamp()
{
    // Goes through stamp(), so asking for the small image also fills the cache of the full one.
    if (!m_smallStamp)
        m_smallStamp = PXDownsample(stamp(), 64 * mainScreenScale());
    return m_smallStamp;
}

gfx::Image PXStampGenerator::previewWithImage(const PXGreyImage& image, float brightness) const
{
    std::vector<uint32_t> pixels(image.pixels.size());
    for (size_t i = 0; i < pixels.size(); ++i) {
        uint32_t coverage = image.pixels[i];
        // Premultiplied colour may not exceed its alpha, which clamping the brightness ensures.
        // Coverage 200 at brightness 0.5 gives grey 100, and so the pixel 0xC8646464.
        auto grey = static_cast<uint32_t>(std::lround(std::clamp(brightness, 0.0f, 1.0f) * float(coverage)));
        pixels[i] = (coverage << 24) | (grey << 16) | (grey << 8) | grey;
    }
    return gfx::Image::fromARGB32(image.width, image.height, reinterpret_cast<const uint8_t*>(pixels.data()),
        static_cast<size_t>(image.width) * 4, gfx::AlphaInfo::PremultipliedFirst, mainScreenScale());
}

gfx::Image PXStampGenerator::preview()
{
    // Brightness 0 leaves the colour black, and the shape shows in the alpha alone.
    return previewWithImage(*smallStamp(), 0);
}

gfx::Image PXStampGenerator::bigPreview()
{
    return previewWithImage(*stamp(), 1);
}

// White centre falling linearly to black at half the width. Hardness sets how much of the radius
// stays fully white.
std::shared_ptr<const PXGreyImage> PXStampGenerator::radialFadeWithHardness(float hardness) const
{
    gfx::Size size = drawingSize();
    auto& cache = radialFadeCache();
    // Held while the fade is computed, so a second thread asking for the same one waits and then
    // reuses it.
    std::lock_guard lock(cache.mutex);
    if (cache.image && cache.hardness == hardness && cache.image->width == int(size.width) && cache.image->height == int(size.height))
        return cache.image;

    auto image = std::make_shared<PXGreyImage>();
    image->width = static_cast<int>(size.width);
    image->height = static_cast<int>(size.height);
    image->pixels.resize(static_cast<size_t>(image->width) * image->height);
    double outer = size.width / 2;
    // The factor leaves a thin ramp even at hardness 1: for a width of 512 the fade runs from
    // 253.44 to 256, which softens the rim.
    double inner = 0.99 * hardness * outer;
    double cx = size.width / 2, cy = size.height / 2;
    for (int y = 0; y < image->height; ++y) {
        for (int x = 0; x < image->width; ++x) {
            // Measured from the pixel's middle, hence the half added to each coordinate.
            double distance = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            // With width 512 and hardness 0.5, inner is 126.72 and outer 256. A distance of 223.68
            // gives level 0.25, stored as 64.
            double level = distance <= inner ? 1 : distance >= outer ? 0 : (outer - distance) / (outer - inner);
            image->pixels[static_cast<size_t>(y) * image->width + x] = static_cast<uint8_t>(std::lround(level * 255));
        }
    }
    cache.hardness = hardness;
    cache.image = image;
    return image;
}

// Makes an irregular blob by moving the nodes of an oval towards or away from its centre by random
// amounts.
std::shared_ptr<PXPath> PXStampGenerator::splatInRect(const gfx::Rect& rect, float maxDeviation, PXRandom& randomizer) const
{
    float q = static_cast<float>(rect.size.width) / 2;
    // Shrinks the oval to leave room for outward moves. With width 100 and deviation 0.25, q is 50
    // and the inset 10, so a radius of 40 grown by a quarter just reaches 50.
    float inset = q - q / (maxDeviation + 1);
    gfx::Rect oval(rect.origin.x + inset, rect.origin.y + inset, rect.size.width - 2 * inset, rect.size.height - 2 * inset);
    PX3DPoint centre { static_cast<float>(oval.origin.x + oval.size.width / 2), static_cast<float>(oval.origin.y + oval.size.height / 2), 0 };

    auto path = PXPath::pathWithOvalInRect(oval);
    // Each pass adds anchors to the path, giving the loop below more points to displace.
    path->addAnchors();
    path->addAnchors();

    std::vector<PXPath::Node> moved;
    for (auto& node : path->nodes()) {
        PX3DPoint anchor = node->anchorPoint();
        float dx = anchor.x - centre.x, dy = anchor.y - centre.y;
        float d = std::sqrt(dx * dx + dy * dy);
        // The order of these two draws is part of the result: swapping them would change what an
        // existing seed produces.
        float u = randomizer.nextFloat();
        float s = randomizer.nextSign();
        float f = s * u * maxDeviation + 1;
        gfx::Point n = PXNormalizePoint({ dx, dy });
        // With a unit direction n, the shift works out to d times (1 - f) along it. For d = 40 and
        // f = 1.25 the node moves 10 towards the centre; f = 0.75 moves it 10 outwards.
        float tx = dx - static_cast<float>(n.x) * (f * d);
        float ty = dy - static_cast<float>(n.y) * (f * d);
        auto shift = [&](PX3DPoint p) { return PX3DPoint { p.x + tx, p.y + ty, p.z }; };
        // Anchor and both control points move by the same offset, which keeps the curve's handles
        // in place relative to the anchor.
        moved.push_back(PXBezierNode::bezierNodeWithInPoint(shift(node->inPoint()), shift(anchor), shift(node->outPoint())));
    }
    path->setNodes(std::move(moved));
    return path;
}

// Picks a square around a random centre, in the 512-unit drawing coordinates. x, y and r are drawn
// in that order, which a seed's result depends on.
gfx::Rect PXStampGenerator::randomRect(PXRandom& randomizer, float minPercentage, float maxPercentage) const
{
    float base = kBaseDimension;
    float margin = base * 0.1f;
    // The margin is 51.2, so centres lie between 51.2 and 460.8 on each axis.
    float x = randomizer.nextFloatMin(0, base - 2 * margin) + margin;
    float y = randomizer.nextFloatMin(0, base - 2 * margin) + margin;
    // The distance to the nearest side limits the radius, so a maximum percentage of up to 1 keeps
    // the square inside the base bounds.
    float edge = std::min({ x, base - x, y, base - y });
    float r = randomizer.nextFloatMin(edge * minPercentage, edge * maxPercentage);
    return { x - r, y - r, 2 * r, 2 * r };
}

std::shared_ptr<PXStampGenerator> PXStampGenerator::copy() const
{
    auto copy = std::make_shared<PXStampGenerator>(m_kind);
    // Gives the copy its own properties, reporting to the copy. It also draws a seed, which the
    // next line replaces, so copying advances the C library generator.
    copy->awakeAfterCreation();
    copy->m_seed = m_seed;
    auto mine = properties();
    auto theirs = copy->properties();
    // Pairing by index works because both lists come from the same kind and are sorted the same
    // way.
    for (size_t i = 0; i < mine.size() && i < theirs.size(); ++i)
        theirs[i]->setValue(mine[i]->value());
    return copy;
}

bool PXStampGenerator::operator==(const PXStampGenerator& other) const
{
    // Kinds are compared by the address of their record, not by name.
    if (m_kind != other.m_kind || m_seed != other.m_seed)
        return false;
    auto mine = properties();
    auto theirs = other.properties();
    if (mine.size() != theirs.size())
        return false;
    for (size_t i = 0; i < mine.size(); ++i) {
        if (!(*mine[i] == *theirs[i]))
            return false;
    }
    return true;
}

bool PXStampGenerator::isEqualToObject(const PXCoding& other) const
{
    auto generator = dynamic_cast<const PXStampGenerator*>(&other);
    return generator && *this == *generator;
}

void PXStampGenerator::encodeWithPXCoder(PXCoder& coder, bool) const
{
    // Stored as a signed number: seed 3000000000 is written as -1294967296, and the cast in
    // updateWithPXDecoder() turns it back.
    coder.encodeInteger(static_cast<int32_t>(m_seed), "seed");
    coder.encodeSize(m_size, "size");
    coder.encodeInteger(m_blurRadius, "blurRadius");
    for (auto& [key, property] : m_rawProperties)
        coder.encodeFloat(property->value(), key);
}

void PXStampGenerator::updateWithPXDecoder(PXDecoder& decoder, bool)
{
    m_seed = static_cast<uint32_t>(decoder.decodeIntegerForKey("seed"));
    m_size = decoder.decodeSizeForKey("size");
    m_blurRadius = static_cast<uint8_t>(decoder.decodeIntegerForKey("blurRadius") & 0xFF);
    auto stored = decoder.decodeDictionaryForKey("properties");
    for (auto& [key, property] : m_rawProperties) {
        // Not a number marks an absent key, since 0 is a valid value. Only then is the
        // "properties" dictionary of whole property objects tried.
        float value = decoder.decodeFloatForKey(key, NAN);
        if (std::isnan(value) && stored) {
            auto found = stored->find(key);
            if (found != stored->end()) {
                if (auto coded = found->second.objectAs<PXProperty>())
                    value = coded->value();
            }
        }
        // A property found in neither place keeps the value it had.
        if (!std::isnan(value))
            property->setValue(value);
    }
    // The seed, size and blur radius were assigned directly, and equal property values announce
    // nothing, so the cached images must be dropped here.
    m_stamp.reset();
    m_smallStamp.reset();
}

}
