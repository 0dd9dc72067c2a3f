/*
 * Holds an on/off state and draws it as a rounded track with a sliding thumb at one fixed size. A
 * touch that ends inside goes through endTracking, which flips the state with a transition and
 * then sends ValueChanged; setOn from code changes the state silently. Tint changes ask for a
 * redraw, and an unset tint falls back to a default colour when drawing.
 */
#pragma once

#include "platform/ui/Control.h"

#include <memory>
#include <optional>

namespace ui {

// An on/off control; a tap flips it and sends value-changed.
class Switch : public Control {
public:
    static std::shared_ptr<Switch> create(gfx::Rect frame = {});

    bool isOn() const { return m_on; }
    void setOn(bool on) { setOn(on, false); }
    void setOn(bool on, bool animated);
    std::optional<gfx::Color> onTintColor() const { return m_onTint; }
    void setOnTintColor(std::optional<gfx::Color> color) { m_onTint = color; setNeedsDisplay(); }
    std::optional<gfx::Color> thumbTintColor() const { return m_thumbTint; }
    void setThumbTintColor(std::optional<gfx::Color> color) { m_thumbTint = color; setNeedsDisplay(); }

    static constexpr gfx::Size naturalSize { 51, 31 };

    void endTracking(const Touch*, const Event*) override;
    void draw(gfx::Context&, gfx::Rect) override;
    gfx::Size sizeThatFits(gfx::Size) const override { return naturalSize; }
    gfx::Size intrinsicContentSize() const override { return naturalSize; }

protected:
    explicit Switch(gfx::Rect frame);

private:
    bool m_on { false };
    std::optional<gfx::Color> m_onTint;
    std::optional<gfx::Color> m_thumbTint;
};

}
