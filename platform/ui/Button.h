/*
 * Declares a button that keeps its titles, colours and images in maps keyed by control state and
 * shows them through three subviews: a background image, an image and a label. A setter changes a
 * map, then updateAppearance looks up the value for the current state, hands it to the subviews
 * and asks for layout. layoutSubviews later places them within the content insets. Buttons are
 * made through create, which attaches the subviews after construction; the layout and superview
 * hooks repeat that step harmlessly.
 */
#pragma once

#include "platform/gfx/AttributedString.h"
#include "platform/gfx/EdgeInsets.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace ui {

// Besides the colour, System gives a 15 point title font instead of 17, a minimum height of 30 and
// template drawing for images in automatic mode. Custom titles are white by default.
enum class ButtonType { Custom, System };

// A control showing a title and an image over a background image, each
// given per state (falling back to the normal state's). A system button
// draws its title in the tint colour and dims it while highlighted.
class Button : public Control {
public:
    static std::shared_ptr<Button> create(ButtonType = ButtonType::System, gfx::Rect frame = {});

    ButtonType buttonType() const { return m_type; }

    void setTitle(std::optional<std::string>, ControlState = ControlState::Normal);
    std::optional<std::string> title(ControlState) const;
    void setAttributedTitle(std::optional<gfx::AttributedString>, ControlState = ControlState::Normal);
    std::optional<gfx::AttributedString> attributedTitle(ControlState) const;
    // Virtual: a button whose look follows the title colour (an outline, say) overrides it.
    virtual void setTitleColor(std::optional<gfx::Color>, ControlState = ControlState::Normal);
    gfx::Color titleColor(ControlState) const;
    void setImage(gfx::Image, ControlState = ControlState::Normal);
    gfx::Image image(ControlState) const;
    void setBackgroundImage(gfx::Image, ControlState = ControlState::Normal);
    gfx::Image backgroundImage(ControlState) const;

    // What the current state shows.
    std::optional<std::string> currentTitle() const { return title(state()); }
    gfx::Color currentTitleColor() const { return titleColor(state()); }
    gfx::Image currentImage() const { return image(state()); }
    gfx::Image currentBackgroundImage() const { return backgroundImage(state()); }

    // The font set on the label stays, but its text, text colour and alpha are written again at
    // the next updateAppearance, so those belong in the per-state setters.
    const std::shared_ptr<Label>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<ImageView>& imageView() const { return m_imageView; }

    gfx::EdgeInsets contentEdgeInsets() const { return m_contentInsets; }
    void setContentEdgeInsets(gfx::EdgeInsets insets) { m_contentInsets = insets; setNeedsLayout(); }
    gfx::EdgeInsets titleEdgeInsets() const { return m_titleInsets; }
    void setTitleEdgeInsets(gfx::EdgeInsets insets) { m_titleInsets = insets; setNeedsLayout(); }
    gfx::EdgeInsets imageEdgeInsets() const { return m_imageInsets; }
    void setImageEdgeInsets(gfx::EdgeInsets insets) { m_imageInsets = insets; setNeedsLayout(); }
    bool adjustsImageWhenHighlighted() const { return m_adjustsImageWhenHighlighted; }
    void setAdjustsImageWhenHighlighted(bool value) { m_adjustsImageWhenHighlighted = value; updateAppearance(); }
    bool showsTouchWhenHighlighted() const { return m_showsTouchWhenHighlighted; }
    void setShowsTouchWhenHighlighted(bool value) { m_showsTouchWhenHighlighted = value; updateAppearance(); }

    void layoutSubviews() override;
    void didMoveToSuperview() override { assemble(); }
    gfx::Size sizeThatFits(gfx::Size) const override;
    // The same result as sizeThatFits for whatever size is offered, because that method does not
    // use its argument.
    gfx::Size intrinsicContentSize() const override { return sizeThatFits({}); }
    // A system button's default title colour is read from tintColor() and copied into the label,
    // so a new tint shows only after it is copied again.
    void tintColorDidChange() override { updateAppearance(); }

protected:
    Button(ButtonType, gfx::Rect frame);
    void stateDidChange() override;

private:
    template<typename T>
    static std::optional<T> lookup(const std::map<ControlState, T>&, ControlState);
    void updateAppearance();
    // Subviews join once the button is owned (a constructor cannot share itself).
    void assemble();
    gfx::Size contentSize() const;

    ButtonType m_type;
    // The subviews are made in the constructor and not replaced, so contentSize and layout can use
    // them without null checks.
    std::shared_ptr<ImageView> m_backgroundView;
    std::shared_ptr<ImageView> m_imageView;
    std::shared_ptr<Label> m_titleLabel;
    // Null except while the button is highlighted with showsTouchWhenHighlighted on.
    std::shared_ptr<View> m_touchGlow;
    // These maps hold just the states that were set; lookup supplies the fallback at reading time,
    // so a later change to Normal reaches the states that rely on it.
    std::map<ControlState, std::string> m_titles;
    std::map<ControlState, gfx::AttributedString> m_attributedTitles;
    std::map<ControlState, gfx::Color> m_titleColors;
    std::map<ControlState, gfx::Image> m_images;
    std::map<ControlState, gfx::Image> m_backgroundImages;
    gfx::EdgeInsets m_contentInsets;
    gfx::EdgeInsets m_titleInsets;
    gfx::EdgeInsets m_imageInsets;
    bool m_adjustsImageWhenHighlighted { true };
    bool m_showsTouchWhenHighlighted { false };
    bool m_assembled { false };
};

}
