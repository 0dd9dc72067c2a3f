// The editor's undo and redo part: undo and redo of the card side's steps,
// the short banner that names them, and the removal of layer views that an
// undo has parked off the card.
#include "editor/EditorUndoRedo.h"
#include "editor/CardLayerStack.h"
#include "editor/EditorButtonRow.h"
#include "editor/EditorTextToolBar.h"
#include "editor/LayerFrame.h"
#include "editor/LayerListPanel.h"
#include "editor/ScreenSurroundings.h"
#include "editor/UndoableSetters.h"

#include "storage/PremadeLayout.h"
#include "storage/QVDrawingLayer.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/Log.h"
#include "platform/base/UndoManager.h"
#include "platform/gfx/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

#include <algorithm>

namespace ornivel {
namespace {

constexpr int kUndoBannerTag = 94;

}

EditorUndoRedo::EditorUndoRedo(base::UndoManager& manager, const ScreenSurroundings& screen, Parts parts)
    : m_undoManager(manager)
    , m_screen(screen)
    , m_parts(parts)
    , m_banner(ui::Label::create({ 0, 0, 72, 40 }))
{
}

EditorUndoRedo::~EditorUndoRedo() = default;

bool EditorUndoRedo::frameShown() const
{
    auto border = m_parts.frame->resizingBorderView();
    return border && !border->isHidden();
}

void EditorUndoRedo::closeFrame()
{
    bool labelEdited = m_parts.stack->currentlyEditingLabel != nullptr;
    m_parts.frame->dismissResizeBorder();
    // No label is edited now: the outline's or the shadow's controls left
    // enabled would style nothing.
    if (labelEdited && !m_parts.stack->currentlyEditingLabel)
        m_parts.textBar->updateTextToolControls(false);
}

std::vector<std::shared_ptr<ui::View>> EditorUndoRedo::parkedLayerViews() const
{
    std::vector<std::shared_ptr<ui::View>> parked;
    for (auto const& layer : m_parts.stack->layers) {
        if (layer && layer->imageView && layer->imageView->center() == premadefilling::kParkingPoint)
            parked.push_back(layer->imageView);
    }
    return parked;
}

void EditorUndoRedo::undoNew()
{
    if (frameShown()) {
        // The pending transform becomes a step of its own, so this undo
        // reverts exactly it; then the undo runs as with the frame closed
        // (whatever the closing left on screen, so it never runs twice).
        m_parts.frame->commitActiveTransform();
        closeFrame();
    }
    auto before = parkedLayerViews();
    m_undoManager.undo();
    m_parts.frame->forgetTransformStart();
    // Views this undo parked (an added layer taken back) can only return by
    // redo; views parked before (deleted layers) can still return by undo.
    for (auto const& view : parkedLayerViews()) {
        if (std::find(before.begin(), before.end(), view) == before.end())
            m_parkedByUndo.push_back(view);
    }
    m_parts.frame->updateResizeBorderFrame();
    if (!m_userTriggeringUndo)
        m_userTriggeringUndo = true;
    if (!m_undoManager.canUndo()) {
        if (auto undo = m_parts.row->undoButton())
            undo->setEnabled(false);
    }
    m_parts.list->reloadLayerPreviews();
    showUndoRedoBanner("Undo");
}

void EditorUndoRedo::redoNew()
{
    // The frame closes without recording its pending transform, which is
    // taken back (kept, it would stand outside undo); then the redo runs.
    if (frameShown()) {
        m_parts.frame->takeBackActiveTransform();
        closeFrame();
    }
    m_undoManager.redo();
    // A layer whose view the last gesture removed is on the card again.
    m_parts.stack->reordering().returnViewsPutBackOnTheCard();
    m_parts.frame->forgetTransformStart();
    m_parts.frame->updateResizeBorderFrame();
    if (!m_undoManager.canRedo()) {
        if (auto redo = m_parts.row->redoButton())
            redo->setEnabled(false);
        m_userTriggeringUndo = false;
    }
    m_parts.list->reloadLayerPreviews();
    showUndoRedoBanner("Redo");
}

void EditorUndoRedo::showUndoRedoBanner(const std::string& text)
{
    base::log("undo");
    auto label = m_banner;
    if (!label || !label->isHidden())
        return;
    label->setHidden(false);
    if (auto font = gfx::Font::withName(label->font().fontName(), 13))
        label->setFont(*font);
    label->setText(text);
    label->setNumberOfLines(2);
    label->setTextAlignment(gfx::TextAlignment::Center);
    double top = 0;
    if (auto undo = m_parts.row->undoButton())
        top = undo->frame().origin.y;
    auto screen = m_screen.controller.view();
    label->setCenter({ screen->bounds().midX(), top - label->frame().height() });
    label->setTextColor(gfx::Color::white());
    label->setBackgroundColor(gfx::Color::rgb(0, 0, 0, 0.65));
    label->layer()->setCornerRadius(5);
    label->setClipsToBounds(true);
    label->setAlpha(0);
    label->setTag(kUndoBannerTag);
    screen->addSubview(label);
    ui::View::animate(0.2, [label] { label->setAlpha(1); });
    base::DispatchQueue::main().asyncAfter(0.6, [weak = std::weak_ptr(label)] {
        auto label = weak.lock();
        if (!label)
            return;
        ui::View::animate(0.2, [label] { label->setAlpha(0); }, [label](bool) {
            label->setHidden(true);
            label->removeFromSuperview();
        });
    });
}

void EditorUndoRedo::findAndDeleteOldLayers()
{
    auto const& layers = m_parts.stack->layers;
    auto deletedCenter = m_parts.setters->deletedUndoLayerCenterPoint();
    for (size_t i = layers.size(); i-- > 0;) {
        auto const& layer = layers[i];
        if (!layer || !layer->imageView || layer->imageView->center() != deletedCenter)
            continue;
        // A deleted layer's view stays parked: undoing the delete brings it back.
        auto parkedByUndo = std::find(m_parkedByUndo.begin(), m_parkedByUndo.end(), layer->imageView);
        if (parkedByUndo == m_parkedByUndo.end())
            continue;
        base::log("Find And Delete Old Layers " + std::to_string(i));
        layer->imageView->removeFromSuperview();
    }
    m_parkedByUndo.clear();
    m_userTriggeringUndo = false;
}

} // namespace ornivel
