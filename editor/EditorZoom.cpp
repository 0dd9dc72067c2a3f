// Zoom and scrolling of the card: the editor's own two-finger pan and pinch,
// the press-and-hold zoom buttons, fitting and centring the card, and the
// keyboard hook beside them. The scroll view never zooms by itself: its zoom
// limits are opened only while the editor changes the zoom.
#include "editor/EditorDevice.h"
#include "editor/QVDrawingViewController.h"

#include "editor/text/QVStickerLabelView.h"
#include "platform/base/Timer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/PinchGestureRecognizer.h"
#include "platform/ui/ScrollView.h"

void QVDrawingViewController::openZoomLimits()
{
    if (auto scroll = projectScrollView.lock()) {
        scroll->setMaximumZoomScale(maximumZoomScale);
        scroll->setMinimumZoomScale(minimumZoomScale);
    }
}

void QVDrawingViewController::closeZoomLimits()
{
    // Closed limits leave the scroll view no room to zoom by itself. Our
    // scroll view keeps its limits positive, so both meet at the current scale.
    if (auto scroll = projectScrollView.lock()) {
        double scale = scroll->zoomScale();
        scroll->setMinimumZoomScale(scale);
        scroll->setMaximumZoomScale(scale);
    }
}

void QVDrawingViewController::syncCheckerBoard()
{
    auto checker = checkerBoardImageView.lock();
    auto card = layerContainerViewMain.lock();
    if (checker && card)
        checker->setFrame(card->frame());
}

void QVDrawingViewController::scrollPan(ui::PanGestureRecognizer& recognizer)
{
    auto scroll = projectScrollView.lock();
    if (!scroll)
        return;
    auto translation = recognizer.translation(scroll.get());
    auto offset = scroll->contentOffset();
    auto content = scroll->contentSize();
    auto root = view()->frame();
    double nx = offset.x - translation.x;
    double ny = offset.y - translation.y;
    // A proposal past a bound is dropped as a whole, not clamped.
    if (nx <= content.width - 100 && nx >= 50 - root.width() && ny <= content.height && ny >= 200 - root.height())
        scroll->setContentOffset({ nx, ny }, false);
    recognizer.setTranslation({ 0, 0 }, scroll.get());
}

void QVDrawingViewController::zoomPinch(ui::PinchGestureRecognizer& recognizer)
{
    auto scroll = projectScrollView.lock();
    auto card = layerContainerViewMain.lock();
    auto checker = checkerBoardImageView.lock();
    if (!scroll || !card)
        return;
    switch (recognizer.state()) {
    case ui::GestureRecognizerState::Began:
        if (auto const& own = scroll->pinchGestureRecognizer())
            own->setEnabled(true);
        openZoomLimits();
        break;
    case ui::GestureRecognizerState::Changed: {
        if (checker)
            checker->setHidden(true);
        double s = recognizer.scale();
        double d = s / 100;
        auto content = scroll->contentSize();
        auto root = view()->frame();
        double vw = root.width();
        double vh = root.height();
        double z = scroll->zoomScale();
        auto offset = scroll->contentOffset();
        if (s < 0.99) {
            double x = offset.x <= 50 - vw ? 50 - vw : offset.x - content.width / vw / z;
            double y = offset.y <= 200 - vh ? 200 - vh : offset.y - content.height / vh / z;
            if (offset.x >= content.width - 100)
                x = content.width - 100;
            if (offset.y >= content.height - 20)
                y = content.height - 20;
            scroll->setZoomScale(z - d);
            scroll->setContentOffset({ x, y }, false);
        } else if (s > 1.01) {
            scroll->setZoomScale(z + d);
            scroll->setContentOffset({ offset.x + content.width / vw / z, offset.y + content.height / vh / z }, false);
        }
        recognizer.setScale(1);
        syncCheckerBoard();
        if (checker) {
            checker->setCenter(card->center());
            checker->setHidden(false);
        }
        break;
    }
    case ui::GestureRecognizerState::Ended:
        closeZoomLimits();
        syncCheckerBoard();
        break;
    default:
        break;
    }
}

namespace {

// A press on a zoom button: one step at once, then one every 0.05 s while held.
void startZoomRepeat(QVDrawingViewController& editor, void (QVDrawingViewController::*step)())
{
    if (!editor.zoomRepeat) {
        editor.zoomRepeat = true;
        (editor.*step)();
    }
    if (editor.zoomTimer)
        editor.zoomTimer->invalidate();
    editor.zoomTimer = base::Timer::scheduled(0.05, true, [weak = editor.weakEditor(), step](base::Timer&) {
        if (auto self = weak.lock())
            ((*self).*step)();
    });
}

}

void QVDrawingViewController::zoomPlusAction()
{
    startZoomRepeat(*this, &QVDrawingViewController::zoomPlus);
}

void QVDrawingViewController::zoomMinusAction()
{
    startZoomRepeat(*this, &QVDrawingViewController::zoomMinus);
}

void QVDrawingViewController::zoomActionEnd()
{
    zoomRepeat = false;
    if (zoomTimer)
        zoomTimer->invalidate();
    zoomTimer = nullptr;
}

