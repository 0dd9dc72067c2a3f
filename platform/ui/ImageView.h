#pragma once

#include "platform/gfx/Image.h"
#include "platform/ui/View.h"

#include <memory>

namespace ui {

// Shows an image laid out by the view's content mode; the highlighted
// image replaces it while highlighted.
class ImageView : public View {
public:
    static std::shared_ptr<ImageView> create(gfx::Rect frame = {});
    static std::shared_ptr<ImageView> withImage(gfx::Image);

    const gfx::Image& image() const { return m_image; }
    void setImage(gfx::Image);
    const gfx::Image& highlightedImage() const { return m_highlightedImage; }
    void setHighlightedImage(gfx::Image);
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool);

    // The image shown now.
    const gfx::Image& displayedImage() const;

    gfx::Size sizeThatFits(gfx::Size) const override;
    gfx::Size intrinsicContentSize() const override;
    void tintColorDidChange() override { updateContents(); }

protected:
    explicit ImageView(gfx::Rect frame = {});

private:
    void updateContents();

    gfx::Image m_image;
    gfx::Image m_highlightedImage;
    bool m_highlighted { false };
};

}
