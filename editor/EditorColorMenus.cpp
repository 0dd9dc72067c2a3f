// EditorColorMenus: the painting tools' colour menus: the swatch strip for
// the tools and the text, and the card's colour panel.
#include "editor/EditorColorMenus.h"
#include "editor/EditorPaintTools.h"
#include "editor/EditorChrome.h"
#include "editor/EditorOrientation.h"
#include "editor/EditorPanels.h"
#include "editor/EditorTextToolBar.h"
#include "editor/ImageTint.h"
#include "editor/ScreenSurroundings.h"
#include "editor/CardLayerStack.h"
#include "editor/LayerFrame.h"
#include "editor/LayerListPanel.h"
#include "editor/UndoableSetters.h"
#include "editor/EditorPanelToggles.h"
#include "editor/text/QVAttributedTextView.h"
#include "editor/text/QVStickerLabelView.h"
#include "editor/CardSideState.h"

#include "components/SwatchColorPicker.h"
#include "editor/shared/EditorDevice.h"
#include "editor/paint/CPSampleColorPickerViewController.h"
#include "editor/PXQuorvinBrushesController.h"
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

// Slides the swatch strip and the card's colour panel in and out, and passes a picked colour on to
// the text, the active design or the brush. The strip is one view kept for reuse, moved between
// the left edge and a place just off the right edge, while the colour panel is built at each
// opening and removed at each closing. Opening one starts putting the other away. Whether the
// strip is out is read from the view itself; the panel has a flag, which closing clears at the end
// of its slide. Changes to the card's colour are noted in the shared side state.
constexpr double kPanelRetryDelay = 0.45;

// The custom colour panel's frame numbers by device: its height above the bottom bar.
double customColorPanelHeight()
{
    if (editor::isPad())
        return editor::isLargePadPro() ? 230 : 170;
    return editor::isTallPhoneClass() ? 150 : 120;
}

}

// A null strip is accepted: the methods that move or query the strip then do nothing or report it
// as not shown.
void EditorColorMenus::setMainColorPickerView(std::shared_ptr<SwatchColorPicker> strip)
{
    m_mainColorPickerView = std::move(strip);
    if (m_mainColorPickerView)
        m_mainColorPickerView->setAutoresizingMask(ui::AutoresizingMask::FlexibleTopMargin);
}

// Hiding slides the strip to its waiting place and sets it hidden when the slide ends, so it
// counts as shown until then. The resize buttons follow in a second animation, once the strip is
// hidden. Showing runs both moves in one animation.
void EditorColorMenus::toggleMainColorPicker()
{
    if (m_customColorPickerShowing)
        m_parts.chrome->closeColorPanels();
    auto strip = m_mainColorPickerView;
    if (!strip)
        return;
    std::weak_ptr<EditorColorMenus> weak = weakRole(*this);
    if (!strip->isHidden()) {
        ui::View::animate(0.2, [weak] {
            if (auto self = weak.lock())
                self->parkMainColorPicker();
        }, [strip, weak](bool) {
            strip->setHidden(true);
            ui::View::animate(0.2, [weak] {
                if (auto self = weak.lock())
                    self->m_parts.frame->placeResizeButtonsAtBottom();
            });
        });
        return;
    }
    // The strip is parked again before it is unhidden, so the slide starts at the current right
    // edge even if the screen has changed width since it was put away.
    parkMainColorPicker();
    strip->setHidden(false);
    ui::View::animate(0.2, [strip, weak] {
        auto frame = strip->frame();
        strip->setFrame({ 0, frame.origin.y, frame.width(), frame.height() });
        if (auto self = weak.lock())
            self->m_parts.frame->placeResizeButtonsAtBottom();
    });
}

void EditorColorMenus::parkMainColorPicker()
{
    if (auto strip = m_mainColorPickerView) {
        auto frame = strip->frame();
        strip->setFrame({ screenView()->bounds().width(), frame.origin.y, frame.width(), frame.height() });
    }
}

// `toggleMainColorPicker` looks only at the hidden flag, so a strip parked but not hidden would be
// slid out again instead of in. On a screen 390 wide, a strip at x 390 is hidden here and one at x
// 0 is left alone.
void EditorColorMenus::hideParkedMainColorPicker()
{
    auto strip = m_mainColorPickerView;
    if (strip && !strip->isHidden() && strip->frame().minX() >= screenView()->bounds().width())
        strip->setHidden(true);
}

void EditorColorMenus::fitMainColorPickerToWidth(double width, double windowWidth)
{
    auto strip = m_mainColorPickerView;
    if (!strip)
        return;
    auto frame = strip->frame();
    // An unhidden strip whose left edge lies inside the window goes to 0. One that waits is only
    // ever pushed outward: hidden at 390 when the window becomes 844 wide, it moves to 844, since
    // at 390 it would stand inside the window.
    double x = !strip->isHidden() && frame.minX() < windowWidth ? 0 : std::max(frame.minX(), windowWidth);
    strip->setFrame({ x, frame.origin.y, width, frame.height() });
}

