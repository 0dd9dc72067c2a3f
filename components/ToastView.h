/*
 * Holds the text and look of one bubble and works out its size and place. create() puts the label
 * over a background view; setText() stores the text and requests a layout, and layoutSubviews()
 * then measures the label, sizes the background round it and places the bubble from the size of
 * the shared ToastWindow. The style accessors pass straight through to the two inner views, which
 * hold that state.
 */
#pragma once

#include "platform/gfx/EdgeInsets.h"
#include "platform/ui/Label.h"

#include <optional>
#include <string>

// The bubble of a toast: white wrapping text on translucent black with
// rounded corners, centred a fixed distance above the window's bottom.
// It never takes a touch.
namespace ornivel {

class ToastView : public ui::View {
public:
    static std::shared_ptr<ToastView> create();

    std::optional<std::string> text() const;
    void setText(std::optional<std::string>);
    std::optional<gfx::Color> bubbleColor() const { return m_backgroundView->backgroundColor(); }
    void setBubbleColor(std::optional<gfx::Color> color) { m_backgroundView->setBackgroundColor(color); }
    double cornerRadius() const { return m_backgroundView->layer()->cornerRadius(); }
    void setCornerRadius(double radius) { m_backgroundView->layer()->setCornerRadius(radius); }
    gfx::Color textColor() const { return m_textLabel->textColor(); }
    void setTextColor(gfx::Color color) { m_textLabel->setTextColor(color); }
    const gfx::Font& font() const { return m_textLabel->font(); }
    void setFont(gfx::Font font) { m_textLabel->setFont(std::move(font)); }

    // Plain fields read by layoutSubviews(): on a bubble already laid out, a change needs another
    // layout pass to take effect.
    gfx::EdgeInsets textInsets;
    double bottomOffsetPortrait;
    double bottomOffsetLandscape;

    const std::shared_ptr<ui::View>& backgroundView() const { return m_backgroundView; }
    const std::shared_ptr<ui::Label>& textLabel() const { return m_textLabel; }

    void layoutSubviews() override;
    std::shared_ptr<ui::View> hitTest(gfx::Point, const ui::Event*) override;

protected:
    ToastView();

private:
    std::shared_ptr<ui::View> m_backgroundView;
    std::shared_ptr<ui::Label> m_textLabel;
    bool m_hasText { false };
};

} // namespace ornivel
