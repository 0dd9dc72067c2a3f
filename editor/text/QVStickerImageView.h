#pragma once

#include "editor/text/QVStickerLabelView.h"
#include "platform/ui/ImageView.h"

#include <memory>
#include <optional>
#include <variant>
#include <vector>

// An image view that hosts sticker labels itself: adds them, keeps one as
// the label being edited, deselects on a tap outside the labels and forwards
// the text properties of the current label.
namespace ornivel {

class QVStickerImageView
    : public ui::ImageView
    , public QVStickerLabelViewDelegate
    , public ui::GestureRecognizerDelegate
    , public adjustFontSizeToFillRectProtocol {
public:
    static std::shared_ptr<QVStickerImageView> create(gfx::Rect frame = {});

    using textShadowPropterties = std::variant<gfx::Size, gfx::Color, double>;

    std::shared_ptr<QVStickerLabelView> currentlyEditingLabel;
    std::vector<std::shared_ptr<QVStickerLabelView>> labels;
    std::shared_ptr<ui::View> renderedView;
    std::shared_ptr<ui::GestureRecognizer> tapOutsideGestureRecognizer();

    // Forwarded to the current label's text view; writes without a current
    // label are ignored, reads answer nothing.
    std::optional<std::string> fontName() const;
    void setFontName(const std::string&);
    std::optional<gfx::Color> textColor() const;
    void setTextColor(std::optional<gfx::Color>);
    std::optional<double> textAlpha() const;
    void setTextAlpha(std::optional<double>);
    std::optional<gfx::TextAlignment> textAlignment() const;
    void setTextAlignment(std::optional<gfx::TextAlignment>);
    std::optional<double> lineSpacing() const;
    void setLineSpacing(std::optional<double>);
    std::optional<gfx::Color> textBackgroundColor() const;
    void setTextBackgroundColor(std::optional<gfx::Color>);
    std::optional<double> textBackgroundAlpha() const;
    void setTextBackgroundAlpha(std::optional<double>);
    std::optional<gfx::Size> textShadowOffset() const;
    void setTextShadowOffset(std::optional<gfx::Size>);
    std::optional<gfx::Color> textShadowColor() const;
    void setTextShadowColor(std::optional<gfx::Color>);
    std::optional<double> textShadowBlur() const;
    void setTextShadowBlur(std::optional<double>);

    void addLabel();
    void tapOutside();
    // An opaque picture of the view at the screen's scale.
    static gfx::Image renderContentOnView(ui::View&);
    // Fits the bounds to the superview, keeping the picture's aspect ratio.
    void limitImageViewToSuperview();

    // QVStickerLabelViewDelegate
    void labelViewDidShowEditingHandles(QVStickerLabelView&) override;
    void labelViewDidStartEditing(QVStickerLabelView&) override;
    void labelViewDidHideEditingHandles(QVStickerLabelView&) override;
    void labelViewDidSelected(QVStickerLabelView&) override;

protected:
    explicit QVStickerImageView(gfx::Rect frame);

private:
    QVAttributedTextView* currentText() const { return currentlyEditingLabel ? currentlyEditingLabel->labelTextView.get() : nullptr; }
    std::shared_ptr<QVStickerLabelView> sharedLabel(QVStickerLabelView&);

    std::shared_ptr<ui::GestureRecognizer> m_tapOutside;
};

} // namespace ornivel