bool EditorColorMenus::isMainColorPickerShown() const
{
    return m_mainColorPickerView && !m_mainColorPickerView->isHidden();
}

void EditorColorMenus::setBrushColorTint(gfx::Color color)
{
    if (auto const& canvas = m_tools.canvas())
        canvas->setBrushColorTint(color);
}

// Works as a toggle with three ways through: a showing colour panel is closed, another open panel
// is closed and this method tried again later, and otherwise the panel is built.
void EditorColorMenus::showCustomColorMenu()
{
    if (isMainColorPickerShown())
        toggleMainColorPicker();
    auto indicator = m_parts.panels->activeTabIndicator();
    if (m_customColorPickerShowing) {
        m_parts.toggles->layoutBottomButtons(0);
        closeCustomColorMenu();
        if (indicator)
            indicator->setHidden(true);
        return;
    }
    if (m_parts.panels->isPanelOpen()) {
        m_parts.panels->closeActivePanel();
        if (layerListShown())
            m_parts.toggles->toggleLayersView();
        // The retry runs the whole method again, so all its checks are made afresh. If a panel is
        // still open by then, it is closed again and another wait of 0.45 seconds begins.
        afterDelay(*this, kPanelRetryDelay, [](EditorColorMenus& self) { self.showCustomColorMenu(); });
        return;
    }
    auto tab = m_parts.panels->backgroundTabButton();
    // A hidden indicator is moved under the tab before it is shown, so it does not appear at its
    // old place. A visible one is not moved here.
    if (indicator && indicator->isHidden() && tab) {
        indicator->setCenter({ tab->center().x, indicator->center().y });
        indicator->setHidden(false);
    }
    editor::bounceTabButton(tab, indicator);
    m_screen.nameOpenTab("Color Picker");
    m_parts.panels->setChildViewShowing(true);
    m_customColorPickerShowing = true;

    auto board = m_screen.controller.sharedAs<ui::ViewController>()->storyboard();
    // Without a storyboard, or when it yields no such screen, the picker is created directly, so
    // `screen` can be used below without a null test.
    auto screen = board ? board->instantiateAs<CPSampleColorPickerViewController>("ToolSettingsBarView") : nullptr;
    if (!screen)
        screen = CPSampleColorPickerViewController::create();
    m_customColorPickerView = screen;
    auto root = screenView();
    auto const bottomMenu = m_parts.panels->bottomMenuView();
    double barY = bottomMenu ? bottomMenu->frame().origin.y : root->frame().height();
    double height = customColorPanelHeight();
    // A bar at 760 and a height of 150 put the panel at 610. A bar at 100 and a height of 120
    // would give -20, which must be raised to 0 because converting a negative double to an
    // unsigned integer is undefined.
    screen->yValue = static_cast<uint64_t>(std::max(0.0, barY - height));
    screen->heightValue = static_cast<uint64_t>(height);
    screen->xValue = 0;
    screen->widthValue = static_cast<uint64_t>(root->frame().width());
    screen->isWallpaperView = true;
    screen->color = cardColourForPanel();
    screen->delegate = m_screen.colorPanelDelegate;
    if (bottomMenu)
        root->insertSubview(screen->view(), bottomMenu);
    else
        root->addSubview(screen->view());
    // The panel starts its slide up in its first layout: laid out now, it
    // rises from the moment it opens, also when it opens from the retry
    // timer, where no pass may come until the next frame is asked for.
    screen->view()->layoutIfNeeded();
    // The panel has just joined the same root view, so the sensor housing's strip is brought
    // forward again to stay above it.
    if (!editor::isPad() && editor::isTallPhoneClass())
        if (auto notch = m_parts.orientation->notchBackground())
            root->bringSubviewToFront(notch);
    auto layer = screen->view()->layer();
    layer->setShadowOffset({ 0, -1 });
    layer->setShadowRadius(editor::isLargePadPro() ? 5.5 : 3.5);
    layer->setShadowOpacity(0.15);
    // The shadow falls outside the panel's bounds, upward by the negative offset, and would be cut
    // off if the layer clipped to them.
    layer->setMasksToBounds(false);
    ui::View::animate(0.2, [weak = weakRole(*this), height] {
        if (auto self = weak.lock()) {
            self->m_parts.toggles->layoutBottomButtons(height);
            self->m_parts.frame->placeResizeButtonsAtBottom();
        }
    });
}

