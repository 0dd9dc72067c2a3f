// EditorBars: the editor's bars, dressed once at start-up: the checkerboard behind the
// card, the save tab, the bottom menu and its tabs, the undo/redo/zoom row
// and the QR button.
#include "editor/EditorBars.h"
#include "editor/EditorButtonRow.h"
#include "editor/ScreenSurroundings.h"
#include "editor/QRCornerButton.h"
#include "editor/shared/EditorDevice.h"
#include "editor/EditorPanels.h"
#include "editor/EditorEffects.h"
#include "editor/EditorPaintTools.h"
#include "editor/EditorTextToolBar.h"
#include "editor/EditorQRPanel.h"
#include "editor/EditorZoom.h"
#include "editor/paint/QVToolSettings.h"

#include "platform/base/Log.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace ornivel {
namespace {

// The QR symbol's side inside its 50-point button, before the button's scale.
constexpr double kQRSymbolSide = 20;

// Per device: the bottom menu and tab buttons, the row buttons' scale and
// shadow. The row offset d is undoRowOffset().
enum class BarDevice { SixClassPhone, PadPro, PadPro11, PadPro105, OtherPad, OtherPhone };

struct BarMetrics {
    BarDevice device;
    double tabScale;    // 1: unchanged
    double rowScale;
    double rowShadowRadius;
    double rowShadowOpacity;
};

constexpr BarMetrics kBarMetrics[] = {
    { BarDevice::SixClassPhone, 1, 0.85, 4, 0.75 },
    { BarDevice::PadPro, 1, 1, 5, 0.85 },
    { BarDevice::PadPro11, 0.85, 0.85, 5, 0.85 },
    { BarDevice::PadPro105, 1, 1.2, 5, 0.85 },
    { BarDevice::OtherPad, 1, 1, 5, 0.85 },
    { BarDevice::OtherPhone, 1, 1, 5, 0.85 },
};

BarDevice barDevice()
{
    if (editor::isSixClassPhone())
        return BarDevice::SixClassPhone;
    if (!editor::isPad())
        return BarDevice::OtherPhone;
    switch (editor::padClass()) {
    case IPadDeviceType::iPadProDevice:
        return BarDevice::PadPro;
    case IPadDeviceType::iPadProDevice11:
        return BarDevice::PadPro11;
    case IPadDeviceType::iPadProDevice105:
        return BarDevice::PadPro105;
    default:
        return BarDevice::OtherPad;
    }
}

const BarMetrics& barMetrics()
{
    auto device = barDevice();
    for (auto const& row : kBarMetrics) {
        if (row.device == device)
            return row;
    }
    return kBarMetrics[std::size(kBarMetrics) - 1];
}

void scaleButton(const std::shared_ptr<ui::Button>& button, double factor)
{
    if (button && factor != 1)
        button->setTransform(button->transform().scaled(factor, factor));
}

}

