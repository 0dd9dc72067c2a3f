#pragma once

#include "platform/ui/TextField.h"

#include <memory>
#include <optional>
#include <string>

namespace kit {

// A text field drawn as a line of text over an underline. With the floating
// placeholder on, the placeholder moves up into a small label once the
// field holds text; an error message turns the underline and the message
// the error colour.
class FloatingLabelTextField : public ui::TextField {
public:
    static std::shared_ptr<FloatingLabelTextField> create(gfx::Rect frame = {});

    bool isFloatingPlaceholderEnabled() const { return m_floatingEnabled; }
    void setFloatingPlaceholderEnabled(bool enabled) { m_floatingEnabled = enabled; setNeedsDisplay(); }
    gfx::Color underlineColor() const { return m_underlineColor; }
    void setUnderlineColor(gfx::Color color) { m_underlineColor = color; setNeedsDisplay(); }
    gfx::Color errorColor() const { return m_errorColor; }
    void setErrorColor(gfx::Color color) { m_errorColor = color; setNeedsDisplay(); }
    const std::optional<std::string>& errorText() const { return m_errorText; }
    void setErrorText(std::optional<std::string> text) { m_errorText = std::move(text); setNeedsDisplay(); }

    // Whether the placeholder is drawn small above the text now.
    bool isPlaceholderFloating() const;
    // The underline's colour now: error, then the tint while editing, else the underline colour.
    gfx::Color currentUnderlineColor() const;

    void draw(gfx::Context&, gfx::Rect) override;

    static constexpr double floatingLabelHeight = 14;
    static constexpr double underlineWidth = 1;

protected:
    explicit FloatingLabelTextField(gfx::Rect frame);

private:
    bool m_floatingEnabled { true };
    gfx::Color m_underlineColor { gfx::Color::lightGray() };
    gfx::Color m_errorColor { gfx::Color::red() };
    std::optional<std::string> m_errorText;
};

}
