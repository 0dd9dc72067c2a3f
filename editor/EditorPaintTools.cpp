// EditorPaintTools: the painting tools themselves, what their roles reach of
// them, the wiring of the tool buttons, the text tool and the eraser, the
// pen's canvas, and the canvas's and swatch strip's call-backs handed on to
// the roles that handle them.
#include "editor/EditorPaintTools.h"
#include "editor/EditorPanels.h"
#include "editor/EditorTextToolBar.h"
#include "editor/ImageTint.h"
#include "editor/ScreenSurroundings.h"
#include "editor/CardLayerStack.h"
#include "editor/LayerFrame.h"
#include "editor/EditorPanelToggles.h"

#include "components/HexColorText.h"
#include "editor/PXQuorvinBrushesController.h"
#include "editor/paint/QVToolSettings.h"
#include "editor/paint/TabButtonBounce.h"
#include "painting/model/PXPainting.h"
#include "painting/render/PXActiveState.h"
#include "painting/render/PXCanvas.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/ViewController.h"

#include <algorithm>

namespace ornivel {
namespace {

// Switches the card between text tool, eraser and pen, with m_activeDrawingToolName telling which
// is on. Pen and eraser share one canvas: switching one on sets the canvas's mode, tint, touches
// and place among the views, and putting it away hides the canvas and prepares the active layer
// for gestures again. The choose methods first close what stands in the way, then call themselves
// again after a short delay. setUpPaintingTools has to come after setEraserButton, because a
// button that is not there yet is passed over. What the canvas and the swatch strip report goes
// straight on to the roles.
constexpr const char* kEraserPreviewKey = "eraserPreview";
constexpr int64_t kEraserPreviewShows = 6;

}

// Reads the tools' members while the tools are still being constructed. That works because the
// roles are declared after m_screen, m_side and m_parts, which are therefore already initialised;
// a role declared above them would bind to members not yet set up.
PaintToolsRole::PaintToolsRole(EditorPaintTools& tools)
    : PartRole(tools)
    , m_tools(tools)
    , m_screen(tools.m_screen)
    , m_side(tools.m_side)
    , m_parts(tools.m_parts)
{
}

std::shared_ptr<ui::View> PaintToolsRole::screenView() const
{
    return m_screen.controller.sharedAs<ui::ViewController>()->view();
}

EditorPaintTools::EditorPaintTools(const ScreenSurroundings& screen, CardSideState& side, Parts parts)
    : m_screen(screen)
    , m_side(side)
    , m_parts(parts)
    , m_canvas(px::PXCanvas::create({}))
{
}

EditorPaintTools::~EditorPaintTools() = default;

void EditorPaintTools::afterDelay(double delay, std::function<void(EditorPaintTools&)> step)
{
    base::afterDelayWhileAlive(weak_from_this(), delay, std::move(step));
}

// The delegate cannot be set in the constructor, where weak_from_this is still empty. The canvas
// made there gets its delegate when the eraser or the pen is switched on.
void EditorPaintTools::setCanvas(std::shared_ptr<px::PXCanvas> canvas)
{
    m_canvas = std::move(canvas);
    if (m_canvas)
        m_canvas->setDelegate(weak_from_this());
}

void EditorPaintTools::updateActiveIndex()
{
    auto index = px::PXActiveState::sharedInstance().indexOfActiveBrush();
    // With no active brush found the last known index stays, so the pen still has a brush to
    // select.
    if (index != px::PXNotFound)
        m_indexOfActiveBrush = static_cast<int64_t>(index);
}

void EditorPaintTools::updatePaintingBrush()
{
    if (m_canvas && m_canvas->painting())
        m_canvas->painting()->reloadBrush();
}

// The action captures the tools weakly: they own the eraser button, and a strong capture in its
// action would close a cycle. shared_from_this also requires that a shared_ptr already owns the
// tools.
void EditorPaintTools::wire(const std::shared_ptr<ui::Button>& button, void (EditorPaintTools::*action)())
{
    if (!button)
        return;
    button->addTarget(shared_from_this(), ui::ControlEvent::TouchUpInside, [weak = weak_from_this(), action](auto&) {
        if (auto self = weak.lock())
            ((*self).*action)();
    });
}

void EditorPaintTools::setUpPaintingTools()
{
    // This is a reference to the screen's own pointer, so settings made here are the ones other
    // users of the screen find, and settings already present are kept.
    auto& settings = m_screen.toolSettings();
    if (!settings) {
        settings = std::make_shared<QVToolSettings>();
        settings->loadFromUserDefaults();
    }
    wire(m_parts.panels->textToolButton(), &EditorPaintTools::chooseTextTool);
    wire(m_eraserButton, &EditorPaintTools::chooseEraserTool);
    if (auto layersButton = m_parts.panels->toggleLayersButton()) {
        layersButton->addTarget(shared_from_this(), ui::ControlEvent::TouchUpInside, [weak = weak_from_this()](auto&) {
            if (auto self = weak.lock())
                self->m_parts.toggles->toggleLayersView();
        });
    }
    if (auto colourTab = m_parts.panels->backgroundTabButton()) {
        colourTab->addTarget(shared_from_this(), ui::ControlEvent::TouchUpInside, [weak = weak_from_this()](auto&) {
            if (auto self = weak.lock())
                self->m_colorMenus.showCustomColorMenu();
        });
    }
    // A long press on the eraser opens the pen picker, and the pen draws while
    // it is open; the next long press puts the pen away and closes the picker.
    if (m_eraserButton) {
        auto press = ui::LongPressGestureRecognizer::create();
        press->addTarget(shared_from_this(), [weak = weak_from_this()](ui::GestureRecognizer& recognizer) {
            auto self = weak.lock();
            // A long press goes on reporting states as the finger moves and lifts; acting on the
            // first alone makes one press one toggle.
            if (!self || recognizer.state() != ui::GestureRecognizerState::Began)
                return;
            auto& tools = *self;
            // Read before the toggle, which may change it, so that both steps below act on the
            // state the press found.
            bool open = tools.m_penPicker.isPenPickerOpen();
            tools.m_penPicker.togglePencilPicker(!open);
            if (open)
                tools.m_penPicker.closePenPicker();
        });
        m_eraserButton->addGestureRecognizer(press);
    }

    m_penPicker.makePenPicker();
}


void EditorPaintTools::setEraserButton(std::shared_ptr<ui::Button> button)
{
    m_eraserButton = std::move(button);
    // Kept untinted, because showEraserButtonOn puts the red picture on the button itself and
    // needs this one to go back to.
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
    if (m_penPicker.isPenPickerOpen() && m_activeDrawingToolName != drawingtool::kPen) {
        m_penPicker.closePenPicker();
        // The whole method runs again, so the tool name and the text tools change only on a pass
        // that gets beyond the picker check.
        afterDelay(0.2, [](EditorPaintTools& self) { self.chooseTextTool(); });
        return;
    }
    m_activeDrawingToolName = drawingtool::kText;
    m_parts.textBar->showEmojiTextTool();
}

// Switches the eraser on or off. A missing frame view ends the call silently, while a hidden frame
// or a text layer ends it with a hint. After that an open text bar, an open pen picker or a canvas
// still returning its image each put the call off, and the retry goes through all the checks from
// the top. The tool name becomes the eraser's only after these, so isEraserOn stays false during
// the waits and a retry does not take the switch-off branch.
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
    if (border->isHidden()) {
        m_hintBanner.showEraseHint(false);
        return;
    }
    if (m_strokes.activeLayerIsText()) {
        m_hintBanner.showEraseHint(true);
        return;
    }

