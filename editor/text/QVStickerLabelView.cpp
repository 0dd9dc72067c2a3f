// The sticker label: set-up, typing with caret restoration, the keyboard
// toolbar and the gestures of a self-contained sticker.
#include "editor/text/QVStickerLabelView.h"

#include "editor/shared/BundleImage.h"
#include "editor/text/CalculateFunctions.h"
#include "platform/base/Log.h"
#include "platform/base/Unicode.h"
#include "platform/gfx/Path.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"

#include <cmath>

namespace ornivel {

// Wraps an editable text view in a label that sizes itself to its words and can be typed in,
// dragged, turned and scaled. Setup builds the text view and keyboard toolbar, picks a font size
// for the starting frame and then shrinks the bounds to the text. Typing runs in two steps:
// shouldChangeText works out where the caret belongs before the edit, and textViewDidChange
// refits, restyles and puts it there. The gesture handlers keep their starting values in members
// between calls, and the outcome of typing and gestures is reported to the delegate.
std::shared_ptr<QVStickerLabelView> QVStickerLabelView::create(gfx::Rect frame)
{
    struct Made : QVStickerLabelView {
        explicit Made(gfx::Rect f) : QVStickerLabelView(f) { }
    };
    // A frame of 10 by 40 starts as 25 by 40; the width fit sets the final size later.
    frame.size.width = std::max(frame.size.width, 25.0);
    frame.size.height = std::max(frame.size.height, 25.0);
    auto label = std::make_shared<Made>(frame);
    // Setup needs shared pointers to the label, which do not exist while its constructor runs, so
    // it is a separate step after make_shared.
    label->setupLabelView();
    label->fitWidthToContents(*label, *label->labelTextView);
    return label;
}

// Starts from an empty rectangle without the 25 point minimum; the size comes from the fits.
std::shared_ptr<QVStickerLabelView> QVStickerLabelView::create()
{
    struct Made : QVStickerLabelView {
        explicit Made(gfx::Rect f) : QVStickerLabelView(f) { }
    };
    auto label = std::make_shared<Made>(gfx::Rect {});
    label->setupLabelView();
    label->fitWidthToContents(*label, *label->labelTextView);
    return label;
}

QVStickerLabelView::QVStickerLabelView(gfx::Rect frame)
    : ui::View(frame)
{
}

// The order matters: the inset places the text view, the toolbar is attached to the text view, and
// the fits need both the inset and the sample words.
void QVStickerLabelView::setupLabelView()
{
    globalInset = 19;
    setBackgroundColor(gfx::Color::clear());
    setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);

    // A label of 200 by 100 gets a text view of 162 by 62 at (19, 19). The flexible sizes set next
    // let it follow the label's bounds with that margin.
    labelTextView = QVAttributedTextView::create(bounds().insetBy(*globalInset, *globalInset));
    labelTextView->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    labelTextView->setClipsToBounds(true);
    // Makes this label receive the typing callbacks below; the pointer shares the label's
    // ownership count.
    labelTextView->setDelegate(std::shared_ptr<ui::TextViewDelegate>(sharedView(), this));
    labelTextView->setBackgroundColor(gfx::Color::clear());
    labelTextView->setScrollEnabled(false);
    labelTextView->setSelectable(true);
    labelTextView->setTextContainerInset({});
    // The words carry the shadow the label is saved with, which a reopened
    // label draws: a new one looks now as it will when its side opens again.
    labelTextView->setShadow(labelTextView->shadow());
    labelTextView->setText(sampleText);
    insertSubview(labelTextView, 0);

    enableMoveRestriction = true;
    setEnableClose(false);
    setEnableRotate(false);
    setShowsContentShadow(true);

    buildKeyboardToolbar();

    // Chooses the font size from the starting frame before the width fit changes the bounds.
    // Setting the size also rebuilds the text, which gives the plainly set sample words their
    // attributes, the shadow among them.
    fitFontSizeToRect(frame(), *this, *labelTextView);
    setBounds(frame());
    fitWidthToContents(*this, *labelTextView);
    refresh();
}

