#pragma once

#include "painting/model/PXStrokeBrush.h"
#include "painting/render/PXStampGenerator.h"
#include "platform/gfx/Image.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace px {

inline constexpr const char* PXBrushPropertyChanged = "PXBrushPropertyChanged";
inline constexpr const char* PXBrushGeneratorChanged = "PXBrushGeneratorChanged";
inline constexpr const char* PXBrushGeneratorReplaced = "PXBrushGeneratorReplaced";

// What a user paints with: a stamp generator and nine properties that say
// how large, opaque, far apart, turned and scattered the stamps are.
class PXBrush final : public PXStrokeBrush, public PXPropertyDelegate, public PXGeneratorDelegate,
                      public std::enable_shared_from_this<PXBrush> {
public:
    static std::shared_ptr<PXBrush> brushWithGenerator(std::shared_ptr<PXStampGenerator>);
    // A random canonical generator with the sizes a new brush starts with.
    static std::shared_ptr<PXBrush> randomBrush(const std::vector<std::shared_ptr<PXStampGenerator>>& canonicalGenerators);

    PXBrush() = default;
    void awakeAfterCreation() override { buildProperties(); }

    std::shared_ptr<PXStampGenerator> generator() const { return m_generator; }
    void setGenerator(std::shared_ptr<PXStampGenerator>);
    void buildProperties();

    const std::shared_ptr<PXProperty>& weight() const { return m_properties[0]; }
    const std::shared_ptr<PXProperty>& intensity() const { return m_properties[1]; }
    const std::shared_ptr<PXProperty>& angle() const { return m_properties[2]; }
    const std::shared_ptr<PXProperty>& spacing() const { return m_properties[3]; }
    const std::shared_ptr<PXProperty>& rotationalScatter() const { return m_properties[4]; }
    const std::shared_ptr<PXProperty>& positionalScatter() const { return m_properties[5]; }
    const std::shared_ptr<PXProperty>& angleDynamics() const { return m_properties[6]; }
    const std::shared_ptr<PXProperty>& weightDynamics() const { return m_properties[7]; }
    const std::shared_ptr<PXProperty>& intensityDynamics() const { return m_properties[8]; }
    std::vector<std::shared_ptr<PXProperty>> allProperties() const;
    float radius() const { return weight()->value() * 0.5f; }

    size_t numberOfPropertyGroups() const { return m_generator ? 3 : 2; }
    // nullopt for an index beyond the groups.
    std::optional<std::vector<std::shared_ptr<PXProperty>>> propertiesForGroupAtIndex(size_t) const;

    void suppressNotifications(bool);
    void restoreDefaults();

    const std::string& uuid();
    void setUuid(std::optional<std::string> uuid) { m_uuid = std::move(uuid); }
    bool hasUuid() const { return m_uuid.has_value(); }

    // A sample stroke of this brush drawn by the shared preview renderer,
    // kept until the brush changes or another size is asked for. The null
    // image when no GL context can be had.
    gfx::Image previewImageWithSize(gfx::Size);
    const gfx::Image& strokePreview() const { return m_strokePreview; }
    void setStrokePreview(gfx::Image preview) { m_strokePreview = std::move(preview); }

    // The generator's stamp as an image; none without a generator or stamp.
    std::optional<gfx::Image> stampImage() override;

    std::shared_ptr<PXBrush> copy();
    bool isEqual(PXBrush&);

    void propertyChanged(PXProperty&) override;
    void generatorChanged(PXStampGenerator&) override;

    std::string codingTypeName() const override { return "PXBrush"; }
    void updateWithPXDecoder(PXDecoder&, bool deep) override;
    void encodeWithPXCoder(PXCoder&, bool deep) const override;
    bool isEqualToObject(const PXCoding& other) const override;

private:
    void dropCaches();
    float decodeValue(const char* key, PXDecoder&, float fallback) const;

    std::shared_ptr<PXStampGenerator> m_generator;
    std::array<std::shared_ptr<PXProperty>, 9> m_properties;
    gfx::Image m_strokePreview;
    uint64_t m_suppressNotifications { 0 };
    std::vector<std::shared_ptr<PXProperty>> m_changedProperties;
    std::optional<std::string> m_uuid;
};

}
