// The card editor's swatch strip for the tools and the text, and the pop of
// its tab buttons.
#include "editor/paint/EditorPaintTools.h"

#include "editor/QVDrawingViewController.h"
#include "editor/layers/LayerFrame.h"
#include "editor/EditorPanels.h"

#include "components/SwatchColorPicker.h"
#include "painting/render/PXCanvas.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"

void QVDrawingViewController::bounceTabButton(const std::shared_ptr<ui::Button>& button)
{
    if (!button)
        return;
    constexpr double kStep = 0.1;
    auto dissolve = ui::ViewAnimationOptions::TransitionCrossDissolve;
    std::weak_ptr<ui::ImageView> indicator = panels().activeTabIndicator();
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

void EditorPaintTools::toggleMainColorPicker()
{
    if (m_customColorPickerShowing)
        m_editor.closeColorPickerWheels();
    auto strip = m_mainColorPickerView;
    if (!strip)
        return;
    double width = m_editor.view()->bounds().width();
    std::weak_ptr<QVDrawingViewController> weak = m_editor.weakEditor();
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

bool EditorPaintTools::isMainColorPickerShown() const
{
    return m_mainColorPickerView && !m_mainColorPickerView->isHidden();
}

void EditorPaintTools::setDefaultToolsColor(gfx::Color color)
{
    m_defaultToolsColor = color;
    setBrushColorTint(color);
}

void EditorPaintTools::setBrushColorTint(gfx::Color color)
{
    if (m_canvas)
        m_canvas->setBrushColorTint(color);
}
