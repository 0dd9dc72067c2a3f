// The recorded change of one brush or eraser stroke, replayed on paintings other than its own.
#include "painting/model/PXAddPath.h"

#include "painting/model/PXCoder.h"
#include "painting/model/PXColor.h"
#include "painting/model/PXDecoder.h"
#include "painting/model/PXEngineFunctions.h"
#include "painting/model/PXPainting.h"
#include "painting/model/PXStrokePath.h"
#include "platform/base/Bundle.h"
#include "platform/base/UndoManager.h"
#include "platform/gfx/GeometryText.h"

namespace px {

namespace {
// Runs during static initialization. The name must equal codingTypeName(), because the registry
// finds the factory by the type name that was written.
const PXCodingRegistration<PXAddPath> registration("PXAddPath");
}

// A null layer leaves the uuid empty. The source painting is held weakly, so a recorded change
// does not keep it alive.
std::shared_ptr<PXAddPath> PXAddPath::addPath(std::shared_ptr<PXStrokePath> path, bool erase,
    const std::shared_ptr<PXLayer>& layer, const std::shared_ptr<PXPainting>& sourcePainting)
{
    auto change = std::make_shared<PXAddPath>();
    change->m_path = std::move(path);
    change->m_erase = erase;
    change->m_layerUUID = layer ? layer->uuid() : std::string();
    change->m_sourcePainting = sourcePainting;
    return change;
}

// A source painting that is gone locks to null, which never equals the address of a live painting.
// Such a change, like a freshly decoded one, is therefore replayed wherever it is applied.
bool PXAddPath::isSource(const PXPainting& painting) const
{
    return m_sourcePainting.lock().get() == &painting;
}

int32_t PXAddPath::animationSteps(PXPainting&)
{
    size_t nodes = m_path ? m_path->nodes().size() : 0;
    // Integer division drops the rest: 20 nodes give 2 steps, and 7 nodes give 0, which is raised
    // to 1.
    return std::max<int32_t>(1, int32_t(nodes / kNodesPerStep));
}

void PXAddPath::partitionPath()
{
    m_partitions.clear();
    if (!m_path)
        return;
    const auto& nodes = m_path->nodes();
    // Must use the same formula as animationSteps, since step n paints run n - 1.
    size_t runs = size_t(std::max<int32_t>(1, int32_t(nodes.size() / kNodesPerStep)));
    size_t interval = nodes.size() / runs;
    for (size_t i = 0; i < nodes.size(); ++i) {
        // With 17 nodes there are 2 runs and an interval of 8. Node 16 would open a third run, but
        // the size check adds it to the second, which then holds nodes 7 to 16. Without nodes the
        // interval is 0, but the loop body and its modulo are not reached.
        if (i % interval == 0 && m_partitions.size() < runs) {
            m_partitions.emplace_back();
            if (i > 0)
                m_partitions.back().push_back(nodes[i - 1]);
        }
        m_partitions.back().push_back(nodes[i]);
    }
}

void PXAddPath::beginAnimation(PXPainting& painting)
{
    if (isSource(painting))
        return;
    // Clears what an earlier replay left behind, so the same change can be applied to several
    // paintings in turn.
    m_lastRemainder = 0;
    m_randomizer.reset();
    if (m_path)
        m_randomizer = m_path->newRandomizer();
    m_pathBounds = {};
    partitionPath();
    // paintStroke is not told a layer, so the stroke's own layer is made active beforehand.
    if (auto layer = painting.layerWithUUID(m_layerUUID))
        painting.activateLayerAtIndex(painting.indexOfLayer(*layer));
}

bool PXAddPath::applyToPaintingAnimated(PXPainting& painting, int32_t step, int32_t, bool undoable)
{
    auto layer = painting.layerWithUUID(m_layerUUID);
    if (!layer)
        return false;
    // Only a missing layer counts as failure. A path without nodes still gets one step but has no
    // runs, so that step succeeds without painting.
    if (isSource(painting) || !m_path || !m_randomizer || step < 1 || size_t(step) > m_partitions.size())
        return true;
    // Steps must run in order from 1, because each piece starts with the remainder the one before
    // it left and draws on the same randomizer.
    auto piece = m_path->pieceWithNodes(m_partitions[size_t(step - 1)], m_lastRemainder,
        m_erase ? PXStrokePath::Erase : PXStrokePath::Paint);
    auto painted = painting.paintStroke(piece, *m_randomizer, step == 1);
    m_pathBounds = PXUnionRect(m_pathBounds, painted);
    m_lastRemainder = piece->remainder();
    m_undoable = undoable;
    return true;
}

void PXAddPath::endAnimation(PXPainting& painting)
{
    if (!isSource(painting)) {
        // Bounds without area mean that no step painted anything, so there is nothing to commit.
        if (m_pathBounds.size.width * m_pathBounds.size.height > 0) {
            if (auto layer = painting.layerWithUUID(m_layerUUID)) {
                auto color = m_path && m_path->color() ? m_path->color() : PXColor::blackColor();
                layer->commitStroke(m_pathBounds, *color, m_erase, m_undoable);
            }
        }
        painting.setActivePath(nullptr);
    }
    // From here on the source painting takes part too: the action is named and the stroke booked
    // for either kind of painting.
    if (const auto& undoManager = painting.undoManager())
        undoManager->setActionName(base::localized(m_erase ? "Eraser" : "Brush"));
    if (m_path)
        painting.recordStroke(m_path);
}

void PXAddPath::accept(PXDocumentChangeVisitor& visitor)
{
    // shared_from_this() requires that a shared_ptr already owns this change, as addPath and the
    // registered factory ensure.
    visitor.visitAddPath(std::static_pointer_cast<PXAddPath>(shared_from_this()));
}

void PXAddPath::scale(float factor)
{
    // Multiplies the current scale, so calls add up: 2 and then 0.5 restores the first value. The
    // path is shared, so its other holders see the new scale as well.
    if (m_path)
        m_path->setScale(m_path->scale() * factor);
}

std::string PXAddPath::description() const
{
    std::string path = m_path ? PXStandardDescription(*m_path) : std::string("(null)");
    return PXStandardDescription(*this) + " #" + std::to_string(m_changeIndex) + " erase:" + (m_erase ? "1" : "0")
        + " added:" + path + " layer:" + m_layerUUID;
}

void PXAddPath::updateWithPXDecoder(PXDecoder& decoder, bool)
{
    m_path = decoder.decodeObjectForKey<PXStrokePath>("added");
    m_erase = decoder.decodeBooleanForKey("erase");
    m_layerUUID = decoder.decodeStringForKey("layer").value_or("");
    m_changeIndex = decoder.decodeIntegerForKey("index");
}

void PXAddPath::encodeWithPXCoder(PXCoder& coder, bool deep) const
{
    coder.encodeObject(m_path.get(), "added", deep);
    // A brush stroke writes no "erase" member, so reading it back relies on a missing boolean
    // decoding as false.
    if (m_erase)
        coder.encodeBoolean(true, "erase");
    coder.encodeString(m_layerUUID, "layer");
    coder.encodeInteger(m_changeIndex, "index");
}

}
