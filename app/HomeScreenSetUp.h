#pragma once
// The home screen's set-up once its view has loaded: the per-device layout,
// the navigation bar's colours, its own buttons, the settings screen and
// the table of premade layouts.

#include "app/HomePart.h"

namespace ui {
class LongPressGestureRecognizer;
}

namespace ornivel {

class HomeScreenSetUp : public HomePart {
public:
    using HomePart::HomePart;

    // What the screen does once its view has loaded, after the view controller's own.
    void viewDidLoad();
    void traitCollectionDidChange();
    void handleLongPressWithGestureRecognizer(ui::LongPressGestureRecognizer&);
    void applyNavigationBarColors();
    // The per-device adjustments of the picker, its buttons and top pictures.
    void applyDeviceLayout();
    // Wires the home screen's own buttons (settings, card form, picker, mockup);
    // the web page's button is wired with the scene.
    void connectHomeControls();
    // Settings: pushes the settings screen over the gallery.
    void showSettings();
    // Reads the premade layouts and appends them to pickerState.frontCardItems on the
    // main thread, so that no reader sees a half-built table.
    void buildTemplateTable();
};

} // namespace ornivel
