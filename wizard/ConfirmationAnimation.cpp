// The confirmation animations (success, delete) played once over a screen.
#include "wizard/NewCardWizard.h"

#include "platform/kit/AnimationView.h"

namespace ornivel {

void showConfirmationAnimation(ui::View& over, const char* animationName, gfx::Point centre)
{
    double side = over.frame().width() / 3;
    auto confirmation = kit::AnimationView::create({ 0, 0, side, side });
    confirmation->setCenter(centre);
    confirmation->setAlpha(0);
    // Only shown: a tap while it plays reaches the control under it.
    confirmation->setUserInteractionEnabled(false);
    confirmation->setAnimationNamed(animationName);
    over.addSubview(confirmation);
    ui::View::animate(0.2, [&] { confirmation->setAlpha(1); },
        [confirmation](bool) {
            confirmation->play([confirmation](bool) {
                ui::View::animate(0.2, [&] { confirmation->setAlpha(0); },
                    [confirmation](bool) { confirmation->removeFromSuperview(); });
            });
        });
}

} // namespace ornivel
