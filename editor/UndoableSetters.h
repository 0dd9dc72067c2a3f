#pragma once

// The editor's undoable setters: through them a committed transform, a
// move, a delete or a text change becomes an undo step. Each registers its
// inverse with the screen's undo manager, one explicit group each, before
// it changes the views; the registered steps hold the views they restore.
// It reads the layer stack, the resize frame and the button row it holds.

#include "editor/HeldPart.h"
#include "editor/text/QVStickerLabelView.h"
#include "platform/gfx/AffineTransform.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Point.h"
#include "platform/gfx/Rect.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace base {
class UndoManager;
}

namespace ui {
class Button;
class ImageView;
class View;
}

namespace ornivel {

class CardLayerStack;
class EditorButtonRow;
class LayerFrame;

class UndoableSetters : public std::enable_shared_from_this<UndoableSetters> {
public:
    // The parts whose state the setters read: the active layer, its labels
    // and the label being edited (the stack), where the running transform
    // started (the resize frame's cancel point), the undo and redo buttons.
    struct Parts {
        HeldPart<CardLayerStack> stack;
        HeldPart<LayerFrame> frame;
        HeldPart<EditorButtonRow> row;
    };

    // Where a view stands: its centre and its transform.
    struct Place {
        std::shared_ptr<ui::View> view;
        gfx::Point center;
        gfx::AffineTransform transform;
    };

    UndoableSetters(base::UndoManager& manager, Parts parts);
    ~UndoableSetters();
    UndoableSetters(const UndoableSetters&) = delete;
    UndoableSetters& operator=(const UndoableSetters&) = delete;

    // The view's transform; undo puts it back at `undoTransform` where the
    // running transform started (the edited label with the layer's view).
    void setTransform(const gfx::AffineTransform& transform, const std::shared_ptr<ui::View>& view, const gfx::AffineTransform& undoTransform);
    void setTranslate(gfx::Point translate, const std::shared_ptr<ui::View>& view, gfx::Point undoTranslate);
    // Puts each view at its place; undo puts them back where they stand now.
    void place(const std::vector<Place>& places);
    // Hides or shows the view; undo gives it back the state it had.
    void setHidden(bool hidden, const std::shared_ptr<ui::View>& view);
    // Runs a change that a second run takes back (a layer hidden or shown);
    // undo and redo run it again.
    void toggle(std::function<void()> change);
    // Gives the view a new picture; undo gives it back the picture it had.
    void setImage(const gfx::Image& image, const std::shared_ptr<ui::ImageView>& view);
    // The same with the view given a new size and centre, which undo gives back too.
    void setImage(const gfx::Image& image, const std::shared_ptr<ui::ImageView>& view, gfx::Size size, gfx::Point center);
    // The view's transform, bounds and picture; undo puts back `undoTransform` at `center`.
    void setTransform2(const gfx::AffineTransform& transform, const std::shared_ptr<ui::ImageView>& view,
        const gfx::AffineTransform& undoTransform, const gfx::Image& image, gfx::Rect oldBounds, gfx::Point center);
    // The label's text and colour; undo also moves it back to `center`.
    void setTransform3(const gfx::AffineTransform& transform, const std::shared_ptr<QVStickerLabelView>& label,
        const std::shared_ptr<ui::ImageView>& imageView, const gfx::AffineTransform& undoTransform, gfx::Rect oldBounds,
        gfx::Point center, const std::string& labelText, std::optional<gfx::Color> color);
    // The label's words become `labelText` in its own style; undo gives back
    // the words it had, styled and sized as they were. The same words again
    // are no step.
    void setLabelTextUndoOf(const std::shared_ptr<QVStickerLabelView>& label, const std::string& labelText);
    // The label's words as taken earlier; undo gives back those it has now.
    void setLabelWords(const std::shared_ptr<QVStickerLabelView>& label, const QVStickerLabelView::Words& words);
    // A key is about to change the label's words. The first key of a run
    // records the words before it as one step; the run goes on while the
    // keys go into this label and nothing else becomes a step, is undone or
    // redone. A step just taken of this label's words serves as the run's.
    void labelWillChangeText(const std::shared_ptr<QVStickerLabelView>& label);
    // The label's font; undo gives back the font, and the words styled and
    // sized as they were.
    void setLabelFont(const std::shared_ptr<QVStickerLabelView>& label, const std::string& fontName);
    // Shows one layer view at a centre and parks another, as one undoable step.
    void swapLayerViews(const std::shared_ptr<ui::View>& shown, gfx::Point shownCenter, const std::shared_ptr<ui::View>& parked);
    // The undo and redo buttons take what the undo manager can do now.
    void updateUndoRedoButtons();
    // A layer moved, scaled or turned in the resize frame is not a step yet:
    // Undo records it and takes it back, so the button is offered for it.
    void offerUndoOfPendingTransform();

    // Where a deleted layer's view waits for an undo.
    gfx::Point deletedUndoLayerCenterPoint() const { return m_deletedUndoLayerCenterPoint; }
    void setDeletedUndoLayerCenterPoint(gfx::Point center) { m_deletedUndoLayerCenterPoint = center; }

private:
    // The view is the label being edited, or the chosen text layer's view
    // under it: a move of either is a move of both.
    bool movesWithEditedLabel(const ui::View& view) const;
    // Records the label's words, for an undo to put back.
    void registerWordsUndo(const std::shared_ptr<QVStickerLabelView>& label, const QVStickerLabelView::Words& words);
    void setLabelFontAndWords(const std::shared_ptr<QVStickerLabelView>& label, const std::string& fontName,
        const std::optional<QVStickerLabelView::Words>& words);
    // The label whose words the step on top of the undo stack restores,
    // while keys typed into it belong to that step.
    void startTypingRun(const std::shared_ptr<QVStickerLabelView>& label);

    base::UndoManager& m_undoManager;
    Parts m_parts;
    gfx::Point m_deletedUndoLayerCenterPoint;
    std::weak_ptr<QVStickerLabelView> m_typingInto;
};

} // namespace ornivel
