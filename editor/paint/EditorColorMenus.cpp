// The painting tools' colour menus: the swatch strip for the tools and the
// text, and the card's colour panel.
#include "editor/paint/EditorPaintTools.h"
#include "editor/CardSideState.h"

#include "components/SwatchColorPicker.h"
#include "editor/EditorDevice.h"
#include "editor/paint/CPSampleColorPickerViewController.h"
#include "editor/paint/PXQuorvinBrushesController.h"
#include "editor/paint/QVToolSettings.h"
#include "editor/paint/TabButtonBounce.h"
#include "painting/render/PXCanvas.h"
#include "platform/base/Log.h"
#include "storage/QVDrawingLayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/ViewController.h"

#include <algorithm>
#include <cstdio>

namespace ornivel {
namespace {

// Drives the two colour menus of the painting tools: a swatch strip that slides in sideways and a
// panel for the card's colour that rises above the bottom bar. Opening one first puts the other
// away, and the panel also waits for whichever other panel is open to close, then calls itself
// again. Picked colours come back through setSelectedProjectColor, which paints the card, and
// didSelectColorAtIndex, which feeds the brush, the tool settings and a selected vector design.
// The flag m_customColorPickerShowing decides whether a call to the panel's toggle opens or
// closes.
constexpr double kPanelRetryDelay = 0.45;

// The custom colour panel's frame numbers by device: its height above the bottom bar.
double customColorPanelHeight()
{
    if (editor::isPad())
        return editor::isLargePadPro() ? 230 : 170;
    return editor::isTallPhoneClass() ? 150 : 120;
}

}

// Whether the strip is hidden picks the direction. Sliding out adds one screen width to its centre
// and hides it only when the animation ends.
void EditorPaintTools::toggleMainColorPicker()
{
    if (m_customColorPickerShowing)
        m_around.closeColorWheels();
    auto strip = m_mainColorPickerView;
    if (!strip)
        return;
    double width = screenView()->bounds().width();
    std::weak_ptr<EditorPaintTools> weak = weak_from_this();
    if (!strip->isHidden()) {
        ui::View::animate(0.2, [strip, width] {
            strip->setCenter({ strip->center().x + width, strip->center().y });
        }, [strip, weak](bool) {
            strip->setHidden(true);
            ui::View::animate(0.2, [weak] {
                if (auto self = weak.lock())
                    self->m_around.frameButtonsToBottom();
            });
        });
        return;
    }
    // The strip may still stand one width to the right from its last closing, so with a width of
    // 390 it can start at 780. That does no harm, because the animation ends at an absolute x of 0
    // and shifts never add up.
    strip->setCenter({ strip->center().x + width, strip->center().y });
    strip->setHidden(false);
    ui::View::animate(0.2, [strip, weak] {
        auto frame = strip->frame();
        strip->setFrame({ 0, frame.origin.y, frame.width(), frame.height() });
        if (auto self = weak.lock())
            self->m_around.frameButtonsToBottom();
    });
}

// Stays true while the strip slides out, since toggleMainColorPicker hides it only in the
// completion step.
bool EditorPaintTools::isMainColorPickerShown() const
{
    return m_mainColorPickerView && !m_mainColorPickerView->isHidden();
}

void EditorPaintTools::setBrushColorTint(gfx::Color color)
{
    if (m_canvas)
        m_canvas->setBrushColorTint(color);
}

void EditorPaintTools::showCustomColorMenu()
{
    if (isMainColorPickerShown())
        toggleMainColorPicker();
    auto indicator = m_around.panels.tabIndicator();
    // This test must come before the one for other panels: opening the colour panel also marks a
    // panel as showing, and a second tap has to close it instead of starting the retry below.
    if (m_customColorPickerShowing) {
        m_around.liftButtonRow(0);
        closeCustomColorMenu();
        if (indicator)
            indicator->setHidden(true);
        return;
    }
    if (m_around.panels.panelOpen()) {
        m_around.panels.closeOpenPanel();
        if (m_around.layerListShown())
            m_around.flipLayerList();
        // The whole method runs again after the delay and checks every condition afresh, so
        // nothing from this attempt is kept.
        afterDelay(kPanelRetryDelay, [](EditorPaintTools& self) { self.showCustomColorMenu(); });
        return;
    }
    auto tab = m_around.colorTab();
    if (indicator && indicator->isHidden() && tab) {
        indicator->setCenter({ tab->center().x, indicator->center().y });
        indicator->setHidden(false);
    }
    editor::bounceTabButton(tab, indicator);
    m_around.panels.nameOpenTab("Color Picker");
    m_around.panels.markPanelShowing(true);
    m_customColorPickerShowing = true;

    auto board = m_around.screen()->storyboard();
    auto screen = board ? board->instantiateAs<CPSampleColorPickerViewController>("ToolSettingsBarView") : nullptr;
    // Without a storyboard, or without a matching scene in it, the screen is built directly.
    if (!screen)
        screen = CPSampleColorPickerViewController::create();
    m_customColorPickerView = screen;
    auto root = screenView();
    auto const bottomMenu = m_around.panels.bottomMenu();
    double barY = bottomMenu ? bottomMenu->frame().origin.y : root->frame().height();
    double height = customColorPanelHeight();
    // The panel's bottom edge rests on the bar: with the bar at 700 and a height of 150, y is 550.
    // The clamp to zero matters because converting a negative double to an unsigned integer is
    // undefined.
    screen->yValue = static_cast<uint64_t>(std::max(0.0, barY - height));
    screen->heightValue = static_cast<uint64_t>(height);
    screen->xValue = 0;
    screen->widthValue = static_cast<uint64_t>(root->frame().width());
    screen->isWallpaperView = true;
    auto card = m_around.card();
    auto cardColor = card ? card->backgroundColor() : std::nullopt;
    // A card with no visible colour is painted white at once, so the panel's starting colour and
    // the card agree.
    if (!cardColor || *cardColor == gfx::Color::clear() || cardColor->alpha() == 0) {
        screen->color = gfx::Color::white();
        if (card)
            card->setBackgroundColor(gfx::Color::white());
    } else {
        screen->color = *cardColor;
    }
    screen->delegate = m_around.colorPanelDelegate();
    if (bottomMenu)
        root->insertSubview(screen->view(), bottomMenu);
    else
        root->addSubview(screen->view());
    // The panel has just joined the same root view, so the notch strip is raised again to stay in
    // front of it.
    if (!editor::isPad() && editor::isTallPhoneClass())
        if (auto notch = m_around.notchStrip())
            root->bringSubviewToFront(notch);
    auto layer = screen->view()->layer();
    layer->setShadowOffset({ 0, -1 });
    layer->setShadowRadius(editor::isLargePadPro() ? 5.5 : 3.5);
    layer->setShadowOpacity(0.15);
    // Clipping to the bounds would cut off the shadow, which falls outside the panel's upper edge.
    layer->setMasksToBounds(false);
    ui::View::animate(0.2, [weak = weak_from_this(), height] {
        if (auto self = weak.lock()) {
            self->m_around.liftButtonRow(height);
            self->m_around.frameButtonsToBottom();
        }
    });
}

void EditorPaintTools::closeCustomColorMenu()
{
    editor::animateTabSelection(m_around.colorTab(), m_around.panels.tabIndicator());
    auto screen = m_customColorPickerView;
    double height = screenView()->frame().height();
    std::shared_ptr<ui::View> panel = screen && screen->isViewLoaded() ? screen->view() : nullptr;
    // The panel's centre moves to the root's bottom edge, so a panel 150 high in a root of 800
    // stops with its top at 725. It is then taken out of the view tree.
    ui::View::animate(0.2, [weak = weak_from_this(), panel, height] {
        if (panel)
            panel->setCenter({ panel->center().x, height });
        if (auto self = weak.lock())
            self->m_around.liftButtonRow(0);
    }, [weak = weak_from_this(), panel](bool) {
        if (panel)
            panel->removeFromSuperview();
        auto self = weak.lock();
        if (!self)
            return;
        // Cleared only after the slide, so until then showCustomColorMenu treats a call as another
        // close. The tab name and the panel mark below are reset at once.
        self->setCustomColorPickerShowing(false);
        ui::View::animate(0.2, [weak] {
            if (auto tools = weak.lock())
                tools->m_around.frameButtonsToBottom();
        });
    });
    m_around.panels.nameOpenTab("");
    m_around.panels.markPanelShowing(false);
}

void EditorPaintTools::setSelectedProjectColor(const gfx::Color& color)
{
    char line[32];
    std::snprintf(line, sizeof line, "%d %d", m_around.titleBeingEdited() ? 1 : 0, m_toolsMenuActive ? 1 : 0);
    base::log(line);
    if (auto card = m_around.card())
        card->setBackgroundColor(color);
    // Set even when there is no card to paint.
    m_side.didUserMakeChanges = true;
}

void EditorPaintTools::didSelectColorAtIndex(SwatchColorPicker&, int64_t index, gfx::Color color)
{
    // Text gets the first chance at a swatch; when it takes the colour, neither the brush nor the
    // tool settings change.
    if (m_around.swatchForText(index, color, toolsMenuActive()))
        return;
    if (toolsMenuActive()) {
        // Only a layer named "Vector" that has an image view is recoloured; for other layers the
        // swatch just becomes the tools' colour.
        if (auto record = m_around.activeLayerRecord(); record && record->layerName == "Vector" && record->imageView) {
            // A recoloured design is a step of its own: undo gives back its colour.
            m_around.setPictureUndoably(m_around.tint(record->imageView->image(), color), record->imageView);
            m_around.refreshLayerPreviews();
        }
        m_defaultToolsColor = color;
        takeBrushColor(color);
        m_side.didUserMakeChanges = true;
        return;
    }
    takeBrushColor(color);
    m_around.relayoutEditedLabel();
}

void EditorPaintTools::takeBrushColor(gfx::Color color)
{
    // The pen, the eraser and vector designs read the primary colour when
    // they next open: a swatch picked now is what they take.
    setBrushColorTint(color);
    auto const& settings = m_around.settingsOfTools();
    if (settings)
        settings->primaryColor = color;
    // The visible canvas's pen gets the new colour with a transparency value of 1.0, whatever
    // value it had before. The settings' primary colour was assigned just above, so both branches
    // pass the same colour.
    if (m_penPickerController && m_canvas && !m_canvas->isHidden())
        m_penPickerController->setBrushTransparency(1.0, settings ? settings->primaryColor : color);
}

} // namespace ornivel
