// The painting model: its size, its stack of raster layers with one active, its undo manager,
// brushes and colours; its layer edits that go through recorded changes; and what it does with
// the stroke path in progress.
#include "painting/model/PXPainting.h"

#include "painting/model/PXCoder.h"
#include "painting/model/PXDataProvider.h"
#include "painting/model/PXDecoder.h"
#include "painting/model/PXEngineFunctions.h"
#include "painting/model/PXNotifications.h"
#include "platform/base/Log.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/UndoManager.h"
#include "painting/model/PXAddLayer.h"
#include "painting/model/PXDuplicateLayer.h"
#include "painting/model/PXRecordDocumentChange.h"
#include "painting/model/PXColor.h"

#include <algorithm>

namespace px {

namespace {

const PXCodingRegistration<PXPainting> registration("PXPainting");

// Only canAddLayer consults this; insertLayer and addLayer do not enforce it, so a caller must ask
// first.
constexpr size_t kMaximumLayers = 10;

base::Value boxedRect(const gfx::Rect& rect)
{
    return PXBoxed(PXValue(rect));
}

}

// Builds a painting ready for editing. Notifications are held back while the fields are filled in.
// The undo observers are registered last because they need the undo manager in place and a shared
// pointer owning the painting, which a constructor could not offer.
PXPainting::Ptr PXPainting::initWithSize(gfx::Size size)
{
    auto painting = std::make_shared<PXPainting>();
    painting->beginSuppressingNotifications();
    painting->m_undoManager = std::make_shared<base::UndoManager>();
    painting->setDimensions(size);
    painting->m_brushes = std::make_shared<PXCountedSet>();
    painting->m_colors = std::make_shared<PXCountedSet>();
    painting->m_strokeCount = 0;
    painting->m_uuid = PXMakeShortUUID();
    painting->endSuppressingNotifications();
    painting->registerForUndoNotifications();
    return painting;
}

PXPainting::PXPainting()
{
    setDimensions({});
}

// The observer blocks hold the painting weakly and so do not keep it alive, but they would stay in
// the notification centre if they were not removed here.
PXPainting::~PXPainting()
{
    auto& center = base::NotificationCenter::defaultCenter();
    for (auto observer : m_undoObservers)
        center.removeObserver(observer);
    freeGLResources();
}

// Copies the size, the image data map and a copy of each layer. The undo manager, brushes,
// colours, stroke count and UUID are not carried over, so the copy starts without this painting's
// history.
PXPainting::Ptr PXPainting::copy() const
{
    auto painting = std::make_shared<PXPainting>();
    painting->setDimensions(m_dimensions);
    painting->m_imageData = m_imageData;
    // The selection is carried over by position because the copied layers are new objects. With no
    // active layer this is PXNotFound, which matches no index, and the copy has none either.
    size_t active = indexOfActiveLayer();
    for (size_t i = 0; i < m_layers.size(); ++i) {
        auto layer = m_layers[i]->copy();
        layer->setPainting(painting);
        painting->m_layers.push_back(layer);
        if (i == active)
            painting->m_activeLayer = layer;
    }
    return painting;
}

// The projection is derived from the size, so a new size has to come through here; setting
// m_dimensions alone would leave drawing scaled to the old one.
void PXPainting::setDimensions(gfx::Size size)
{
    m_dimensions = size;
    PXMakeOrthoMatrix(m_projection, 0, static_cast<float>(size.width), 0, static_cast<float>(size.height), -1, 1);
}

// Swaps the manager only. The undo observers and selection stacks still belong to the previous one
// until registerForUndoNotifications is called.
void PXPainting::setUndoManager(std::shared_ptr<base::UndoManager> manager)
{
    m_undoManager = std::move(manager);
}

// A notification posted during suppression is dropped, not kept for later, so code that suppresses
// must post its own summary afterwards, as moveLayer does.
void PXPainting::post(const char* name, base::Dictionary userInfo) const
{
    if (isSuppressingNotifications())
        return;
    PXPostNotification(name, this, std::move(userInfo));
}

// Suppression ------------------------------------------------------------------

void PXPainting::beginSuppressingNotifications()
{
    ++m_suppressNotifications;
}

void PXPainting::endSuppressingNotifications()
{
    // Taken before the decrement, so an end without a begin is noticed at 0; the log then shows
    // the count as -1.
    bool unbalanced = m_suppressNotifications <= 0;
    --m_suppressNotifications;
    if (unbalanced)
        base::log("Unbalanced notification suppression: " + std::to_string(m_suppressNotifications));
}

// Layers -------------------------------------------------------------------------

size_t PXPainting::indexOfLayer(const PXLayer& layer) const
{
    // Compares addresses, not UUIDs: a copy of a layer is not found here.
    for (size_t i = 0; i < m_layers.size(); ++i) {
        if (m_layers[i].get() == &layer)
            return i;
    }
    return PXNotFound;
}

size_t PXPainting::indexOfActiveLayer() const
{
    auto active = activeLayer();
    return active ? indexOfLayer(*active) : PXNotFound;
}

// A null layer is ignored, so the selection cannot be cleared this way, and choosing the active
// layer again posts nothing. Whether the layer is in the stack is not checked.
void PXPainting::setActiveLayer(const PXLayer::Ptr& layer)
{
    if (!layer || layer == activeLayer())
        return;
    // Must be read before the switch. It is PXNotFound when nothing was active.
    size_t oldIndex = indexOfActiveLayer();
    m_activeLayer = layer;
    base::Dictionary info;
    info.set("old index", base::Value(static_cast<uint64_t>(oldIndex)));
    post(PXActiveLayerChangedNotification, std::move(info));
}

void PXPainting::activateLayerAtIndex(size_t index)
{
    if (index < m_layers.size())
        setActiveLayer(m_layers[index]);
}

PXLayer::Ptr PXPainting::layerWithUUID(std::string_view uuid) const
{
    for (const auto& layer : m_layers) {
        if (layer->uuid() == uuid)
            return layer;
    }
    return nullptr;
}

// insertLayer and removeLayer are each other's inverse: undoing one calls the other, which
// registers its own opposite in turn, and that gives redo. Neither sets the layer's painting;
// addLayer does that.
void PXPainting::insertLayer(const PXLayer::Ptr& layer, size_t index)
{
    if (!layer)
        return;
    if (m_undoManager) {
        // The block holds the layer itself, so the same object, and not a copy, is what an undo
        // takes out again.
        m_undoManager->registerUndo(shared_from_this(), [layer](PXPainting& painting) {
            painting.removeLayer(layer);
        });
    }
    // An index past the end means the top: with three layers, 9 becomes 3. PXNotFound or a stale
    // index thus cannot go out of range, as long as it is not below the end.
    index = std::min(index, m_layers.size());
    m_layers.insert(m_layers.begin() + static_cast<std::ptrdiff_t>(index), layer);
    base::Dictionary info;
    info.set("layer", PXBoxed(PXValue(layer)));
    info.set("rect", boxedRect(bounds()));
    post(PXLayerAddedNotification, std::move(info));
}

// A null layer, or one not in the stack, is ignored before anything is registered, so no empty
// undo step arises.
void PXPainting::removeLayer(const PXLayer::Ptr& layer)
{
    size_t index = layer ? indexOfLayer(*layer) : PXNotFound;
    if (index == PXNotFound)
        return;
    if (m_undoManager) {
        // The position is kept along with the layer so that undo puts it back where it was. The
        // block also keeps the removed layer alive.
        m_undoManager->registerUndo(shared_from_this(), [layer, index](PXPainting& painting) {
            painting.insertLayer(layer, index);
        });
    }
    // A neighbour is chosen before the erase, while the index still fits the stack: the layer
    // below, or for the bottom layer the one above. Removing index 2 selects 1; removing 0 selects
    // 1, which then becomes 0. A sole layer has no neighbour and the selection is left as it is.
    if (layer == activeLayer() && m_layers.size() >= 2)
        setActiveLayer(m_layers[index == 0 ? 1 : index - 1]);
    m_layers.erase(m_layers.begin() + static_cast<std::ptrdiff_t>(index));
    layer->freeze();
    base::Dictionary info;
    info.set("index", base::Value(static_cast<uint64_t>(index)));
    info.set("rect", boxedRect(bounds()));
    info.set("layer", PXBoxed(PXValue(layer)));
    post(PXLayerDeletedNotification, std::move(info));
}

// Puts the layer directly above the active one, or on top when none is active, and makes it
// active. With layer 1 active the new one lands at 2. The selection comes last so that observers
// find the layer already in the stack.
void PXPainting::addLayer(const PXLayer::Ptr& layer)
{
    if (!layer)
        return;
    layer->setPainting(shared_from_this());
    size_t active = indexOfActiveLayer();
    insertLayer(layer, active == PXNotFound ? m_layers.size() : active + 1);
    setActiveLayer(layer);
}

// The index is the position wanted after the layer has been taken out. Moving A to 2 in A, B, C
// first leaves B, C and then gives B, C, A.
void PXPainting::moveLayer(const PXLayer::Ptr& layer, size_t index)
{
    if (!layer || indexOfLayer(*layer) == index)
        return;
    // Observers get a single reorder notification in place of a deletion and an insertion. The
    // undo steps of both halves are still registered, so undo reverses the move.
    beginSuppressingNotifications();
    // removeLayer shifts the selection when the moved layer is the active one, so it is remembered
    // here and restored after the insertion.
    auto active = activeLayer();
    removeLayer(layer);
    insertLayer(layer, index);
    endSuppressingNotifications();
    setActiveLayer(active);
    post(PXLayersReorderedNotification);
}

bool PXPainting::canAddLayer() const
{
    return m_layers.size() < kMaximumLayers;
}

// The number of layers does not matter, since deleteActiveLayer supplies an empty one when the
// last goes. With no active layer the answer is true, and deleting then does nothing.
bool PXPainting::canDeleteLayer() const
{
    auto active = activeLayer();
    return !active || !active->locked();
}

// The layer below is the one that must be editable, because its pixels receive the merge.
bool PXPainting::canMergeDown() const
{
    size_t index = indexOfActiveLayer();
    if (index == 0 || index == PXNotFound)
        return false;
    return m_layers[index - 1]->editable();
}

void PXPainting::mergeDown()
{
    // Only the position is checked, not whether the layer below is editable; that question belongs
    // to canMergeDown and has to be asked before.
    size_t index = indexOfActiveLayer();
    if (index == 0 || index == PXNotFound)
        return;
    auto below = m_layers[index - 1];
    below->merge(m_layers[index]);
    // The merge has to come first, while the upper layer is still in the stack. An index of at
    // least 1 means at least two layers, so no empty replacement is added here.
    deleteActiveLayer();
    setActiveLayer(below);
}

// Active-layer memory -------------------------------------------------------------

void PXPainting::registerForUndoNotifications()
{
    // May be called again, for example after a change of manager: old observers are removed first,
    // since each event would otherwise be handled twice. The remembered selections go too, as they
    // match the old manager's steps.
    auto& center = base::NotificationCenter::defaultCenter();
    for (auto observer : m_undoObservers)
        center.removeObserver(observer);
    m_undoObservers.clear();
    m_undoSelectionStack.clear();
    m_redoSelectionStack.clear();
    if (!m_undoManager)
        return;
    // The notification centre keeps the blocks, so a strong pointer in them would keep the
    // painting alive for good.
    std::weak_ptr<PXPainting> weak = weak_from_this();
    auto observe = [&](std::string_view name, void (PXPainting::*handler)()) {
        // Passing the manager as the observed object limits the block to this painting's own undo
        // events.
        m_undoObservers.push_back(center.addObserver(std::string(name), m_undoManager.get(),
            [weak, handler](const base::Notification&) {
                if (auto painting = weak.lock())
                    ((*painting).*handler)();
            }));
    };
    observe(base::UndoManager::DidOpenUndoGroupNotification, &PXPainting::undoGroupOpened);
    observe(base::UndoManager::DidCloseUndoGroupNotification, &PXPainting::undoGroupClosed);
    observe(base::UndoManager::DidUndoChangeNotification, &PXPainting::didUndo);
    observe(base::UndoManager::DidRedoChangeNotification, &PXPainting::didRedo);
}

// Undo groups can nest, but one undo reverses the outermost, so only that one gets an entry. The
// groups a manager opens while undoing or redoing are counted in the nesting but make no entry;
// didUndo and didRedo move the existing one instead.
void PXPainting::undoGroupOpened()
{
    bool replaying = m_undoManager && (m_undoManager->isUndoing() || m_undoManager->isRedoing());
    if (m_undoNesting == 0 && !replaying && activeLayer()) {
        // A new edit ends what could be redone, so the selections kept for redo go with it.
        m_redoSelectionStack.clear();
        // Only the selection before the edit is known now; undoGroupClosed adds the one after it.
        m_undoSelectionStack.push_back({ selectionState(), std::nullopt });
    }
    ++m_undoNesting;
}

void PXPainting::undoGroupClosed()
{
    // Read before the decrement: 1 means that the group now closing is the outermost.
    bool outermost = m_undoNesting == 1;
    --m_undoNesting;
    bool replaying = m_undoManager && (m_undoManager->isUndoing() || m_undoManager->isRedoing());
    if (outermost && !replaying && activeLayer() && !m_undoSelectionStack.empty())
        m_undoSelectionStack.back().redo = selectionState();
    // Runs for inner and replayed groups as well, since any of them may have changed pixels.
    m_flattenedIsDirty = true;
}

// Selects the layer that was active before the edit and moves the entry to the redo stack. If A
// was active and the edit left B active, the entry holds A and B: undo selects A, and didRedo
// later selects B.
void PXPainting::didUndo()
{
    if (!m_undoSelectionStack.empty()) {
        auto entry = m_undoSelectionStack.back();
        if (entry.undo) {
            // Looked up by UUID because the layer may be gone. The selection then stays as it is,
            // but the entry still moves, which keeps the stacks in step with the manager.
            if (auto layer = layerWithUUID(*entry.undo))
                setActiveLayer(layer);
        }
        m_undoSelectionStack.pop_back();
        m_redoSelectionStack.push_back(entry);
    }
    m_flattenedIsDirty = true;
}

void PXPainting::didRedo()
{
    // The mirror of didUndo: it uses the selection after the edit and hands the entry back to the
    // undo stack, so the pair can go back and forth any number of times.
    if (!m_redoSelectionStack.empty()) {
        auto entry = m_redoSelectionStack.back();
        if (entry.redo) {
            if (auto layer = layerWithUUID(*entry.redo))
                setActiveLayer(layer);
        }
        m_redoSelectionStack.pop_back();
        m_undoSelectionStack.push_back(entry);
    }
    m_flattenedIsDirty = true;
}

std::string PXPainting::selectionState() const
{
    auto active = activeLayer();
    return active ? active->uuid() : std::string();
}

// The nesting is reset as well, so the next group to open counts as outermost.
void PXPainting::clearSelectionStack()
{
    m_undoSelectionStack.clear();
    m_redoSelectionStack.clear();
    m_undoNesting = 0;
}

// Coding ----------------------------------------------------------------------------

void PXPainting::encodeWithPXCoder(PXCoder& coder, bool deep) const
{
    size_t active = indexOfActiveLayer();
    // No active layer is stored as -1, the same value the decoder falls back on when the key is
    // absent.
    coder.encodeInteger(active == PXNotFound ? -1 : static_cast<int32_t>(active), "activeLayer");
    coder.encodeSize(m_dimensions, "dimensions");
    coder.encodeInteger(static_cast<int32_t>(m_strokeCount), "strokeCount");
    coder.encodeString(m_uuid, "uuid");
    coder.encodeInteger(m_changeCount, "changeCount");
    // A shallow encoding ends here with the plain values; layers, images, brushes and colours go
    // only into a deep one.
    if (!deep)
        return;
    PXArray layers;
    for (const auto& layer : m_layers)
        layers.push_back(PXValue(layer));
    coder.encodeArray(&layers, "layers");
    PXDictionary images;
    for (const auto& [hash, provider] : m_imageData)
        images[hash] = PXValue(provider);
    coder.encodeDictionary(&images, "imageDatas");
    // Stands in for a missing set, so both keys are written even when the painting has no brushes
    // or colours yet.
    PXCountedSet emptySet;
    coder.encodeCountedSet(m_brushes ? m_brushes.get() : &emptySet, "brushes");
    coder.encodeCountedSet(m_colors ? m_colors.get() : &emptySet, "colors");
    PXArray undone;
    for (const auto& brush : m_undoneBrushes)
        undone.push_back(PXValue(brush));
    coder.encodeArray(&undone, "undoneBrushes");
}

void PXPainting::updateWithPXDecoder(PXDecoder& decoder, bool deep)
{
    // A painting made for decoding has not been through initWithSize, so it gets its manager and
    // observers here. An existing manager, and its history, is kept.
    if (!m_undoManager) {
        m_undoManager = std::make_shared<base::UndoManager>();
        registerForUndoNotifications();
    }
    // A shallow update leaves the present layers, images and brushes alone and refreshes only the
    // plain values below.
    if (deep) {
        m_layers.clear();
        if (auto layers = decoder.decodeArrayForKey("layers")) {
            for (const auto& value : *layers) {
                // Entries that are not layers are skipped, so the stack can be shorter than the
                // stored array.
                if (auto layer = value.objectAs<PXLayer>()) {
                    layer->setPainting(shared_from_this());
                    m_layers.push_back(layer);
                }
            }
        }
        m_imageData.clear();
        if (auto images = decoder.decodeDictionaryForKey("imageDatas")) {
            for (const auto& [hash, value] : *images) {
                if (auto provider = value.provider())
                    m_imageData[hash] = provider;
            }
        }
        auto brushes = decoder.decodeObjectForKey("brushes").countedSet();
        m_brushes = brushes ? brushes : std::make_shared<PXCountedSet>();
        m_undoneBrushes.clear();
        if (auto undone = decoder.decodeArrayForKey("undoneBrushes")) {
            for (const auto& value : *undone) {
                auto brush = value.objectAs<PXStrokeBrush>();
                // Keeps the list free of equal brushes, the rule forgetStroke also follows. An
                // entry that is not a brush is dropped by the test below.
                bool known = std::any_of(m_undoneBrushes.begin(), m_undoneBrushes.end(),
                    [&](const auto& existing) { return brush && existing->isEqualToObject(*brush); });
                if (brush && !known)
                    m_undoneBrushes.push_back(brush);
            }
        }
        auto colors = decoder.decodeObjectForKey("colors").countedSet();
        m_colors = colors ? colors : std::make_shared<PXCountedSet>();
    }
    // Read after the layers because it is an index into them. With three layers, 1 selects the
    // middle one, while 5 or -1 falls back to the top; an empty stack has no active layer. The
    // member is set directly, so no notification is posted.
    int32_t active = decoder.decodeIntegerForKey("activeLayer", -1);
    if (active >= 0 && static_cast<size_t>(active) < m_layers.size())
        m_activeLayer = m_layers[static_cast<size_t>(active)];
    else if (m_layers.empty())
        m_activeLayer.reset();
    else
        m_activeLayer = m_layers.back();
    auto dimensions = decoder.decodeSizeForKey("dimensions");
    // Every layer's pixels and every GL texture follow from the size: bound it where it comes in.
    if (!isAcceptableSize(dimensions))
        throw PXCodingException(PXErrorInJSONData, "The painting's dimensions are out of bounds");
    setDimensions(dimensions);
    // A negative number becomes 0; cast to unsigned as it stands it would turn into a huge count.
    m_strokeCount = static_cast<uint64_t>(std::max(0, decoder.decodeIntegerForKey("strokeCount")));
    if (auto uuid = decoder.decodeStringForKey("uuid"))
        m_uuid = *uuid;
    m_changeCount = decoder.decodeIntegerForKey("changeCount");
}

// ----
// The painting's layer edits that go through recorded changes, so that they
// replay: they live beside the changes they record.

void PXPainting::deleteActiveLayer()
{
    // Held from the start, since adding the replacement may change the active layer, and the one
    // to remove is the one that was active on entry.
    auto taken = activeLayer();
    if (!taken)
        return;
    // A painting never loses its last layer: an empty one is added above first.
    if (layers().size() == 1)
        PXRecordDocumentChange(*this, PXAddLayer::addLayerAtIndex(1));
    removeLayer(taken);
}

// Works in two recorded changes: an empty layer is added just above the source, then the source is
// copied into it. Replaying both in order gives the same result.
void PXPainting::duplicateActiveLayer()
{
    auto source = activeLayer();
    if (!source)
        return;
    PXRecordDocumentChange(*this, PXAddLayer::addLayerAtIndex(indexOfActiveLayer() + 1));
    // The new layer is found by its having become active. If the active layer is still the source,
    // nothing was added, and copying would only write the source onto itself.
    if (auto destination = activeLayer(); destination && destination != source)
        PXRecordDocumentChange(*this, PXDuplicateLayer::duplicateLayer(*source, *destination));
}

// ----
// Stroke painting and bookkeeping of the painting: what it does with the
// stroke path in progress.

namespace {

// Takes one count of the value off the set; true while some are left.
bool removeOne(std::shared_ptr<PXCountedSet>& set, const PXValue& value)
{
    if (!set)
        return false;
    // The counts are copied into a new set, less one of the value, and the pointer is then
    // replaced, so another holder of the old set sees no change. Taking A from A twice and B once
    // leaves one of each and returns true; taking B instead drops it and returns false. A value
    // not in the set also returns false.
    auto rebuilt = std::make_shared<PXCountedSet>();
    bool taken = false;
    bool left = false;
    for (const auto& [member, count] : set->entries()) {
        unsigned keep = count;
        if (!taken && member == value) {
            taken = true;
            --keep;
            left = keep > 0;
        }
        if (keep > 0)
            rebuilt->add(member, keep);
    }
    set = rebuilt;
    return left;
}

// Two null brushes count as the same; one null and one brush do not.
bool sameBrush(const std::shared_ptr<PXStrokeBrush>& a, const std::shared_ptr<PXStrokeBrush>& b)
{
    return a == b || (a && b && a->isEqualToObject(*b));
}

}

void PXPainting::handPiecesToRasterizer(const gfx::Rect& piece)
{
    // Pieces drawn without a target change in between (a replayed stroke, a
    // stroke with no view to show it) would wait in the software rasterizer's
    // queue until the commit reads the layer, and only then be rasterized,
    // while this thread sits idle. Handing them over every so often lets the
    // rasterizer's threads draw them while the next pieces are laid out. Not
    // every piece: each hand-over has a fixed cost in the rasterizer, larger
    // than a few pieces' stamps (a flush per piece made a stroke six times
    // slower); a long stroke on a large painting is handed over a few times.
    constexpr double kAreaPerHandOver = 100000;
    // Areas add up from piece to piece. With pieces of 200 by 200, each 40000, the third brings
    // the sum to 120000, which flushes and starts again from 0.
    m_unflushedStrokeArea += piece.size.width * piece.size.height;
    if (m_unflushedStrokeArea < kAreaPerHandOver)
        return;
    glFlush();
    m_unflushedStrokeArea = 0;
}

// Draws the next piece of a stroke into the paint texture, not into a layer, and returns the area
// it touched. Passing clear wipes what the previous stroke left. A null path ends the stroke in
// progress, so drawLayersForDisplay shows the plain layers again. Without a current context, or
// with an incomplete framebuffer, nothing is drawn and the returned area is empty.
gfx::Rect PXPainting::paintStroke(const std::shared_ptr<PXStrokePath>& path, PXRandom& randomizer, bool clear)
{
    m_activePath = path;
    gfx::Rect touched;
    if (makeContextCurrent()) {
        GLuint paintTexture = activePaintTexture();
        // The paint texture stays the bound target after the piece: a software
        // rasterizer draws everything queued whenever the target changes, so
        // unbinding here would draw each piece of a stroke on its own, waking
        // all its threads for a handful of stamps. Binding the same target again
        // for the next piece changes nothing, and the pieces are drawn together
        // when someone binds another target (the canvas, the commit), reads, or
        // when enough have gathered (handPiecesToRasterizer).
        glBindFramebuffer(GL_FRAMEBUFFER, reusableFramebuffer());
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, paintTexture, 0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
            glViewport(0, 0, static_cast<GLsizei>(m_dimensions.width), static_cast<GLsizei>(m_dimensions.height));
            if (clear && !m_paintTextureDirty.isEmpty()) {
                // Only the last stroke's pixels can be set: the texture is made blank.
                gfx::Rect dirty = m_paintTextureDirty.integral().intersection(bounds());
                // glClear ignores the viewport but respects the scissor box, so this confines the
                // clear to the dirty area. The test has to be switched off again, or it would clip
                // the stroke drawn next.
                glEnable(GL_SCISSOR_TEST);
                glScissor(static_cast<GLint>(dirty.origin.x), static_cast<GLint>(dirty.origin.y),
                    static_cast<GLsizei>(dirty.size.width), static_cast<GLsizei>(dirty.size.height));
                glClearColor(0, 0, 0, 0);
                glClear(GL_COLOR_BUFFER_BIT);
                glDisable(GL_SCISSOR_TEST);
                // The clean texture starts with an empty dirty area, so the next clear covers only
                // what is drawn from here on.
                m_paintTextureDirty = {};
            }
            if (path) {
                configureBrush(path->strokeBrush());
                // Only the coverage is written: every reader of the paint
                // texture takes its alpha, and a software rasterizer blends
                // one channel in less time than four. The colour channels
                // stay as the clear left them.
                glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
                touched = path->paint(randomizer);
                // The mask is context state and glClear obeys it as well, so leaving it set would
                // stop later drawing and clearing from reaching the colour channels.
                glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
                // Grows with each piece until the next clear, which relies on it to cover the
                // whole stroke.
                m_paintTextureDirty = PXUnionRect(m_paintTextureDirty, touched);
                handPiecesToRasterizer(touched);
            }
        } else {
            // An incomplete target is detached and unbound, so later drawing does not end up in
            // it; the complete one stays bound, as explained above.
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
        }
    }
    base::Dictionary info;
    info.set("rect", PXBoxed(PXValue(touched)));
    // Posted directly and not through post(), so suppression does not hold it back, and it goes
    // out even when nothing was drawn, with an empty rect.
    PXPostNotification(PXStrokeAddedNotification, this, std::move(info));
    return touched;
}

