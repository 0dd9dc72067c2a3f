// Undo and redo of the card side's steps, the short banner that names them,
// and the removal of layer views that an undo has parked off the card.
#include "editor/QVDrawingViewController.h"
#include "editor/layers/LayerFrame.h"

#include "storage/PremadeLayout.h"
#include "storage/QVDrawingLayer.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/Log.h"
#include "platform/gfx/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

#include <algorithm>

namespace {

constexpr int kUndoBannerTag = 94;

}

std::vector<std::shared_ptr<ui::View>> QVDrawingViewController::parkedLayerViews() const
{
    std::vector<std::shared_ptr<ui::View>> parked;
    for (auto const& layer : layers) {
        if (layer && layer->imageView && layer->imageView->center() == premadefilling::kParkingPoint)
            parked.push_back(layer->imageView);
    }
    return parked;
}

void QVDrawingViewController::undoNew()
{
    if (auto border = layerFrame().resizingBorderView(); border && !border->isHidden()) {
        // The pending transform becomes a step of its own, so this undo
        // reverts exactly it; then the undo runs as with the frame closed
        // (whatever the closing left on screen, so it never runs twice).
        layerFrame().commitActiveTransform();
        layerFrame().dismissResizeBorder();
    }
    auto before = parkedLayerViews();
    m_undoManager.undo();
    // Views this undo parked (an added layer taken back) can only return by
    // redo; views parked before (deleted layers) can still return by undo.
    for (auto const& view : parkedLayerViews()) {
        if (std::find(before.begin(), before.end(), view) == before.end())
            m_parkedByUndo.push_back(view);
    }
    layerFrame().updateResizeBorderFrame();
    if (!isUserTriggeringUndo)
        isUserTriggeringUndo = true;
    if (!m_undoManager.canUndo()) {
        if (auto undo = undoButton.lock())
            undo->setEnabled(false);
    }
    reloadLayerPreviews();
    showUndoRedoBanner("Undo");
}

void QVDrawingViewController::redoNew()
{
    // The frame closes without recording its pending transform; then the redo runs.
    if (auto border = layerFrame().resizingBorderView(); border && !border->isHidden())
        layerFrame().dismissResizeBorder();
    m_undoManager.redo();
    layerFrame().updateResizeBorderFrame();
    if (!m_undoManager.canRedo()) {
        if (auto redo = redoButton.lock())
            redo->setEnabled(false);
        isUserTriggeringUndo = false;
    }
    reloadLayerPreviews();
    showUndoRedoBanner("Redo");
}

void QVDrawingViewController::showUndoRedoBanner(const std::string& text)
{
    base::log("undo");
    auto label = infoLabelUndoRedo;
    if (!label || !label->isHidden())
        return;
    label->setHidden(false);
    if (auto font = gfx::Font::withName(label->font().fontName(), 13))
        label->setFont(*font);
    label->setText(text);
    label->setNumberOfLines(2);
    label->setTextAlignment(gfx::TextAlignment::Center);
    double top = 0;
    if (auto undo = undoButton.lock())
        top = undo->frame().origin.y;
    label->setCenter({ view()->center().x, top - label->frame().height() });
    label->setTextColor(gfx::Color::white());
    label->setBackgroundColor(gfx::Color::rgb(0, 0, 0, 0.65));
    label->layer()->setCornerRadius(5);
    label->setClipsToBounds(true);
    label->setAlpha(0);
    label->setTag(kUndoBannerTag);
    view()->addSubview(label);
    ui::View::animate(0.2, [label] { label->setAlpha(1); });
    base::DispatchQueue::main().asyncAfter(0.6, [label] {
        ui::View::animate(0.2, [label] { label->setAlpha(0); }, [label](bool) {
            label->setHidden(true);
            label->removeFromSuperview();
        });
    });
}

void QVDrawingViewController::findAndDeleteOldLayers()
{
    for (size_t i = layers.size(); i-- > 0;) {
        auto const& layer = layers[i];
        if (!layer || !layer->imageView || layer->imageView->center() != deletedUndoLayerCenterPoint)
            continue;
        // A deleted layer's view stays parked: undoing the delete brings it back.
        auto parkedByUndo = std::find(m_parkedByUndo.begin(), m_parkedByUndo.end(), layer->imageView);
        if (parkedByUndo == m_parkedByUndo.end())
            continue;
        base::log("Find And Delete Old Layers " + std::to_string(i));
        layer->imageView->removeFromSuperview();
    }
    m_parkedByUndo.clear();
    isUserTriggeringUndo = false;
}
