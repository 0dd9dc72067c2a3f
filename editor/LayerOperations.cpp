// LayerOperations: the layer stack's operations on the active layer: hide, opacity, effects,
// transform, delete (parking it for undo) and clear.
#include "editor/LayerOperations.h"
#include "editor/CardLayerStack.h"
#include "editor/CardSideState.h"

#include "editor/EditorEffects.h"
#include "editor/EditorTextToolBar.h"
#include "editor/EditorZoom.h"
#include "editor/LayerListPanel.h"
#include "editor/EditorPaintTools.h"
#include "editor/LayerFrame.h"
#include "editor/layers/LayerParking.h"
#include "editor/UndoableSetters.h"
#include "editor/text/QVStickerLabelView.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/FileManager.h"
#include "platform/base/Log.h"
#include "platform/gfx/ImageContext.h"
#include "platform/kit/StatusOverlay.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "storage/CardProjectPaths.h"
#include "storage/QVDrawingLayer.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace ornivel {

void LayerOperations::setActiveLayerHidden(bool hidden)
{
    auto record = activeRecord();
    if (!record) {
        m_parts.list->reloadLayerPreviews();
        return;
    }
    // The pop-up's eye hides and shows as the list's eye does: one undo step,
    // which undo and redo flip again on the record wherever it is then. The
    // pop-up also tells the state it opens with, which changes nothing and
    // is no step.
    if (record->imageView && record->imageView->isHidden() != hidden) {
        m_parts.setters.toggle([weak = weakRole(*this), record] {
            if (auto self = weak.lock(); self && record->imageView)
                self->showLayerHidden(*record, !record->imageView->isHidden());
        });
        return;
    }
    showLayerHidden(*record, hidden);
}

void LayerOperations::showLayerHidden(QVDrawingLayer& record, bool hidden)
{
    auto view = record.imageView;
    if (view)
        view->setHidden(hidden);
    if (record.layerName == layerkind::Text)
        for (auto& label : labelsOf(record))
            label->setHidden(!view || view->isHidden());
    keepVisibility(record);
    m_parts.list->reloadLayerPreviews();
}

// A layer hidden with its eye is saved hidden and opens hidden again; the
// change counts as an edit, so Save (and closing) keep it.
void LayerOperations::keepVisibility(QVDrawingLayer& record)
{
    if (!record.imageView)
        return;
    record.visible = !record.imageView->isHidden();
    m_parts.side.didUserMakeChanges = true;
}

void LayerOperations::toggleLayerVisibility(int64_t index)
{
    base::log(std::to_string(index) + " " + std::to_string(layers.size()));
    if (index < 0 || index >= static_cast<int64_t>(layers.size()))
        return;
    // Undo and redo find the layer where it is then: layers move in the list.
    m_parts.setters.toggle([weak = weakRole(*this), record = layers[size_t(index)]] {
        auto self = weak.lock();
        if (!self)
            return;
        auto at = std::find(self->layers.begin(), self->layers.end(), record);
        if (at != self->layers.end())
            self->flipLayerVisibility(at - self->layers.begin());
    });
}

void LayerOperations::flipLayerVisibility(int64_t index)
{
    int64_t previous = activeLayerIndex;
    m_stack.changeActiveLayer(index);
    auto active = activeLayerImageView();
    if (active)
        active->setHidden(!active->isHidden());
    if (isTextRecord(layers[index])) {
        for (auto& label : labelsOf(*layers[index])) {
            if (!active || active->isHidden()) {
                label->setHidden(true);
            } else {
                label->setHidden(false);
                // Only the chosen layer's label is framed and edited: a
                // label shown while another layer stays chosen just shows,
                // or the text tools and the frame would act on it.
                if (index == previous)
                    m_parts.frame.toggleTransformOfActiveLayer();
            }
        }
    }
    keepVisibility(*layers[index]);
    m_stack.changeActiveLayer(previous);
    m_parts.list->reloadLayerPreviews();
}

void LayerOperations::setActiveLayerOpacity(double opacity)
{
    // Opacity is stored with the side: without the mark, the save tab would
    // close the editor without saving it and the change would be lost.
    m_parts.side.didUserMakeChanges = true;
    if (currentlyEditingLabel) {
        auto& text = *currentlyEditingLabel->labelTextView;
        m_parts.textBar->showLabelOpacity(opacity);
        text.setAlpha(opacity);
        text.setAlignment(text.alignment());
        return;
    }
    if (auto active = activeLayerImageView())
        active->setAlpha(opacity);
}

void LayerOperations::showEffectsForActiveLayer()
{
    auto active = activeLayerImageView();
    auto picture = active ? active->image() : gfx::Image {};
    if (!picture.isNull()) {
        if (active->center() == kParkedLayerCenter) {
            base::log("Cleared");
            m_parts.tools->hintBanner().showHintBanner("Please select Vector Layer to apply Effects");
        } else if (!active->isHidden()) {
            kit::StatusOverlay::shared().show();
            afterDelay(*this, 0.05, [](LayerOperations& stack) { stack.presentActiveLayerEffects(); });
        } else {
            base::log("Hidden");
            m_parts.tools->hintBanner().showHintBanner("Please select visible Layer to apply Effects");
        }
        return;
    }
    base::log("EMPTY Layer");
    bool text = activeLayerIndex >= 0 && activeLayerIndex < static_cast<int64_t>(layers.size()) && isTextRecord(layers[activeLayerIndex]);
    base::log(text ? "Text Layer" : "Empty Layer");
    m_parts.tools->hintBanner().showHintBanner("Please select Vector Layer to apply Effects");
}