// Draws the visible layers from the bottom up. The stroke in progress is not yet in the active
// layer's pixels, so that layer is combined with the paint texture on the fly: as an erase mask
// for an eraser, as a mask for the path's colour otherwise. A path with no colour shows the layer
// unchanged.
void PXPainting::drawLayersForDisplay(const PXMatrix& matrix)
{
    auto active = activeLayer();
    for (const auto& layer : m_layers) {
        if (!layer->visible())
            continue;
        if (layer == active && m_activePath) {
            if (m_activePath->action() == PXStrokePath::Erase)
                layer->blitWithEraseMask(matrix, activePaintTexture());
            else if (auto color = m_activePath->color())
                layer->blitWithMask(matrix, activePaintTexture(), *color);
            else
                layer->blit(matrix);
        } else {
            layer->blit(matrix);
        }
    }
}

// Counts the stroke, its brush and its colour. It and forgetStroke register each other for undo,
// so the counts follow a stroke through undo and redo. No pixels are changed here.
void PXPainting::recordStroke(const std::shared_ptr<PXStrokePath>& path)
{
    if (!path)
        return;
    if (m_undoManager) {
        m_undoManager->registerUndo(shared_from_this(), [path](PXPainting& painting) {
            painting.forgetStroke(path);
        });
    }
    if (auto brush = path->strokeBrush()) {
        if (!m_brushes)
            m_brushes = std::make_shared<PXCountedSet>();
        m_brushes->add(PXValue(brush));
        // A brush in use again is no longer an undone one, so equal entries leave the list.
        std::erase_if(m_undoneBrushes, [&](const auto& undone) { return sameBrush(undone, brush); });
    }
    if (auto color = path->color()) {
        if (!m_colors)
            m_colors = std::make_shared<PXCountedSet>();
        m_colors->add(PXValue(color));
    }
    ++m_strokeCount;
}

// Reverses recordStroke: takes one count off the brush and the colour, and registers recordStroke
// for the way back.
void PXPainting::forgetStroke(const std::shared_ptr<PXStrokePath>& path)
{
    if (!path)
        return;
    if (m_undoManager) {
        m_undoManager->registerUndo(shared_from_this(), [path](PXPainting& painting) {
            painting.recordStroke(path);
        });
    }
    if (auto brush = path->strokeBrush()) {
        bool left = removeOne(m_brushes, PXValue(brush));
        bool known = std::any_of(m_undoneBrushes.begin(), m_undoneBrushes.end(),
            [&](const auto& undone) { return sameBrush(undone, brush); });
        // The brush is remembered only when its last counted use is gone and no equal one is
        // listed. After two strokes with the same brush, the first undo leaves a count of 1 and
        // adds nothing; the second adds the brush.
        if (!left && !known)
            m_undoneBrushes.push_back(brush);
    }
    if (auto color = path->color())
        removeOne(m_colors, PXValue(color));
    // The count is unsigned, so going below 0 would wrap to a huge number.
    if (m_strokeCount > 0)
        --m_strokeCount;
}

}
