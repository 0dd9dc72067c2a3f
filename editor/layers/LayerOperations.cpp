// The card editor's operations on the active layer: hide, opacity, effects,
// transform, delete (parking it for undo) and clear.
#include "editor/QVDrawingViewController.h"
#include "editor/EditorZoom.h"
#include "editor/EditorEffects.h"
#include "editor/paint/EditorPaintTools.h"
#include "editor/EditorTextToolBar.h"
#include "editor/layers/LayerFrame.h"

#include "components/ValueStepper.h"
#include "editor/layers/LayerParking.h"
#include "painting/render/PXCanvas.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/Log.h"
#include "platform/gfx/ImageContext.h"
#include "platform/kit/StyledAlertView.h"
#include "platform/kit/StatusOverlay.h"
#include "platform/base/FileManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/ImageView.h"
#include "storage/QVDrawingLayer.h"

#include <cmath>
#include <fstream>

namespace {

// Works on the views of the active layer: hiding, fading, picturing for the effects, and taking
// off the card. A record named "Text" also has labels, which have to follow its image view, so the
// methods treat such records apart. Delete and clear both go through parkActiveLayer, which moves
// a filled layer away and keeps its record; a layer with nothing to park is taken out of the list
// for good. After either one the active index is 0 and the previews are reloaded a moment later on
// the main queue.
bool isTextRecord(const std::shared_ptr<QVDrawingLayer>& record)
{
    return record && record->layerName == "Text";
}

}

// The labels of a text layer copy the state the image view has after the change, so the two can't
// drift apart; without an image view the labels are hidden whatever was asked.
void QVDrawingViewController::setActiveLayerHidden(bool hidden)
{
    auto active = activeLayerImageView();
    if (active)
        active->setHidden(hidden);
    // The index is signed and can lie outside the list, so both ends are checked before the record
    // is read.
    if (activeLayerIndex >= 0 && activeLayerIndex < static_cast<int64_t>(layers.size()) && isTextRecord(layers[activeLayerIndex]))
        for (auto& label : labelsOf(*layers[activeLayerIndex]))
            label->setHidden(!active || active->isHidden());
    reloadLayerPreviews();
}

// Flips any row of the list, not just the active one. The helpers used here work on the active
// layer, so the row is made active for the length of the call and the earlier index is put back
// before the previews are reloaded.
void QVDrawingViewController::toggleLayerVisibility(int64_t index)
{
    base::log(std::to_string(index) + " " + std::to_string(layers.size()));
    // Leaving here, before the active index is touched, means there is nothing to restore.
    if (index < 0 || index >= static_cast<int64_t>(layers.size()))
        return;
    int64_t previous = activeLayerIndex;
    activeLayerIndex = index;
    auto active = activeLayerImageView();
    if (active)
        active->setHidden(!active->isHidden());
    if (isTextRecord(layers[index])) {
        for (auto& label : labelsOf(*layers[index])) {
            // The image view has already been flipped above, so this reads the new state; a
            // missing view counts as hidden.
            if (!active || active->isHidden()) {
                label->setHidden(true);
            } else {
                label->setHidden(false);
                layerFrame().toggleTransformOfActiveLayer();
            }
        }
    }
    activeLayerIndex = previous;
    reloadLayerPreviews();
}

void QVDrawingViewController::setActiveLayerOpacity(double opacity)
{
    // Opacity is stored with the side: without the mark, the save tab would
    // close the editor without saving it and the change would be lost.
    didUserMakeChanges = true;
    // While a label is being edited the opacity goes to its text view alone. The return keeps the
    // image view's own alpha as it was.
    if (currentlyEditingLabel) {
        auto& text = *currentlyEditingLabel->labelTextView;
        textToolBar().showLabelOpacity(opacity);
        text.setAlpha(opacity);
        text.setAlignment(text.alignment());
        return;
    }
    if (auto active = activeLayerImageView())
        active->setAlpha(opacity);
}

