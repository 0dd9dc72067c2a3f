// The card editor's side of its undoable setters: what the part reads of
// the screen, and the setters the screen answers by name, carried out by it.
#include "editor/QVDrawingViewController.h"

#include "editor/EditorButtonRow.h"
#include "editor/layers/LayerFrame.h"
#include "editor/layers/UndoableSetters.h"

std::shared_ptr<UndoableSetters> QVDrawingViewController::makeUndoableSetters()
{
    // The editor owns the part, so the steps may hold it plainly.
    return std::make_shared<UndoableSetters>(m_undoManager, UndoableSetters::Surroundings {
        .activeLayerView = [this] { return layerStack().activeLayerImageView(); },
        .editedLabel = [this] { return layerStack().currentlyEditingLabel; },
        .labels = [this]() -> const std::vector<std::shared_ptr<QVStickerLabelView>>& { return layerStack().labels; },
        .transformStart = [this] { return layerFrame().resizeCancelPoint(); },
        .undoButton = [this] { return buttonRow().undoButton(); },
        .redoButton = [this] { return buttonRow().redoButton(); },
    });
}

void QVDrawingViewController::setTransform(const gfx::AffineTransform& transform, const std::shared_ptr<ui::View>& view,
    const gfx::AffineTransform& undoTransform)
{
    m_undoableSetters->setTransform(transform, view, undoTransform);
}

void QVDrawingViewController::setTranslate(gfx::Point translate, const std::shared_ptr<ui::View>& view, gfx::Point undoTranslate)
{
    m_undoableSetters->setTranslate(translate, view, undoTranslate);
}

void QVDrawingViewController::setTransform2(const gfx::AffineTransform& transform, const std::shared_ptr<ui::ImageView>& view,
    const gfx::AffineTransform& undoTransform, const gfx::Image& image, gfx::Rect oldBounds, gfx::Point center)
{
    m_undoableSetters->setTransform2(transform, view, undoTransform, image, oldBounds, center);
}

void QVDrawingViewController::setTransform3(const gfx::AffineTransform& transform, const std::shared_ptr<QVStickerLabelView>& label,
    const std::shared_ptr<ui::ImageView>& imageView, const gfx::AffineTransform& undoTransform, gfx::Rect oldBounds,
    gfx::Point center, const std::string& labelText, std::optional<gfx::Color> color)
{
    m_undoableSetters->setTransform3(transform, label, imageView, undoTransform, oldBounds, center, labelText, color);
}
