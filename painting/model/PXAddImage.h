#pragma once

#include "painting/model/PXSimpleDocumentChange.h"
#include "platform/gfx/AffineTransform.h"
#include "platform/gfx/Image.h"

#include <memory>
#include <optional>
#include <string>

namespace px {

// Places a picture through a transform, on a new layer at an index or (with
// the index kNoLayerIndex) into an existing one, fading it in; optionally
// merges it down. The picture's bytes are kept in the painting under their
// hash, and only the hash is coded.
class PXAddImage final : public PXSimpleDocumentChange {
public:
    static constexpr uint64_t kNoLayerIndex = UINT64_MAX;

    static std::shared_ptr<PXAddImage> addImage(const gfx::Image&, uint64_t index, bool mergeDown, const gfx::AffineTransform&);

    bool mergeDown() const { return m_mergeDown; }
    void setMergeDown(bool mergeDown) { m_mergeDown = mergeDown; }
    const std::optional<PXBytes>& imageData() const { return m_imageData; }
    const std::string& imageHash() const { return m_imageHash; }
    void setImageHash(std::string hash) { m_imageHash = std::move(hash); }
    uint64_t layerIndex() const { return m_layerIndex; }
    void setLayerIndex(uint64_t index) { m_layerIndex = index; }
    const std::string& layerUUID() const { return m_layerUUID; }
    void setLayerUUID(std::string uuid) { m_layerUUID = std::move(uuid); }
    const std::string& mediaType() const { return m_mediaType; }
    const gfx::AffineTransform& transform() const { return m_transform; }
    void setTransform(const gfx::AffineTransform& transform) { m_transform = transform; }

    int32_t animationSteps(PXPainting&) override;
    void beginAnimation(PXPainting&) override;
    bool applyToPaintingAnimated(PXPainting&, int32_t step, int32_t of, bool undoable) override;
    void endAnimation(PXPainting&) override;
    void scale(float factor) override;
    std::string description() const override;

    std::string codingTypeName() const override { return "PXAddImage"; }
    void updateWithPXDecoder(PXDecoder&, bool deep) override;
    void encodeWithPXCoder(PXCoder&, bool deep) const override;

private:
    bool m_mergeDown { false };
    std::optional<PXBytes> m_imageData;
    std::string m_imageHash;
    uint64_t m_layerIndex { kNoLayerIndex };
    std::string m_layerUUID;
    std::string m_mediaType;
    gfx::AffineTransform m_transform;
};

}
