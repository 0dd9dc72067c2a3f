// The card editor's side of its text tools: what the text tool bar and the
// text labels read of the screen and ask of it, the calls the screen answers
// by name for them (the labels' and the swatch strip's call-backs among
// them), and the swatch strip the bar opens with.
#include "editor/QVDrawingViewController.h"

#include "editor/ImageTint.h"
#include "editor/EditorButtonRow.h"
#include "editor/EditorDevice.h"
#include "editor/EditorPanels.h"
#include "editor/EditorTextToolBar.h"
#include "editor/EditorZoom.h"
#include "editor/CardGestureRules.h"
#include "editor/layers/CardLayerStack.h"
#include "editor/layers/LayerFrame.h"
#include "editor/layers/UndoableSetters.h"
#include "editor/paint/EditorPaintTools.h"
#include "editor/paint/EditorPanelToggles.h"
#include "editor/paint/TabButtonBounce.h"
#include "editor/text/TextLabels.h"

#include "components/SwatchColorPicker.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "storage/QVDrawingLayer.h"

// The editor owns both parts, so their steps may hold it plainly.
std::shared_ptr<EditorTextToolBar> QVDrawingViewController::makeTextToolBar()
{
    return std::make_shared<EditorTextToolBar>(EditorTextToolBar::Surroundings {
        .screenView = [this] { return view(); },
        .workArea = [this] { return touchView.lock(); },
        .bottomMenu = [this] { return panels().bottomMenuView(); },
        .editedLabel = [this] { return layerStack().currentlyEditingLabel; },
        .swatchStrip = [this] { return paintTools().mainColorPickerView(); },
        .toggleSwatchStrip = [this] { paintTools().toggleMainColorPicker(); },
        .swatchColors =
            [this] {
                auto strip = paintTools().mainColorPickerView();
                return strip ? strip->colors() : std::vector<gfx::Color> {};
            },
        .showSwatchQuietly =
            [this](int64_t index) {
                if (auto strip = paintTools().mainColorPickerView())
                    strip->selectSwatch(index, true);
            },
        .textToolChosen = [this] { return paintTools().activeDrawingToolName() == drawingtool::kText; },
        .otherPanelOpen = [this] { return panels().isChildViewShowing() || paintTools().customColorPickerShowing(); },
        .closeOtherPanel = [this] { panels().closeActivePanel(); },
        .textTabOpened =
            [this] {
                // The mark moves under this tab even when another tab left it showing.
                if (auto indicator = panels().activeTabIndicator()) {
                    if (panels().textToolButton())
                        indicator->setCenter({ panels().textToolButton()->center().x, indicator->center().y });
                    indicator->setHidden(false);
                }
                editor::bounceTabButton(panels().textToolButton(), panels().activeTabIndicator());
                activeTabName = "Text";
                panels().setChildViewShowing(true);
                if (auto layerView = activeLayerImageView())
                    layerView->setUserInteractionEnabled(false);
            },
        .textTabClosed =
            [this] {
                editor::bounceTabButton(panels().textToolButton(), panels().activeTabIndicator());
                activeTabName.clear();
                panels().setChildViewShowing(false);
            },
        .textTabGone =
            [this] {
                panels().markVectorTab("");
                if (paintTools().isMainColorPickerShown())
                    paintTools().toggleMainColorPicker();
            },
        .liftButtonRow = [this](double height) { buttonRow().applyZoomButtonRowRule(height); },
        .restOtherTools =
            [this] {
                if (paintTools().penPickerControllerIMV())
                    paintTools().penPickerControllerIMV()->setHidden(true);
                panelToggles().relayoutPanelsAfterRotation();
                panelToggles().placeLayersPanel(false);
            },
        .refreshLayerPreviews = [this] { reloadLayerPreviews(); },
        .undoHistory = [this]() -> base::UndoManager& { return m_undoManager; },
        .undoStepsChanged = [this] { undoableSetters().updateUndoRedoButtons(); },
        .cardChanged = [this] { didUserMakeChanges = true; },
        .labelResized = [this] { textLabels().hideResizeBorder(); },
        .cardGestureRules = [this]() -> std::shared_ptr<ui::GestureRecognizerDelegate> { return gestureRules(); },
        .swipedDown = [this] { panels().swipeDownMenuClose(); },
    });
}