void QVStickerLabelView::buildKeyboardToolbar()
{
    keyboardToolbar = ui::Toolbar::create();
    keyboardToolbar->sizeToFit();
    keyboardToolbar->setBackgroundColor(gfx::Color::lightGray());
    // The label owns the buttons, so their actions hold it weakly to avoid a circle of ownership.
    std::weak_ptr<QVStickerLabelView> weak = self();
    btnDoneOnKeyboard = ui::BarButtonItem::withTitle("Done", ui::BarButtonItemStyle::Done, [weak] {
        if (auto label = weak.lock())
            label->doneBtnFromKeyboardClicked();
    });
    arrowLeftOnKeyboard = ui::BarButtonItem::withTitle("<", ui::BarButtonItemStyle::Done, [weak] {
        if (auto label = weak.lock())
            label->leftFromKeyboardClicked();
    });
    arrowLeftOnKeyboard->setImage(bundleImage("arrowLeft"));
    arrowRightOnKeyboard = ui::BarButtonItem::withTitle(">", ui::BarButtonItemStyle::Done, [weak] {
        if (auto label = weak.lock())
            label->rightFromKeyboardClicked();
    });
    arrowRightOnKeyboard->setImage(bundleImage("arrowRight"));
    auto flexible = ui::BarButtonItem::withSystemItem(ui::BarButtonSystemItem::FlexibleSpace);
    auto fixed = ui::BarButtonItem::withSystemItem(ui::BarButtonSystemItem::FixedSpace);
    // Called by hand once the buttons exist, to give them their first tint.
    traitCollectionDidChange();
    // The fixed space parts the two arrows; the flexible one takes the remaining width and pushes
    // Done to the far end.
    keyboardToolbar->setItems({ arrowLeftOnKeyboard, fixed, arrowRightOnKeyboard, flexible, btnDoneOnKeyboard });
    labelTextView->setInputAccessoryView(keyboardToolbar);
}

void QVStickerLabelView::traitCollectionDidChange()
{
    auto tint = userInterfaceStyle() == ui::UserInterfaceStyle::Dark ? gfx::Color::white() : gfx::Color::darkGray();
    // The buttons are null until the toolbar is built, so an earlier call changes nothing.
    for (auto& item : { btnDoneOnKeyboard, arrowLeftOnKeyboard, arrowRightOnKeyboard })
        if (item)
            item->setTintColor(tint);
}

// Made on first use and kept, because shouldRecognizeSimultaneously recognises the tap by
// comparing against this very object.
std::shared_ptr<ui::GestureRecognizer> QVStickerLabelView::singleTapShowHide()
{
    if (!m_singleTapShowHide) {
        auto tap = ui::TapGestureRecognizer::create();
        std::weak_ptr<QVStickerLabelView> weak = self();
        tap->addTarget(this, [weak](ui::GestureRecognizer& recognizer) {
            if (auto label = weak.lock())
                label->contentTapped(recognizer);
        });
        tap->setDelegate(std::shared_ptr<ui::GestureRecognizerDelegate>(sharedView(), this));
        m_singleTapShowHide = tap;
    }
    return m_singleTapShowHide;
}

// Also made once. It gets no delegate, so the simultaneous recognition rule below is not asked on
// its behalf.
std::shared_ptr<ui::GestureRecognizer> QVStickerLabelView::moveGestureRecognizer()
{
    if (!m_moveGestureRecognizer) {
        auto pan = ui::PanGestureRecognizer::create();
        std::weak_ptr<QVStickerLabelView> weak = self();
        pan->addTarget(this, [weak](ui::GestureRecognizer& recognizer) {
            if (auto label = weak.lock())
                label->moveGesture(recognizer);
        });
        m_moveGestureRecognizer = pan;
    }
    return m_moveGestureRecognizer;
}

void QVStickerLabelView::setBorderColor(std::optional<gfx::Color> color)
{
    // Kept even when there is no border layer to colour.
    m_borderColor = color;
    if (border)
        border->setStrokeColor(color);
}

void QVStickerLabelView::setEnableClose(bool value)
{
    m_enableClose = value;
    if (closeView) {
        closeView->setHidden(value);
        closeView->setUserInteractionEnabled(value);
    }
}

void QVStickerLabelView::setEnableRotate(bool value)
{
    m_enableRotate = value;
    if (rotateView) {
        rotateView->setHidden(value);
        rotateView->setUserInteractionEnabled(value);
    }
}

// This shadow belongs to the label's layer and is separate from the text shadow kept in the text
// view's attributes; switching one leaves the other alone.
void QVStickerLabelView::setShowsContentShadow(bool value)
{
    m_showsContentShadow = value;
    auto& l = *layer();
    if (value) {
        l.setShadowColor(gfx::Color::black());
        l.setShadowOffset({ 0, 5 });
        l.setShadowOpacity(1.0);
        l.setShadowRadius(4.0);
    } else {
        l.setShadowColor(gfx::Color::clear());
        l.setShadowOffset({ 0, 0 });
        l.setShadowOpacity(0);
        l.setShadowRadius(0);
    }
}

