// The card's zoom and scrolling in the editor: the two-finger pan and pinch,
// the pointer's zoom, the press-and-hold zoom buttons, fitting and centring the card. The scroll
// view never zooms by itself: its zoom limits are opened only while the
// editor changes the zoom.
#include "editor/EditorZoom.h"
#include "editor/EditorButtonRow.h"
#include "editor/EditorPanels.h"
#include "editor/EditorTextToolBar.h"
#include "editor/ScreenSurroundings.h"

#include "editor/shared/EditorDevice.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/Timer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/PinchGestureRecognizer.h"
#include "platform/ui/ScrollView.h"

#include <algorithm>

namespace ornivel {
namespace {

// Moves the zoomed card so that its frame starts at `origin`, keeping its
// size. Setting its frame would work its bounds out again from the scaled
// size, a little off in the last bits each time, and stretch every layer by
// that much: a side opened again would not draw as it was saved.
void moveCard(ui::View& card, gfx::Point origin)
{
    // The frame already includes the zoom, so half of it leads from the corner to the centre: a
    // 200 by 300 frame moved to (10, 20) gets its centre at (110, 170).
    auto size = card.frame().size;
    card.setCenter({ origin.x + size.width / 2, origin.y + size.height / 2 });
}

}

EditorZoom::EditorZoom(const ScreenSurroundings& screen, Parts parts)
    : m_screen(screen)
    , m_parts(parts)
{
}

std::shared_ptr<ui::View> EditorZoom::cardView() const
{
    // Asked of the panels on each call, not cached. It can be null, which the methods that move or
    // measure the card test for first.
    return m_parts.panels->layerContainerViewMain();
}

double EditorZoom::coveredBottom() const
{
    // The text tool bar covers the bottom of the card area while a panel is open.
    auto& panels = *m_parts.panels;
    // Without an open panel or without a bar nothing counts as covered, and the card is centred
    // over the full height.
    bool panelOpen = panels.isChildViewShowing() || panels.isRightTabsShowing();
    return panelOpen && m_parts.textBar->textBlackOverview() ? m_parts.textBar->height() : 0.0;
}

EditorZoom::~EditorZoom()
{
    // The timer repeats and its closure holds only a weak pointer, so left running it could go on
    // firing with nothing to do.
    if (m_timer)
        m_timer->invalidate();
}

void EditorZoom::setZoomLimits(double minimum, double maximum)
{
    // The limits are only stored here; the scroll view receives them when `openZoomLimits` next
    // runs.
    m_minimumZoomScale = minimum;
    m_maximumZoomScale = maximum;
}

void EditorZoom::makeGestures(std::weak_ptr<ui::GestureRecognizerDelegate> pinchDelegate)
{
    // The part must already be owned by a `shared_ptr` here. Otherwise this pointer is empty and
    // neither gesture would reach its handler.
    auto weak = weak_from_this();
    m_pinch = ui::PinchGestureRecognizer::create();
    m_pinch->addTarget(this, [weak](ui::GestureRecognizer& recognizer) {
        if (auto self = weak.lock())
            self->zoomPinch(static_cast<ui::PinchGestureRecognizer&>(recognizer));
    });
    // Touches still reach the views underneath while the pinch is recognised.
    m_pinch->setCancelsTouchesInView(false);
    m_pinch->setDelegate(std::move(pinchDelegate));
    m_pan = ui::PanGestureRecognizer::create();
    m_pan->addTarget(this, [weak](ui::GestureRecognizer& recognizer) {
        if (auto self = weak.lock())
            self->scrollPan(static_cast<ui::PanGestureRecognizer&>(recognizer));
    });
    // One finger does not start this pan, which leaves single-finger touches to other handlers.
    m_pan->setMinimumNumberOfTouches(2);
    m_pan->setCancelsTouchesInView(false);
}

void EditorZoom::attachGestures(ui::ScrollView& scroll)
{
    if (m_pinch)
        scroll.addGestureRecognizer(m_pinch);
    if (m_pan)
        scroll.addGestureRecognizer(m_pan);
}

bool EditorZoom::isCardPinch(const ui::GestureRecognizer& recognizer) const
{
    // Compared by identity, so another pinch recognizer does not match. Before `makeGestures` the
    // held pointer is null and the answer is false.
    return &recognizer == m_pinch.get();
}

void EditorZoom::openZoomLimits()
{
    if (auto scroll = m_projectScrollView.lock()) {
        // The maximum goes first: from limits closed at 0.2, a range of 0.5 to 4 passes through
        // 0.2 to 4, whereas minimum first would pass through 0.5 to 0.2.
        scroll->setMaximumZoomScale(m_maximumZoomScale);
        scroll->setMinimumZoomScale(m_minimumZoomScale);
    }
}

void EditorZoom::closeZoomLimits()
{
    // Closed limits leave the scroll view no room to zoom by itself. Our
    // scroll view keeps its limits positive, so both meet at the current scale.
    if (auto scroll = m_projectScrollView.lock()) {
        double scale = scroll->zoomScale();
        // Minimum first is the safe order when closing: with 0.5 to 4 open at scale 2, the limits
        // become 2 to 4 and then 2 to 2, and do not cross.
        scroll->setMinimumZoomScale(scale);
        scroll->setMaximumZoomScale(scale);
    }
}

void EditorZoom::holdCardStill()
{
    // Both ways the scroll view can move the card by itself are shut: zooming, by pinning the
    // limits at the current scale, and its own scrolling.
    closeZoomLimits();
    if (auto scroll = m_projectScrollView.lock())
        scroll->setScrollEnabled(false);
}

void EditorZoom::syncCheckerBoard()
{
    auto checker = m_checkerBoardImageView.lock();
    auto card = cardView();
    // This copies the frame once and sets up no link, so it has to run again after the card moves
    // or changes size. The frame is not converted, so both views must share a coordinate space.
    if (checker && card)
        checker->setFrame(card->frame());
}

void EditorZoom::scrollPan(ui::PanGestureRecognizer& recognizer)
{
    auto scroll = m_projectScrollView.lock();
    if (!scroll)
        return;
    auto translation = recognizer.translation(scroll.get());
    auto offset = scroll->contentOffset();
    auto content = scroll->contentSize();
    auto root = m_screen.controller.view()->frame();
    // The offset moves against the fingers: 30 points to the right lower x by 30. With content
    // 1000 wide and a root view 400 wide, x may run from -350 to 900, which keeps a strip of the
    // card reachable at either side.
    double nx = offset.x - translation.x;
    double ny = offset.y - translation.y;
    // A proposal past a bound is dropped as a whole, not clamped.
    if (nx <= content.width - 100 && nx >= 50 - root.width() && ny <= content.height && ny >= 200 - root.height())
        scroll->setContentOffset({ nx, ny }, false);
    // Zeroing makes each call see only the movement since the last one. It also happens after a
    // dropped proposal, so movement past a bound is not saved up.
    recognizer.setTranslation({ 0, 0 }, scroll.get());
}

void EditorZoom::zoomPinch(ui::PinchGestureRecognizer& recognizer)
{
    auto scroll = m_projectScrollView.lock();
    auto card = cardView();
    auto checker = m_checkerBoardImageView.lock();
    if (!scroll || !card)
        return;
    switch (recognizer.state()) {
    case ui::GestureRecognizerState::Began:
        if (auto const& own = scroll->pinchGestureRecognizer())
            own->setEnabled(true);
        // The limits must be open before the first change arrives, since closed ones would hold
        // the scale where it is.
        openZoomLimits();
        break;
    case ui::GestureRecognizerState::Changed: {
        if (checker)
            checker->setHidden(true);
        double s = recognizer.scale();
        // The scale is reset after each event, so `s` stays near 1 and the step near 0.01: 1.2
        // gives 0.012 and 0.8 gives 0.008. The pinch mainly decides the direction, not the amount.
        double d = s / 100;
        auto content = scroll->contentSize();
        auto root = m_screen.controller.view()->frame();
        double vw = root.width();
        double vh = root.height();
        double z = scroll->zoomScale();
        auto offset = scroll->contentOffset();
        // Scales from 0.99 to 1.01 change nothing, and the reset below discards them, so small
        // trembling of the fingers does not add up to a zoom.
        if (s < 0.99) {
            // At or past the lower bound the offset is set to that bound; otherwise it shifts back
            // a little. Content 1200 wide, a root view 400 wide and a scale of 2 give 1200 / 400 /
            // 2 = 1.5 points.
            double x = offset.x <= 50 - vw ? 50 - vw : offset.x - content.width / vw / z;
            double y = offset.y <= 200 - vh ? 200 - vh : offset.y - content.height / vh / z;
            if (offset.x >= content.width - 100)
                x = content.width - 100;
            if (offset.y >= content.height - 20)
                y = content.height - 20;
            scroll->setZoomScale(z - d);
            // The offset is set after the scale because zooming moves it; in the other order the
            // value worked out above would be lost.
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

bool EditorZoom::scrollViewMagnify(ui::ScrollView&, double factor, gfx::Point location)
{
    return zoomAbout(location, factor);
}

bool EditorZoom::zoomAbout(gfx::Point location, double factor)
{
    auto scroll = m_projectScrollView.lock();
    auto card = cardView();
    // Writing `!(factor > 0)` also turns away NaN, which `factor <= 0` would let through. The
    // limits are checked because `std::clamp` needs its lower bound not to exceed its upper one.
    if (!scroll || !card || !(factor > 0) || !(m_minimumZoomScale > 0) || m_maximumZoomScale < m_minimumZoomScale)
        return false;
    double target = std::clamp(scroll->zoomScale() * factor, m_minimumZoomScale, m_maximumZoomScale);
    // The point is taken in the card's own coordinates before the zoom, since those stay the same
    // while the card is scaled.
    auto kept = scroll->convertPoint(location, card.get());
    auto before = scroll->contentOffset();
    // `location` is in content coordinates; subtracting the offset gives its place in the visible
    // area. At 500 with an offset of 300 that is 200.
    gfx::Point onScreen { location.x - before.x, location.y - before.y };
    if (auto checker = m_checkerBoardImageView.lock())
        checker->setHidden(true);
    openZoomLimits();
    // The scroll view zooms about its middle and lays the card at its
    // content's origin, undoing the card's centring; the offset then brings
    // the kept point back under the pointer, unclamped as the pan's is.
    scroll->setZoomScale(target);
    // If the kept point now lies at 650, an offset of 450 puts it at 200 again, where the pointer
    // is.
    auto moved = card->convertPoint(kept, scroll.get());
    scroll->setContentOffset({ moved.x - onScreen.x, moved.y - onScreen.y }, false);
    closeZoomLimits();
    syncCheckerBoard();
    if (auto checker = m_checkerBoardImageView.lock())
        checker->setHidden(false);
    return true;
}

// A press on a zoom button: one step at once, then one every 0.05 s while held.
void EditorZoom::startRepeat(void (EditorZoom::*step)())
{
    // The flag has to be set before the step runs, because a step that finds it false ends the
    // repeat. A second press call while repeating takes no extra immediate step.
    if (!m_repeat) {
        m_repeat = true;
        (this->*step)();
    }
    // The old timer is stopped before a new one starts, so two cannot run together and double the
    // speed.
    if (m_timer)
        m_timer->invalidate();
    m_timer = base::Timer::scheduled(0.05, true, [weak = weak_from_this(), step](base::Timer&) {
        if (auto self = weak.lock())
            (self.get()->*step)();
    });
}

void EditorZoom::zoomPlusAction()
{
    startRepeat(&EditorZoom::zoomPlus);
}

void EditorZoom::zoomMinusAction()
{
    startRepeat(&EditorZoom::zoomMinus);
}

void EditorZoom::zoomActionEnd()
{
    // Lowering the flag as well as stopping the timer makes a late step return without zooming.
    // Calling this with no timer running does no harm.
    m_repeat = false;
    if (m_timer)
        m_timer->invalidate();
    m_timer = nullptr;
}

void EditorZoom::zoomStep(double target, gfx::Point keptOffset, bool syncAtEnd)
{
    auto scroll = m_projectScrollView.lock();
    auto card = cardView();
    auto touch = m_screen.workArea();
    if (!scroll || !card)
        return;
    // The scale comes first and the offset second, as zooming shifts the offset that is meant to
    // be kept.
    scroll->setZoomScale(target);
    scroll->setContentOffset(keptOffset, false);
    // Below the original scale the kept offset gives way to a centred card: the offset returns to
    // zero, and a card 300 wide in a work area 400 wide starts at x 50.
    if (scroll->zoomScale() < m_originalZoomScale && touch) {
        scroll->setContentOffset({ 0, 0 }, false);
        auto size = card->frame().size;
        moveCard(*card, { (touch->frame().width() - size.width) / 2, (touch->frame().height() - size.height) / 2 });
        syncCheckerBoard();
    }
    if (syncAtEnd)
        syncCheckerBoard();
}

void EditorZoom::zoomPlus()
{
    if (!m_repeat) {
        zoomActionEnd();
        return;
    }
    auto scroll = m_projectScrollView.lock();
    if (!scroll)
        return;
    // Read before the zoom, which would move it, and carried by value into the animation.
    auto offset = scroll->contentOffset();
    if (auto checker = m_checkerBoardImageView.lock())
        checker->setHidden(true);
    openZoomLimits();
    // One step adds 0.01, and at 20 steps a second a held button adds about 0.2 each second, until
    // the maximum is reached.
    double target = scroll->zoomScale() + 0.01;
    auto weak = weak_from_this();
    ui::View::animate(0.05, [weak, target, offset] {
        if (auto self = weak.lock())
            self->zoomStep(target, offset, true);
    }, [weak](bool) {
        if (auto self = weak.lock())
            self->closeZoomLimits();
    });
    syncCheckerBoard();
    if (auto checker = m_checkerBoardImageView.lock())
        checker->setHidden(false);
}

void EditorZoom::zoomMinus()
{
    if (!m_repeat) {
        zoomActionEnd();
        return;
    }
    auto scroll = m_projectScrollView.lock();
    if (!scroll)
        return;
    if (auto checker = m_checkerBoardImageView.lock())
        checker->setHidden(true);
    openZoomLimits();
    auto offset = scroll->contentOffset();
    auto content = scroll->contentSize();
    // The offset is first pulled back inside the content's far edges, which come closer as the
    // card shrinks: with content 1000 wide, 950 becomes 900.
    if (offset.x >= content.width - 100)
        offset.x = content.width - 100;
    if (offset.y >= content.height - 20)
        offset.y = content.height - 20;
    double target = scroll->zoomScale() - 0.01;
    auto weak = weak_from_this();
    ui::View::animate(0.05, [weak, target, offset] {
        if (auto self = weak.lock())
            self->zoomStep(target, offset, false);
    }, [weak](bool) {
        if (auto self = weak.lock())
            self->closeZoomLimits();
    });
    syncCheckerBoard();
    if (auto checker = m_checkerBoardImageView.lock())
        checker->setHidden(false);
}

std::shared_ptr<ui::View> EditorZoom::viewForZooming(ui::ScrollView&)
{
    // The scroll view scales the view returned here, so its zoom scale is the card's; without a
    // card it has nothing to zoom.
    return cardView();
}

void EditorZoom::scrollViewDidEndZooming(ui::ScrollView&, const std::shared_ptr<ui::View>&, double)
{
    ui::View::animate(0.1, [weak = weak_from_this()] {
        if (auto self = weak.lock())
            self->centerCardInScrollView();
    });
}

void EditorZoom::centerCardInScrollView()
{
    auto scroll = m_projectScrollView.lock();
    auto card = cardView();
    if (!scroll || !card)
        return;
    double bw = scroll->bounds().width();
    // The strip under the text tool bar is left out, so the card is centred in the part that can
    // be seen.
    double bh = scroll->bounds().height() - coveredBottom();
    auto size = card->frame().size;
    // A card smaller than the area is centred, 300 in 400 starting at 50. A larger one starts at 0
    // and the rest is reached by scrolling.
    double x = size.width < bw ? (bw - size.width) / 2 : 0;
    double y = size.height < bh ? (bh - size.height) / 2 : 0;
    moveCard(*card, { x, y });
}

void EditorZoom::zoomCardToFit(double bottomInset, double topInset)
{
    auto scroll = m_projectScrollView.lock();
    auto card = cardView();
    // The size must be positive in both directions, as each side is divided by below.
    auto project = m_screen.cardPixelSize();
    if (!scroll || !card || project.width <= 0 || project.height <= 0)
        return;
    double margin = 30;
    if (editor::isPad())
        margin = editor::isLargePadPro() ? 220 : 150;
    // A third of the pixel size is taken as the card's size at zoom scale 1: 1080 by 1500 pixels
    // count as 360 by 500.
    double w3 = project.width / 3;
    double h3 = project.height / 3;
    auto frame = scroll->frame();
    double room = frame.height() - bottomInset - topInset;
    // The margin covers both edges together. With a frame of 390 by 844, insets adding up to 150
    // and a margin of 30, the height allows 664 / 500 = 1.328 and the width 360 / 360 = 1.
    double zh = (room - margin) / h3;
    double zw = (frame.width() - margin) / w3;
    // The smaller ratio wins, so the card fits both ways. This method does not open the zoom
    // limits; the caller must have done so, as `scheduleZoomToFit` does.
    scroll->setZoomScale(zh < zw ? zh : zw);
    auto size = card->frame().size;
    // Vertically the spare room is split below the top inset: a card 500 high in a room of 694
    // with an inset of 50 starts at 50 + 97 = 147.
    moveCard(*card, { (scroll->bounds().width() - size.width) / 2, topInset + (room - size.height) / 2 });
    syncCheckerBoard();
    // Done last, because the button is placed against the card's final position.
    m_parts.row->keepQRButtonClearOfCard();
}

std::optional<EditorZoom::CardPlace> EditorZoom::cardPlace() const
{
    auto scroll = m_projectScrollView.lock();
    auto card = cardView();
    if (!scroll || !card)
        return std::nullopt;
    // The scale and the frame's corner are enough for `putCard` to restore the view, because the
    // card's frame size follows from the scale.
    return CardPlace { scroll->zoomScale(), card->frame().origin };
}

void EditorZoom::putCard(const CardPlace& place)
{
    auto scroll = m_projectScrollView.lock();
    auto card = cardView();
    if (!scroll || !card)
        return;
    openZoomLimits();
    scroll->setZoomScale(place.zoomScale);
    closeZoomLimits();
    // The move comes after the scale, since zooming lays the card at the content's origin and
    // would undo it.
    moveCard(*card, place.origin);
    syncCheckerBoard();
}

void EditorZoom::scheduleZoomToFit(double bottomInset, double topInset)
{
    // The insets are copied when the call is made, so later changes to the panels do not alter
    // this fit. If the part is gone by then, nothing happens.
    base::DispatchQueue::main().asyncAfter(0.1, [weak = weak_from_this(), bottomInset, topInset] {
        auto zoom = weak.lock();
        if (!zoom)
            return;
        if (auto checker = zoom->m_checkerBoardImageView.lock())
            checker->setHidden(true);
        // Opened before the animation and closed in its completion, so the fitted scale is not
        // held at the old one.
        zoom->openZoomLimits();
        ui::View::animate(0.3, [weak, bottomInset, topInset] {
            if (auto self = weak.lock()) {
                self->zoomCardToFit(bottomInset, topInset);
                self->syncCheckerBoard();
            }
        }, [weak](bool) {
            if (auto self = weak.lock())
                self->closeZoomLimits();
        });
        if (auto checker = zoom->m_checkerBoardImageView.lock())
            checker->setHidden(false);
    });
}

} // namespace ornivel
