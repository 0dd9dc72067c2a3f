// The card editor's undoable setters: through them a committed transform,
// a move, a delete or a text change becomes an undo step.
#include "editor/QVDrawingViewController.h"

#include "editor/layers/LayerFrame.h"
#include "storage/PremadeLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "storage/QVDrawingLayer.h"

// Applies transforms, moves, text changes and layer swaps to the editor's views while registering
// the calls that take them back. The transform, move and text setters register themselves with old
// and new values exchanged, so an undo runs through the same setter and records its own opposite
// as the redo. They register inside an UndoGroup, let it close, and then refresh the two buttons
// from the manager's state. The registered lambdas hold their views by shared pointer, so a view
// stays alive as long as a step needs it.
void QVDrawingViewController::updateUndoRedoButtons()
{
    auto manager = undoManager();
    if (auto button = undoButton.lock())
        button->setEnabled(manager->canUndo());
    if (auto button = redoButton.lock())
        button->setEnabled(manager->canRedo());
}

// The setters register with the editor's own undo manager, one explicit
// group each; the registered calls hold the views they restore.
namespace {

// Scope guard: what is registered during its lifetime forms one group and is undone as one step.
// The setters give it an inner block, so that the group is closed before the buttons ask canUndo()
// and canRedo(). The manager is held by reference and has to outlive the guard.
struct UndoGroup {
    explicit UndoGroup(base::UndoManager& manager) : m_manager(manager)
    {
        m_manager.setGroupsByEvent(true);
        m_manager.beginUndoGrouping();
    }
    ~UndoGroup()
    {
        m_manager.endUndoGrouping();
        m_manager.setGroupsByEvent(true);
    }
    base::UndoManager& m_manager;
};

}

// Gives the view its transform and registers the way back to undoTransform, paired with a move to
// the frame's resizeCancelPoint(), so that undo restores the position as well as the shape. A null
// view changes and registers nothing.
void QVDrawingViewController::setTransform(const gfx::AffineTransform& transform, const std::shared_ptr<ui::View>& view,
    const gfx::AffineTransform& undoTransform)
{
    if (!view)
        return;
    auto& manager = *undoManager();
    auto self = sharedEditor();
    auto imageView = activeLayerImageView();
    {
        UndoGroup group(manager);
        // With a label in editing and an active layer image view, the steps address those two
        // instead of the view passed in, so that undo resets the pair together.
        if (currentlyEditingLabel && imageView) {
            auto label = currentlyEditingLabel;
            auto backTo = layerFrame().resizeCancelPoint();
            auto from = imageView->center();
            for (auto& matching : labels) {
                // Labels are matched by exactly equal centres and null entries are passed over.
                // The steps then name the label in editing, not the one that matched.
                if (!matching || matching->center() != view->center())
                    continue;
                manager.registerUndo(self, [label, transform, undoTransform](QVDrawingViewController& editor) {
                    editor.setTransform(undoTransform, label, transform);
                });
                manager.registerUndo(self, [imageView, transform, undoTransform](QVDrawingViewController& editor) {
                    editor.setTransform(undoTransform, imageView, transform);
                });
                manager.registerUndo(self, [label, backTo, from](QVDrawingViewController& editor) {
                    editor.setTranslate(backTo, label, from);
                });
                manager.registerUndo(self, [imageView, backTo, from](QVDrawingViewController& editor) {
                    editor.setTranslate(backTo, imageView, from);
                });
            }
        } else {
            auto backTo = layerFrame().resizeCancelPoint();
            // The redo's return point is the layer image view's centre when there is one,
            // otherwise the view's own.
            auto from = imageView ? imageView->center() : view->center();
            manager.registerUndo(self, [view, transform, undoTransform](QVDrawingViewController& editor) {
                editor.setTransform(undoTransform, view, transform);
            });
            manager.registerUndo(self, [view, backTo, from](QVDrawingViewController& editor) {
                editor.setTranslate(backTo, view, from);
            });
        }
    }
    view->setTransform(transform);
    updateUndoRedoButtons();
}

// Moves a view's centre as an undoable step. A move from (10, 10) to (50, 20) registers
// setTranslate((10, 10), view, (50, 20)); running that puts the view back and registers the first
// call again as the redo.
void QVDrawingViewController::setTranslate(gfx::Point translate, const std::shared_ptr<ui::View>& view, gfx::Point undoTranslate)
{
    if (!view)
        return;
    auto& manager = *undoManager();
    auto self = sharedEditor();
    {
        UndoGroup group(manager);
        auto imageView = activeLayerImageView();
        bool labelMoved = false;
        if (currentlyEditingLabel && imageView) {
            auto label = currentlyEditingLabel;
            for (auto& matching : labels) {
                // The comparison needs the view's old centre, so this loop has to stay ahead of
                // the setCenter() below.
                if (!matching || matching->center() != view->center())
                    continue;
                labelMoved = true;
                manager.registerUndo(self, [label, translate, undoTranslate](QVDrawingViewController& editor) {
                    editor.setTranslate(undoTranslate, label, translate);
                });
                manager.registerUndo(self, [imageView, translate, undoTranslate](QVDrawingViewController& editor) {
                    editor.setTranslate(undoTranslate, imageView, translate);
                });
            }
        }
        // When no label lay on the view's centre, the view itself gets the step, so the move can
        // still be undone.
        if (!labelMoved)
            manager.registerUndo(self, [view, translate, undoTranslate](QVDrawingViewController& editor) {
                editor.setTranslate(undoTranslate, view, translate);
            });
    }
    view->setCenter(translate);
    updateUndoRedoButtons();
}

