#pragma once

// The pop a tab button gives when its panel or tool opens or closes.

#include <memory>

namespace ui {
class Button;
class ImageView;
}

namespace ornivel {
namespace editor {

// The button grows, shrinks and settles in three short cross-dissolves; the
// tab indicator (when there is one) moves under it as it grows.
void bounceTabButton(const std::shared_ptr<ui::Button>&, const std::shared_ptr<ui::ImageView>& indicator);
// The same, as the text tool bar and the colour picker name it.
inline void animateTabSelection(const std::shared_ptr<ui::Button>& button, const std::shared_ptr<ui::ImageView>& indicator)
{
    bounceTabButton(button, indicator);
}

}

} // namespace ornivel
