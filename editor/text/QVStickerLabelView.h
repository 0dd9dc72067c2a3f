#pragma once

#include "editor/text/FontFitting.h"
#include "editor/text/QVAttributedTextView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ShapeLayer.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Toolbar.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

namespace ornivel {

class QVStickerLabelView;

// What a sticker label tells its host; every call-back is optional.
class QVStickerLabelViewDelegate {
public:
    virtual ~QVStickerLabelViewDelegate() = default;
    virtual void labelViewDidClose(QVStickerLabelView&) { }
    virtual void labelViewDidShowEditingHandles(QVStickerLabelView&) { }
    virtual void labelViewDidHideEditingHandles(QVStickerLabelView&) { }
    virtual void labelViewDidStartEditing(QVStickerLabelView&) { }
    // A key is about to change the words (the sample text not cleared yet).
    virtual void labelViewWillChangeText(QVStickerLabelView&) { }
    virtual void labelViewDidBeginEditing(QVStickerLabelView&) { }
    virtual void labelViewDidChangeEditing(QVStickerLabelView&) { }
    virtual void labelViewDidEndEditing(QVStickerLabelView&) { }
    virtual void labelViewDidSelected(QVStickerLabelView&) { }
    virtual void labelTextChanged(QVStickerLabelView&) { }
    virtual void setUpResizeButtonsAndView(QVStickerLabelView&) { }
};

// The movable text sticker of the card editor: a transparent container
// around one editable attributed text view, inset by `globalInset`, with a
// keyboard toolbar (caret left, caret right, Done). It keeps the label's
// width fitted to the text while typing and the caret where the user typed,
// although every edit rebuilds the attributed text.
class QVStickerLabelView
    : public ui::View
    , public ui::TextViewDelegate
    , public ui::GestureRecognizerDelegate
    , public adjustFontSizeToFillRectProtocol {
public:
    // Sizes under 25 points grow to 25.
    static std::shared_ptr<QVStickerLabelView> create(gfx::Rect frame);
    // A zero frame, without the minimum size.
    static std::shared_ptr<QVStickerLabelView> create();

    static constexpr const char* sampleText = "Sample \nText";

    std::shared_ptr<ui::GestureRecognizer> singleTapShowHide();
    // A pan recogniser that moves the label (made on first use; the editor
    // moves labels with its own gestures and never adds it).
    std::shared_ptr<ui::GestureRecognizer> moveGestureRecognizer();

    std::weak_ptr<QVStickerLabelView> lastTouchedView;
    std::weak_ptr<QVStickerLabelViewDelegate> delegate;
    // Where the caret goes after the current edit (UTF-16 units).
    size_t cursorPlace { 0 };
    bool cursorPlaceIsNUll { true };
    // The replacement text of the last edit (empty for a deletion).
    std::string textForDelete;
    std::optional<double> globalInset;
    std::optional<gfx::Rect> initialBounds;
    std::optional<double> initialDistance;
    std::optional<gfx::Point> beginningPoint;
    std::optional<gfx::Point> beginningCenter;
    std::optional<gfx::Point> touchLocation;
    std::optional<double> deltaAngle;
    std::optional<gfx::Rect> beginBounds;
    std::shared_ptr<ui::ShapeLayer> border;
    std::shared_ptr<QVAttributedTextView> labelTextView;
    std::shared_ptr<ui::ImageView> rotateView;
    std::shared_ptr<ui::ImageView> closeView;
    bool isShowingEditingHandles { true };
    bool oneTimeBoolTextReplacment { false };
    std::shared_ptr<ui::BarButtonItem> btnDoneOnKeyboard;
    std::shared_ptr<ui::BarButtonItem> arrowLeftOnKeyboard;
    std::shared_ptr<ui::BarButtonItem> arrowRightOnKeyboard;
    std::shared_ptr<ui::Toolbar> keyboardToolbar;
    // A label read from the card with more text than a card can show shows
    // only its beginning; the rest stays with the label and is saved with it.
    struct LongStoredText {
        std::string whole;         // the text as stored
        size_t shownLength { 0 };  // the bytes of it the label was given
        std::string shown;         // that beginning as the text view gives it back

        // The whole text while the label shows its beginning unchanged, else
        // what it shows now followed by the rest it never showed.
        std::string textToSave(const std::string& showing) const
        {
            return showing == shown ? whole : showing + whole.substr(std::min(shownLength, whole.size()));
        }
    };
    std::optional<LongStoredText> longStoredText;

    // The words as the card shows them: the styled text itself (a label read
    // from a card may be styled otherwise than its settings would style it),
    // the size it is fitted to, and whether typing has cleared the sample.
    struct Words {
        gfx::AttributedString text;
        gfx::Rect bounds;
        bool sampleCleared { false };
    };
    Words words() const;
    // Puts back words taken earlier, as they were styled and sized then.
    void setWords(const Words&);

    std::optional<gfx::Color> borderColor() const { return m_borderColor; }
    void setBorderColor(std::optional<gfx::Color>);
    bool enableClose() const { return m_enableClose; }
    void setEnableClose(bool);
    bool enableRotate() const { return m_enableRotate; }
    void setEnableRotate(bool);
    bool enableMoveRestriction { true };
    bool showsContentShadow() const { return m_showsContentShadow; }
    void setShowsContentShadow(bool);

    void showEditingHandles();
    void hideEditingHandles();
    void refresh();
    // Fits the label's bounds to its text and lays its border out again.
    void refitToText();
    // The same, as card storage names it.
    void fitLabelToText() { refitToText(); }
    void setFontSizeCentered(double size);

    // Keyboard toolbar actions.
    void leftFromKeyboardClicked();
    void rightFromKeyboardClicked();
    void doneBtnFromKeyboardClicked();
    // Tints the toolbar's buttons for the label's light or dark style.
    void traitCollectionDidChange();

    // Gesture actions of a self-contained sticker (nothing in the editor attaches them).
    void moveGesture(ui::GestureRecognizer&);
    void rotateViewPanGesture(ui::GestureRecognizer&);
    void closeTap(ui::GestureRecognizer&);
    void contentTapped(ui::GestureRecognizer&);

    // ui::TextViewDelegate
    bool textViewShouldBeginEditing(ui::TextView&) override { return isShowingEditingHandles; }
    void textViewDidBeginEditing(ui::TextView&) override;
    bool shouldChangeText(ui::TextView&, gfx::TextRange, const std::string& replacement) override;
    void textViewDidChange(ui::TextView&) override;

    // ui::GestureRecognizerDelegate
    bool shouldRecognizeSimultaneously(ui::GestureRecognizer&, ui::GestureRecognizer&) override;

    void layoutSubviews() override;
    void didMoveToSuperview() override;

protected:
    explicit QVStickerLabelView(gfx::Rect frame);

private:
    void setupLabelView();
    void buildKeyboardToolbar();
    std::shared_ptr<QVStickerLabelViewDelegate> liveDelegate() const { return delegate.lock(); }
    std::shared_ptr<QVStickerLabelView> self() { return std::static_pointer_cast<QVStickerLabelView>(sharedView()); }

    std::shared_ptr<ui::GestureRecognizer> m_singleTapShowHide;
    std::shared_ptr<ui::GestureRecognizer> m_moveGestureRecognizer;
    std::optional<gfx::Color> m_borderColor;
    bool m_enableClose { true };
    bool m_enableRotate { true };
    bool m_showsContentShadow { false };
};

} // namespace ornivel