void EditorBars::prepareEditorBars()
{
    auto screen = m_screen.controller.sharedAs<ui::ViewController>();
    auto root = screen->view();
    double width = root->frame().width();
    double height = root->frame().height();
    auto const& metrics = barMetrics();

    // 1.
    screen->setNeedsStatusBarAppearanceUpdate();

    // 2. The checkerboard shows through the card's transparent parts.
    if (auto checker = m_parts.zoomer->checkerBoardImageView()) {
        checker->setBackgroundColor(gfx::Color::pattern(editor::bundleImage("transparent-checkerboard.png", {})));
        checker->setAlpha(1);
    }

    // 3.–5.
    auto& defaults = base::UserDefaults::standard();
    defaults.setBool(true, "ColorBrushBool");
    defaults.synchronize();
    if (auto settings = m_screen.toolSettings())
        settings->drawingTool = "Brush";
    if (m_parts.tools->penPicker().penPickerControllerIMV()) {
        auto layer = m_parts.tools->penPicker().penPickerControllerIMV()->layer();
        layer->setShadowOffset({ 0, 0 });
        layer->setShadowRadius(5);
        layer->setShadowOpacity(0.15);
        layer->setMasksToBounds(false);
    }

    // 6. Safe area of the key window.
    gfx::EdgeInsets safe;
    if (auto window = ui::Application::shared().keyWindow())
        safe = window->safeAreaInsets();
    else
        safe = ui::Screen::main().safeAreaInsets();
    double halfTop = safe.top / 2;
    double topOffset = halfTop == 0 ? 10 : halfTop + 10;
    double bottomLift = halfTop == 0 ? 0 : safe.bottom;
    auto save = m_panels.saveTabButton();
    if (save)
        save->setCenter({ root->center().x, topOffset + save->frame().height() / 2 });
    // The effects and eraser buttons of the top row start below a notched
    // phone's status bar: inside it they sit under the clock and the pen picker.
    if (safe.top > 0 && !editor::isPad()) {
        std::array<std::shared_ptr<ui::Button>, 2> topRow { m_parts.effectsMenu->efxButton(), m_parts.tools->eraserButton() };
        for (auto const& button : topRow) {
            if (!button)
                continue;
            auto frame = button->frame();
            button->setFrame({ frame.origin.x, std::max(frame.origin.y, safe.top + 2), frame.width(), frame.height() });
        }
    }
    // Effects, Save and the eraser stand on one line: the lowest of their
    // centres, so none moves up into the status bar.
    {
        std::array<std::shared_ptr<ui::Button>, 3> topRow { m_parts.effectsMenu->efxButton(), save, m_parts.tools->eraserButton() };
        double line = 0;
        for (auto const& button : topRow) {
            if (button)
                line = std::max(line, button->center().y);
        }
        for (auto const& button : topRow) {
            if (button)
                button->setCenter({ button->center().x, line });
        }
    }

    // 7. Device sizes.
    std::array<std::shared_ptr<ui::Button>, 6> tabs { m_panels.backgroundTabButton(), m_panels.vectorTabButton(), m_panels.textToolButton(),
        m_panels.toggleLayersButton(), m_panels.transformLayerButton(), m_panels.importTabButton() };
    std::array<std::shared_ptr<ui::Button>, 4> rowButtons { m_parts.row->zoomMinusButton(), m_parts.row->zoomPlusButton(),
        m_parts.row->undoButton(), m_parts.row->redoButton() };
    if (metrics.device == BarDevice::SixClassPhone && m_panels.bottomMenuView()) {
        m_panels.bottomMenuView()->setFrame({ 0, 0, width, 55 });
        for (auto const& tab : tabs) {
            if (tab)
                tab->setFrame({ 0, 0, 50, 50 });
        }
    }
    if (metrics.device == BarDevice::PadPro11 && m_panels.bottomMenuView()) {
        auto f = m_panels.bottomMenuView()->frame();
        m_panels.bottomMenuView()->setFrame({ 0, f.origin.y + 10, f.width(), f.height() - 15 });
    }
    for (auto const& tab : tabs)
        scaleButton(tab, metrics.tabScale);
    for (auto const& button : rowButtons)
        scaleButton(button, metrics.rowScale);

    // 8. Row shadows.
    for (auto const& button : rowButtons) {
        if (!button)
            continue;
        auto layer = button->layer();
        layer->setShadowOffset({ 0, 0 });
        layer->setMasksToBounds(false);
        layer->setShadowRadius(metrics.rowShadowRadius);
        layer->setShadowOpacity(metrics.rowShadowOpacity);
    }

    // 9.–11.
    if (save && save->imageView())
        save->imageView()->setContentMode(ui::ContentMode::ScaleAspectFit);
    m_parts.row->layoutUndoRedoButtons(0);
    for (auto const& tab : tabs) {
        if (tab && tab->imageView())
            tab->imageView()->setContentMode(ui::ContentMode::ScaleAspectFit);
    }

    // 12. The bottom menu stands on the bottom edge, over the bottom safe area.
    if (!m_panels.bottomMenuView())
        return;
    double menuHeight = m_panels.bottomMenuView()->frame().height();
    m_panels.bottomMenuView()->setFrame({ 0, height - menuHeight - bottomLift, width, menuHeight + bottomLift });

    // 13. Six tabs spread evenly.
    if (tabs[0]) {
        double b = tabs[0]->frame().width();
        double gap = (width - 6 * b) / 7;
        double x = gap + b / 2;
        for (auto const& tab : tabs) {
            if (!tab)
                continue;
            tab->setCenter({ x, menuHeight / 1.8 });
            x = tab->frame().origin.x + tab->frame().width() + gap + b / 2;
        }
        // 14.
        if (auto indicator = m_panels.activeTabIndicator())
            indicator->setCenter({ tabs[0]->center().x, tabs[0]->frame().origin.y + tabs[0]->frame().height() - 10 });
    }

    // 15.
    auto menuLayer = m_panels.bottomMenuView()->layer();
    menuLayer->setShadowOffset({ 0, 2 });
    menuLayer->setShadowRadius(2);
    menuLayer->setShadowOpacity(0.15);
    menuLayer->setMasksToBounds(false);

    // 16. The QR panel reads the card's own contact when it draws the code:
    // the last contact the wizard was given may be another card's.

    // 17. The QR button over the card.
    std::shared_ptr<ui::Button> qrButton = QRCornerButton::create();
    m_parts.qrCorner->setQRButton(qrButton);
    // On screen first: the button then has its own image and title views,
    // and the plate goes in under them.
    root->addSubview(qrButton);
    double contentWidth = 0;
    if (auto scroll = m_parts.zoomer->projectScrollView())
        contentWidth = scroll->contentSize().width;
    double menuY = m_panels.bottomMenuView()->frame().origin.y;
    qrButton->setFrame({ contentWidth / 2 - 75, menuY - 40, 50, 50 });
    qrButton->setTransform(qrButton->transform().scaled(1.65, 1.65));
    qrButton->setCenter({ root->center().x, menuY - (editor::isPad() ? 290 : 170) });
    if (auto symbol = editor::bundleImage("qrcode")) {
        // The symbol is drawn at the size of the system's symbols beside body text.
        qrButton->setImage(symbol.withScale(symbol.pixelWidth() / kQRSymbolSide));
        qrButton->setTintColor(gfx::Color::white());
        auto plate = ui::View::create({ (50 - kQRPlateSide) / 2, (50 - kQRPlateSide) / 2, kQRPlateSide, kQRPlateSide });
        plate->setBackgroundColor(gfx::Color::rgb(0.16, 0.17, 0.2, 0.9));
        plate->layer()->setCornerRadius(kQRPlateSide / 2);
        plate->setUserInteractionEnabled(false);
        qrButton->insertSubview(plate, 0);
    }
    qrButton->setUserInteractionEnabled(true);
    qrButton->addTarget(m_panels.shared_from_this(), ui::ControlEvent::TouchUpInside, [weak = weakRole(*this)](auto&) {
        if (auto self = weak.lock())
            self->m_parts.qrCorner->showQRTemplateOptions();
    });
}

} // namespace ornivel
