#pragma once

// The editor's resize frame around the active layer and its quick transform:
// the frame with its corner handles, the close and delete buttons at its
// corners, OK and cancel below the card, and the layer's move, pinch and
// rotate gestures. The gestures change the views without undo; OK (or the
// next commit) turns the whole transform into one undo step from the state
// saved when the layer got its gestures, cancel puts that state back.

#include "editor/HeldPart.h"
#include "platform/gfx/AffineTransform.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Point.h"
#include "platform/gfx/Rect.h"
#include "platform/gfx/Size.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {
class Button;
class GestureRecognizer;
class GestureRecognizerDelegate;
class ImageView;
class PanGestureRecognizer;
class PinchGestureRecognizer;
class RotationGestureRecognizer;
class ScrollView;
class View;
}

namespace ornivel {

class CardLayerStack;
struct CardSideState;
class EditorAutosave;
class EditorPaintTools;
class EditorPanels;
class EditorTextToolBar;
class EditorUndoRedo;
class EditorZoom;
class LayerListPanel;
class QVStickerLabelView;
struct ScreenSurroundings;
class UndoableSetters;

class LayerFrame : public std::enable_shared_from_this<LayerFrame> {
public:
    // The parts the frame works with: the card's zoom and panels (the card,
    // its layers' view, the design panel shown), the painting tools that
    // step aside for a transform and whose swatch strip OK and cancel keep
    // clear of, the stack with the active layer and its labels, the text
    // tool bar that follows a framed label, the setters that make the
    // transform one undo step, the undo actions, the autosave and the list's
    // previews.
    struct Parts {
        HeldPart<EditorZoom> zoom;
        HeldPart<EditorPanels> panels;
        HeldPart<EditorPaintTools> tools;
        HeldPart<CardLayerStack> stack;
        HeldPart<EditorTextToolBar> textBar;
        HeldPart<UndoableSetters> setters;
        HeldPart<EditorUndoRedo> undoRedo;
        HeldPart<EditorAutosave> autosave;
        HeldPart<LayerListPanel> list;
    };

    // `screen` is the editor screen's own and `side` the card side's state
    // (whether the card changed); both outlive the part.
    LayerFrame(const ScreenSurroundings& screen, CardSideState& side, Parts parts);
    ~LayerFrame();

    // The views the scene makes: the frame and its two corner buttons on the
    // card, OK and cancel on the screen.
    void setFrameViews(const std::shared_ptr<ui::ImageView>& border, const std::shared_ptr<ui::Button>& deleteLayer,
        const std::shared_ptr<ui::Button>& closeLayer);
    void setResizeButtons(const std::shared_ptr<ui::Button>& ok, const std::shared_ptr<ui::Button>& cancel);
    std::shared_ptr<ui::ImageView> resizingBorderView() const { return m_resizingBorderView.lock(); }
    std::shared_ptr<ui::Button> resizeOkButton() const { return m_resizeOkButton.lock(); }
    std::shared_ptr<ui::Button> resizeDeleteButton() const { return m_resizeDeleteButton.lock(); }
    std::shared_ptr<ui::Button> deleteLayerButton() const { return m_deleteLayerButton.lock(); }
    std::shared_ptr<ui::Button> closeLayerButton() const { return m_closeLayerButton.lock(); }
    // The frame is on screen.
    bool isShowing() const;

    // The corner handles (circles on the frame) and their touch targets on the card.
    const std::shared_ptr<ui::ImageView>& resizingCircleLeftUp() const { return m_resizingCircleLeftUp; }
    const std::shared_ptr<ui::ImageView>& resizingCircleLeftDown() const { return m_resizingCircleLeftDown; }
    const std::shared_ptr<ui::ImageView>& resizingCircleRightUp() const { return m_resizingCircleRightUp; }
    const std::shared_ptr<ui::ImageView>& resizingCircleRightDown() const { return m_resizingCircleRightDown; }
    const std::shared_ptr<ui::Button>& resizingCircleLeftUpButton() const { return m_resizingCircleLeftUpButton; }
    const std::shared_ptr<ui::Button>& resizingCircleLeftDownButton() const { return m_resizingCircleLeftDownButton; }
    const std::shared_ptr<ui::Button>& resizingCircleRightUpButton() const { return m_resizingCircleRightUpButton; }
    const std::shared_ptr<ui::Button>& resizingCircleRightDownButton() const { return m_resizingCircleRightDownButton; }
    void createResizeHandles();
    void layoutResizeHandles();

