// An image view that hosts sticker labels: adds them, keeps the one being edited and forwards its text properties.
#include "editor/text/QVStickerImageView.h"

#include "platform/gfx/ImageContext.h"
#include "platform/ui/TapGestureRecognizer.h"

#include <random>

namespace ornivel {

// Hosts sticker labels and treats one of them as current, held in currentlyEditingLabel. Labels
// report to this view as their delegate, and those reports move or clear the current label;
// addLabel sets it directly. The text properties go through currentText to that label's text view,
// so they act on whichever label was reported last. Font name and line spacing change the room the
// words take, so their setters also refit the label.
std::shared_ptr<QVStickerImageView> QVStickerImageView::create(gfx::Rect frame)
{
    // Opens the protected constructor to std::make_shared, for this function only.
    struct Made : QVStickerImageView {
        explicit Made(gfx::Rect f) : QVStickerImageView(f) { }
    };
    return std::make_shared<Made>(frame);
}

QVStickerImageView::QVStickerImageView(gfx::Rect frame)
    : ui::ImageView(frame)
{
    // Touches have to be on for the outside tap and the hosted labels to receive them.
    setUserInteractionEnabled(true);
}

// Made on first use and then kept, so repeated calls answer the same recognizer. It needs
// sharedView(), so the view must already be owned by a shared pointer; it cannot be called from
// the constructor.
std::shared_ptr<ui::GestureRecognizer> QVStickerImageView::tapOutsideGestureRecognizer()
{
    if (!m_tapOutside) {
        auto tap = ui::TapGestureRecognizer::create();
        // The view owns the recognizer, so a strong pointer in its action would keep the two alive
        // in a circle.
        std::weak_ptr<QVStickerImageView> weak = std::static_pointer_cast<QVStickerImageView>(sharedView());
        tap->addTarget(this, [weak](ui::GestureRecognizer&) {
            if (auto view = weak.lock())
                view->tapOutside();
        });
        // Shares the view's ownership count but points at its delegate base.
        tap->setDelegate(std::shared_ptr<ui::GestureRecognizerDelegate>(sharedView(), this));
        m_tapOutside = tap;
    }
    return m_tapOutside;
}

std::optional<std::string> QVStickerImageView::fontName() const
{
    if (auto text = currentText())
        return text->fontName();
    return std::nullopt;
}

void QVStickerImageView::setFontName(const std::string& name)
{
    if (auto text = currentText()) {
        text->setFontName(name);
        // A non-null text view means there is a current label, so the dereference here holds.
        fitWidthToContents(*currentlyEditingLabel, *text);
    }
}

std::optional<gfx::Color> QVStickerImageView::textColor() const
{
    auto text = currentText();
    return text ? text->foregroundColor() : std::nullopt;
}

// The colour is shown without the label's text alpha; call setTextAlpha afterwards to lay it on
// again.
void QVStickerImageView::setTextColor(std::optional<gfx::Color> color)
{
    if (auto text = currentText())
        text->setForegroundColor(color);
}

std::optional<double> QVStickerImageView::textAlpha() const
{
    auto text = currentText();
    return text ? std::optional(text->textAlpha()) : std::nullopt;
}

// An absent alpha is ignored rather than taken as a reset, since the text view has no empty state
// for it. Alignment and line spacing do the same.
void QVStickerImageView::setTextAlpha(std::optional<double> alpha)
{
    if (auto text = currentText(); text && alpha)
        text->setTextAlpha(*alpha);
}

std::optional<gfx::TextAlignment> QVStickerImageView::textAlignment() const
{
    auto text = currentText();
    return text ? std::optional(text->alignment()) : std::nullopt;
}

void QVStickerImageView::setTextAlignment(std::optional<gfx::TextAlignment> alignment)
{
    if (auto text = currentText(); text && alignment)
        text->setAlignment(*alignment);
}

std::optional<double> QVStickerImageView::lineSpacing() const
{
    auto text = currentText();
    return text ? std::optional(text->lineSpacing()) : std::nullopt;
}

void QVStickerImageView::setLineSpacing(std::optional<double> spacing)
{
    if (auto text = currentText(); text && spacing) {
        text->setLineSpacing(*spacing);
        fitWidthToContents(*currentlyEditingLabel, *text);
    }
}

std::optional<gfx::Color> QVStickerImageView::textBackgroundColor() const
{
    auto text = currentText();
    return text ? text->textBackgroundColor() : std::nullopt;
}

void QVStickerImageView::setTextBackgroundColor(std::optional<gfx::Color> color)
{
    if (auto text = currentText())
        text->setTextBackgroundColor(color);
}

std::optional<double> QVStickerImageView::textBackgroundAlpha() const
{
    auto text = currentText();
    return text ? text->textBackgroundAlpha() : std::nullopt;
}

// Here an absent value is passed on, because it has a meaning: the background colour keeps its own
// alpha.
void QVStickerImageView::setTextBackgroundAlpha(std::optional<double> alpha)
{
    if (auto text = currentText())
        text->setTextBackgroundAlpha(alpha);
}

// Read from the shadow itself, not from the offset last requested, so it answers what is drawn
// even after an absent offset was written. The colour and blur getters work the same way.
std::optional<gfx::Size> QVStickerImageView::textShadowOffset() const
{
    auto text = currentText();
    if (!text || !text->shadow())
        return std::nullopt;
    return text->shadow()->offset;
}

void QVStickerImageView::setTextShadowOffset(std::optional<gfx::Size> offset)
{
    if (auto text = currentText())
        text->setTextShadowOffset(offset);
}

std::optional<gfx::Color> QVStickerImageView::textShadowColor() const
{
    auto text = currentText();
    if (!text || !text->shadow())
        return std::nullopt;
    return text->shadow()->color;
}

void QVStickerImageView::setTextShadowColor(std::optional<gfx::Color> color)
{
    if (auto text = currentText())
        text->setTextShadowColor(color);
}

std::optional<double> QVStickerImageView::textShadowBlur() const
{
    auto text = currentText();
    if (!text || !text->shadow())
        return std::nullopt;
    return text->shadow()->blur;
}

void QVStickerImageView::setTextShadowBlur(std::optional<double> blur)
{
    if (auto text = currentText())
        text->setTextShadowBlur(blur);
}

// Adds a label near the middle, makes it current and fits it to its words.
void QVStickerImageView::addLabel()
{
    if (currentlyEditingLabel)
        currentlyEditingLabel->hideEditingHandles();
    std::random_device random;
    // Each offset is a whole number from 0 to 19, so labels added in a row seldom cover each other
    // exactly. In a 300 by 200 view, offsets 7 and 12 put the new label's origin at (143, 88).
    double r1 = static_cast<double>(random() % 20);
    double r2 = static_cast<double>(random() % 20);
    auto area = bounds();
    auto label = QVStickerLabelView::create({ area.midX() - r1, area.midY() - r2, 60, 50 });
    label->delegate = std::static_pointer_cast<QVStickerImageView>(sharedView());
    label->setShowsContentShadow(false);
    label->setBorderColor(gfx::Color::white());
    label->labelTextView->setFontName("Baskerville-BoldItalic");
    addSubview(label);
    currentlyEditingLabel = label;
    // create() fitted the label in the font it had then; the new font needs another fit.
    fitWidthToContents(*label, *label->labelTextView);
    labels.push_back(label);
    addGestureRecognizer(tapOutsideGestureRecognizer());
}

void QVStickerImageView::tapOutside()
{
    if (currentlyEditingLabel)
        currentlyEditingLabel->hideEditingHandles();
}

gfx::Image QVStickerImageView::renderContentOnView(ui::View& view)
{
    auto size = view.bounds().size;
    // The arguments ask for an opaque picture, and the scale 0 for the screen's own.
    gfx::ImageContext context(size, true, 0);
    view.layer()->renderInContext(context.context());
    return context.takeImage();
}

void QVStickerImageView::limitImageViewToSuperview()
{
    auto parent = superview();
    if (!parent)
        return;
    setTranslatesAutoresizingMaskIntoConstraints(true);
    auto picture = image();
    if (picture.isNull())
        return;
    auto size = picture.size();
    // The picture's longer side takes the superview's length and the other follows from the
    // aspect. A 400 by 200 picture in a superview 300 wide has aspect 2 and becomes 300 by 150; a
    // 200 by 400 one in a superview 600 high becomes 300 by 600. A square picture takes the
    // height.
    double aspect = size.width / size.height;
    auto b = bounds();
    if (size.width > size.height) {
        double width = parent->bounds().size.width;
        setBounds({ b.origin, { width, width / aspect } });
    } else {
        double height = parent->bounds().size.height;
        setBounds({ b.origin, { aspect * height, height } });
    }
}

// Delegate calls hand over a reference, but the current label is held by shared ownership; this
// recovers the owning pointer.
std::shared_ptr<QVStickerLabelView> QVStickerImageView::sharedLabel(QVStickerLabelView& label)
{
    return std::static_pointer_cast<QVStickerLabelView>(label.sharedView());
}

void QVStickerImageView::labelViewDidShowEditingHandles(QVStickerLabelView& label)
{
    currentlyEditingLabel = sharedLabel(label);
}

void QVStickerImageView::labelViewDidStartEditing(QVStickerLabelView& label)
{
    currentlyEditingLabel = sharedLabel(label);
}

void QVStickerImageView::labelViewDidHideEditingHandles(QVStickerLabelView&)
{
    currentlyEditingLabel.reset();
}

void QVStickerImageView::labelViewDidSelected(QVStickerLabelView& label)
{
    for (auto& other : labels)
        other->hideEditingHandles();
    // Comes after the loop because showing reports back through labelViewDidShowEditingHandles,
    // which makes this label the current one.
    label.showEditingHandles();
}

} // namespace ornivel
