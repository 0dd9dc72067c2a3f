#pragma once

// The layer list's panel on the card editor: the settings pop-up over the
// list (opening it for the active layer, closing it) and the list's preview
// pictures, refreshed after every change to the stack. What it reads of the
// screen and of the other parts comes through its `Surroundings`.

#include <functional>
#include <memory>

namespace ui {
class Button;
class View;
}

namespace ornivel {

class CardLayerStack;
class QVLayersSettingsVC;
class QVLayersViewController;

class LayerListPanel {
public:
    // The screen that owns the panel gives these once and outlives it.
    struct Surroundings {
        std::function<std::shared_ptr<ui::View>()> screenView;
        std::function<std::shared_ptr<QVLayersViewController>()> layerList;
        std::function<std::shared_ptr<QVLayersSettingsVC>()> settingsPopUp;
        // The see-through button behind the pop-up that closes it.
        std::function<std::shared_ptr<ui::Button>()> popUpCloser;
        std::function<CardLayerStack&()> stack;
        // The stack as the pop-up's delegate.
        std::function<std::shared_ptr<CardLayerStack>()> sharedStack;
        // Writes the preview pictures of the layers on the side queue.
        std::function<void()> savePreviewLayers;
        // The layer frame's toggle of the active layer's transform.
        std::function<void()> toggleTransform;
        std::function<void(bool enable)> updateTextTools;
    };

    explicit LayerListPanel(Surroundings surroundings);

    // Shows the pop-up over the list, `offsetY` along it, with the active layer's state.
    void showLayerSettingsPopUp(double offsetY);
    // Fades the pop-up out; a text layer gets its frame and text tools back.
    void closeSettingsPopUp();
    // Writes the previews anew and reloads the list once they are written.
    void reloadLayerPreviews();

private:
    Surroundings m_around;
};

} // namespace ornivel