    auto& defaults = base::UserDefaults::standard();
    int64_t shown = defaults.integerForKey(kEraserPreviewKey);
    // With 5 stored the hint is shown and 6 is written; from 6 on it is skipped.
    if (shown < kEraserPreviewShows) {
        defaults.setInteger(shown + 1, kEraserPreviewKey);
        defaults.synchronize();
        m_hintBanner.showEraseStartHint();
    }
    showEraserButtonOn(true);
    if (m_parts.textBar->isShown()) {
        m_parts.textBar->closeTextToolBar();
        afterDelay(0.2, [](EditorPaintTools& self) { self.chooseEraserTool(); });
        return;
    }
    if (m_penPicker.isPenPickerOpen()) {
        m_penPicker.closePenPicker();
        afterDelay(0.2, [](EditorPaintTools& self) { self.chooseEraserTool(); });
        return;
    }
    if (m_canvas && m_canvas->isImageReturning()) {
        // The canvas is still handing over its last result.
        afterDelay(0.5, [](EditorPaintTools& self) { self.chooseEraserTool(); });
        return;
    }

    m_activeDrawingToolName = drawingtool::kEraser;
    // A layer moved in its frame becomes its undo step first: the eraser
    // takes the frame, and its end starts the next transform from here.
    m_parts.frame->commitActiveTransform();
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
    if (m_penPicker.penPickerController())
        m_penPicker.penPickerController()->setBrushTransparency(1.0, tint);
    if (m_canvas)
        m_canvas->setIsEraseModeActive(true);
    auto& state = px::PXActiveState::sharedInstance();
    state.setEraserTool();
    state.setUpPen1();
    // The eraser brings its own brush set, so a table already made has to read its rows again.
    if (m_penPicker.penPickerController() && m_penPicker.penPickerController()->brushTable)
        m_penPicker.penPickerController()->brushTable->reloadSections({ 0 }, ui::TableViewRowAnimation::None);
    m_parts.frame->showResizeBorder();
    // Last: the frame shown around the layer takes touches of its own.
    placeCanvasForErasing(true);
}