// Brings the handles' scale and the border in line with the current state. It reads
// isShowingEditingHandles, so change that flag before calling.
void QVStickerLabelView::refresh()
{
    if (auto parent = superview()) {
        auto scale = CalculateFunctions::scale(parent->transform());
        // Undoes the superview's zoom for the handles: under a superview scaled by 2 they get 0.5
        // and keep their size on screen.
        auto inverse = gfx::AffineTransform::scale(scale.width, scale.height).inverted();
        if (closeView)
            closeView->setTransform(inverse);
        if (rotateView)
            rotateView->setTransform(inverse);
    }
    if (!border)
        return;
    if (isShowingEditingHandles)
        labelTextView->layer()->addSublayer(border);
    else
        border->removeFromSuperlayer();
}

// The handles' scale depends on the superview, so it is worked out again on joining one; on
// removal there is nothing to measure.
void QVStickerLabelView::didMoveToSuperview()
{
    if (superview())
        refresh();
}

void QVStickerLabelView::layoutSubviews()
{
    ui::View::layoutSubviews();
    // A layout pass can come before setup has made the text view.
    if (!labelTextView)
        return;
    if (border) {
        // The border is a sublayer of the text view's layer, so it takes that view's bounds, not
        // the label's.
        border->setPath(gfx::Path::rect(labelTextView->bounds()));
        border->setFrame(labelTextView->bounds());
    }
    // Sent on layout passes, so a resize without any change of words reports here too.
    if (auto target = liveDelegate())
        target->labelTextChanged(*this);
}

void QVStickerLabelView::showEditingHandles()
{
    // The label touched last is refreshed and reported as ended before this one takes its place.
    // It is held weakly, so a label that is gone is simply passed over.
    if (auto last = lastTouchedView.lock()) {
        last->refresh();
        if (auto target = last->liveDelegate())
            target->labelViewDidEndEditing(*last);
    }
    isShowingEditingHandles = true;
    lastTouchedView = self();
    if (m_enableClose && closeView)
        closeView->setHidden(false);
    if (m_enableRotate && rotateView)
        rotateView->setHidden(false);
    refresh();
    if (auto target = liveDelegate())
        target->labelViewDidShowEditingHandles(*this);
}

void QVStickerLabelView::hideEditingHandles()
{
    refresh();
    if (auto target = liveDelegate())
        target->labelViewDidEndEditing(*this);
}

// For callers that changed the text view directly: its setters restyle the words but leave the
// label's size alone.
void QVStickerLabelView::refitToText()
{
    fitWidthToContents(*this, *labelTextView);
    refresh();
}

// Changes only the text; the bounds stay until a fit such as refitToText.
void QVStickerLabelView::setFontSizeCentered(double size)
{
    labelTextView->setFontSize(size);
    labelTextView->setAlignment(gfx::TextAlignment::Center);
}

// Takes the styled words, the bounds and the sample flag together, so that setWords can put back a
// matching set.
QVStickerLabelView::Words QVStickerLabelView::words() const
{
    return { labelTextView->attributedText(), bounds(), oneTimeBoolTextReplacment };
}

void QVStickerLabelView::setWords(const Words& words)
{
    labelTextView->setAttributedText(words.text);
    // Restored with the words: going back to the untouched sample lets the next typed character
    // clear it again.
    oneTimeBoolTextReplacment = words.sampleCleared;
    // The bounds were fitted to these words, their side room with them.
    fitSideInsetsToInk(*labelTextView);
    setBounds(words.bounds);
    refresh();
}

// Runs before the edit is applied and always allows it. Its work is to clear the sample, tell the
// delegate and record the caret position for textViewDidChange.
bool QVStickerLabelView::shouldChangeText(ui::TextView& textView, gfx::TextRange range, const std::string& replacement)
{
    // The flag makes this happen once, so a user who later types the sample's exact words does not
    // lose them.
    bool clearsSample = !oneTimeBoolTextReplacment && textView.text() == sampleText;
    // Sent while the old words are still in place, so the delegate can still read them with
    // words(). An edit that neither removes nor inserts anything is not reported.
    if (auto target = liveDelegate(); target && (clearsSample || range.length > 0 || !replacement.empty()))
        target->labelViewWillChangeText(*this);
    if (clearsSample) {
        oneTimeBoolTextReplacment = true;
        textView.setText("");
        // The old range pointed into the sample, which is now gone; typing starts at 0.
        range = {};
    }
    if (!isShowingEditingHandles)
        showEditingHandles();
    textForDelete = replacement;
    // The caret belongs after the inserted text (or where deleted text was),
    // counted in UTF-16 units so that pasted text and characters outside the
    // basic plane land it correctly.
    range = range.clampedTo(base::utf8ToUtf16(textView.text()).size());
    // True when the edit is at the end, where the rebuild leaves the caret anyway. In "Hello",
    // typing "ab" at 2 gives false and a caret place of 4; typing at 5 gives true. An emoji of two
    // UTF-16 units inserted at 2 also gives 4.
    cursorPlaceIsNUll = range.location >= textView.attributedText().length();
    cursorPlace = range.location + base::utf8ToUtf16(replacement).size();
    return true;
}

