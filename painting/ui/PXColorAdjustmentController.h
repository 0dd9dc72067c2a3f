#pragma once

#include "platform/gfx/Rect.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ViewController.h"

#include <memory>
#include <string>

namespace ui {
class Label;
class PanGestureRecognizer;
}

namespace px {

class PXBlockingView;
class PXCanvas;
class PXEtchedLine;
class PXModalTitleBar;
class PXPainting;
class PXPaletteBackgroundView;
class PXTouchEatingView;

// A small floating panel over the canvas that adjusts the colours of the
// painting's active layer. While it is up the canvas's gestures are off and
// touches elsewhere on the screen only make the panel bounce; its title bar
// drags (and flings) it, and it remembers where it was left under its own
// user-defaults key. Moving its controls previews the adjustment on the
// layer; Cancel drops the preview, Accept records it as a document change.
class PXColorAdjustmentController : public ui::ViewController, public ui::GestureRecognizerDelegate {
public:
    static constexpr double panelWidth = 320;
    static constexpr double titleBarHeight = 44;
    static constexpr double rowHeight = 50;
    static constexpr double cornerRadius = 7;
    static constexpr double screenMargin = 5;
    static constexpr double flingThreshold = 128;

    // Shows the panel over the canvas (the painting must be set first).
    void runModalOverView(const std::shared_ptr<PXCanvas>&);
    virtual void cancel();
    virtual void accept();
    void dismissAnimated(bool animated);
    virtual void resetShiftsToZero() { }

    // The panel's superview's bounds.
    gfx::Rect constrainRect() const;
    void constrainOriginToSuperview(gfx::Point origin, bool animated);
    void bringOnScreenAnimated(bool animated);
    void handlePanGesture(ui::PanGestureRecognizer&);
    // The end of a drag: a fast one throws the panel, a slow one brings it back on screen.
    void finishDragWithVelocity(gfx::Point velocity);
    void blockingViewTapped();

    // The value labels' text: "+25", "-100", "0".
    static std::string formattedValue(double roundedValue);

    std::shared_ptr<PXPainting> painting() const { return m_painting.lock(); }
    void setPainting(std::weak_ptr<PXPainting> painting) { m_painting = std::move(painting); }
    std::shared_ptr<PXCanvas> canvas() const { return m_canvas.lock(); }
    const std::string& defaultsName() const { return m_defaultsName; }
    bool isUp() const { return m_blockingView != nullptr; }

    const std::shared_ptr<PXModalTitleBar>& navBar() const { return m_navBar; }
    const std::shared_ptr<PXPaletteBackgroundView>& background() const { return m_background; }
    const std::shared_ptr<PXBlockingView>& blockingView() const { return m_blockingView; }
    const std::shared_ptr<PXTouchEatingView>& dragHandle() const { return m_dragHandle; }

    void loadView() override;
    void viewDidLoad() override;

protected:
    PXColorAdjustmentController(std::string defaultsName, std::string title, int rows);
    // The row's rectangles: name label, control and value label.
    gfx::Rect nameFrame(int row) const;
    gfx::Rect controlFrame(int row) const;
    gfx::Rect valueFrame(int row) const;
    std::shared_ptr<ui::Label> makeNameLabel(int row, const std::string& text);
    std::shared_ptr<ui::Label> makeValueLabel(int row);
    std::shared_ptr<PXEtchedLine> m_etchedLine;

private:
    void centreOnOrigin(gfx::Point origin);
    void storePosition();

    std::shared_ptr<PXModalTitleBar> m_navBar;
    std::shared_ptr<PXPaletteBackgroundView> m_background;
    std::shared_ptr<PXBlockingView> m_blockingView;
    std::shared_ptr<PXTouchEatingView> m_dragHandle;
    std::weak_ptr<PXPainting> m_painting;
    std::weak_ptr<PXCanvas> m_canvas;
    std::string m_defaultsName;
    std::string m_title;
    int m_rows;
};

}
