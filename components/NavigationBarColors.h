#pragma once

#include "platform/gfx/Color.h"

#include <optional>

namespace ui {
class NavigationBar;
}

// The colours every navigation bar of the app shares: the home screen sets
// them for the light or dark interface style, and a bar takes them when it is
// styled. A documented singleton, reset for tests.
namespace ornivel {

class NavigationBarColors {
public:
    static NavigationBarColors& shared();

    std::optional<gfx::Color> tintColor() const { return m_tint; }
    std::optional<gfx::Color> titleColor() const { return m_title; }

    // Stores the colours and gives them to the bar of the key window's
    // navigation controller, when there is one.
    void apply(gfx::Color tint, gfx::Color title);
    void styleBar(ui::NavigationBar&) const;

    void resetForTesting();

private:
    std::optional<gfx::Color> m_tint;
    std::optional<gfx::Color> m_title;
};

} // namespace ornivel