// Puts a transform, bounds and a picture on an image view as one step. A null view, or a picture
// that is null or fails to encode or decode, returns before the view or the undo manager is
// touched.
void QVDrawingViewController::setTransform2(const gfx::AffineTransform& transform, const std::shared_ptr<ui::ImageView>& view,
    const gfx::AffineTransform& undoTransform, const gfx::Image& image, gfx::Rect oldBounds, gfx::Point center)
{
    if (!view || image.isNull())
        return;
    // The picture rides along as PNG, so that the restored state does not
    // change when the view's picture is later drawn into.
    auto png = image.pngData();
    if (png.empty())
        return;
    // Decoding at the same scale keeps the picture's size in points.
    auto decoded = gfx::Image::decode(png, image.scale());
    if (decoded.isNull())
        return;
    auto& manager = *undoManager();
    auto self = sharedEditor();
    // Both are read before the view is changed, as they are what undo restores. If the bounds go
    // from 100x100 to 80x80, the step holds 100x100, and when it runs it reads 80x80 here for the
    // redo.
    auto currentBounds = view->bounds();
    auto currentCenter = view->center();
    {
        UndoGroup group(manager);
        // Undo gives the view `undoTransform` at `center` (where the
        // transform started); its redo gives it `transform` at the centre it
        // has now. The centre is placed first, so the step the undo records
        // for its redo (and that redo for the next undo) holds both ends.
        manager.registerUndo(self, [=](QVDrawingViewController& editor) {
            view->setCenter(center);
            editor.setTransform2(undoTransform, view, transform, decoded, currentBounds, currentCenter);
        });
        view->setTransform(transform);
        view->setBounds(oldBounds);
        view->setImage(decoded);
    }
    updateUndoRedoButtons();
}

// Changes a label's text and colour. The transforms, oldBounds and imageView are not applied here
// but travel in the step, the two transforms exchanged. The label must have its text view.
void QVDrawingViewController::setTransform3(const gfx::AffineTransform& transform, const std::shared_ptr<QVStickerLabelView>& label,
    const std::shared_ptr<ui::ImageView>& imageView, const gfx::AffineTransform& undoTransform, gfx::Rect oldBounds,
    gfx::Point center, const std::string& labelText, std::optional<gfx::Color> color)
{
    if (!label)
        return;
    auto& manager = *undoManager();
    auto self = sharedEditor();
    auto text = label->labelTextView;
    {
        UndoGroup group(manager);
        // Text and colour are read before they are overwritten below; read later, the step would
        // restore the new values.
        auto currentText = text->text();
        auto currentColor = text->foregroundColor();
        manager.registerUndo(self, [=](QVDrawingViewController& editor) {
            editor.setTransform3(undoTransform, label, imageView, transform, oldBounds, center, currentText, currentColor);
        });
        auto activeCenter = activeLayerImageView() ? activeLayerImageView()->center() : label->center();
        manager.registerUndo(self, [label, center, activeCenter](QVDrawingViewController& editor) {
            editor.setTranslate(center, label, activeCenter);
        });
        text->setText(labelText);
        text->setForegroundColor(color);
    }
    updateUndoRedoButtons();
}

// Changes a label's text with the old text kept for undo: going from "Hi" to "Hello" registers a
// call with "Hi", which on running reads "Hello" and registers that for the redo.
void QVDrawingViewController::setLabelTextUndoOf(const std::shared_ptr<QVStickerLabelView>& label, const std::string& labelText)
{
    if (!label)
        return;
    auto& manager = *undoManager();
    auto self = sharedEditor();
    {
        UndoGroup group(manager);
        auto previous = label->labelTextView->text();
        manager.registerUndo(self, [label, previous](QVDrawingViewController& editor) {
            editor.setLabelTextUndoOf(label, previous);
        });
        label->labelTextView->setText(labelText);
    }
    updateUndoRedoButtons();
}

// Shows one view and parks the other; neither may be null. With B parked from (40, 60) and A shown
// at (100, 100), undo calls swapLayerViews(B, (40, 60), A), which reads A's centre itself for the
// redo. That is why the step has no use for shownCenter.
void QVDrawingViewController::swapLayerViews(const std::shared_ptr<ui::View>& shown, gfx::Point shownCenter,
    const std::shared_ptr<ui::View>& parked)
{
    // This must be read before the view is sent to the parking point, or undo would bring it back
    // there.
    auto parkedCenter = parked->center();
    shown->setCenter(shownCenter);
    parked->setCenter(premadefilling::kParkingPoint);
    deletedUndoLayerCenterPoint = premadefilling::kParkingPoint;
    // Undoing shows the parked view again where it was and parks the other.
    m_undoManager.registerUndo(sharedEditor(), [shown, parked, parkedCenter, shownCenter](QVDrawingViewController& self) {
        (void)shownCenter;
        self.swapLayerViews(parked, parkedCenter, shown);
    });
    if (auto undo = undoButton.lock())
        undo->setEnabled(m_undoManager.canUndo());
    if (auto redo = redoButton.lock())
        redo->setEnabled(m_undoManager.canRedo());
}
