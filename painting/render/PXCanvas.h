#pragma once

#include "painting/render/PXCanvasControllerDelegate.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Value.h"
#include "platform/gfx/AffineTransform.h"
#include "platform/gfx/Image.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/View.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace base {
class Timer;
}

namespace gl {
class Context;
}

namespace ui {
class ActivityIndicatorView;
class GLLayer;
}

namespace px {

class PXGLRegion;
class PXLabel;
class PXPainting;
class PXPanGestureRecognizer;

// The view that shows a painting through its own GL render target and turns
// one-finger (or pencil) pans into strokes of the active painting tool.
//
// Spaces: document space is painting pixels; device space is view points
// with the origin at the bottom-left and y up (the GL projection's space);
// view space is the platform's, origin top-left. canvasTransform maps
// document to device space and is rebuilt from the pivots and the zoom.
//
// In the card editor the canvas is a scratch surface: when the user stops
// drawing it hands the painting to its delegate as PNG data and clears its
// active layer (see the hand-off methods below).
class PXCanvas : public ui::View, public ui::GestureRecognizerDelegate {
public:
    static std::shared_ptr<PXCanvas> create(gfx::Rect frame);
    // Framed to the painting's bounds; binds nothing (see setPainting).
    static std::shared_ptr<PXCanvas> createWithPainting(const std::shared_ptr<PXPainting>&);
    ~PXCanvas() override;

    std::shared_ptr<PXCanvas> sharedCanvas() { return std::static_pointer_cast<PXCanvas>(sharedView()); }
    // What delayed work holds: a canvas that went away never runs it.
    std::weak_ptr<PXCanvas> weakCanvas() { return sharedCanvas(); }

    // ---- Binding ----
    const std::shared_ptr<PXPainting>& painting() const { return m_painting; }
    void setPainting(std::shared_ptr<PXPainting>);
    gfx::Size documentSize() const;
    std::shared_ptr<gl::Context> context() const { return m_context.lock(); }
    // A new context gets a new render target over the view's layer.
    void setContext(const std::shared_ptr<gl::Context>&);
    const std::shared_ptr<PXGLRegion>& mainRegion() const { return m_mainRegion; }
    void setMainRegion(std::shared_ptr<PXGLRegion> region) { m_mainRegion = std::move(region); }
    const std::shared_ptr<PXPanGestureRecognizer>& panGestureRecognizer() const { return m_pan; }

    // ---- Transform and zoom ----
    float scale() const { return m_scale; }
    void setScale(float scale) { m_scale = scale; }
    float trueViewScale() const { return m_trueViewScale; }
    void setTrueViewScale_(float);
    float displayableScale() const;
    float fitScale() const;
    bool isScaledToFit() const;
    void scaleDocumentToFit(bool animate);
    double minimumZoom() const;
    void scaleBy(double factor) { scaleBy(factor, false, false); }
    void scaleBy(double factor, bool autoHide, bool animate);
    void animateViewToScale(float);
    void doScaleAnimationFrom(float from, float to);
    bool hasEverBeenScaledToFit() const { return m_hasEverBeenScaledToFit; }

    const gfx::AffineTransform& canvasTransform() const { return m_canvasTransform; }
    gfx::Point userSpacePivot() const { return m_userSpacePivot; }
    gfx::Point deviceSpacePivot() const { return m_deviceSpacePivot; }
    void rebuildViewTransformAndRedraw_(bool redraw);
    void rebuildViewTransform_() { rebuildViewTransformAndRedraw_(true); }
    void offsetUserSpacePivot(gfx::Point delta);
    void offsetByDelta(gfx::Point delta);
    void resetUserSpacePivot();
    void resetDeviceSpacePivot();

    // ---- Conversions ----
    gfx::Point convertPointToDocument(gfx::Point viewPoint) const;
    gfx::Point convertPointFromDocument(gfx::Point documentPoint) const;
    // Into device space (y up), not flipped.
    gfx::Rect convertRectFromDocument(const gfx::Rect&) const;
    // The document rectangle the view shows.
    gfx::Rect visibleRect() const;

