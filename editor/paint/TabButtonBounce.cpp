// The pop of the editor's tab buttons.
#include "editor/paint/TabButtonBounce.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"

namespace ornivel {
namespace editor {

// Runs the steps strictly in sequence by starting each transition in the completion handler of the
// one before, whether or not that one finished.
void bounceTabButton(const std::shared_ptr<ui::Button>& button, const std::shared_ptr<ui::ImageView>& activeTabIndicator)
{
    if (!button)
        return;
    constexpr double kStep = 0.1;
    auto dissolve = ui::ViewAnimationOptions::TransitionCrossDissolve;
    // Held weakly, so a pending animation does not keep the indicator alive.
    std::weak_ptr<ui::ImageView> indicator = activeTabIndicator;
    ui::View::transition(button, kStep, dissolve, [button, indicator] {
        button->setTransform(button->transform().scaled(1.3, 1.3));
        if (auto mark = indicator.lock())
            mark->setCenter({ button->center().x, mark->center().y });
    }, [button, dissolve](bool) {
        ui::View::transition(button, kStep, dissolve, [button] {
            // Multiplies the already enlarged transform: from identity, 1.3 × 0.6 leaves the
            // button at 0.78 of its size.
            button->setTransform(button->transform().scaled(0.6, 0.6));
        }, [button, dissolve](bool) {
            ui::View::transition(button, kStep, dissolve, [button] {
                button->setTransform(gfx::AffineTransform::identity());
            });
        });
    });
}

}

} // namespace ornivel
