#pragma once

#include "platform/ui/NavigationBar.h"

#include <cstdint>

namespace px {

// A navigation bar whose chosen corners are cut to quarter ellipses, the
// title bar of the floating colour panels.
class PXModalTitleBar : public ui::NavigationBar {
public:
    // Corner bits, as the platform's corner masks number them.
    enum Corner : uint32_t { TopLeft = 1, TopRight = 2, BottomLeft = 4, BottomRight = 8 };

    static std::shared_ptr<PXModalTitleBar> create(gfx::Rect frame = {});

    float cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(float);
    uint32_t roundedCorners() const { return m_roundedCorners; }
    void setRoundedCorners(uint32_t);
    bool hadRoundedCorners() const { return m_cornerRadius > 0 && m_roundedCorners != 0; }

    void layoutSubviews() override;

protected:
    explicit PXModalTitleBar(gfx::Rect frame);
    void frameDidChange(const gfx::Rect&) override { updateCornerClip(); }

private:
    void updateCornerClip();

    float m_cornerRadius { 0 };
    uint32_t m_roundedCorners { 0 };
};

}