    // ---- Rendering ----
    void drawView();
    void drawViewInRect(const gfx::Rect& documentRect);
    void drawViewAtEndOfRunLoop();
    void updateIfNeeded();
    void cancelUpdate();
    void invalidateFromNotification(const base::Notification&);
    void registerNotifications();
    void drawWhiteBackground(const float* matrix);
    // The document rectangle waiting to be redrawn; null when none.
    gfx::Rect dirtyRect() const { return m_dirtyRect; }
    void setDirtyRect(gfx::Rect rect) { m_dirtyRect = rect; }

    // ---- Messages ----
    void showMessage(const std::string& text);
    void showMessage(const std::string& text, bool autoHide, gfx::Point position, double duration);
    void hideMessage();
    void showZoomMessage(bool autoHide);
    void showImageMessage(const std::vector<gfx::Image>&);
    void hideImageMessage();
    void showCannotEditMessage();
    void nixMessageLabel();
    void nixImageMessageView();
    void startActivity();
    void stopActivity();
    const std::shared_ptr<PXLabel>& messageLabel() const { return m_messageLabel; }
    const std::shared_ptr<ui::View>& imageMessageView() const { return m_imageMessageView; }
    const std::shared_ptr<ui::ActivityIndicatorView>& activityView() const { return m_activityView; }

    // ---- View settings ----
    // "scale", "trueViewScale" (floats), "userSpacePivot", "deviceSpacePivot" (arrays of x, y).
    base::Dictionary viewSettings() const;
    void updateFromSettings(const base::Dictionary&);

    // ---- Drawing and the hand-off to the delegate ----
    std::shared_ptr<PXCanvasControllerDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<PXCanvasControllerDelegate> delegate) { m_delegate = std::move(delegate); }
    bool isEraseModeActive() const { return m_isEraseModeActive; }
    void setIsEraseModeActive(bool active) { m_isEraseModeActive = active; }
    // True from a stroke's beginning until the end-of-drawing check starts the hand-off.
    bool isImageReturning() const { return m_isImageReturning; }
    void setIsImageReturning(bool returning) { m_isImageReturning = returning; }
    bool currentlyPainting() const { return m_currentlyPainting; }
    void setCurrentlyPainting(bool painting) { m_currentlyPainting = painting; }
    bool isUserDrawing() const { return m_isUserDrawing; }
    // Strokes begun and not yet settled by the end-of-drawing check.
    int64_t counter() const { return m_counter; }
    const std::vector<uint8_t>& tempData() const { return m_tempData; }

    void handlePanGesture(PXPanGestureRecognizer&);
    bool canSendTouchToActiveTool() const { return true; }
    void allocEraseImage();
    void checkIfStoppedDrawing();
    void sendImageForDrawingPart1();
    void sendImageForDrawingPart2();
    void sendImageForErasing();
    void setBrushColorTint(const gfx::Color&);
    // The colour composited over black, as three components 0…1; alpha dropped.
    static void getRGBComponents(double components[3], const gfx::Color&);
    void clearCanvasView();
    void showCanvas();
    // Hands over at once what is still settling, for an editor that saves or
    // closes before the end-of-drawing check would run; nothing while a
    // stroke is in progress or nothing is pending.
    void finishPendingHandOff();
    // Tear-down before the owner lets the canvas go; also forgets the
    // delegate, so that hand-off work still pending reaches nobody.
    void removeViewCrumbs();

    // The brush weight saved at the last stroke beginning, shared by all canvases.
    static double savedBrushWeight();
    static void resetSavedBrushWeight();
    // Below this pencil altitude (30°) a stroke paints at twice the weight.
    static constexpr double pencilTiltAltitude = 0.523598775;

