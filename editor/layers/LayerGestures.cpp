// The card editor's layer gestures (move, pinch, rotate) and the undoable
// setters through which a committed transform, a delete or a text change
// becomes an undo step.
#include "editor/QVDrawingViewController.h"

#include "platform/base/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/PinchGestureRecognizer.h"
#include "platform/ui/RotationGestureRecognizer.h"
#include "storage/QVDrawingLayer.h"

namespace {

// Turns pan, pinch and rotation gestures into changes of the active layer, and holds the setters
// that make committed changes undoable. Each handler asks `gestureTarget` for the view to act on,
// applies what the recognizer measured since its last reset, resets it and updates the resize
// border. For a text layer the target is the edited label, and the layer's image view is made to
// follow it. The handlers call none of the setters; each setter registers its own inverse inside
// an `UndoGroup` before it changes the view, then refreshes the undo and redo buttons.
bool isTextRecord(const std::shared_ptr<QVDrawingLayer>& record)
{
    return record && record->layerName == "Text";
}

// Gives an image view the geometry of a label's text, so the record's view
// follows its label.
void mirrorLabelOnImageView(QVStickerLabelView& label, ui::ImageView& imageView)
{
    // The frame is set under the identity transform so that it gives the unscaled size: a 100 by
    // 40 text under a scale of 2 must keep bounds of 100 by 40 and only appear as 200 by 80. The
    // centre goes last because setting the frame moves it too.
    imageView.setTransform(gfx::AffineTransform::identity());
    imageView.setFrame(label.labelTextView->frame());
    imageView.setTransform(label.transform());
    imageView.setCenter(label.center());
}

}

// Common start of the three handlers: the view to act on (the label in text
// mode), or null when there is none. Marks the side changed when a gesture begins.
static std::shared_ptr<ui::View> gestureTarget(QVDrawingViewController& editor, ui::GestureRecognizer& recognizer, bool& textMode)
{
    // An index of -1 or past the end gives a null record, which counts as not being text, so the
    // image view branch below is taken.
    auto record = editor.activeLayerIndex >= 0 && editor.activeLayerIndex < static_cast<int64_t>(editor.layers.size())
        ? editor.layers[editor.activeLayerIndex] : nullptr;
    textMode = isTextRecord(record);
    std::shared_ptr<ui::View> target;
    if (textMode) {
        // With no label being edited this stays null, and the gesture on a text layer is ignored.
        target = editor.currentlyEditingLabel;
    } else {
        auto imageView = editor.activeLayerImageView();
        if (imageView && imageView->image().isNull()) {
            base::log("CLEAR VIEW");
            return nullptr;
        }
        target = imageView;
    }
    if (!target)
        return nullptr;
    // This comes after the null checks, so a gesture with nothing to act on does not mark the side
    // as changed. Later states of the same gesture skip it.
    if (recognizer.state() == ui::GestureRecognizerState::Began) {
        editor.didUserMakeChanges = true;
        if (editor.isUserTriggeringUndo)
            editor.findAndDeleteOldLayers();
    }
    return target;
}

void QVDrawingViewController::handlePan(ui::PanGestureRecognizer& recognizer)
{
    auto touch = touchView.lock();
    if (!touch)
        return;
    // Touches outside the work area are dropped before any state is looked at.
    auto location = recognizer.location(touch.get());
    if (!touch->bounds().contains(location))
        return;
    if (disableResizeGestures) {
        base::log("Touch disabled");
        return;
    }
    if (activeTabName != "" && activeTabName != "Text") {
        if (auto panel = shownDesignPanelView()) {
            auto area = touch->bounds();
            // Keeps the pan out of the strip the design panel covers at the bottom. With a work
            // area 600 high starting at 0 and a panel 200 high, a touch at y 450 is ignored and
            // one at y 350 still moves the layer.
            gfx::Rect allowed { 0, area.origin.y, area.size.width, area.size.height - panel->frame().size.height };
            if (!allowed.contains(location))
                return;
        }
    }
    bool textMode = false;
    auto target = gestureTarget(*this, recognizer, textMode);
    if (!target)
        return;
    // Taken before the first translation is applied below, so it holds the centre the gesture
    // started from.
    if (recognizer.state() == ui::GestureRecognizerState::Began)
        originalImageViewCenter = target->center();
    if (recognizer.state() == ui::GestureRecognizerState::Ended)
        return;
    // The translation is read and reset in the same container, chosen by the kind of target, so
    // that both use one coordinate system.
    auto measuredIn = textMode ? layerContainerView.lock() : layerContainerViewMain.lock();
    auto t = recognizer.translation(measuredIn.get());
    auto center = target->center();
    target->setCenter({ center.x + t.x, center.y + t.y });
    // The translation counts from the last reset. If the finger has moved 5 and then 8 in all, the
    // second call reads 3 and the view ends 8 away; without the reset it would end 13 away.
    recognizer.setTranslation({ 0, 0 }, measuredIn.get());
    if (textMode)
        if (auto imageView = activeLayerImageView())
            imageView->setCenter(target->center());
    updateResizeBorderFrame();
}

void QVDrawingViewController::handlePinch(ui::PinchGestureRecognizer& recognizer)
{
    if (disableResizeGestures) {
        base::log("Touch disabled");
        return;
    }
    bool textMode = false;
    auto target = gestureTarget(*this, recognizer, textMode);
    if (!target || recognizer.state() == ui::GestureRecognizerState::Ended)
        return;
    double scale = recognizer.scale();
    target->setTransform(target->transform().scaled(scale, scale));
    // Scales multiply, so the neutral value is 1. A pinch that reaches 1.5 and then 3 in all reads
    // 1.5 and then 2, giving 3; without the reset it would give 4.5.
    recognizer.setScale(1.0);
    if (textMode) {
        // In text mode the target is the edited label, so the label is not null here. It is
        // refitted before the mirroring, which copies the frame its text has at that moment.
        currentlyEditingLabel->refitWidth();
        if (auto imageView = activeLayerImageView())
            mirrorLabelOnImageView(*currentlyEditingLabel, *imageView);
    }
    updateResizeBorderFrame();
}

