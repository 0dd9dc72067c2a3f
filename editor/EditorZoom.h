#pragma once

// The card's zoom and scrolling in the editor: the two-finger pan and pinch,
// the press-and-hold zoom buttons, fitting and centring the card. The scroll
// view never zooms by itself: its limits open only while the zoom changes.

#include "platform/gfx/Point.h"
#include "platform/ui/ScrollView.h"

#include <memory>

namespace base {
class Timer;
}

namespace ui {
class GestureRecognizer;
class PanGestureRecognizer;
class PinchGestureRecognizer;
}

class QVDrawingViewController;

class EditorZoom : public ui::ScrollViewDelegate {
public:
    // The editor owns its zoom; the reference lives as long as the part.
    explicit EditorZoom(QVDrawingViewController& editor);
    ~EditorZoom() override;

    // The scroll view's zoom limits while the editor zooms, and the scale at
    // which the card fits (zooming out below it centres the card).
    double maximumZoomScale() const { return m_maximumZoomScale; }
    double minimumZoomScale() const { return m_minimumZoomScale; }
    double originalZoomScale() const { return m_originalZoomScale; }
    void setZoomLimits(double minimum, double maximum);
    void setOriginalZoomScale(double scale) { m_originalZoomScale = scale; }

    // The card's pinch and two-finger pan, made once and put on the scroll view.
    void makeGestures();
    void attachGestures(ui::ScrollView&);
    bool isCardPinch(const ui::GestureRecognizer&) const;

    void scrollPan(ui::PanGestureRecognizer&);
    void zoomPinch(ui::PinchGestureRecognizer&);
    // The zoom buttons: one step at the press, then one every 0.05 s while held.
    void zoomPlusAction();
    void zoomMinusAction();
    void zoomActionEnd();
    void zoomPlus();
    void zoomMinus();
    bool isRepeating() const { return m_repeat; }
    bool hasRepeatTimer() const { return m_timer != nullptr; }

    void centerCardInScrollView();
    void zoomCardToFit(double bottomInset);
    // The fit, animated, a moment from now.
    void scheduleZoomToFit(double bottomInset);
    void openZoomLimits();
    void closeZoomLimits();
    // The checker board under the card follows the card's frame.
    void syncCheckerBoard();

    std::shared_ptr<ui::View> viewForZooming(ui::ScrollView&) override;
    void scrollViewDidEndZooming(ui::ScrollView&, const std::shared_ptr<ui::View>&, double scale) override;

private:
    void startRepeat(void (EditorZoom::*step)());
    void zoomStep(double target, gfx::Point keptOffset, bool syncAtEnd);

    QVDrawingViewController& m_editor;
    double m_maximumZoomScale { 0 };
    double m_minimumZoomScale { 0 };
    double m_originalZoomScale { 0 };
    bool m_repeat { false };
    std::shared_ptr<base::Timer> m_timer;
    std::shared_ptr<ui::PinchGestureRecognizer> m_pinch;
    std::shared_ptr<ui::PanGestureRecognizer> m_pan;
};
