// The card editor's undoable setters: through them a committed transform,
// a move, a delete or a text change becomes an undo step.
#include "editor/UndoableSetters.h"

#include "editor/EditorButtonRow.h"
#include "editor/CardLayerStack.h"
#include "editor/LayerFrame.h"
#include "editor/text/QVAttributedTextView.h"
#include "editor/text/QVStickerLabelView.h"
#include "storage/PremadeLayout.h"
#include "storage/QVDrawingLayer.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/UndoManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"

#include <algorithm>

namespace ornivel {

UndoableSetters::UndoableSetters(base::UndoManager& manager, Parts parts)
    : m_undoManager(manager)
    , m_parts(parts)
{
    // Any other step, an undo or a redo ends a run of typing: the keys after
    // it make a step of their own.
    auto& center = base::NotificationCenter::defaultCenter();
    for (auto name : { base::UndoManager::DidOpenUndoGroupNotification, base::UndoManager::WillUndoChangeNotification,
             base::UndoManager::WillRedoChangeNotification })
        center.addObserver(this, std::string(name), &m_undoManager, [this](const base::Notification&) { m_typingInto.reset(); });
}

UndoableSetters::~UndoableSetters()
{
    base::NotificationCenter::defaultCenter().removeObserver(this);
}

void UndoableSetters::updateUndoRedoButtons()
{
    if (auto button = m_parts.row->undoButton())
        button->setEnabled(m_undoManager.canUndo());
    if (auto button = m_parts.row->redoButton())
        button->setEnabled(m_undoManager.canRedo());
}

void UndoableSetters::offerUndoOfPendingTransform()
{
    if (auto button = m_parts.row->undoButton())
        button->setEnabled(true);
}

// The setters register with the screen's own undo manager, one explicit
// group each; the registered calls hold the views they restore.
namespace {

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

void UndoableSetters::setTransform(const gfx::AffineTransform& transform, const std::shared_ptr<ui::View>& view,
    const gfx::AffineTransform& undoTransform)
{
    if (!view)
        return;
    // Undo puts the view back where the transform started, with the active
    // layer's view when the view is the label it mirrors. The places are
    // taken now: by the time of an undo or its redo another layer may be
    // framed, and the frame's start is that layer's.
    auto backTo = m_parts.frame->resizeCancelPoint();
    auto imageView = m_parts.stack->activeLayerImageView();
    auto label = m_parts.stack->currentlyEditingLabel;
    bool labelMoved = label && imageView
        && std::any_of(m_parts.stack->labels.begin(), m_parts.stack->labels.end(),
            [&view](auto& matching) { return matching && matching->center() == view->center(); });
    std::vector<Place> start;
    if (labelMoved)
        start = { { label, backTo, undoTransform }, { imageView, backTo, undoTransform } };
    else
        start = { { view, backTo, undoTransform } };
    {
        UndoGroup group(m_undoManager);
        m_undoManager.registerUndo(shared_from_this(), [start](UndoableSetters& setters) { setters.place(start); });
    }
    view->setTransform(transform);
    updateUndoRedoButtons();
}

void UndoableSetters::place(const std::vector<Place>& places)
{
    std::vector<Place> now;
    for (auto& place : places)
        if (place.view)
            now.push_back({ place.view, place.view->center(), place.view->transform() });
    {
        UndoGroup group(m_undoManager);
        m_undoManager.registerUndo(shared_from_this(), [now](UndoableSetters& setters) { setters.place(now); });
    }
    for (auto& place : places) {
        if (!place.view)
            continue;
        place.view->setTransform(place.transform);
        place.view->setCenter(place.center);
    }
    updateUndoRedoButtons();
}

void UndoableSetters::setTranslate(gfx::Point translate, const std::shared_ptr<ui::View>& view, gfx::Point undoTranslate)
{
    if (!view)
        return;
    auto& manager = m_undoManager;
    auto self = shared_from_this();
    {
        UndoGroup group(manager);
        auto imageView = m_parts.stack->activeLayerImageView();
        bool labelMoved = false;
        auto label = m_parts.stack->currentlyEditingLabel;
        if (label && imageView && movesWithEditedLabel(*view)) {
            for (auto& matching : m_parts.stack->labels) {
                if (!matching || matching->center() != view->center())
                    continue;
                labelMoved = true;
                manager.registerUndo(self, [label, translate, undoTranslate](UndoableSetters& setters) {
                    setters.setTranslate(undoTranslate, label, translate);
                });
                manager.registerUndo(self, [imageView, translate, undoTranslate](UndoableSetters& setters) {
                    setters.setTranslate(undoTranslate, imageView, translate);
                });
            }
        }
        if (!labelMoved)
            manager.registerUndo(self, [view, translate, undoTranslate](UndoableSetters& setters) {
                setters.setTranslate(undoTranslate, view, translate);
            });
    }
    view->setCenter(translate);
    updateUndoRedoButtons();
}

bool UndoableSetters::movesWithEditedLabel(const ui::View& view) const
{
    // The label being edited may be left from earlier while a picture layer
    // is chosen, or stand elsewhere than the view moved: its undo would then
    // carry off a label the step never moved, and its redo drop it where
    // the view stands.
    auto& stack = *m_parts.stack;
    auto label = stack.currentlyEditingLabel;
    auto record = stack.activeRecord();
    if (!label || !record || record->layerName != "Text" || !record->imageView)
        return false;
    if (&view == label.get())
        return true;
    return &view == record->imageView.get() && label->center() == view.center();
}

void UndoableSetters::setHidden(bool hidden, const std::shared_ptr<ui::View>& view)
{
    if (!view)
        return;
    {
        UndoGroup group(m_undoManager);
        m_undoManager.registerUndo(shared_from_this(), [view, was = view->isHidden()](UndoableSetters& setters) {
            setters.setHidden(was, view);
        });
    }
    view->setHidden(hidden);
    updateUndoRedoButtons();
}

void UndoableSetters::toggle(std::function<void()> change)
{
    {
        UndoGroup group(m_undoManager);
        m_undoManager.registerUndo(shared_from_this(), [change](UndoableSetters& setters) { setters.toggle(change); });
    }
    change();
    updateUndoRedoButtons();
}

void UndoableSetters::setImage(const gfx::Image& image, const std::shared_ptr<ui::ImageView>& view)
{
    if (!view)
        return;
    // The picture it had rides along as PNG: drawing into the view's
    // picture later does not change what undo gives back.
    auto had = view->image();
    auto kept = had.isNull() ? gfx::Image {} : gfx::Image::decode(had.pngData(), had.scale());
    {
        UndoGroup group(m_undoManager);
        m_undoManager.registerUndo(shared_from_this(), [view, kept](UndoableSetters& setters) { setters.setImage(kept, view); });
    }
    view->setImage(image);
    updateUndoRedoButtons();
}

void UndoableSetters::setImage(const gfx::Image& image, const std::shared_ptr<ui::ImageView>& view, gfx::Size size, gfx::Point center)
{
    if (!view)
        return;
    auto had = view->image();
    auto kept = had.isNull() ? gfx::Image {} : gfx::Image::decode(had.pngData(), had.scale());
    auto hadSize = view->bounds().size;
    auto hadCenter = view->center();
    {
        UndoGroup group(m_undoManager);
        m_undoManager.registerUndo(shared_from_this(), [view, kept, hadSize, hadCenter](UndoableSetters& setters) {
            setters.setImage(kept, view, hadSize, hadCenter);
        });
    }
    view->setImage(image);
    view->setBounds({ view->bounds().origin, size });
    view->setCenter(center);
    updateUndoRedoButtons();
}

void UndoableSetters::setTransform2(const gfx::AffineTransform& transform, const std::shared_ptr<ui::ImageView>& view,
    const gfx::AffineTransform& undoTransform, const gfx::Image& image, gfx::Rect oldBounds, gfx::Point center)
{
    if (!view || image.isNull())
        return;
    // The picture rides along as PNG, so that the restored state does not
    // change when the view's picture is later drawn into.
    auto png = image.pngData();
    if (png.empty())
        return;
    auto decoded = gfx::Image::decode(png, image.scale());
    if (decoded.isNull())
        return;
    auto& manager = m_undoManager;
    auto self = shared_from_this();
    auto currentBounds = view->bounds();
    auto currentCenter = view->center();
    {
        UndoGroup group(manager);
        // Undo gives the view `undoTransform` at `center` (where the
        // transform started); its redo gives it `transform` at the centre it
        // has now. The centre is placed first, so the step the undo records
        // for its redo (and that redo for the next undo) holds both ends.
        manager.registerUndo(self, [=](UndoableSetters& setters) {
            view->setCenter(center);
            setters.setTransform2(undoTransform, view, transform, decoded, currentBounds, currentCenter);
        });
        view->setTransform(transform);
        view->setBounds(oldBounds);
        view->setImage(decoded);
    }
    updateUndoRedoButtons();
}

void UndoableSetters::setTransform3(const gfx::AffineTransform& transform, const std::shared_ptr<QVStickerLabelView>& label,
    const std::shared_ptr<ui::ImageView>& imageView, const gfx::AffineTransform& undoTransform, gfx::Rect oldBounds,
    gfx::Point center, const std::string& labelText, std::optional<gfx::Color> color)
{
    if (!label)
        return;
    auto& manager = m_undoManager;
    auto self = shared_from_this();
    auto text = label->labelTextView;
    {
        UndoGroup group(manager);
        auto currentText = text->text();
        auto currentColor = text->foregroundColor();
        manager.registerUndo(self, [=](UndoableSetters& setters) {
            setters.setTransform3(undoTransform, label, imageView, transform, oldBounds, center, currentText, currentColor);
        });
        // The label's place is taken now, so that the redo of this undo puts
        // it back where it stands, whichever layer is active by then.
        std::vector<Place> backAt { { label, center, label->transform() } };
        manager.registerUndo(self, [backAt](UndoableSetters& setters) { setters.place(backAt); });
        text->setStyledText(labelText);
        text->setForegroundColor(color);
    }
    updateUndoRedoButtons();
}

void UndoableSetters::setLabelTextUndoOf(const std::shared_ptr<QVStickerLabelView>& label, const std::string& labelText)
{
    if (!label)
        return;
    auto before = label->words();
    // Only the words change: the label keeps its colours, font, outline,
    // shadow, underline and alignment.
    label->labelTextView->setStyledText(labelText);
    if (label->words().text == before.text) {
        // The words as they were make no step: Undo would show nothing. The
        // next key typed into the label records them as a step of its own.
        m_typingInto.reset();
        updateUndoRedoButtons();
        return;
    }
    {
        UndoGroup group(m_undoManager);
        registerWordsUndo(label, before);
    }
    startTypingRun(label);
    updateUndoRedoButtons();
}

void UndoableSetters::setLabelWords(const std::shared_ptr<QVStickerLabelView>& label, const QVStickerLabelView::Words& words)
{
    if (!label)
        return;
    {
        UndoGroup group(m_undoManager);
        registerWordsUndo(label, label->words());
        label->setWords(words);
    }
    updateUndoRedoButtons();
}

void UndoableSetters::registerWordsUndo(const std::shared_ptr<QVStickerLabelView>& label, const QVStickerLabelView::Words& words)
{
    m_undoManager.registerUndo(shared_from_this(), [label, words](UndoableSetters& setters) { setters.setLabelWords(label, words); });
}

void UndoableSetters::startTypingRun(const std::shared_ptr<QVStickerLabelView>& label)
{
    // A step recorded while undoing or redoing lies on the other stack.
    if (!m_undoManager.isUndoing() && !m_undoManager.isRedoing())
        m_typingInto = label;
}

void UndoableSetters::labelWillChangeText(const std::shared_ptr<QVStickerLabelView>& label)
{
    if (!label || m_typingInto.lock() == label)
        return;
    {
        UndoGroup group(m_undoManager);
        registerWordsUndo(label, label->words());
    }
    startTypingRun(label);
    updateUndoRedoButtons();
}

void UndoableSetters::setLabelFont(const std::shared_ptr<QVStickerLabelView>& label, const std::string& fontName)
{
    setLabelFontAndWords(label, fontName, std::nullopt);
}

void UndoableSetters::setLabelFontAndWords(const std::shared_ptr<QVStickerLabelView>& label, const std::string& fontName,
    const std::optional<QVStickerLabelView::Words>& words)
{
    if (!label)
        return;
    auto& text = *label->labelTextView;
    {
        UndoGroup group(m_undoManager);
        // A new font restyles the whole text and refits the label: undo
        // puts the font back first, then the words as they were.
        m_undoManager.registerUndo(shared_from_this(), [label, font = text.fontName(), now = label->words()](UndoableSetters& setters) {
            setters.setLabelFontAndWords(label, font, now);
        });
        text.setFontName(fontName);
        if (words)
            label->setWords(*words);
    }
    updateUndoRedoButtons();
}

void UndoableSetters::swapLayerViews(const std::shared_ptr<ui::View>& shown, gfx::Point shownCenter,
    const std::shared_ptr<ui::View>& parked)
{
    auto parkedCenter = parked->center();
    shown->setCenter(shownCenter);
    parked->setCenter(premadefilling::kParkingPoint);
    m_deletedUndoLayerCenterPoint = premadefilling::kParkingPoint;
    // Undoing shows the parked view again where it was and parks the other.
    m_undoManager.registerUndo(shared_from_this(), [shown, parked, parkedCenter, shownCenter](UndoableSetters& setters) {
        (void)shownCenter;
        setters.swapLayerViews(parked, parkedCenter, shown);
    });
    updateUndoRedoButtons();
}

} // namespace ornivel
