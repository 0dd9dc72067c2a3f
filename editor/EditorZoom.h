#pragma once

// The card's zoom and scrolling in the editor: the two-finger pan and pinch,
// the pointer's zoom, the press-and-hold zoom buttons, fitting and centring the card. The scroll
// view never zooms by itself: its limits open only while the zoom changes.

#include "editor/HeldPart.h"
#include "platform/gfx/Point.h"
#include "platform/gfx/Size.h"
#include "platform/ui/ScrollView.h"

#include <functional>
#include <memory>
#include <optional>

namespace base {
class Timer;
}

namespace ui {
class GestureRecognizer;
class GestureRecognizerDelegate;
class ImageView;
class PanGestureRecognizer;
class PinchGestureRecognizer;
class View;
}

namespace ornivel {

class EditorButtonRow;
class EditorPanels;
class EditorTextToolBar;
struct ScreenSurroundings;

class EditorZoom : public ui::ScrollViewDelegate, public std::enable_shared_from_this<EditorZoom> {
public:
    // The parts the zoom reads and tells: the panels (the card itself), the
    // text tool bar (the height it covers at the bottom while a panel is
    // open) and the button row (kept clear of a card fitted anew).
    struct Parts {
        HeldPart<EditorPanels> panels;
        HeldPart<EditorTextToolBar> textBar;
        HeldPart<EditorButtonRow> row;
    };

    // `screen` is the editor screen's own (its view, work area and card size,
    // asked at each use); it outlives the part.
    EditorZoom(const ScreenSurroundings& screen, Parts parts);
    ~EditorZoom() override;

    // The scroll view the card zooms in and the checker board under the
    // card, which the scene (or a test) makes and the view tree owns.
    void setProjectScrollView(const std::shared_ptr<ui::ScrollView>& scroll) { m_projectScrollView = scroll; }
    void setCheckerBoardImageView(const std::shared_ptr<ui::ImageView>& checker) { m_checkerBoardImageView = checker; }
    std::shared_ptr<ui::ScrollView> projectScrollView() const { return m_projectScrollView.lock(); }
    std::shared_ptr<ui::ImageView> checkerBoardImageView() const { return m_checkerBoardImageView.lock(); }

    // The scroll view's zoom limits while the editor zooms, and the scale at
    // which the card fits (zooming out below it centres the card).
    double maximumZoomScale() const { return m_maximumZoomScale; }
    double minimumZoomScale() const { return m_minimumZoomScale; }
    double originalZoomScale() const { return m_originalZoomScale; }
    void setZoomLimits(double minimum, double maximum);
    void setOriginalZoomScale(double scale) { m_originalZoomScale = scale; }

    // The card's pinch and two-finger pan, made once and put on the scroll
    // view; `pinchDelegate` decides when the pinch may begin.
    void makeGestures(std::weak_ptr<ui::GestureRecognizerDelegate> pinchDelegate);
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
    // Fits the card between `topInset` from the top and `bottomInset` from the bottom.
    void zoomCardToFit(double bottomInset, double topInset = 0);
    // Where the card stands (its zoom and its origin), to be put back there.
    struct CardPlace {
        double zoomScale;
        gfx::Point origin;
    };
    std::optional<CardPlace> cardPlace() const;
    void putCard(const CardPlace&);
    // The fit, animated, a moment from now.
    void scheduleZoomToFit(double bottomInset, double topInset = 0);
    void openZoomLimits();
    void closeZoomLimits();
    // Shuts the scroll view's own scrolling and zoom, as editing keeps it:
    // the editor's gestures alone move the card.
    void holdCardStill();
    // The checker board under the card follows the card's frame.
    void syncCheckerBoard();

    std::shared_ptr<ui::View> viewForZooming(ui::ScrollView&) override;
    void scrollViewDidEndZooming(ui::ScrollView&, const std::shared_ptr<ui::View>&, double scale) override;
    // The pointer's zoom (Ctrl with the wheel) goes to the card about the
    // pointer, never to a framed layer.
    bool scrollViewMagnify(ui::ScrollView&, double factor, gfx::Point location) override;
    // Zooms the card by `factor` within the zoom limits, keeping the card's
    // point at `location` (in the scroll view's bounds) where it is; false
    // before the limits are known.
    bool zoomAbout(gfx::Point location, double factor);

private:
    void startRepeat(void (EditorZoom::*step)());
    void zoomStep(double target, gfx::Point keptOffset, bool syncAtEnd);

    // The card itself, and the height a panel's bar covers at the bottom of the scroll view.
    std::shared_ptr<ui::View> cardView() const;
    double coveredBottom() const;

    const ScreenSurroundings& m_screen;
    Parts m_parts;
    std::weak_ptr<ui::ScrollView> m_projectScrollView;
    std::weak_ptr<ui::ImageView> m_checkerBoardImageView;
    double m_maximumZoomScale { 0 };
    double m_minimumZoomScale { 0 };
    double m_originalZoomScale { 0 };
    bool m_repeat { false };
    std::shared_ptr<base::Timer> m_timer;
    std::shared_ptr<ui::PinchGestureRecognizer> m_pinch;
    std::shared_ptr<ui::PanGestureRecognizer> m_pan;
};

} // namespace ornivel
