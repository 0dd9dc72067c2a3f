#pragma once

#include "painting/model/PXDocumentChange.h"
#include "painting/model/PXRandom.h"
#include "painting/model/PXStrokePath.h"
#include "platform/gfx/Rect.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace px {

class PXLayer;

// The recorded change of one brush or eraser stroke. Applied to the painting
// it was drawn on (its source painting) it only books the stroke and names
// the undo action, since the tool has painted and committed it already.
// Applied to any other painting it replays the stroke there, in runs of
// about eight nodes that share one randomizer and carry the stamp remainder,
// so the pieces lay the same stamps as one continuous painting, and commits
// it to the named layer at the end.
class PXAddPath final : public PXDocumentChange {
public:
    static constexpr int32_t kNodesPerStep = 8;

    static std::shared_ptr<PXAddPath> addPath(std::shared_ptr<PXStrokePath> path, bool erase,
        const std::shared_ptr<PXLayer>& layer, const std::shared_ptr<PXPainting>& sourcePainting);

    bool erase() const { return m_erase; }
    void setErase(bool erase) { m_erase = erase; }
    const std::string& layerUUID() const { return m_layerUUID; }
    void setLayerUUID(std::string uuid) { m_layerUUID = std::move(uuid); }
    const std::shared_ptr<PXStrokePath>& path() const { return m_path; }
    void setPath(std::shared_ptr<PXStrokePath> path) { m_path = std::move(path); }
    std::shared_ptr<PXPainting> sourcePainting() const { return m_sourcePainting.lock(); }
    void setSourcePainting(const std::shared_ptr<PXPainting>& painting) { m_sourcePainting = painting; }

    // The node count / 8, at least 1.
    int32_t animationSteps(PXPainting&) override;
    void beginAnimation(PXPainting&) override;
    bool applyToPaintingAnimated(PXPainting&, int32_t step, int32_t of, bool undoable) override;
    void endAnimation(PXPainting&) override;
    void accept(PXDocumentChangeVisitor&) override;
    void scale(float factor) override;
    int32_t changeIndex() const override { return m_changeIndex; }
    void setChangeIndex(int32_t index) override { m_changeIndex = index; }
    std::string description() const override;

    // Cuts the nodes into one run per step; consecutive runs share their
    // boundary node so the replayed pieces join.
    void partitionPath();
    const std::vector<std::vector<PXStrokePath::Node>>& partitions() const { return m_partitions; }
    const gfx::Rect& pathBounds() const { return m_pathBounds; }

    std::string codingTypeName() const override { return "PXAddPath"; }
    void updateWithPXDecoder(PXDecoder&, bool deep) override;
    void encodeWithPXCoder(PXCoder&, bool deep) const override;

private:
    bool isSource(const PXPainting&) const;

    float m_lastRemainder { 0 };
    std::optional<PXRandom> m_randomizer;
    std::vector<std::vector<PXStrokePath::Node>> m_partitions;
    gfx::Rect m_pathBounds;
    bool m_undoable { false };
    bool m_erase { false };
    int32_t m_changeIndex { 0 };
    std::string m_layerUUID;
    std::shared_ptr<PXStrokePath> m_path;
    std::weak_ptr<PXPainting> m_sourcePainting;
};

}
