#pragma once

// What the painting tools and the panel toggles both read of the screen's
// tab bar, its open panel and the text tool bar above it, and ask of them.

#include <functional>
#include <memory>
#include <string>

namespace ui {
class Button;
class ImageView;
class View;
}

namespace ornivel {

struct PanelSurroundings {
    std::function<std::shared_ptr<ui::View>()> bottomMenu;
    std::function<std::shared_ptr<ui::ImageView>()> tabIndicator;
    std::function<std::shared_ptr<ui::Button>()> layersTab;
    // A side or bottom panel is open; closing it; marking one open and naming its tab.
    std::function<bool()> panelOpen;
    std::function<void()> closeOpenPanel;
    std::function<void(bool)> markPanelShowing;
    std::function<void(std::string)> nameOpenTab;
    // The text tool bar.
    std::function<bool()> textBarShown;
    std::function<void()> putTextBarAway;
    std::function<double()> textBarHeight;
};

} // namespace ornivel
