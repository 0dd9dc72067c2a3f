// Buttons: title, image and background per state, laid out and drawn.
#include "platform/ui/Button.h"

#include <algorithm>
#include <cmath>

namespace ui {

std::shared_ptr<Button> Button::create(ButtonType type, gfx::Rect frame)
{
    // The constructor is protected, which std::make_shared cannot reach, so a local subclass with
    // a public constructor stands in for it.
    struct Made : Button {
        Made(ButtonType t, gfx::Rect f) : Button(t, f) { }
    };
    auto button = std::make_shared<Made>(type, frame);
    button->assemble();
    return button;
}

Button::Button(ButtonType type, gfx::Rect frame)
    : Control(frame)
    , m_type(type)
    , m_backgroundView(ImageView::create())
    , m_imageView(ImageView::create())
    , m_titleLabel(Label::create())
{
    m_titleLabel->setFont(gfx::Font::systemFont(type == ButtonType::System ? 15 : 17));
    m_titleLabel->setTextAlignment(gfx::TextAlignment::Center);
    // Laid out at its own size, or shrunk keeping its shape: it fills its frame.
    m_imageView->setContentMode(ContentMode::ScaleAspectFit);
    // Gives the three subviews their first content before they join the button. The touch glow
    // cannot be added here, as m_assembled is still false.
    updateAppearance();
}

void Button::assemble()
{
    // Creation, a move to a superview and layout all come through here; the flag lets the first
    // one insert the subviews and turns the rest into no-ops.
    if (m_assembled)
        return;
    // Set before the inserts, so a call that comes back here while they run returns at once.
    m_assembled = true;
    // The indices set the drawing order: background lowest, then the image, then the title.
    insertSubview(m_backgroundView, 0);
    insertSubview(m_imageView, 1);
    insertSubview(m_titleLabel, 2);
}

// Finds the value for a state, exact match first. With titles for Normal and Selected alone,
// Highlighted with Selected gives the Selected title and Disabled gives the Normal one. Nothing
// comes back when no step finds an entry.
template<typename T>
std::optional<T> Button::lookup(const std::map<ControlState, T>& values, ControlState state)
{
    if (auto found = values.find(state); found != values.end())
        return found->second;
    // Highlighted-and-selected falls back to selected before normal.
    if (state == (ControlState::Highlighted | ControlState::Selected))
        if (auto found = values.find(ControlState::Selected); found != values.end())
            return found->second;
    if (auto found = values.find(ControlState::Normal); found != values.end())
        return found->second;
    return std::nullopt;
}

void Button::setTitle(std::optional<std::string> title, ControlState state)
{
    // No title erases the entry, so the state falls back through lookup again. An empty string is
    // stored as a value and shows as no text instead of falling back.
    if (title)
        m_titles[state] = std::move(*title);
    else
        m_titles.erase(state);
    updateAppearance();
}

std::optional<std::string> Button::title(ControlState state) const
{
    return lookup(m_titles, state);
}

void Button::setAttributedTitle(std::optional<gfx::AttributedString> title, ControlState state)
{
    if (title)
        m_attributedTitles[state] = std::move(*title);
    else
        m_attributedTitles.erase(state);
    updateAppearance();
}

std::optional<gfx::AttributedString> Button::attributedTitle(ControlState state) const
{
    return lookup(m_attributedTitles, state);
}

void Button::setTitleColor(std::optional<gfx::Color> color, ControlState state)
{
    if (color)
        m_titleColors[state] = *color;
    else
        m_titleColors.erase(state);
    updateAppearance();
}

gfx::Color Button::titleColor(ControlState state) const
{
    // A colour set for Normal also answers for Disabled through lookup, so the grey below appears
    // when neither state has a colour of its own.
    if (auto color = lookup(m_titleColors, state))
        return *color;
    if (m_type != ButtonType::System)
        return gfx::Color::white();
    if (state == ControlState::Disabled)
        return gfx::Color::grey(0.6);
    return tintColor();
}

void Button::setImage(gfx::Image image, ControlState state)
{
    // A null image removes the entry, which keeps null images out of the map and lets the state
    // fall back to the normal image.
    if (image.isNull())
        m_images.erase(state);
    else
        m_images[state] = std::move(image);
    updateAppearance();
}

gfx::Image Button::image(ControlState state) const
{
    return lookup(m_images, state).value_or(gfx::Image {});
}

void Button::setBackgroundImage(gfx::Image image, ControlState state)
{
    if (image.isNull())
        m_backgroundImages.erase(state);
    else
        m_backgroundImages[state] = std::move(image);
    updateAppearance();
}

gfx::Image Button::backgroundImage(ControlState state) const
{
    return lookup(m_backgroundImages, state).value_or(gfx::Image {});
}

void Button::stateDidChange()
{
    Control::stateDidChange();
    updateAppearance();
}

// Pushes the current state's values into the subviews. The setters, state changes and tint changes
// all end here, so a new per-state property has to be applied here to be seen.
void Button::updateAppearance()
{
    auto current = state();
    // An attributed title wins over a plain one, even when it comes from Normal by fallback and
    // the plain title was set for this very state.
    if (auto attributed = attributedTitle(current))
        m_titleLabel->setAttributedText(*attributed);
    else
        m_titleLabel->setText(title(current).value_or(""));
    m_titleLabel->setTextColor(titleColor(current));
    auto image = currentImage();
    // Only the Automatic mode is turned into a template; an image that states its own rendering
    // mode keeps it.
    if (m_type == ButtonType::System && image.renderingMode() == gfx::Image::RenderingMode::Automatic)
        image = image.withRenderingMode(gfx::Image::RenderingMode::AlwaysTemplate);
    m_imageView->setImage(std::move(image));
    m_backgroundView->setImage(currentBackgroundImage());

    // System buttons fade their content while pressed; custom ones darken the image.
    bool highlighted = isHighlighted();
    double contentAlpha = m_type == ButtonType::System && highlighted ? 0.2 : 1;
    m_titleLabel->setAlpha(contentAlpha);
    // A custom button dims its image to 0.6 while pressed, unless the adjustment is off or a
    // Highlighted image was given, which already shows the press.
    m_imageView->setAlpha(m_type == ButtonType::System ? contentAlpha
                                                       : (highlighted && m_adjustsImageWhenHighlighted && !m_images.contains(ControlState::Highlighted) ? 0.6 : 1));
    // The glow is made once per press and kept until the highlight ends or the option is turned
    // off. A square of 40 with a corner radius of 20 draws as a circle, and it takes no touches,
    // so it cannot come between the finger and the button.
    if (m_showsTouchWhenHighlighted && highlighted && !m_touchGlow && m_assembled) {
        m_touchGlow = View::create({ 0, 0, 40, 40 });
        m_touchGlow->setBackgroundColor(gfx::Color::white().withAlpha(0.6));
        m_touchGlow->layer()->setCornerRadius(20);
        m_touchGlow->setUserInteractionEnabled(false);
        m_touchGlow->setCenter(bounds().center());
        addSubview(m_touchGlow);
    } else if ((!highlighted || !m_showsTouchWhenHighlighted) && m_touchGlow) {
        m_touchGlow->removeFromSuperview();
        m_touchGlow.reset();
    }
    // A new title or image can change the size the button wants as well as where its parts go, so
    // both are marked stale.
    invalidateIntrinsicContentSize();
    setNeedsLayout();
}

gfx::Size Button::contentSize() const
{
    // Image and title sit side by side, so widths add and the larger height counts: an image of 20
    // by 20 and a title of 50 by 18 give 70 by 20. The sizes come from the subviews, so
    // updateAppearance must have run first.
    auto imageSize = m_imageView->image().isNull() ? gfx::Size {} : m_imageView->image().size();
    auto titleSize = m_titleLabel->text().empty() ? gfx::Size {} : m_titleLabel->sizeThatFits({});
    return { imageSize.width + titleSize.width, std::max(imageSize.height, titleSize.height) };
}

gfx::Size Button::sizeThatFits(gfx::Size) const
{
    // The offered size is ignored. Content of 70 by 20 with side insets of 8 gives 86 by 20, and a
    // system button raises that to 86 by 30. A background image acts as a minimum size. Title and
    // image insets do not count, since they move or shrink the parts only at layout.
    auto content = contentSize();
    auto background = currentBackgroundImage();
    double width = content.width + m_contentInsets.left + m_contentInsets.right;
    double height = content.height + m_contentInsets.top + m_contentInsets.bottom;
    if (!background.isNull()) {
        width = std::max(width, background.size().width);
        height = std::max(height, background.size().height);
    }
    if (m_type == ButtonType::System)
        height = std::max(height, 30.0);
    return { std::ceil(width), std::ceil(height) };
}

void Button::layoutSubviews()
{
    assemble();
    Control::layoutSubviews();
    auto area = bounds().inset(m_contentInsets);
    // When the insets leave no area, an empty one at the centre takes its place, so the positions
    // below still start from real coordinates.
    if (area.isNull())
        area = { bounds().center(), {} };
    m_backgroundView->setFrame(bounds());

    auto imageSize = m_imageView->image().isNull() ? gfx::Size {} : m_imageView->image().size();
    // An image larger than the content area shows shrunk to fit it, keeping
    // its shape; a smaller one keeps its own size.
    if (imageSize.width > 0 && imageSize.height > 0 && area.width() > 0 && area.height() > 0) {
        // The 1.0 keeps a small image from growing. An image of 60 by 30 in an area of 40 by 40
        // gets a factor of 2/3 and becomes 40 by 20.
        double fit = std::min({ 1.0, area.width() / imageSize.width, area.height() / imageSize.height });
        imageSize = { imageSize.width * fit, imageSize.height * fit };
    }
    auto titleSize = m_titleLabel->text().empty() ? gfx::Size {} : m_titleLabel->sizeThatFits({});
    // The title gets the width the image leaves: with 100 available and an image of 30, a title of
    // 90 is cut to 70. The inner maximum keeps the width from going negative when the area is
    // empty and the image was not shrunk.
    titleSize.width = std::min(titleSize.width, std::max(0.0, area.width() - imageSize.width));
    double total = imageSize.width + titleSize.width;
    double x = area.minX();
    switch (contentHorizontalAlignment()) {
    // Image and title are centred as one block: a total of 60 in an area from 0 to 100 starts at
    // 20.
    case ContentHorizontalAlignment::Center: x = area.midX() - total / 2; break;
    case ContentHorizontalAlignment::Right: x = area.maxX() - total; break;
    case ContentHorizontalAlignment::Left:
    case ContentHorizontalAlignment::Fill: break;
    }
    auto verticalOrigin = [&](double height) {
        switch (contentVerticalAlignment()) {
        case ContentVerticalAlignment::Top: return area.minY();
        case ContentVerticalAlignment::Bottom: return area.maxY() - height;
        case ContentVerticalAlignment::Center:
        case ContentVerticalAlignment::Fill: break;
        }
        return area.midY() - height / 2;
    };
    // Done after the fitting and the choice of x, so stretching changes just the image's frame.
    // With a title present, the image keeps its fitted width, since the title follows right after
    // it.
    if (contentHorizontalAlignment() == ContentHorizontalAlignment::Fill && titleSize.width == 0)
        imageSize.width = area.width();
    if (contentVerticalAlignment() == ContentVerticalAlignment::Fill)
        imageSize.height = area.height();
    gfx::Rect imageFrame(x, verticalOrigin(imageSize.height), imageSize.width, imageSize.height);
    gfx::Rect titleFrame(x + imageSize.width, verticalOrigin(titleSize.height), titleSize.width, titleSize.height);
    // Insets that would leave no frame are dropped and the full frame is used; the title below
    // gets the same treatment.
    m_imageView->setFrame(imageFrame.inset(m_imageInsets).isNull() ? imageFrame : imageFrame.inset(m_imageInsets));
    m_titleLabel->setFrame(titleFrame.inset(m_titleInsets).isNull() ? titleFrame : titleFrame.inset(m_titleInsets));
    if (m_touchGlow)
        m_touchGlow->setCenter(bounds().center());
}

}