void QVDrawingViewController::zoomStep(double target, gfx::Point keptOffset, bool syncAtEnd)
{
    auto scroll = projectScrollView.lock();
    auto card = layerContainerViewMain.lock();
    auto touch = touchView.lock();
    if (!scroll || !card)
        return;
    scroll->setZoomScale(target);
    scroll->setContentOffset(keptOffset, false);
    if (scroll->zoomScale() < originalZoomScale && touch) {
        scroll->setContentOffset({ 0, 0 }, false);
        auto size = card->frame().size;
        card->setFrame({ (touch->frame().width() - size.width) / 2, (touch->frame().height() - size.height) / 2,
            size.width, size.height });
        syncCheckerBoard();
    }
    if (syncAtEnd)
        syncCheckerBoard();
}

void QVDrawingViewController::zoomPlus()
{
    if (!zoomRepeat) {
        zoomActionEnd();
        return;
    }
    auto scroll = projectScrollView.lock();
    if (!scroll)
        return;
    auto offset = scroll->contentOffset();
    if (auto checker = checkerBoardImageView.lock())
        checker->setHidden(true);
    openZoomLimits();
    double target = scroll->zoomScale() + 0.01;
    auto weak = weakEditor();
    ui::View::animate(0.05, [weak, target, offset] {
        if (auto self = weak.lock())
            self->zoomStep(target, offset, true);
    }, [weak](bool) {
        if (auto self = weak.lock())
            self->closeZoomLimits();
    });
    syncCheckerBoard();
    if (auto checker = checkerBoardImageView.lock())
        checker->setHidden(false);
}

void QVDrawingViewController::zoomMinus()
{
    if (!zoomRepeat) {
        zoomActionEnd();
        return;
    }
    auto scroll = projectScrollView.lock();
    if (!scroll)
        return;
    if (auto checker = checkerBoardImageView.lock())
        checker->setHidden(true);
    openZoomLimits();
    auto offset = scroll->contentOffset();
    auto content = scroll->contentSize();
    if (offset.x >= content.width - 100)
        offset.x = content.width - 100;
    if (offset.y >= content.height - 20)
        offset.y = content.height - 20;
    double target = scroll->zoomScale() - 0.01;
    auto weak = weakEditor();
    ui::View::animate(0.05, [weak, target, offset] {
        if (auto self = weak.lock())
            self->zoomStep(target, offset, false);
    }, [weak](bool) {
        if (auto self = weak.lock())
            self->closeZoomLimits();
    });
    syncCheckerBoard();
    if (auto checker = checkerBoardImageView.lock())
        checker->setHidden(false);
}

std::shared_ptr<ui::View> QVDrawingViewController::viewForZooming(ui::ScrollView&)
{
    return layerContainerViewMain.lock();
}

void QVDrawingViewController::scrollViewDidEndZooming(ui::ScrollView&, const std::shared_ptr<ui::View>&, double)
{
    ui::View::animate(0.1, [weak = weakEditor()] {
        if (auto self = weak.lock())
            self->centerCardInScrollView();
    });
}

void QVDrawingViewController::centerCardInScrollView()
{
    auto scroll = projectScrollView.lock();
    auto card = layerContainerViewMain.lock();
    if (!scroll || !card)
        return;
    double bw = scroll->bounds().width();
    double bh = scroll->bounds().height();
    auto size = card->frame().size;
    if ((isChildViewShowing || isRightTabsShowing) && textBlackOverview)
        bh = scroll->bounds().height() - textBlackOverview->frame().height();
    double x = size.width < bw ? (bw - size.width) / 2 : 0;
    double y = size.height < bh ? (bh - size.height) / 2 : 0;
    card->setFrame({ x, y, size.width, size.height });
}

void QVDrawingViewController::zoomCardToFit(double bottomInset)
{
    auto scroll = projectScrollView.lock();
    auto card = layerContainerViewMain.lock();
    auto project = projectPixelSize();
    if (!scroll || !card || project.width <= 0 || project.height <= 0)
        return;
    double margin = 30;
    if (editor::isPad())
        margin = editor::isLargePadPro() ? 220 : 150;
    double w3 = project.width / 3;
    double h3 = project.height / 3;
    auto frame = scroll->frame();
    double zh = (frame.height() - bottomInset - margin) / h3;
    double zw = (frame.width() - margin) / w3;
    scroll->setZoomScale(zh < zw ? zh : zw);
    auto size = card->frame().size;
    card->setFrame({ (scroll->bounds().width() - size.width) / 2, (frame.height() - bottomInset - size.height) / 2,
        size.width, size.height });
    syncCheckerBoard();
    keepQRButtonClearOfCard();
}

void QVDrawingViewController::scheduleZoomToFit(double bottomInset)
{
    afterDelay(0.1, [bottomInset](QVDrawingViewController& self) {
        if (auto checker = self.checkerBoardImageView.lock())
            checker->setHidden(true);
        self.openZoomLimits();
        auto weak = self.weakEditor();
        ui::View::animate(0.3, [weak, bottomInset] {
            if (auto self = weak.lock()) {
                self->zoomCardToFit(bottomInset);
                self->syncCheckerBoard();
            }
        }, [weak](bool) {
            if (auto self = weak.lock())
                self->closeZoomLimits();
        });
        if (auto checker = self.checkerBoardImageView.lock())
            checker->setHidden(false);
    });
}

void QVDrawingViewController::keyboardDidHide(const base::Notification&)
{
    // The resize frame comes back around a label being edited, unless the
    // label was only tapped.
    auto label = currentlyEditingLabel;
    if (label && label->isUserInteractionEnabled() && !isOnlyTap)
        setUpResizeButtonsAndView(*label);
}
