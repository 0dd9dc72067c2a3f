#pragma once

#include "painting/model/PXCoding.h"
#include "painting/render/PXGreyImage.h"
#include "painting/render/PXProperty.h"
#include "platform/gfx/Rect.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

typedef struct _cairo cairo_t;

namespace px {

class PXBrush;
class PXPath;
class PXRandom;
class PXStampGenerator;
struct PXStampKind;

class PXGeneratorDelegate {
public:
    virtual ~PXGeneratorDelegate() = default;
    virtual void generatorChanged(PXStampGenerator&) = 0;
};

// Draws the grey stamp a brush repeats along a stroke, again and again from
// one seed and its properties. Each kind (round, mosaic, splat…) is a record
// of the kinds table: its properties, blur, brush settings and drawing.
class PXStampGenerator : public PXCoding, public PXPropertyDelegate, public std::enable_shared_from_this<PXStampGenerator> {
public:
    static constexpr float kBaseDimension = 512;

    // A new generator of the named kind ("PXRoundGenerator"…), or null.
    static std::shared_ptr<PXStampGenerator> generatorOfKind(std::string_view typeName);
    static const std::vector<std::string>& kindNames();

    PXStampGenerator() = default;
    explicit PXStampGenerator(const PXStampKind*);
    // Seeds from the C library generator and builds the kind's properties.
    void awakeAfterCreation() override;

    const std::string& kindName() const;
    bool canRandomize() const;
    void configureBrush(PXBrush&) const;
    // Raises "Unimplemented method" for a generator without a kind.
    void renderStamp(cairo_t*, PXRandom&) const;

    uint32_t seed() const { return m_seed; }
    void setSeed(uint32_t seed);
    void resetSeed();
    void randomize();
    uint8_t blurRadius() const { return m_blurRadius; }
    gfx::Size size() const { return m_size; }
    float baseDimension() const { return kBaseDimension; }
    gfx::Rect baseBounds() const { return { 0, 0, kBaseDimension, kBaseDimension }; }
    float scale() const { return static_cast<float>(drawingSize().width / kBaseDimension); }
    gfx::Rect bounds() const { return { 0, 0, m_size.width, m_size.height }; }

    // The kind's properties, ordered by key (case-insensitive).
    std::vector<std::shared_ptr<PXProperty>> properties() const;
    std::shared_ptr<PXProperty> property(std::string_view key) const;
    float valueOf(std::string_view key) const;
    const std::map<std::string, std::shared_ptr<PXProperty>>& rawProperties() const { return m_rawProperties; }

    std::shared_ptr<PXGeneratorDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<PXGeneratorDelegate> delegate) { m_delegate = std::move(delegate); }

    std::shared_ptr<const PXGreyImage> stamp();
    std::shared_ptr<const PXGreyImage> generateStamp() const;
    // The stamp reduced to at most 64 × the screen scale pixels.
    std::shared_ptr<const PXGreyImage> smallStamp();
    // A premultiplied colour image of the grey image's size: grey of the
    // given brightness where the image is light, transparent where dark.
    gfx::Image previewWithImage(const PXGreyImage&, float brightness) const;
    // The small stamp in black, and the stamp in white.
    gfx::Image preview();
    gfx::Image bigPreview();

    // Shared drawing operations of the kinds.
    std::shared_ptr<const PXGreyImage> radialFadeWithHardness(float hardness) const;
    std::shared_ptr<PXPath> splatInRect(const gfx::Rect&, float maxDeviation, PXRandom&) const;
    gfx::Rect randomRect(PXRandom&, float minPercentage, float maxPercentage) const;

    std::shared_ptr<PXStampGenerator> copy() const;
    bool operator==(const PXStampGenerator&) const;

    void propertyChanged(PXProperty&) override;

    std::string codingTypeName() const override;
    void updateWithPXDecoder(PXDecoder&, bool deep) override;
    void encodeWithPXCoder(PXCoder&, bool deep) const override;
    bool isEqualToObject(const PXCoding& other) const override;

    static float mainScreenScale();

private:
    void buildProperties();
    void invalidate();
    // The size drawn at: the stored size when it is sane, else 512 × 512.
    gfx::Size drawingSize() const;

    const PXStampKind* m_kind { nullptr };
    uint8_t m_blurRadius { 0 };
    uint32_t m_seed { 0 };
    std::shared_ptr<const PXGreyImage> m_stamp;
    std::shared_ptr<const PXGreyImage> m_smallStamp;
    std::map<std::string, std::shared_ptr<PXProperty>> m_rawProperties;
    std::weak_ptr<PXGeneratorDelegate> m_delegate;
    gfx::Size m_size { kBaseDimension, kBaseDimension };
};

}
