#pragma once

#include "platform/gfx/EdgeInsets.h"

namespace ui {
class ScrollView;
class ViewController;
}

namespace px {

// The platform's navigation controller keeps plain bar areas; the engine's
// browsers put their titles and buttons there themselves.

// Shows the controller's navigation item (title, buttons, and a way back
// when it is not the first screen) on its navigation controller's bar.
void showNavigationItem(ui::ViewController&);
// How far the navigation bar and the tool bar reach into the controller's
// full-screen view, for a table's content insets.
gfx::EdgeInsets navigationBarsInsets(ui::ViewController&);
// Gives the scroll view those insets; one resting at its top stays there.
void fitScrollViewToBars(ui::ViewController&, ui::ScrollView&);

}