std::shared_ptr<TextLabels> QVDrawingViewController::makeTextLabels()
{
    return std::make_shared<TextLabels>(TextLabels::Surroundings {
        .currentlyEditingLabel = [this]() -> std::shared_ptr<QVStickerLabelView>& { return layerStack().currentlyEditingLabel; },
        .addTopTextLayer =
            [this](const std::shared_ptr<QVDrawingLayer>& record, const std::shared_ptr<QVStickerLabelView>& label) {
                layerStack().layers.insert(layerStack().layers.begin(), record);
                layerStack().activeLayerIndex = 0;
                layerStack().labels.insert(layerStack().labels.begin(), label);
            },
        .activeLayerView = [this] { return activeLayerImageView(); },
        .activeLayerIsText = [this] { return paintTools().isActiveLayerTextLayer(); },
        .cardView = [this] { return panels().layerContainerView(); },
        .addButton = [this] { return panels().textButtonAdd(); },
        .toolBar = [this]() -> EditorTextToolBar& { return textToolBar(); },
        .resizeBorder = [this] { return layerFrame().resizingBorderView(); },
        .keepActiveTransform =
            [this] {
                if (!layerFrame().isResizePressed())
                    layerFrame().commitActiveTransform();
            },
        .releaseLayerGestures = [this] { layerFrame().detachLayerGestures(); },
        .removeResizeBorder = [this] { layerFrame().dismissResizeBorder(); },
        .frameNewLayer =
            [this] {
                layerFrame().prepareActiveLayerForGestures();
                layerFrame().showResizeBorder();
                layerFrame().updateResizeBorderFrame();
            },
        .fitResizeBorder = [this] { layerFrame().updateResizeBorderFrame(); },
        .noteLayerStart = [this](gfx::Point center) { layerFrame().setOriginalImageViewCenter(center); },
        .placeResizeHandles = [this] { layerFrame().layoutResizeHandles(); },
        .labelOnlyTapped = [this] { return layerFrame().isOnlyTap(); },
        .frameLabel = [this](QVStickerLabelView& label) { layerFrame().setUpResizeButtonsAndView(label); },
        .setters = [this]() -> UndoableSetters& { return undoableSetters(); },
        .cardZoom = [this]() -> EditorZoom& { return zoom(); },
        .cardChanged = [this] { didUserMakeChanges = true; },
        .stopLabelEditing = [this] { layerStack().endLabelEditing(); },
        .watchTextLayerTaps = [this] { layerStack().attachTextLayerTapRecognizers(); },
        .refreshLayerPreviews = [this] { reloadLayerPreviews(); },
        .showSwatchStrip =
            [this] {
                if (paintTools().mainColorPickerView() && paintTools().mainColorPickerView()->isHidden())
                    paintTools().toggleMainColorPicker();
            },
        .atNextLayout = [this](std::function<void()> step) { onNextLayout([step = std::move(step)](QVDrawingViewController&) { step(); }); },
    });
}

void QVDrawingViewController::textButtonAddAction()
{
    m_textLabels->textButtonAddAction();
}

// Labels that layer code hands to the screen report here.
void QVDrawingViewController::labelTextChanged(QVStickerLabelView& label)
{
    m_textLabels->labelTextChanged(label);
}

void QVDrawingViewController::labelViewDidStartEditing(QVStickerLabelView& label)
{
    m_textLabels->labelViewDidStartEditing(label);
}

// A swatch colours the edited label in the text tool bar's mode, else the painting tools take it.
void QVDrawingViewController::didSelectColorAtIndex(SwatchColorPicker&, int64_t index, gfx::Color color)
{
    if (m_textToolBar->applySwatchColor(index, color, paintTools().toolsMenuActive()))
        return;
    if (paintTools().toolsMenuActive()) {
        if (auto record = layerStack().activeRecord(); record && record->layerName == "Vector" && record->imageView) {
            record->imageView->setImage(editor::tintedImage(record->imageView->image(), color));
            reloadLayerPreviews();
        }
        paintTools().setDefaultToolsColor(color);
        didUserMakeChanges = true;
        return;
    }
    paintTools().setBrushColorTint(color);
    // Re-applying the label's own alignment lays its text out again.
    if (layerStack().currentlyEditingLabel)
        layerStack().currentlyEditingLabel->labelTextView->setAlignment(layerStack().currentlyEditingLabel->labelTextView->alignment());
}

void QVDrawingViewController::setUpSwatchColorPicker()
{
    auto root = view();
    auto touch = touchView.lock();
    double width = touch ? touch->frame().width() : root->frame().width();
    double viewHeight = root->frame().height();
    gfx::Rect frame;
    if (editor::isPad()) {
        if (editor::isLargePadPro()) {
            auto screen = ui::Screen::main().bounds();
            bool elevenInch = screen.width() == 1194 || screen.height() == 1194;
            frame = { 0, viewHeight - (elevenInch ? 55 : 45), width, 45 };
        } else {
            frame = { 0, viewHeight - 40, width, 40 };
        }
    } else if (editor::phoneClass() == DeviceType::iPhone5) {
        frame = { 0, viewHeight - 40, width, 40 };
    } else if (editor::isTallPhoneClass() && touch) {
        frame = { 0, touch->frame().maxY() - 30, width, 30 };
    } else {
        frame = { 0, viewHeight - 30, width, 30 };
    }
    paintTools().setMainColorPickerView(SwatchColorPicker::create(frame));
    root->addSubview(paintTools().mainColorPickerView());
    if (layerStack().currentlyEditingLabel && layerStack().currentlyEditingLabel->labelTextView) {
        // Assigning the alignment again makes the label lay its text out anew.
        auto& text = *layerStack().currentlyEditingLabel->labelTextView;
        text.setTextAlignment(text.textAlignment());
    }
    paintTools().mainColorPickerView()->setDelegate(std::dynamic_pointer_cast<SwatchColorPickerDelegate>(sharedEditor()));
    paintTools().mainColorPickerView()->setSelectionColor(gfx::Color::darkGray());
    paintTools().mainColorPickerView()->setSelectedBorderWidth(4);
    paintTools().mainColorPickerView()->setCellSpacing(0);
    auto layer = paintTools().mainColorPickerView()->layer();
    layer->setShadowOffset({ 0, -1 });
    layer->setShadowRadius(2);
    layer->setShadowOpacity(0.15);
    layer->setMasksToBounds(false);
    paintTools().mainColorPickerView()->selectSwatch(0);
}
