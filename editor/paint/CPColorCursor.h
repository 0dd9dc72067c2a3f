#pragma once

#include "platform/gfx/Color.h"
#include "platform/ui/View.h"

#include <memory>

namespace ui {
class Layer;
}

// The ring that marks the current tile of the hue-saturation map; it grows
// while a finger drags it and turns grey on light colours.
namespace ornivel {

class CPColorCursor : public ui::View {
public:
    static std::shared_ptr<CPColorCursor> colorCursorWithPoint(gfx::Point);
    static gfx::Size cursorSize() { return { 28, 28 }; }

    const gfx::Color& color() const { return m_color; }
    void setColor(const gfx::Color&);
    bool editing() const { return m_editing; }
    void setEditing(bool);
    bool isGrayCursor() const { return m_grayCursor; }
    void setGrayCursor(bool gray) { m_grayCursor = gray; }

    const std::shared_ptr<ui::Layer>& backLayer() const { return m_backLayer; }
    const std::shared_ptr<ui::Layer>& colorLayer() const { return m_colorLayer; }

protected:
    explicit CPColorCursor(gfx::Point);

private:
    void applyLook();

    std::shared_ptr<ui::Layer> m_backLayer;
    std::shared_ptr<ui::Layer> m_colorLayer;
    gfx::Color m_color;
    bool m_editing { false };
    bool m_grayCursor { false };
};

} // namespace ornivel
