// Methods of the card editor that layers and text call but the painting
// tools (pen, eraser, swatch strip, hint banner) and card storage (autosave)
// define. Until those land, these weak definitions do nothing, so every
// program that links the editor still links; a real definition replaces its
// stand-in. Each should be deleted here once its owner defines it.
#include "editor/QVDrawingViewController.h"

#define AWAITED __attribute__((weak))

AWAITED void QVDrawingViewController::activatepen4button() { }
AWAITED void QVDrawingViewController::activatepen6button() { }
AWAITED void QVDrawingViewController::toggleMainColorPicker() { }
AWAITED void QVDrawingViewController::showHintBanner(const std::string&) { }
AWAITED void QVDrawingViewController::scheduleAutosave() { }