void QVStickerLabelView::textViewDidChange(ui::TextView& textView)
{
    // Emptied text is not refitted, so the label keeps its last size while the user goes on
    // typing.
    if (textView.text().empty())
        return;
    fitWidthToContents(*this, *labelTextView);
    // Puts the label's uniform style over typed and pasted characters alike. This moves the caret
    // to the end, so restoring it has to come afterwards.
    labelTextView->setAttributedText(labelTextView->styledText());
    base::log(textForDelete);
    // The place was worked out before the edit, so it is checked against the length the text
    // really has now.
    if (!cursorPlaceIsNUll && cursorPlace <= labelTextView->attributedText().length())
        labelTextView->setSelectedRange({ cursorPlace, 0 });
}

void QVStickerLabelView::textViewDidBeginEditing(ui::TextView&)
{
    if (auto target = liveDelegate())
        target->labelViewDidStartEditing(*this);
}

// Moves one character left of the selection's start and drops any selection; at the start of the
// text it does nothing.
void QVStickerLabelView::leftFromKeyboardClicked()
{
    auto selection = labelTextView->selectedRange();
    if (selection.location == 0)
        return;
    size_t target = selection.location - 1;
    // Step over both halves of a character outside the basic plane.
    const auto& units = labelTextView->attributedText().utf16();
    // For "a" followed by an emoji the units are 0 for the letter and 1 and 2 for the emoji. From
    // 3 the target 2 is the emoji's second half, so the caret goes on to 1.
    if (target > 0 && units[target] >= 0xDC00 && units[target] <= 0xDFFF)
        --target;
    labelTextView->setSelectedRange({ target, 0 });
}

// Counts from the selection's start, as the left arrow does, and stops at the end of the text.
void QVStickerLabelView::rightFromKeyboardClicked()
{
    auto selection = labelTextView->selectedRange();
    const auto& units = labelTextView->attributedText().utf16();
    if (selection.location >= units.size())
        return;
    size_t target = selection.location + 1;
    // With the same text, going right from 1 lands on the second half at 2 and moves on to 3.
    if (target < units.size() && units[target] >= 0xDC00 && units[target] <= 0xDFFF)
        ++target;
    labelTextView->setSelectedRange({ target, 0 });
}

void QVStickerLabelView::doneBtnFromKeyboardClicked()
{
    base::log("Done Button Clicked.");
    // The delegate is called before the text view gives up the keyboard.
    if (auto target = liveDelegate())
        target->setUpResizeButtonsAndView(*this);
    labelTextView->resignFirstResponder();
}

// Only the label's own tap may run alongside another recognizer. The accessor creates the tap if
// needed, so the comparison is never with null.
bool QVStickerLabelView::shouldRecognizeSimultaneously(ui::GestureRecognizer& first, ui::GestureRecognizer&)
{
    return &first == singleTapShowHide().get();
}

// Places the centre at its starting point plus the finger's travel since the drag began. Both are
// in the superview's coordinates, which stay still while the label moves.
void QVStickerLabelView::moveGesture(ui::GestureRecognizer& recognizer)
{
    // Dragging a label that is not yet selected selects it first.
    if (!isShowingEditingHandles) {
        showEditingHandles();
        if (auto target = liveDelegate())
            target->labelViewDidSelected(*this);
    }
    auto parent = superview();
    touchLocation = recognizer.location(parent.get());
    // Reads the starting point and centre without a check, so it may run only once Began has
    // stored them.
    auto estimatedCenter = [&] {
        gfx::Point proposed { beginningCenter->x + (touchLocation->x - beginningPoint->x),
            beginningCenter->y + (touchLocation->y - beginningPoint->y) };
        if (!enableMoveRestriction || !parent)
            return proposed;
        auto current = center();
        auto size = frame().size;
        auto limits = parent->bounds().size;
        // Each axis is judged alone, so a label stopped by one edge still slides along it. A label
        // 100 wide in a superview 300 wide accepts a centre strictly between 50 and 250; at 260
        // its x stays where it was.
        gfx::Point result = current;
        if (proposed.x - size.width / 2 > 0 && proposed.x + size.width / 2 < limits.width)
            result.x = proposed.x;
        if (proposed.y - size.height / 2 > 0 && proposed.y + size.height / 2 < limits.height)
            result.y = proposed.y;
        return result;
    };
    switch (recognizer.state()) {
    case ui::GestureRecognizerState::Began:
        beginningPoint = touchLocation;
        beginningCenter = center();
        setCenter(estimatedCenter());
        beginBounds = bounds();
        if (auto target = liveDelegate())
            target->labelViewDidBeginEditing(*this);
        break;
    case ui::GestureRecognizerState::Changed:
        // Without a recorded start there is nothing to measure the travel from.
        if (!beginningPoint)
            break;
        setCenter(estimatedCenter());
        if (auto target = liveDelegate())
            target->labelViewDidChangeEditing(*this);
        break;
    case ui::GestureRecognizerState::Ended:
        if (!beginningPoint)
            break;
        setCenter(estimatedCenter());
        if (auto target = liveDelegate())
            target->labelViewDidEndEditing(*this);
        break;
    default:
        break;
    }
}

