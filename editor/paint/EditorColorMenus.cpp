// The card editor's swatch strip toggle and the pop of its tab buttons.
#include "editor/QVDrawingViewController.h"
#include "editor/layers/LayerFrame.h"

#include "components/SwatchColorPicker.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"

void QVDrawingViewController::bounceTabButton(const std::shared_ptr<ui::Button>& button)
{
    if (!button)
        return;
    constexpr double kStep = 0.1;
    auto dissolve = ui::ViewAnimationOptions::TransitionCrossDissolve;
    std::weak_ptr<ui::ImageView> indicator = activeTabIndicator;
    ui::View::transition(button, kStep, dissolve, [button, indicator] {
        button->setTransform(button->transform().scaled(1.3, 1.3));
        if (auto mark = indicator.lock())
            mark->setCenter({ button->center().x, mark->center().y });
    }, [button, dissolve](bool) {
        ui::View::transition(button, kStep, dissolve, [button] {
            button->setTransform(button->transform().scaled(0.6, 0.6));
        }, [button, dissolve](bool) {
            ui::View::transition(button, kStep, dissolve, [button] {
                button->setTransform(gfx::AffineTransform::identity());
            });
        });
    });
}

void QVDrawingViewController::toggleMainColorPicker()
{
    if (customColorPickerShowing)
        closeColorPickerWheels();
    auto strip = mainColorPickerView;
    if (!strip)
        return;
    double width = view()->bounds().width();
    std::weak_ptr<QVDrawingViewController> weak = weakEditor();
    if (!strip->isHidden()) {
        ui::View::animate(0.2, [strip, width] {
            strip->setCenter({ strip->center().x + width, strip->center().y });
        }, [strip, weak](bool) {
            strip->setHidden(true);
            ui::View::animate(0.2, [weak] {
                if (auto self = weak.lock())
                    self->layerFrame().placeResizeButtonsAtBottom();
            });
        });
        return;
    }
    strip->setCenter({ strip->center().x + width, strip->center().y });
    strip->setHidden(false);
    ui::View::animate(0.2, [strip, weak] {
        auto frame = strip->frame();
        strip->setFrame({ 0, frame.origin.y, frame.width(), frame.height() });
        if (auto self = weak.lock())
            self->layerFrame().placeResizeButtonsAtBottom();
    });
}