// Only a visible layer with a picture, standing on the card, goes on to the effects; the other
// cases end in a hint banner. A text layer without a picture gets the same banner as an empty one,
// and only the log tells them apart.
void QVDrawingViewController::showEffectsForActiveLayer()
{
    auto active = activeLayerImageView();
    auto picture = active ? active->image() : gfx::Image {};
    if (!picture.isNull()) {
        // A parked layer still holds its picture, so the null test above lets it through and its
        // centre has to be compared as well.
        if (active->center() == kParkedLayerCenter) {
            base::log("Cleared");
            paintTools().showHintBanner("Please select Vector Layer to apply Effects");
        } else if (!active->isHidden()) {
            kit::StatusOverlay::shared().show();
            auto weak = weakEditor();
            // The short delay hands control back to the main queue, so the overlay can be drawn
            // before the rendering and file writing keep that thread busy. The weak reference lets
            // the editor close in the meantime.
            base::DispatchQueue::main().asyncAfter(0.05, [weak] {
                if (auto editor = weak.lock())
                    editor->presentActiveLayerEffects();
            });
        } else {
            base::log("Hidden");
            paintTools().showHintBanner("Please select visible Layer to apply Effects");
        }
        return;
    }
    base::log("EMPTY Layer");
    bool text = activeLayerIndex >= 0 && activeLayerIndex < static_cast<int64_t>(layers.size()) && isTextRecord(layers[activeLayerIndex]);
    base::log(text ? "Text Layer" : "Empty Layer");
    paintTools().showHintBanner("Please select Vector Layer to apply Effects");
}

void QVDrawingViewController::presentActiveLayerEffects()
{
    if (auto active = activeLayerImageView()) {
        auto size = active->bounds().size;
        // A view without an area gives no picture to render; the preview file then stays as it
        // was, and the filter screen is still presented.
        if (size.width > 0 && size.height > 0) {
            gfx::ImageContext context(size, false, 0);
            // Rendering the view's layer, not its image, takes in the view as it is laid out at
            // its present size.
            active->layer()->renderInContext(context.context());
            auto png = context.image().pngData();
            auto file = base::FileManager::defaultManager().documentsDirectory() / "layerPreview.png";
            auto temporary = file;
            // The picture is written beside the real file and renamed over it only if the stream
            // is still good after closing. A failed write so leaves the earlier preview whole
            // instead of half a file.
            temporary += ".tmp";
            std::ofstream out(temporary, std::ios::binary);
            out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
            out.close();
            std::error_code ignored;
            if (out)
                std::filesystem::rename(temporary, file, ignored);
        }
    }
    if (auto scroll = zoom().projectScrollView()) {
        // Equal limits leave no range to zoom through, and scrolling is switched off with them, so
        // the card stays still under the filter screen.
        scroll->setMinimumZoomScale(0);
        scroll->setMaximumZoomScale(0);
        scroll->setScrollEnabled(false);
    }
    effects().presentImageFilter(true);
    if (currentlyEditingLabel)
        layerFrame().resizeOKButtonPressed();
}

// Moves the active layer's views to the parking point as undoable moves, so
// that undo brings them back; a text layer's views are hidden too, and a
// picture's when `hidePicture`. False when there is nothing to park.
static bool parkActiveLayer(QVDrawingViewController& editor, const std::shared_ptr<QVDrawingLayer>& record,
    const std::shared_ptr<ui::ImageView>& active, bool hidePicture)
{
    if (isTextRecord(record) && active) {
        for (auto& label : editor.labelsOf(*record)) {
            // The present centre is passed along before setCenter overwrites it, since that is the
            // place an undo has to return the view to. Swapping these steps would record the
            // parking point as the origin.
            editor.setTranslate(kParkedLayerCenter, label, active->center());
            editor.setTranslate(kParkedLayerCenter, active, active->center());
            label->setCenter(kParkedLayerCenter);
            active->setCenter(kParkedLayerCenter);
            label->setHidden(true);
            active->setHidden(true);
            editor.textToolBar().updateTextToolControls(false);
        }
        return true;
    }
    // An empty picture is not worth an undo step, so such a layer falls through to false and the
    // caller removes its record.
    if (record && active && !active->image().isNull()) {
        editor.setTranslate(kParkedLayerCenter, active, active->center());
        active->setCenter(kParkedLayerCenter);
        // Clear asks for this and delete does not; in both cases the picture is already at the
        // parking point.
        if (hidePicture)
            active->setHidden(true);
        return true;
    }
    return false;
}