// The bottom buttons return to their resting place in the same animation as the panel's slide,
// while the panel's removal and its flag wait for the end.
void EditorColorMenus::closeCustomColorMenu()
{
    editor::animateTabSelection(m_parts.panels->backgroundTabButton(), m_parts.panels->activeTabIndicator());
    auto screen = m_customColorPickerView;
    double height = screenView()->frame().height();
    // A picker whose view was never loaded has nothing to slide or remove, and asking for `view()`
    // would load it.
    std::shared_ptr<ui::View> panel = screen && screen->isViewLoaded() ? screen->view() : nullptr;
    ui::View::animate(0.2, [weak = weakRole(*this), panel, height] {
        // The centre goes to the bottom edge, so the slide alone does not take the panel off. At a
        // root height of 800, a panel of 150 ends with its top at 725, and the completion removes
        // the rest.
        if (panel)
            panel->setCenter({ panel->center().x, height });
        if (auto self = weak.lock())
            self->m_parts.toggles->layoutBottomButtons(0);
    }, [weak = weakRole(*this), panel](bool) {
        if (panel)
            panel->removeFromSuperview();
        auto self = weak.lock();
        if (!self)
            return;
        // The flag is cleared before the resize buttons are placed, so they are laid out with the
        // panel already counted as closed.
        self->setCustomColorPickerShowing(false);
        ui::View::animate(0.2, [weak] {
            if (auto tools = weak.lock())
                tools->m_parts.frame->placeResizeButtonsAtBottom();
        });
    });
    // The tab name and the child view flag change at once, not after the slide, so for a moment
    // they are already reset while `customColorPickerShowing` still reads true.
    m_screen.nameOpenTab("");
    m_parts.panels->setChildViewShowing(false);
}

void EditorColorMenus::setSelectedProjectColor(const gfx::Color& color)
{
    char line[32];
    std::snprintf(line, sizeof line, "%d %d", m_parts.textBar->titleEditingActive() ? 1 : 0, m_toolsMenuActive ? 1 : 0);
    base::log(line);
    if (auto card = m_parts.panels->layerContainerViewMain())
        card->setBackgroundColor(color);
    m_side.didUserMakeChanges = true;
}

gfx::Color EditorColorMenus::cardColourForPanel()
{
    auto card = m_parts.panels->layerContainerViewMain();
    auto cardColor = card ? card->backgroundColor() : std::nullopt;
    // The alpha test also catches colours that differ from clear but cannot be seen, such as red
    // with alpha 0. Red with alpha 0.5 is returned as it is.
    if (cardColor && !(*cardColor == gfx::Color::clear()) && cardColor->alpha() > 0)
        return *cardColor;
    // Without a card view, white is still returned as a starting colour, but nothing is marked as
    // changed because nothing was painted.
    if (card) {
        card->setBackgroundColor(gfx::Color::white());
        m_side.userDidChangeBackgroundColor = true;
        m_side.didUserMakeChanges = true;
    }
    return gfx::Color::white();
}

// The text tool bar is offered the colour first and ends the choice by returning true. After it,
// the tools menu decides between tools and brush; the brush path neither replaces the kept tools
// colour nor marks the side as changed.
void EditorColorMenus::didSelectColorAtIndex(int64_t index, gfx::Color color)
{
    if (m_parts.textBar->applySwatchColor(index, color, toolsMenuActive()))
        return;
    if (toolsMenuActive()) {
        // Only a layer named exactly "Vector" that has an image view is recoloured, so the name
        // works as a type mark. With another layer active, the tools still take the colour.
        if (auto record = m_parts.stack->activeRecord(); record && record->layerName == "Vector" && record->imageView) {
            // A recoloured design is a step of its own: undo gives back its colour.
            m_parts.setters->setImage(editor::tintedImage(record->imageView->image(), color), record->imageView);
            m_parts.list->reloadLayerPreviews();
        }
        m_defaultToolsColor = color;
        takeBrushColor(color);
        m_side.didUserMakeChanges = true;
        return;
    }
    takeBrushColor(color);
    relayoutEditedLabel();
}

void EditorColorMenus::takeBrushColor(gfx::Color color)
{
    // The pen, the eraser and vector designs read the primary colour when
    // they next open: a swatch picked now is what they take.
    setBrushColorTint(color);
    auto const& settings = m_screen.toolSettings();
    if (settings)
        settings->primaryColor = color;
    auto const& picker = m_tools.penPicker().penPickerController();
    auto const& canvas = m_tools.canvas();
    // The brush picker is told only while the canvas is visible. It gets a fixed 1.0 with each
    // swatch, not a value chosen earlier, and falls back to the picked colour when the tool
    // settings are gone.
    if (picker && canvas && !canvas->isHidden())
        picker->setBrushTransparency(1.0, settings ? settings->primaryColor : color);
}

void EditorColorMenus::relayoutEditedLabel()
{
    // Re-applying the label's own alignment lays its text out again.
    if (auto const& label = m_parts.stack->currentlyEditingLabel; label && label->labelTextView)
        label->labelTextView->setAlignment(label->labelTextView->alignment());
}

// Lets `showCustomColorMenu` call the layer list's toggle only when the list is on show. A list
// that does not exist counts as not shown.
bool EditorColorMenus::layerListShown() const
{
    auto const& list = m_parts.panels->layersViewController();
    return list && !list->view()->isHidden();
}

} // namespace ornivel