void LayerOperations::showLayerSettingsPopUp(double offsetY)
{
    m_parts.list->showLayerSettingsPopUp(offsetY);
}

void LayerOperations::quickTransformActionCall()
{
    m_parts.frame.quickTransformActionCall();
}

void LayerOperations::transformActiveLayer()
{
    m_parts.frame.transformActiveLayer();
}

void LayerOperations::presentActiveLayerEffects()
{
    if (auto active = activeLayerImageView()) {
        auto size = active->bounds().size;
        if (size.width > 0 && size.height > 0) {
            gfx::ImageContext context(size, false, 0);
            active->layer()->renderInContext(context.context());
            auto png = context.image().pngData();
            auto file = base::FileManager::defaultManager().documentsDirectory() / "layerPreview.png";
            auto temporary = file;
            temporary += ".tmp";
            std::ofstream out(temporary, std::ios::binary);
            out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
            out.close();
            std::error_code ignored;
            if (out)
                std::filesystem::rename(temporary, file, ignored);
        }
    }
    if (auto scroll = m_parts.zoom.projectScrollView()) {
        scroll->setMinimumZoomScale(0);
        scroll->setMaximumZoomScale(0);
        scroll->setScrollEnabled(false);
    }
    m_parts.effects.presentImageFilter(true);
    if (currentlyEditingLabel)
        m_parts.frame.resizeOKButtonPressed();
}

// Moves the active layer's views to the parking point and hides them as
// undoable steps, so that undo brings them back as they were; a picture is
// hidden only when `hidePicture`. False when there is nothing to park.
bool LayerOperations::parkActiveLayer(const std::shared_ptr<QVDrawingLayer>& record, const std::shared_ptr<ui::ImageView>& active,
    bool hidePicture)
{
    auto& setters = m_parts.setters;
    // The move to the parking point is a step of its own, so the frame's
    // start on this layer (where it stood on the card) is stale: kept, a
    // later transform of the parked layer would record a move from the card
    // to the parking point, and undoing that transform would bring the
    // deleted layer back while the delete still waits on the undo stack.
    m_parts.frame.forgetTransformStart();
    if (isTextRecord(record) && active) {
        auto center = active->center();
        for (auto& label : labelsOf(*record)) {
            setters.setTranslate(kParkedLayerCenter, label, center);
            setters.setTranslate(kParkedLayerCenter, active, center);
            setters.setHidden(true, label);
            setters.setHidden(true, active);
            m_parts.textBar->updateTextToolControls(false);
        }
        return true;
    }
    if (record && active && !active->image().isNull()) {
        setters.setTranslate(kParkedLayerCenter, active, active->center());
        if (hidePicture)
            setters.setHidden(true, active);
        return true;
    }
    return false;
}

void LayerOperations::deleteActiveLayer()
{
    auto record = activeLayerIndex >= 0 && activeLayerIndex < static_cast<int64_t>(layers.size()) ? layers[activeLayerIndex] : nullptr;
    auto active = activeLayerImageView();
    // A move made in the frame becomes its own undo step first: undoing the
    // delete returns the layer where the move left it, and the next undo
    // takes the move back.
    bool parked = false;
    m_stack.changeActiveLayer(0, [&] {
        parked = parkActiveLayer(record, active, false);
        if (parked)
            return;
        base::log("DELETE NIL IMAGE");
        if (active)
            active->removeFromSuperview();
        if (activeLayerIndex >= 0 && activeLayerIndex < static_cast<int64_t>(layers.size()))
            layers.erase(layers.begin() + activeLayerIndex);
    });
    if (parked) {
        auto editing = currentlyEditingLabel;
        currentlyEditingLabel.reset();
        base::DispatchQueue::main().asyncAfter(0.01, [weak = std::weak_ptr(editing)] {
            auto editing = weak.lock();
            if (!editing)
                return;
            editing->labelTextView->resignFirstResponder();
            editing->setUserInteractionEnabled(false);
        });
        m_parts.side.didUserMakeChanges = true;
    }
    afterDelay(*this, 0.1, [](LayerOperations& stack) { stack.m_parts.list->reloadLayerPreviews(); });
    m_parts.list->closeSettingsPopUp();
    m_parts.frame.dismissResizeBorder();
}

void LayerOperations::clearActiveLayer()
{
    auto record = activeLayerIndex >= 0 && activeLayerIndex < static_cast<int64_t>(layers.size()) ? layers[activeLayerIndex] : nullptr;
    auto active = activeLayerImageView();
    // As for a delete: a move made in the frame is its own undo step first.
    bool parked = false;
    m_stack.changeActiveLayer(0, [&] { parked = parkActiveLayer(record, active, true); });
    if (parked) {
        auto editing = currentlyEditingLabel;
        currentlyEditingLabel.reset();
        base::DispatchQueue::main().asyncAfter(0.01, [weak = std::weak_ptr(editing)] {
            auto editing = weak.lock();
            if (!editing)
                return;
            editing->labelTextView->resignFirstResponder();
            editing->setUserInteractionEnabled(false);
        });
        m_parts.side.didUserMakeChanges = true;
        afterDelay(*this, 0.1, [](LayerOperations& stack) {
            stack.m_stack.insertNewLayerAtTop();
            stack.m_parts.list->reloadLayerPreviews();
        });
    } else {
        base::log("DELETE NIL IMAGE");
        if (active)
            active->removeFromSuperview();
        if (record)
            std::erase(layers, record);
        afterDelay(*this, 0.1, [](LayerOperations& stack) { stack.m_parts.list->reloadLayerPreviews(); });
    }
    m_parts.list->closeSettingsPopUp();
    m_parts.frame.dismissResizeBorder();
}

} // namespace ornivel
