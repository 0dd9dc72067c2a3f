#pragma once

#include "platform/ui/Button.h"

namespace px {

// An image button that can carry a check mark in its lower right corner.
class PXImageButton : public ui::Button {
public:
    static std::shared_ptr<PXImageButton> create(gfx::Rect frame = {});
    // A plain button showing the image, sized to fit it.
    static std::shared_ptr<PXImageButton> imageButtonWithImage(const gfx::Image&);

    bool marked() const { return m_marked; }
    void setMarked(bool);
    const std::shared_ptr<ui::ImageView>& markView() const { return m_markView; }

protected:
    explicit PXImageButton(gfx::Rect frame);

private:
    bool m_marked { false };
    std::shared_ptr<ui::ImageView> m_markView;
};

}
