// Stand-ins for the card editor's painting-tool methods that the layer code
// calls and that are not in the library yet. Weak: the real definitions
// replace them as soon as they land.
#include "editor/QVDrawingViewController.h"

#define STAND_IN __attribute__((weak))

STAND_IN void QVDrawingViewController::activatepen4button() { }
STAND_IN void QVDrawingViewController::activatepen6button() { }
STAND_IN void QVDrawingViewController::showHintBanner(const std::string&) { }
STAND_IN void QVDrawingViewController::toggleMainColorPicker() { }