// A parked layer's record stays in the list, because undo moves its views back and they still need
// a record. Only a layer that could not be parked loses its record and its view.
void QVDrawingViewController::deleteActiveLayer()
{
    auto record = activeLayerIndex >= 0 && activeLayerIndex < static_cast<int64_t>(layers.size()) ? layers[activeLayerIndex] : nullptr;
    auto active = activeLayerImageView();
    auto weak = weakEditor();
    bool parked = parkActiveLayer(*this, record, active, false);
    if (parked) {
        auto editing = currentlyEditingLabel;
        // The member is emptied at once, while the copy caught by the delayed block keeps the
        // label alive until it has given up the keyboard.
        currentlyEditingLabel.reset();
        base::DispatchQueue::main().asyncAfter(0.01, [editing] {
            if (!editing)
                return;
            editing->labelTextView->resignFirstResponder();
            editing->setUserInteractionEnabled(false);
        });
        didUserMakeChanges = true;
    } else {
        base::log("DELETE NIL IMAGE");
        if (active)
            active->removeFromSuperview();
        if (activeLayerIndex >= 0 && activeLayerIndex < static_cast<int64_t>(layers.size()))
            layers.erase(layers.begin() + activeLayerIndex);
    }
    // The old index may now be past the end: deleting index 2 of three unparked layers leaves only
    // 0 and 1.
    activeLayerIndex = 0;
    base::DispatchQueue::main().asyncAfter(0.1, [weak] {
        if (auto editor = weak.lock())
            editor->reloadLayerPreviews();
    });
    closeSettingsPopUp();
    layerFrame().dismissResizeBorder();
}

// Differs from deleting in that a parked layer is replaced by a fresh one on top, and its picture
// is hidden as well.
void QVDrawingViewController::clearActiveLayer()
{
    auto record = activeLayerIndex >= 0 && activeLayerIndex < static_cast<int64_t>(layers.size()) ? layers[activeLayerIndex] : nullptr;
    auto active = activeLayerImageView();
    auto weak = weakEditor();
    bool parked = parkActiveLayer(*this, record, active, true);
    // The record and view were fetched above, so resetting the index this early doesn't change
    // which layer is handled below.
    activeLayerIndex = 0;
    if (parked) {
        auto editing = currentlyEditingLabel;
        currentlyEditingLabel.reset();
        base::DispatchQueue::main().asyncAfter(0.01, [editing] {
            if (!editing)
                return;
            editing->labelTextView->resignFirstResponder();
            editing->setUserInteractionEnabled(false);
        });
        didUserMakeChanges = true;
        base::DispatchQueue::main().asyncAfter(0.1, [weak] {
            if (auto editor = weak.lock()) {
                // The new layer goes in before the reload, so that the previews already include
                // it.
                editor->insertNewLayerAtTop();
                editor->reloadLayerPreviews();
            }
        });
    } else {
        base::log("DELETE NIL IMAGE");
        if (active)
            active->removeFromSuperview();
        // Erased by pointer and not by position, as the active index is already 0 and no longer
        // names this record.
        if (record)
            std::erase(layers, record);
        base::DispatchQueue::main().asyncAfter(0.1, [weak] {
            if (auto editor = weak.lock())
                editor->reloadLayerPreviews();
        });
    }
    closeSettingsPopUp();
    layerFrame().dismissResizeBorder();
}
