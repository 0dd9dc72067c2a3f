// The card editor's text tool and eraser buttons, and the pen picker panel's
// closing slide.
#include "editor/EditorPaintTools.h"
#include "editor/EditorPanels.h"
#include "editor/EditorTextToolBar.h"
#include "editor/ImageTint.h"
#include "editor/ScreenSurroundings.h"
#include "editor/CardLayerStack.h"
#include "editor/LayerFrame.h"

#include "components/HexColorText.h"
#include "editor/PXQuorvinBrushesController.h"
#include "editor/paint/QVToolSettings.h"
#include "painting/render/PXActiveState.h"
#include "painting/render/PXCanvas.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "editor/paint/TabButtonBounce.h"

#include <algorithm>

namespace ornivel {
namespace {

// Turns the eraser on and off, hands over to the text tool and slides the pen picker away. Both
// choose methods first clear what stands in their way: for an open bar, an open picker or a busy
// canvas they start the close or simply wait, schedule themselves again and return.
// m_activeDrawingToolName is set to the new tool after those checks have passed. While erasing,
// the canvas sits in the layer container instead of on the card, and m_touchesWhileErasing and
// m_canvasPlaceOnCard hold what is needed to put the views back.
constexpr const char* kEraserPreviewKey = "eraserPreview";
constexpr int64_t kEraserPreviewShows = 6;

}

void EditorPaintTools::setEraserButton(std::shared_ptr<ui::Button> button)
{
    m_eraserButton = std::move(button);
    // Read through the member, because the parameter is empty after the move. This untinted copy
    // is what showEraserButtonOn starts each tint from.
    m_eraserImage = m_eraserButton ? m_eraserButton->image(ui::ControlState::Normal) : gfx::Image {};
}

void EditorPaintTools::showEraserButtonOn(bool on)
{
    if (!m_eraserButton)
        return;
    auto color = on ? colorFromHexString("e9433b", 1) : gfx::Color::darkGray();
    m_eraserButton->setTitleColor(color, ui::ControlState::Normal);
    // The button shows the eraser's picture and no title: the picture takes
    // the red while the eraser is on, and is itself again when it is off.
    if (!m_eraserImage.isNull())
        m_eraserButton->setImage(on ? editor::tintedImage(m_eraserImage, color) : m_eraserImage);
}

void EditorPaintTools::chooseTextTool()
{
    if (isPenPickerOpen() && m_activeDrawingToolName != drawingtool::kPen) {
        // The retry comes after 0.2 seconds, which leaves the picker's 0.15 second slide time to
        // end. It runs the whole method again, so the state is tested afresh.
        closePenPicker();
        afterDelay(0.2, [](EditorPaintTools& self) { self.chooseTextTool(); });
        return;
    }
    m_activeDrawingToolName = drawingtool::kText;
    m_parts.textBar->showEmojiTextTool();
}

void EditorPaintTools::chooseEraserTool()
{
    // The button switches an eraser that is on off whatever is chosen now
    // (an undo closes the frame round the layer being erased).
    if (isEraserOn()) {
        switchEraserOff();
        return;
    }
    auto border = std::shared_ptr<ui::View>(m_parts.frame->resizingBorderView());
    if (!border)
        return;
    // Erasing needs a layer whose border is showing and which is not a text layer. showEraseHint
    // gets false for the first case and true for the second, and the active tool is unchanged in
    // both.
    if (border->isHidden()) {
        showEraseHint(false);
        return;
    }
    if (activeLayerIsText()) {
        showEraseHint(true);
        return;
    }

    auto& defaults = base::UserDefaults::standard();
    int64_t shown = defaults.integerForKey(kEraserPreviewKey);
    // The count is stored before the hint appears: stored values 0 to 5 still show it, and once 6
    // is stored it stays away.
    if (shown < kEraserPreviewShows) {
        defaults.setInteger(shown + 1, kEraserPreviewKey);
        defaults.synchronize();
        showEraseStartHint();
    }
    showEraserButtonOn(true);
    // Each wait below restarts the method from its top instead of resuming here, so a layer or
    // tool that changed in the meantime is judged again.
    if (m_parts.textBar->isShown()) {
        m_parts.textBar->closeTextToolBar();
        afterDelay(0.2, [](EditorPaintTools& self) { self.chooseEraserTool(); });
        return;
    }
    if (isPenPickerOpen()) {
        closePenPicker();
        afterDelay(0.2, [](EditorPaintTools& self) { self.chooseEraserTool(); });
        return;
    }
    if (m_canvas && m_canvas->isImageReturning()) {
        // The canvas is still handing over its last result.
        afterDelay(0.5, [](EditorPaintTools& self) { self.chooseEraserTool(); });
        return;
    }

    // The waits are over, and the rest of the switch runs through in one go. Setting the name any
    // earlier would let a retry take the eraser for already on and switch it off.
    m_activeDrawingToolName = drawingtool::kEraser;
    m_parts.frame->dismissResizeBorder();
    m_parts.frame->detachLayerGestures();
    auto const& settings = m_screen.toolSettings();
    auto tint = settings ? settings->primaryColor : gfx::Color::black();
    if (m_canvas) {
        m_canvas->setDelegate(weak_from_this());
        m_canvas->setHidden(false);
        m_canvas->setUserInteractionEnabled(true);
        m_canvas->setBrushColorTint(tint);
    }
    if (m_penPickerController)
        m_penPickerController->setBrushTransparency(1.0, tint);
    if (m_canvas)
        m_canvas->setIsEraseModeActive(true);
    auto& state = px::PXActiveState::sharedInstance();
    state.setEraserTool();
    state.setUpPen1();
    if (m_penPickerController && m_penPickerController->brushTable)
        m_penPickerController->brushTable->reloadSections({ 0 }, ui::TableViewRowAnimation::None);
    m_parts.frame->showResizeBorder();
    // Last: the frame shown around the layer takes touches of its own.
    placeCanvasForErasing(true);
}

void EditorPaintTools::switchEraserOff()
{
    // Cleared first, so that code called below which asks for the active tool no longer finds the
    // eraser.
    m_activeDrawingToolName = "";
    if (m_eraserButton) {
        editor::bounceTabButton(m_eraserButton, m_parts.panels->activeTabIndicator());
        showEraserButtonOn(false);
    }
    m_parts.frame->detachLayerGestures();
    if (m_canvas) {
        m_canvas->setHidden(true);
        m_canvas->setUserInteractionEnabled(false);
        m_canvas->setIsEraseModeActive(false);
        // Gives the other views their touch settings back and returns the canvas to the card. The
        // canvas's own flag, set above, is not among the recorded ones and stays off.
        placeCanvasForErasing(false);
    }
    afterDelay(0.5, [](EditorPaintTools& self) {
        auto& frame = *self.m_parts.frame;
        auto deleteButton = frame.resizeDeleteButton();
        if (deleteButton && deleteButton->isHidden()) {
            if (auto border = frame.resizingBorderView())
                border->setHidden(true);
            frame.showResizeBorder();
        }
        self.m_parts.stack->attachLayerTapRecognizers();
    });
    m_parts.frame->prepareActiveLayerForGestures();
}

void EditorPaintTools::switchOffEraserIfActive()
{
    // chooseEraserTool is a toggle: with the eraser on, its first branch switches it off and
    // returns. Without this test the same call would start erasing.
    if (isEraserOn())
        chooseEraserTool();
}

void EditorPaintTools::placeCanvasForErasing(bool erasing)
{
    if (!m_canvas)
        return;
    // Restoring comes before anything is recorded. Otherwise a second call with true would note
    // the erasing values as the original ones, and the views would never get their own settings
    // back. The views are held weakly, so one that has gone is skipped.
    for (auto const& [weakView, enabled] : m_touchesWhileErasing)
        if (auto view = weakView.lock())
            view->setUserInteractionEnabled(enabled);
    m_touchesWhileErasing.clear();
    auto container = m_parts.panels->layerContainerView();
    auto card = m_parts.panels->layerContainerViewMain();
    auto layer = m_parts.stack->activeLayerImageView();
    if (erasing && card && container && layer && layer->superview() == container) {
        // The place has to be read before the canvas is moved. If the canvas is already in the
        // container, the place noted earlier stays valid.
        if (m_canvas->superview() == card) {
            auto const& onCard = card->subviews();
            m_canvasPlaceOnCard = size_t(std::find(onCard.begin(), onCard.end(), m_canvas) - onCard.begin());
        }
        container->insertSubviewAbove(m_canvas, layer);
        // What the card draws over the canvas lets the eraser's touches
        // through, and the views that hold the canvas take them.
        auto setTouches = [this](const std::shared_ptr<ui::View>& view, bool enabled) {
            if (view->isUserInteractionEnabled() == enabled)
                return;
            m_touchesWhileErasing.push_back({ view, view->isUserInteractionEnabled() });
            view->setUserInteractionEnabled(enabled);
        };
        // Climbs from the canvas to the card. At each level the holder is made to take touches and
        // the siblings after the canvas's branch, which are drawn over it, are made to let them
        // through; siblings before it are left alone. No view is met twice, so each changed one is
        // recorded once.
        for (std::shared_ptr<ui::View> below = m_canvas; below != card;) {
            auto holder = below->superview();
            if (!holder)
                break;
            setTouches(holder, true);
            auto const& siblings = holder->subviews();
            for (auto it = std::find(siblings.begin(), siblings.end(), below); it != siblings.end(); ++it)
                if (*it != below)
                    setTouches(*it, false);
            below = holder;
        }
        return;
    }
    // Also reached when erasing is asked for but the layer is not directly in the container. The
    // index is capped at the present number of subviews: a noted place of 4 on a card that now has
    // 3 becomes 3, the top.
    if (card && m_canvas->superview() != card && m_canvasPlaceOnCard) {
        card->insertSubview(m_canvas, std::min(*m_canvasPlaceOnCard, card->subviews().size()));
        m_canvasPlaceOnCard.reset();
    }
}

void EditorPaintTools::closePenPicker()
{
    // The panel holds the brush picker; without either there is nothing to close.
    if (!m_penPickerController || !isPenPickerOpen())
        return;
    m_penPickerController->savePenBrushes();
    // The picker leaves the screen: it stops following the brush list.
    m_penPickerController->viewWillDisappear(true);
    auto panel = m_penPickerControllerIMV;
    auto picker = m_penPickerController;
    // The slide holds the editor weakly, but the completion holds the panel and picker themselves,
    // so the panel is still hidden and the picker still told it has disappeared if the editor is
    // gone by then.
    ui::View::animate(0.15, [weak = weak_from_this()] {
        if (auto self = weak.lock())
            self->layoutPenPicker(false, true);
    }, [panel, picker](bool) {
        panel->setHidden(true);
        picker->viewDidDisappear(true);
    });
    if (m_activeDrawingToolName == "Pen")
        showCanvasForPen(false);
}

} // namespace ornivel