// Turns and scales the label about its centre, following the finger's angle and distance from it
// in the superview's coordinates.
void QVStickerLabelView::rotateViewPanGesture(ui::GestureRecognizer& recognizer)
{
    auto parent = superview();
    touchLocation = recognizer.location(parent.get());
    auto c = CalculateFunctions::rectCenter(frame());
    auto touch = *touchLocation;
    switch (recognizer.state()) {
    case ui::GestureRecognizerState::Began:
        // Stores the gap between the finger's angle and the label's rotation so that the label
        // does not jump. A finger at 45 degrees on a label turned by 10 stores 35; dragging to 65
        // turns the label to 30.
        deltaAngle = std::atan2(touch.y - c.y, touch.x - c.x) - CalculateFunctions::rotationAngle(transform());
        initialBounds = bounds();
        initialDistance = CalculateFunctions::distance(c, touch);
        if (auto target = liveDelegate())
            target->labelViewDidBeginEditing(*this);
        break;
    case ui::GestureRecognizerState::Changed: {
        if (!deltaAngle || !initialBounds || !initialDistance)
            break;
        double angle = std::atan2(touch.y - c.y, touch.x - c.x);
        setTransform(gfx::AffineTransform::rotation(angle - *deltaAngle));
        layoutIfNeeded();
        // The square root damps the growth: four times the starting distance doubles the size.
        // Scaling from the bounds at the start, not the last ones, keeps small errors from adding
        // up.
        float scale = std::sqrt(static_cast<float>(CalculateFunctions::distance(c, touch) / *initialDistance));
        auto candidate = CalculateFunctions::scaleRect(*initialBounds, scale, scale);
        // With the usual inset of 19 this is 39, which leaves one point for the text view between
        // its margins.
        double minimum = 2 * globalInset.value_or(19) + 1;
        bool bigEnough = candidate.size.width >= minimum && candidate.size.height >= minimum;
        // A small font blocks only shrinking; the label can still be enlarged.
        bool tooSmallFont = scale < 1 && labelTextView->fontSize() <= 9;
        if (bigEnough && !labelTextView->text().empty() && !tooSmallFont) {
            // The font is chosen for the candidate size first, then the bounds are fitted to the
            // text in that font, so the final size can differ from the candidate.
            fitFontSizeToRect(candidate, *this, *labelTextView);
            setBounds(candidate);
            fitWidthToContents(*this, *labelTextView);
            refresh();
        }
        // Sent even when the new size was refused, as the rotation has changed all the same.
        if (auto target = liveDelegate())
            target->labelViewDidChangeEditing(*this);
        break;
    }
    case ui::GestureRecognizerState::Ended:
        if (auto target = liveDelegate())
            target->labelViewDidEndEditing(*this);
        refresh();
        break;
    default:
        break;
    }
}

void QVStickerLabelView::closeTap(ui::GestureRecognizer&)
{
    // Removal may drop the last other owner; this pointer keeps the label alive until the delegate
    // has been told.
    auto keepAlive = self();
    removeFromSuperview();
    if (auto target = liveDelegate())
        target->labelViewDidClose(*this);
}

void QVStickerLabelView::contentTapped(ui::GestureRecognizer&)
{
    // A tap on a label already showing its handles is left alone, so the delegate hears of a
    // selection only when it is new.
    if (isShowingEditingHandles)
        return;
    showEditingHandles();
    if (auto target = liveDelegate())
        target->labelViewDidSelected(*this);
}

} // namespace ornivel
