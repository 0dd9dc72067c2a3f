#pragma once

#include "platform/gfx/Color.h"
#include "platform/gfx/Path.h"
#include "platform/ui/View.h"

#include <memory>

namespace px {

// Fills one path in one colour: the pie of a progress view.
class PXPathView : public ui::View {
public:
    static std::shared_ptr<PXPathView> create(gfx::Rect frame = {});

    const gfx::Color& color() const { return m_color; }
    void setColor(gfx::Color);
    const gfx::Path& path() const { return m_path; }
    void setPath(gfx::Path);

    void draw(gfx::Context&, gfx::Rect) override;

protected:
    explicit PXPathView(gfx::Rect frame);

private:
    gfx::Color m_color { gfx::Color::black() };
    gfx::Path m_path;
};

}
