// The undo, redo and zoom row (and the QR symbol beside it) while a bottom
// panel slides in or out: read frame by frame on the virtual clock, as the
// screen shows them, neither ever lies over the card. And a card zoomed in
// under the row scrolls its bottom edge clear above it.
#include "EditorFixture.h"
#include "editor/EditorButtonRow.h"
#include "editor/EditorPanels.h"
#include "editor/EditorQRPanel.h"
#include "editor/EditorTextToolBar.h"
#include "editor/EditorZoom.h"
#include "editor/EditorPaintTools.h"
#include "editor/EditorPanelToggles.h"

#include "platform/ui/Button.h"
#include "platform/ui/DesktopGestures.h"
#include "platform/ui/HeadlessHost.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"

#include <algorithm>
#include <functional>
#include <sstream>

using namespace ornivel;

namespace {

// Where the view shows on screen at this moment (its running animations
// applied, its ancestors' too), in the window's points.
gfx::Rect shownInWindow(const ui::View& view)
{
    auto layer = view.layer();
    auto rect = layer->presentation().bounds;
    for (auto at = layer; at; at = at->superlayer())
        rect = ui::geometryTransform(at->presentation()).apply(rect);
    return rect;
}

bool shows(const ui::View& view)
{
    for (auto const* at = &view; at; at = at->superview().get())
        if (at->isHidden() || at->layer()->presentation().opacity <= 0)
            return false;
    return view.window() != nullptr;
}

struct PanelCase {
    const char* device;
    const char* panel;
    std::function<void(QVDrawingViewController&)> open;
    // How the panel is put away: its own tab again, or the swipe down.
    std::function<void(QVDrawingViewController&)> close;
};

void PrintTo(const PanelCase& c, std::ostream* out) { *out << c.device << " " << c.panel; }

void openText(QVDrawingViewController& editor) { editor.textToolBar().showEmojiTextTool(); }
void openWallpapers(QVDrawingViewController& editor) { editor.panels().showWallpapers(); }
void openIcons(QVDrawingViewController& editor) { editor.panels().showIconsDesigns(); }
void openVector(QVDrawingViewController& editor) { editor.panels().showVectorDesigns(); }
void openColours(QVDrawingViewController& editor) { editor.paintTools().colorMenus().showCustomColorMenu(); }
void openLayerList(QVDrawingViewController& editor) { editor.panelToggles().toggleLayersView(); }
void swipeDown(QVDrawingViewController& editor) { editor.swipeDownMenuClose(); }

class EditorButtonRowMotion : public EditorFixture, public ::testing::WithParamInterface<PanelCase> {
protected:
    // The card as far as the scroll view lets it show.
    gfx::Rect cardShown() const
    {
        auto card = shownInWindow(*editor->panels().layerContainerViewMain());
        if (auto scroll = editor->zoom().projectScrollView())
            card = card.intersection(shownInWindow(*scroll));
        return card;
    }
    // Steps the clock a frame at a time for `seconds`; each frame, every
    // shown button of the row and the QR symbol must lie off the card.
    void expectOffCardFrameByFrame(const std::string& moment, double seconds)
    {
        auto& row = editor->buttonRow();
        std::vector<std::pair<std::string, std::shared_ptr<ui::View>>> chrome {
            { "undo", row.undoButton() }, { "redo", row.redoButton() }, { "zoom minus", row.zoomMinusButton() },
            { "zoom plus", row.zoomPlusButton() } };
        if (auto qr = editor->qrPanel().qrButton(); qr && qr->imageView())
            chrome.push_back({ "QR symbol", qr->imageView() });
        constexpr double frame = 1.0 / 60;
        int faults = 0;
        for (double t = 0; t <= seconds; t += frame) {
            auto card = cardShown();
            for (auto const& [name, view] : chrome) {
                ASSERT_TRUE(view) << name;
                if (!shows(*view))
                    continue;
                auto shown = shownInWindow(*view);
                if (shown.intersects(card) && faults < 4) {
                    std::ostringstream where;
                    where << moment << ", " << t << " s in: the " << name << " at y " << shown.minY() << "..."
                          << shown.maxY() << " lies over the card at y " << card.minY() << "..." << card.maxY();
                    ADD_FAILURE() << where.str();
                    ++faults;
                }
            }
            host.advance(frame);
        }
    }
};

TEST_P(EditorButtonRowMotion, TheRowStaysOffTheCardWhileThePanelOpensAndCloses)
{
    useDevice(GetParam().device);
    openEditor(kUSCard);
    host.advance(1);
    expectOffCardFrameByFrame("before the panel opens", 0.1);
    GetParam().open(*editor);
    expectOffCardFrameByFrame("as the panel opens", 1.2);
    GetParam().close(*editor);
    expectOffCardFrameByFrame("as the panel closes", 1.2);
}

INSTANTIATE_TEST_SUITE_P(Panels, EditorButtonRowMotion,
    ::testing::Values(PanelCase { "iphone-8", "text tools", openText, swipeDown },
        PanelCase { "iphone-8", "wallpapers", openWallpapers, openWallpapers },
        PanelCase { "iphone-8", "icons", openIcons, swipeDown }, PanelCase { "iphone-8", "vector", openVector, openVector },
        PanelCase { "iphone-8", "colour picker", openColours, openColours },
        PanelCase { "iphone-8", "layer list", openLayerList, openLayerList },
        PanelCase { "iphone-x", "text tools", openText, swipeDown }, PanelCase { "iphone-x", "vector", openVector, swipeDown },
        PanelCase { "iphone-se", "wallpapers", openWallpapers, swipeDown },
        PanelCase { "iphone-se", "colour picker", openColours, swipeDown },
        PanelCase { "ipad-pro-12.9", "text tools", openText, swipeDown },
        PanelCase { "ipad-pro-12.9", "wallpapers", openWallpapers, openWallpapers },
        PanelCase { "ipad-pro-12.9", "vector", openVector, openVector },
        PanelCase { "ipad-pro-12.9", "colour picker", openColours, openColours },
        PanelCase { "ipad-pro-12.9", "layer list", openLayerList, openLayerList },
        PanelCase { "ipad", "text tools", openText, swipeDown }, PanelCase { "ipad", "icons", openIcons, openIcons },
        PanelCase { "ipad-pro-11", "colour picker", openColours, swipeDown }),
    [](const auto& info) {
        std::string name = std::string(info.param.device) + "_" + info.param.panel;
        std::erase_if(name, [](char c) { return c == '-' || c == '.'; });
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

}

namespace {

// Zooms the card in one way a person can.
struct ZoomCase {
    const char* device;
    const char* how;
    std::function<void(ui::HeadlessHost&, QVDrawingViewController&)> zoomIn;
};

void PrintTo(const ZoomCase& c, std::ostream* out) { *out << c.device << " " << c.how; }

gfx::Rect inWindow(const std::shared_ptr<ui::View>& view) { return view->superview()->convertRect(view->frame(), nullptr); }

gfx::Point middleOfWorkArea(QVDrawingViewController& editor) { return inWindow(editor.zoom().projectScrollView()).center(); }

// Ctrl with the wheel at the middle of the work area.
void ctrlWheel(ui::HeadlessHost& host, QVDrawingViewController& editor)
{
    ui::DesktopGestures gestures(host.touchInput());
    for (int notch = 0; notch < 5; ++notch)
        gestures.wheel(middleOfWorkArea(editor), 0, 1, true);
}
void holdZoomPlus(ui::HeadlessHost& host, QVDrawingViewController& editor)
{
    auto at = inWindow(editor.buttonRow().zoomPlusButton()).center();
    host.touchDown(1, at);
    host.advance(3);
    host.touchUp(1, at);
}

class EditorZoomedCardUnderRow : public EditorFixture, public ::testing::WithParamInterface<ZoomCase> {
protected:
    double rowTop() const
    {
        auto& row = editor->buttonRow();
        double top = inWindow(row.undoButton()).minY();
        for (auto const& button : { row.redoButton(), row.zoomMinusButton(), row.zoomPlusButton() })
            top = std::min(top, inWindow(button).minY());
        return top;
    }
};

// The row is chrome over the work area: a card zoomed larger than the room
// above it lies under it, and the person scrolls (the wheel, two fingers)
// the card's bottom edge up into view above the row.
TEST_P(EditorZoomedCardUnderRow, TheZoomedCardsBottomEdgeScrollsClearAboveTheRow)
{
    useDevice(GetParam().device);
    openEditor(kUSCard);
    host.advance(1);
    auto card = editor->panels().layerContainerViewMain();
    double fitted = inWindow(card).height();
    GetParam().zoomIn(host, *editor);
    host.advance(0.5);
    ASSERT_GT(inWindow(card).height(), fitted * 1.2) << "zoomed in";
    ASSERT_GT(inWindow(card).maxY(), rowTop()) << "the zoomed card reaches under the row";
    // Just above the row, to the side of the QR button: the work area takes the wheel there.
    auto area = inWindow(editor->zoom().projectScrollView());
    gfx::Point pointer { area.minX() + area.width() / 4, rowTop() - 60 };
    ui::DesktopGestures gestures(host.touchInput());
    for (int notch = 0; notch < 200 && inWindow(card).maxY() > rowTop(); ++notch) {
        gestures.wheel(pointer, 0, -1, false);
        host.advance(0.05);
    }
    EXPECT_LE(inWindow(card).maxY(), rowTop()) << "the card's bottom edge can be brought above the row";
}

INSTANTIATE_TEST_SUITE_P(Devices, EditorZoomedCardUnderRow,
    ::testing::Values(ZoomCase { "iphone-8", "ctrl wheel", ctrlWheel }, ZoomCase { "iphone-8", "zoom plus", holdZoomPlus },
        ZoomCase { "ipad-pro-12.9", "ctrl wheel", ctrlWheel }, ZoomCase { "ipad-pro-12.9", "zoom plus", holdZoomPlus }),
    [](const auto& info) {
        std::string name = std::string(info.param.device) + "_" + info.param.how;
        std::erase_if(name, [](char c) { return c == '-' || c == '.'; });
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

}