    // Showing, following and closing the frame.
    void showResizeBorder();
    void showResizeBorderWithButtons();
    void updateResizeBorderFrame();
    // The same, as card storage and the editor screen name it.
    void fitResizeBorderToActiveLayer() { updateResizeBorderFrame(); }
    void setUpResizeButtonsAndView(QVStickerLabelView&);
    void dismissResizeBorder();
    void showResizeButtons(bool visible);
    void placeResizeButtonsAtBottom();
    // The same, as closing a bottom panel asks for it.
    void placeResizeButtons() { placeResizeButtonsAtBottom(); }
    void updateResizeButtonsPosition();
    // A label's frame goes without OK and cancel: hidden, and parked below
    // the screen on a tablet or at the bottom on a phone.
    void parkResizeButtonsForLabel();

    // The layer's move, pinch and rotate: made once, on the card's scroll
    // view while a transform runs; `rotateDelegate` lets them act together.
    void makeGestures(std::weak_ptr<ui::GestureRecognizerDelegate> rotateDelegate);
    const std::shared_ptr<ui::PanGestureRecognizer>& pan() const { return m_pan; }
    const std::shared_ptr<ui::PinchGestureRecognizer>& pinch() const { return m_pinch; }
    const std::shared_ptr<ui::RotationGestureRecognizer>& rotate() const { return m_rotate; }
    void handlePan(ui::PanGestureRecognizer&);
    void handlePinch(ui::PinchGestureRecognizer&);
    void handleRotate(ui::RotationGestureRecognizer&);
    // Off the card for a moment while a corner handle is touched.
    void removeTwoFingerGestures();
    void detachLayerGestures();
    // The layer pinch is on the card and may act (the card's zoom pinch yields to it).
    bool isPinchingLayer() const;
    bool disableResizeGestures() const { return m_disableResizeGestures; }
    void setDisableResizeGestures(bool disable) { m_disableResizeGestures = disable; }
    // The centre the active layer had when its last move began.
    gfx::Point originalImageViewCenter() const { return m_originalImageViewCenter; }
    void setOriginalImageViewCenter(gfx::Point center) { m_originalImageViewCenter = center; }
    // A plain tap chose a label just now (for a tenth of a second): the
    // keyboard going away then brings no frame back.
    bool isOnlyTap() const { return m_isOnlyTap; }
    void noteOnlyTap();

    // The transform's start and its end as one undo step.
    void prepareActiveLayerForGestures();
    // The next transform starts from where the active layer stands now (and
    // its edited label, when asked).
    void startTransformHere(bool withLabel);
    // Puts the active layer (and its edited label) back where the running
    // transform started, recording nothing.
    void takeBackActiveTransform();
    // Layers moved outside the frame (by an undo or a redo) leave no
    // transform running: the next starts where they stand by then, not
    // where an earlier one started.
    void forgetTransformStart();
    // The running transform's start is the active layer's own.
    bool transformStartedOnActiveLayer() const;
    void commitActiveTransform();
    // The same two, as the editor screen's steps name them.
    void beginLayerTransformMode() { prepareActiveLayerForGestures(); }
    void commitQuickTransform() { commitActiveTransform(); }
    // The same, as saving the side asks for it before the views are read.
    void commitActiveLayerTransform() { commitActiveTransform(); }
    // Where the active layer's view was when its transform started.
    gfx::Point resizeCancelPoint() const { return m_resizeCancelPoint; }
    // OK was pressed and its commit is still due.
    bool isResizePressed() const { return m_isResizePressed; }

    // The buttons and handles.
    void resizeOKButtonPressed();
    // The second half of OK, once the commit has run: hides the frame and its buttons.
    void finishResizeOK();
    void resizeDeleteButtonPressed();
    void closeLayerButtonPressed();
    void deleteLayerButtonPressed();
    void circleViewDidPanLeftUp(ui::PanGestureRecognizer&);
    void circleViewDidPanLeftDown(ui::PanGestureRecognizer&);
    void circleViewDidPanRightUp(ui::PanGestureRecognizer&);
    void circleViewDidPanRightDown(ui::PanGestureRecognizer&);
    void scaleActiveLayerFromHandle(ui::PanGestureRecognizer&, int corner);

    // The quick transform: the frame with OK and cancel around the active
    // layer, or its end when the frame is up.
    void quickTransformActionCall();
    void toggleTransformOfActiveLayer();
    // The same, as the layer panels name it.
    void toggleQuickTransform() { toggleTransformOfActiveLayer(); }
    void transformActiveLayer();
    void showTransformWarning();

private:
    // The frame's line is drawn just outside the framed layer, as wide as the
    // frame's border width: drawn on the layer's own edge it was thicker than
    // a label's margin on a zoomed card and covered the ends of its word.
    void drawLineOutsideLayer(ui::ImageView& border);

