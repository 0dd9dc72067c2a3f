#pragma once

// What is the editor screen's own, as its parts reach it: the screen as a
// view controller (its view, presenting, dismissing, its undo manager), the
// state its scene keeps (the open tab, the work area, the tool settings, the
// premade layout it was handed) and the screen's own steps (closing the
// editor). The parts reach one another
// directly, each holding the parts it calls; only the screen comes through
// here. The screen fills one as it is made, before its parts, and outlives
// every part that holds it.

#include "platform/gfx/Color.h"
#include "platform/gfx/Size.h"

#include <functional>
#include <memory>
#include <string>

namespace ui {
class View;
class ViewController;
}

namespace ornivel {

class CPColorPickerViewControllerDelegate;
class QVDrawingViewControllerDelegate;
class QVStickerLabelViewDelegate;
class QVToolSettings;
struct PremadeCardContent;

struct ScreenSurroundings {
    ui::ViewController& controller;
    // The work area under the top bar, as wide as the card's panels (the scene's touch view).
    std::function<std::shared_ptr<ui::View>()> workArea;
    // The tab whose panel is open ("Text", "Wallpaper", ..., or empty), and naming it.
    std::function<std::string()> openTabName;
    std::function<void(std::string)> nameOpenTab;
    // The card side's size in pixels, as the opener reports it.
    std::function<gfx::Size()> cardPixelSize;
    // The screen's tool settings, made by the painting tools when the screen has none.
    std::function<std::shared_ptr<QVToolSettings>&()> toolSettings;
    // Runs a step in the next layout pass of the screen's view.
    std::function<void(std::function<void()>)> atNextLayout;
    // The accent the open vector tab's title takes.
    std::function<gfx::Color()> accentTitleColor;
    // The side's painting is asked for once the side panels exist.
    std::function<void()> askForPainting;
    // The screen that opened the editor and closes it; null once it is gone.
    std::function<std::shared_ptr<QVDrawingViewControllerDelegate>()> opener;
    // The layout a card from the wizard is filled with.
    std::function<const PremadeCardContent&()> premadeContent;
    // The editor's view while it is loaded, and the editor kept alive while
    // work it asked for runs (null once the editor is going).
    std::function<std::shared_ptr<ui::View>()> loadedScreenView;
    std::function<std::shared_ptr<void>()> holdScreen;
    // Closing: the notification observers the screen holds in its own name stop.
    std::function<void()> stopObservers;
    // A step of the screen's own: placing the progress overlay.
    std::function<void()> loadingHubStep;
    // A person chose a layer (start-up must leave the choice alone).
    std::function<void()> noteLayerChosen;
    // The screen hears an edited label's changes and the card colour panel's choice.
    std::weak_ptr<QVStickerLabelViewDelegate> labelDelegate;
    std::weak_ptr<CPColorPickerViewControllerDelegate> colorPanelDelegate;
};

} // namespace ornivel
