// A text field over an underline whose placeholder floats up once it holds text.
#include "platform/kit/FloatingLabelTextField.h"

#include "platform/gfx/Context.h"
#include "platform/gfx/TextLayout.h"

namespace kit {

// Extends a plain text field with an underline and a small caption line, both painted in draw()
// after the base class has drawn. The error text, the editing state and the field's content decide
// the colours and the caption at each draw, so the setters only store a value and ask for a
// redraw.
std::shared_ptr<FloatingLabelTextField> FloatingLabelTextField::create(gfx::Rect frame)
{
    struct Made : FloatingLabelTextField {
        explicit Made(gfx::Rect f) : FloatingLabelTextField(f) { }
    };
    return std::make_shared<Made>(frame);
}

FloatingLabelTextField::FloatingLabelTextField(gfx::Rect frame)
    : ui::TextField(frame)
{
    setBorderStyle(ui::TextBorderStyle::None);
}

bool FloatingLabelTextField::isPlaceholderFloating() const
{
    return m_floatingEnabled && !text().empty() && !placeholder().empty();
}

gfx::Color FloatingLabelTextField::currentUnderlineColor() const
{
    if (m_errorText)
        return m_errorColor;
    if (isEditing())
        return tintColor();
    return m_underlineColor;
}

void FloatingLabelTextField::draw(gfx::Context& context, gfx::Rect dirty)
{
    ui::TextField::draw(context, dirty);
    auto area = bounds();
    context.setFillColor(currentUnderlineColor());
    // The underline takes the last point of the height: in a field 40 high it covers 39 to 40.
    context.fillRect({ area.minX(), area.maxY() - underlineWidth, area.width(), underlineWidth });

    // The small line above: the error message wins over the floating placeholder.
    std::string caption;
    gfx::Color color = isEditing() ? tintColor() : gfx::Color::gray();
    // An error text that is set but empty still colours the underline and keeps the placeholder
    // from floating, yet draws no caption.
    if (m_errorText) {
        caption = *m_errorText;
        color = m_errorColor;
    } else if (isPlaceholderFloating()) {
        caption = placeholder();
    }
    if (caption.empty())
        return;
    gfx::TextAttributes attributes;
    attributes.font = font().withSize(11);
    attributes.foregroundColor = color;
    gfx::TextLayout layout(gfx::AttributedString(caption, attributes), { area.width(), 1 });
    layout.draw(context, { area.minX(), area.minY() });
}

}