    // The close and delete buttons at the frame's corners, in front.
    void showCornerButtons();
    // The view the gestures act on: the label of a text layer, else the
    // layer's picture (none while it is empty); the gesture's start marks the side changed.
    std::shared_ptr<ui::View> gestureTarget(ui::GestureRecognizer&, bool& textMode);
    // Where the edited label's transform starts: its text, bounds, centre and transform now.
    void takeLabelSnapshot();
    // After a gesture on a label: its width refitted and the layer's view mirroring it.
    void followLabel();
    // Hides a shown frame and stops its gestures; false when it was not shown.
    bool hideBorder();
    // The frame's end by OK or cancel: the layer gestures leave the card and the side is saved.
    void endTransform();
    // Hides the frame; OK and cancel leave downwards, the one pressed bouncing away.
    void closeFrame(bool okPressed);
    // Runs `step` on the main queue after `delay` seconds unless the frame is gone.
    void afterDelay(double delay, std::function<void(LayerFrame&)> step);

    // The active layer is a "Text" layer; the labels of it that are framed
    // and edited (of two labels on one centre only the layer's own).
    bool activeLayerIsText() const;
    std::vector<std::shared_ptr<QVStickerLabelView>> activeLayerLabels() const;
    // The label the frame's gestures move: the edited label of an active
    // text layer, none while a picture layer is active.
    std::shared_ptr<QVStickerLabelView> labelMovedByGestures() const;
    // A label of the active text layer becomes the one edited.
    void editLabel(const std::shared_ptr<QVStickerLabelView>&);
    // A transform starts: the painting canvas and eraser step aside; then
    // the layer taps and the settings pop-up are seen to.
    void transformPrepared();
    void transformStarted();
    // A gesture begins to change the side; a transform ends (saved soon).
    // The part marks the card changed itself before either.
    void sideChangeBegins();
    void transformEnded();

    const ScreenSurroundings& m_screen;
    CardSideState& m_side;
    Parts m_parts;
    std::weak_ptr<ui::ImageView> m_resizingBorderView;
    std::weak_ptr<ui::Button> m_resizeOkButton;
    std::weak_ptr<ui::Button> m_resizeDeleteButton;
    std::weak_ptr<ui::Button> m_deleteLayerButton;
    std::weak_ptr<ui::Button> m_closeLayerButton;
    std::shared_ptr<ui::ImageView> m_resizingCircleLeftUp;
    std::shared_ptr<ui::ImageView> m_resizingCircleLeftDown;
    std::shared_ptr<ui::ImageView> m_resizingCircleRightUp;
    std::shared_ptr<ui::ImageView> m_resizingCircleRightDown;
    std::shared_ptr<ui::Button> m_resizingCircleLeftUpButton;
    std::shared_ptr<ui::Button> m_resizingCircleLeftDownButton;
    std::shared_ptr<ui::Button> m_resizingCircleRightUpButton;
    std::shared_ptr<ui::Button> m_resizingCircleRightDownButton;
    // The frame's line round the outside of its border view, in its colour.
    std::shared_ptr<ui::View> m_outsideLine;
    std::optional<gfx::Color> m_lineColor;

    std::shared_ptr<ui::PanGestureRecognizer> m_pan;
    std::shared_ptr<ui::PinchGestureRecognizer> m_pinch;
    std::shared_ptr<ui::RotationGestureRecognizer> m_rotate;
    bool m_disableResizeGestures { false };
    bool m_isOnlyTap { false };
    bool m_isResizePressed { false };
    gfx::Point m_originalImageViewCenter;
    // The bounds of the view a corner handle scales, when the drag began.
    gfx::Rect m_originalFrame;

    // Where the transform started: the layer's view and the edited label.
    gfx::Point m_resizeCancelPoint;
    std::optional<gfx::AffineTransform> m_resizeTransformPoint;
    gfx::Rect m_resizeLabelCancelRect;
    gfx::Point m_resizeLabelCancelPoint;
    std::optional<gfx::AffineTransform> m_resizeLabelTransformPoint;
    std::string m_resizeCancelLabelText;
    // Whose start the values above hold, so that a commit never takes
    // another layer's start as its own.
    std::weak_ptr<ui::View> m_transformStartView;
    std::weak_ptr<QVStickerLabelView> m_transformStartLabel;
    // The label's start is taken a moment after it is chosen (a new label
    // settles first), or at once when a gesture begins before that.
    bool m_labelSnapshotPending { false };
};

} // namespace ornivel
