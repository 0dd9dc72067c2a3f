// Stand-ins for the card editor's methods that layers and text call but the
// painting tools and card storage define. Weak: their definitions replace
// these as soon as they are in the library, so these only fill the gaps.
#include "editor/QVDrawingViewController.h"

#define STAND_IN __attribute__((weak))

STAND_IN void QVDrawingViewController::activatepen4button() { }
STAND_IN void QVDrawingViewController::activatepen6button() { }
STAND_IN void QVDrawingViewController::scheduleAutosave() { }
STAND_IN void QVDrawingViewController::showHintBanner(const std::string&) { }
STAND_IN void QVDrawingViewController::toggleMainColorPicker() { }
