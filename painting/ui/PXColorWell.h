#pragma once

#include "painting/model/PXColor.h"
#include "platform/gfx/Path.h"
#include "platform/ui/Control.h"

namespace px {

// A single colour shown in a rounded well with a soft shadow, smaller and
// tighter in phone landscape mode.
class PXColorWell : public ui::Control {
public:
    static std::shared_ptr<PXColorWell> create(gfx::Rect frame);

    const PXColor::Ptr& color() const { return m_color; }
    void setColor(PXColor::Ptr);
    bool phoneLandscapeMode() const { return m_phoneLandscapeMode; }
    void setPhoneLandscapeMode(bool);
    const gfx::Path& shape() const { return m_shape; }

    void draw(gfx::Context&, gfx::Rect) override;

protected:
    explicit PXColorWell(gfx::Rect frame);

private:
    void buildShape();

    bool m_phoneLandscapeMode { false };
    PXColor::Ptr m_color;
    gfx::Path m_shape;
};

}
