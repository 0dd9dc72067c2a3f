// The walker's check that the editor shows one panel at a time over its bottom menu.
#include "tests/walk/PanelCheck.h"

#include "editor/EditorColorMenus.h"
#include "editor/EditorDesignPatterns.h"
#include "editor/EditorPaintTools.h"
#include "editor/EditorPanels.h"
#include "editor/EditorQRPanel.h"
#include "editor/EditorTextToolBar.h"
#include "editor/QVDrawingViewController.h"
#include "editor/layers/QVLayersViewController.h"
#include "editor/paint/CPSampleColorPickerViewController.h"
#include "platform/ui/Window.h"
#include "tests/walk/WalkApp.h"
#include "tests/walk/WalkFaults.h"

#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace walk {

namespace {

// Finds which of the editor's panels can really be seen and reports two that show side by side or
// partly overlap. afterStep collects the panels' views from the editor shown, shownPart reduces
// each to its visible box or drops it, and the boxes left are compared in pairs. Nothing is
// remembered between steps, so a pair that stays open is found again after the next one.
struct ShownPanel {
    std::string name;
    gfx::Rect box;
};

// The part of the panel inside its window, when it shows: in a window,
// neither it nor a view it lies in hidden or clear.
std::optional<gfx::Rect> shownPart(const std::shared_ptr<ui::View>& panel)
{
    if (!panel)
        return std::nullopt;
    auto window = panel->window();
    if (!window)
        return std::nullopt;
    // The whole chain of superviews is walked, since a panel with alpha 1 inside a hidden or clear
    // parent is not seen. Each alpha is judged alone; they are not multiplied.
    for (auto view = panel; view; view = view->superview())
        if (view->isHidden() || view->alpha() <= 0.01)
            return std::nullopt;
    // Cut to the window, so a panel slid out past its edge gives an empty box and does not count,
    // nor does a sliver less than 1 wide or high.
    auto box = panel->convertRect(panel->bounds(), nullptr).intersection(window->bounds());
    if (box.isNull() || box.width() < 1 || box.height() < 1)
        return std::nullopt;
    return box;
}

std::shared_ptr<ui::View> screenView(const std::shared_ptr<ornivel::CPSampleColorPickerViewController>& screen)
{
    // The view is asked for only once it is loaded; a screen not yet loaded counts as not shown.
    return screen && screen->isViewLoaded() ? screen->view() : nullptr;
}

}

void PanelCheck::afterStep()
{
    auto editor = m_walk.shownEditor();
    if (!editor)
        return;
    auto& colorMenus = editor->paintTools().colorMenus();
    auto list = editor->panels().layersViewController();
    // Entries may be null, which shownPart takes as not shown. The order here decides which panel
    // of a pair the message names first.
    std::pair<const char*, std::shared_ptr<ui::View>> panels[] {
        { "the text tools", editor->textToolBar().textBlackOverview() },
        { "the layer list", list ? list->view() : nullptr },
        { "the design patterns", editor->panels().designPatterns().shownDesignPanelView() },
        { "the colour screen", screenView(colorMenus.customColorPickerView()) },
        { "the card colour screen", screenView(colorMenus.wallpaperColorPickerView()) },
        { "the QR strip", editor->qrPanel().stripView() },
    };
    std::vector<ShownPanel> shown;
    for (auto& [name, view] : panels)
        if (auto box = shownPart(view))
            shown.push_back({ name, *box });
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j) {
            auto& a = shown[i];
            auto& b = shown[j];
            // A box wholly inside the other passes. A strip at y 600-660 within a list at y
            // 400-800 of the same width is let go, while boxes at y 400-600 and 500-800 are
            // reported, as are two that do not touch at all.
            if (a.box.contains(b.box) || b.box.contains(a.box))
                continue;
            std::ostringstream detail;
            detail << a.name << " (" << a.box.minX() << "," << a.box.minY() << " " << a.box.width() << " x " << a.box.height() << ") show with "
                   << b.name << " (" << b.box.minX() << "," << b.box.minY() << " " << b.box.width() << " x " << b.box.height() << ")";
            m_faults.add("panels: two over the menu", detail.str());
            // One pair is enough for a step; further pairs are not reported.
            return;
        }
}

}
