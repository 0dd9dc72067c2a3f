#pragma once

// Design-pattern layers: the pattern panel above the bottom menu that the
// wallpaper, icon and vector tabs open, and the editor's side of a tile tap:
// which layer the pattern lands on, how it is trimmed, tinted and sized.

#include "editor/PanelsRole.h"
#include "platform/gfx/Image.h"

#include <string>

namespace ui {
class ImageView;
class View;
}

namespace ornivel {

class QVBrushSettingsViewController;

class EditorDesignPatterns : public PanelsRole {
public:
    using PanelsRole::PanelsRole;

    void showDesignPatternPanel(const std::string& tabName);
    // A tile of the panel was tapped (the panels hand on the panel's call).
    void applyDesignPattern(bool apply);
    void applyVectorDesign();
    // The design-pattern panel's view while it is on screen, else null. Found
    // through the panel itself: a tag lookup also meets the font strip's rows.
    std::shared_ptr<ui::View> shownDesignPanelView() const;

private:
    // The image view a design pattern lands on: the empty active layer,
    // renamed for the tab, or a new layer.
    std::shared_ptr<ui::ImageView> prepareDesignTarget(bool vectorTab);
    void placePatternPicture(const gfx::Image& picture, bool fit);
    // Half a second after a pattern lands: the resize frame with its buttons.
    void showFrameAfterPattern(bool attachTaps);

    // The design-pattern panel while its view is shown (tag 84).
    std::shared_ptr<QVBrushSettingsViewController> m_designPanel;
};

} // namespace ornivel