void EditorPaintTools::switchEraserOff()
{
    // Cleared before anything else, so isEraserOn is already false for whatever the calls below
    // set off.
    m_activeDrawingToolName = "";
    if (m_eraserButton) {
        // The eraser stands in the top bar, not among the tabs: the tab mark
        // stays under the open tab.
        editor::bounceTabButton(m_eraserButton, nullptr);
        showEraserButtonOn(false);
    }
    m_parts.frame->detachLayerGestures();
    if (m_canvas) {
        m_canvas->setHidden(true);
        m_canvas->setUserInteractionEnabled(false);
        m_canvas->setIsEraseModeActive(false);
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

// Goes through the first branch of chooseEraserTool. Without the check the same call would switch
// the eraser on.
void EditorPaintTools::switchOffEraserIfActive()
{
    if (isEraserOn())
        chooseEraserTool();
}

void EditorPaintTools::placeCanvasForErasing(bool erasing)
{
    if (!m_canvas)
        return;
    // Touch settings changed by an earlier call are given back first, whichever way this call
    // goes. A second call for erasing therefore records the views' own settings and not the ones
    // the eraser gave them. Views that have gone in the meantime are skipped.
    for (auto const& [weakView, enabled] : m_touchesWhileErasing)
        if (auto view = weakView.lock())
            view->setUserInteractionEnabled(enabled);
    m_touchesWhileErasing.clear();
    auto container = m_parts.panels->layerContainerView();
    auto card = m_parts.panels->layerContainerViewMain();
    auto layer = m_parts.stack->activeLayerImageView();
    if (erasing && card && container && layer && layer->superview() == container) {
        // The place is noted only while the canvas lies directly on the card; when it already lies
        // among the layers, the place noted earlier stays.
        if (m_canvas->superview() == card) {
            auto const& onCard = card->subviews();
            m_canvasPlaceOnCard = size_t(std::find(onCard.begin(), onCard.end(), m_canvas) - onCard.begin());
        }
        container->insertSubviewAbove(m_canvas, layer);
        // What the card draws over the canvas lets the eraser's touches
        // through, and the views that hold the canvas take them.
        auto setTouches = [this](const std::shared_ptr<ui::View>& view, bool enabled) {
            // A view that already has the wanted setting is not recorded, so giving the touches
            // back changes only what was changed here.
            if (view->isUserInteractionEnabled() == enabled)
                return;
            m_touchesWhileErasing.push_back({ view, view->isUserInteractionEnabled() });
            view->setUserInteractionEnabled(enabled);
        };
        // Climbs from the canvas to the card. With layers A, B and C, B active and the container
        // directly on the card, the container's order is A, B, canvas, C: the container takes
        // touches and C stops taking them. One step up the card takes touches and the views above
        // the container stop. Views below the canvas, A and B here, are left alone. The climb ends
        // early if a view has no superview.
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
    // Also reached when erasing was asked for but the card, container or active layer did not fit,
    // so the canvas does not stay behind among the layers. Without a noted place it is not moved.
    if (card && m_canvas->superview() != card && m_canvasPlaceOnCard) {
        // The card may hold fewer views by now: a noted place of 5 with 3 views left becomes 3,
        // the end of the list.
        card->insertSubview(m_canvas, std::min(*m_canvasPlaceOnCard, card->subviews().size()));
        m_canvasPlaceOnCard.reset();
    }
}

void EditorPaintTools::showCanvasForPen(bool show)
{
    if (!m_canvas)
        return;
    if (show) {
        if (isEraserOn())
            switchEraserOff();
        if (m_parts.textBar->isShown())
            m_parts.textBar->closeTextToolBar();
        // Has to follow switchEraserOff, which empties the name.
        m_activeDrawingToolName = "Pen";
        // Puts the canvas back on the card if it still lies among the layers, since the pen draws
        // above all of them.
        placeCanvasForErasing(false);
        m_canvas->setDelegate(weak_from_this());
        m_canvas->setIsEraseModeActive(false);
        auto& state = px::PXActiveState::sharedInstance();
        state.setPen1Mode(false);
        state.resetActiveTool();
        // After the eraser the list is its one-brush set: the pen draws with
        // (and the picker shows and saves) the user's own brushes.
        if (state.brushesArePreset()) {
            state.configureBrushes();
            if (m_penPicker.penPickerController() && m_penPicker.penPickerController()->brushTable)
                m_penPicker.penPickerController()->brushTable->reloadData();
        }
        // Selected after the brushes are configured, so that the index counts in the user's own
        // list and not in the eraser's set.
        if (m_indexOfActiveBrush >= 0)
            state.selectBrushAtIndex(static_cast<size_t>(m_indexOfActiveBrush));
        auto const& settings = m_screen.toolSettings();
        m_canvas->setBrushColorTint(settings ? settings->primaryColor : gfx::Color::black());
        // Must come after switchEraserOff, whose last call prepares the active layer for gestures
        // again.
        m_parts.frame->detachLayerGestures();
        m_canvas->setHidden(false);
        m_canvas->setUserInteractionEnabled(true);
        return;
    }
    // Putting the pen away ends only the canvas's visibility and touches; its place on the card,
    // its delegate and its tint stay for the next time.
    m_activeDrawingToolName = "";
    m_canvas->setHidden(true);
    m_canvas->setUserInteractionEnabled(false);
    m_parts.frame->prepareActiveLayerForGestures();
}

void EditorPaintTools::didSelectColorAtIndex(SwatchColorPicker&, int64_t index, gfx::Color color)
{
    m_colorMenus.didSelectColorAtIndex(index, color);
}

void EditorPaintTools::prepNewCanvas(const std::vector<uint8_t>& png, gfx::Rect frame)
{
    // The canvas knows the tools only as its delegate; the work on the layers is done by the
    // hand-off role.
    m_strokes.prepNewCanvas(png, frame);
}

void EditorPaintTools::didEndDrawingNewCanvas()
{
    m_strokes.didEndDrawingNewCanvas();
}

void EditorPaintTools::didEndDrawingEraseCanvas(const std::vector<uint8_t>& png, gfx::Rect frame)
{
    m_strokes.didEndDrawingEraseCanvas(png, frame);
}

std::shared_ptr<ui::ImageView> EditorPaintTools::fetchImageForErase()
{
    return m_strokes.fetchImageForErase();
}

void EditorPaintTools::hiddeImageForErase()
{
    m_strokes.hiddeImageForErase();
}

bool EditorPaintTools::isActiveLayerTextLayer()
{
    // The same test chooseEraserTool makes before switching on, so the button and the canvas agree
    // on which layers can be erased.
    return m_strokes.activeLayerIsText();
}

void EditorPaintTools::blockTextLayerErasing()
{
    // The banner drops requests while one is showing, so repeated calls from the canvas do not
    // restart the hint.
    m_hintBanner.blockTextLayerErasing();
}

} // namespace ornivel