    // ---- Stored state for placement tools and panels ----
    bool gesturesDisabled() const { return m_gesturesDisabled; }
    void setGesturesDisabled(bool disabled) { m_gesturesDisabled = disabled; }
    bool isZooming() const { return m_isZooming; }
    void setIsZooming(bool zooming) { m_isZooming = zooming; }
    bool interfaceWasHidden() const { return m_interfaceWasHidden; }
    void setInterfaceWasHidden(bool hidden) { m_interfaceWasHidden = hidden; }
    const gfx::Image& photo() const { return m_photo; }
    void setPhoto(gfx::Image photo) { m_photo = std::move(photo); }
    const gfx::AffineTransform& photoTransform() const { return m_photoTransform; }
    void setPhotoTransform(const gfx::AffineTransform& transform) { m_photoTransform = transform; }
    const gfx::AffineTransform& layerTransform() const { return m_layerTransform; }
    void setLayerTransform(const gfx::AffineTransform& transform) { m_layerTransform = transform; }
    const gfx::AffineTransform& rawLayerTransform() const { return m_rawLayerTransform; }
    void setRawLayerTransform(const gfx::AffineTransform& transform) { m_rawLayerTransform = transform; }
    const gfx::AffineTransform& rawPhotoTransform() const { return m_rawPhotoTransform; }
    void setRawPhotoTransform(const gfx::AffineTransform& transform) { m_rawPhotoTransform = transform; }

    // ---- View ----
    void layoutSubviews() override;
    // A canvas shown again draws what it skipped while hidden.
    void setHidden(bool) override;
    bool gestureRecognizerShouldBegin(ui::GestureRecognizer&) override { return true; }

protected:
    explicit PXCanvas(gfx::Rect frame);
    void configureGestures();
    // Keeps the document point that was at the centre in the centre, however the size changed.
    void frameDidChange(const gfx::Rect& oldFrame) override;

private:
    std::shared_ptr<ui::GLLayer> glLayer() const;
    float screenScale() const;
    gfx::Size superviewSize() const;
    void stopObservingPainting();
    void fadeOutAndNix(const std::shared_ptr<ui::View>&, void (PXCanvas::*nix)());
    void handOffForErasing();
    void scheduleCheck(double delay);
    void resizeMainRegion();

    float m_scale { 1 };
    float m_trueViewScale { 0 };
    gfx::Point m_userSpacePivot;
    gfx::Point m_deviceSpacePivot;
    gfx::AffineTransform m_canvasTransform;
    std::shared_ptr<ui::ActivityIndicatorView> m_activityView;
    std::shared_ptr<PXLabel> m_messageLabel;
    std::shared_ptr<base::Timer> m_messageTimer;
    std::shared_ptr<ui::View> m_imageMessageView;
    std::shared_ptr<base::Timer> m_imageMessageTimer;
    bool m_isUserDrawing { false };
    std::vector<uint8_t> m_tempData;
    int64_t m_counter { 0 };
    bool m_gesturesDisabled { false };
    bool m_isZooming { false };
    bool m_interfaceWasHidden { false };
    bool m_hasEverBeenScaledToFit { false };
    bool m_currentlyPainting { false };
    std::atomic<bool> m_isEraseModeActive { false };
    std::atomic<bool> m_isImageReturning { false };
    std::shared_ptr<PXPainting> m_painting;
    std::weak_ptr<gl::Context> m_context;
    std::shared_ptr<PXGLRegion> m_mainRegion;
    gfx::Image m_photo;
    std::weak_ptr<PXCanvasControllerDelegate> m_delegate;
    gfx::Rect m_dirtyRect;
    bool m_skippedDrawWhileHidden { false };
    bool m_skippedResizeWhileHidden { false };
    gfx::AffineTransform m_photoTransform;
    gfx::AffineTransform m_layerTransform;
    gfx::AffineTransform m_rawLayerTransform;
    gfx::AffineTransform m_rawPhotoTransform;

    std::shared_ptr<PXPanGestureRecognizer> m_pan;
};

}