void QVDrawingViewController::handleRotate(ui::RotationGestureRecognizer& recognizer)
{
    if (disableResizeGestures) {
        base::log("Touch disabled");
        return;
    }
    bool textMode = false;
    auto target = gestureTarget(*this, recognizer, textMode);
    if (!target || recognizer.state() == ui::GestureRecognizerState::Ended)
        return;
    target->setTransform(target->transform().rotated(recognizer.rotation()));
    // Angles add up, so the neutral value is 0: a turn to 0.2 and then 0.5 radians in all is
    // applied as 0.2 and 0.3.
    recognizer.setRotation(0);
    if (textMode) {
        currentlyEditingLabel->refitWidth();
        if (auto imageView = activeLayerImageView())
            mirrorLabelOnImageView(*currentlyEditingLabel, *imageView);
    }
    updateResizeBorderFrame();
}

// The setters call this after their undo group has closed, so the buttons reflect the finished
// step. The buttons are held weakly, and one that is gone is skipped.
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

// Opens an undo group for the length of a scope and closes it in the destructor, so begin and end
// stay paired on each way out. The manager is held by reference and must outlive the group.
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

// Gives the view a transform and registers the way back. The registered calls pass the two
// transforms swapped: going from scale 1 to scale 2 registers a call that sets 1 and names 2 as
// its undo, which lets the same method serve redo.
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
        if (currentlyEditingLabel && imageView) {
            auto label = currentlyEditingLabel;
            // Copied now because the registered calls run later, when the member may hold the
            // start of another transform.
            auto backTo = resizeCancelPoint;
            auto from = imageView->center();
            for (auto& matching : labels) {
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
            auto backTo = resizeCancelPoint;
            // The active layer's centre is the point a redo returns to; without an active image
            // view the view's own centre stands in.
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

// Moves the view to a centre and registers the swapped move. While a label is edited, the step
// covers the label and the layer's image view, so an undo brings both back.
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
                // The comparison needs the centre the view has before the move, which is why
                // `setCenter` comes only after the group.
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
        if (!labelMoved)
            manager.registerUndo(self, [view, translate, undoTranslate](QVDrawingViewController& editor) {
                editor.setTranslate(undoTranslate, view, translate);
            });
    }
    view->setCenter(translate);
    updateUndoRedoButtons();
}

void QVDrawingViewController::setTransform2(const gfx::AffineTransform& transform, const std::shared_ptr<ui::ImageView>& view,
    const gfx::AffineTransform& undoTransform, const gfx::Image& image, gfx::Rect oldBounds, gfx::Point center)
{
    if (!view || image.isNull())
        return;
    // The picture rides along as PNG, so that the restored state does not
    // change when the view's picture is later drawn into.
    auto png = image.pngData();
    // A picture that cannot be encoded or decoded ends the call with no step registered and the
    // view unchanged.
    if (png.empty())
        return;
    auto decoded = gfx::Image::decode(png, image.scale());
    if (decoded.isNull())
        return;
    auto& manager = *undoManager();
    auto self = sharedEditor();
    // Read before the new bounds are set below, since the registered step hands these values to
    // its redo.
    auto currentBounds = view->bounds();
    auto currentCenter = view->center();
    {
        UndoGroup group(manager);
        // Undo gives the view `undoTransform` at `center` (where the
        // transform started); its redo gives it `transform` at the centre it
        // has now. The centre is placed first, so the step the undo records
        // for its redo (and that redo for the next undo) holds both ends.
        manager.registerUndo(self, [=](QVDrawingViewController& editor) {
            // Say the transform started at (10, 10) and the view now stands at (50, 80). Undo
            // places it at (10, 10) and passes (50, 80) on; the nested call reads (10, 10) as the
            // current centre, so the redo it registers goes to (50, 80) and can return again.
            view->setCenter(center);
            editor.setTransform2(undoTransform, view, transform, decoded, currentBounds, currentCenter);
        });
        view->setTransform(transform);
        view->setBounds(oldBounds);
        view->setImage(decoded);
    }
    updateUndoRedoButtons();
}

// Sets the label's text and colour. The two transforms, the bounds and the image view are not
// applied here, only carried into the registered call, with the transforms swapped.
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
        // The old text and colour must be read before the new ones are set, or undo would restore
        // the new ones.
        auto currentText = text->text();
        auto currentColor = text->foregroundColor();
        manager.registerUndo(self, [=](QVDrawingViewController& editor) {
            editor.setTransform3(undoTransform, label, imageView, transform, oldBounds, center, currentText, currentColor);
        });
        // This is the centre a redo of the move returns to: the active layer's, or the label's own
        // when there is no active image view.
        auto activeCenter = activeLayerImageView() ? activeLayerImageView()->center() : label->center();
        manager.registerUndo(self, [label, center, activeCenter](QVDrawingViewController& editor) {
            editor.setTranslate(center, label, activeCenter);
        });
        text->setText(labelText);
        text->setForegroundColor(color);
    }
    updateUndoRedoButtons();
}

// Replaces the label's text and registers a call to itself with the old one. Changing "Hi" to
// "Hello" registers "Hi"; when undo runs that call, it reads "Hello" as the previous text and
// registers it for redo.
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
