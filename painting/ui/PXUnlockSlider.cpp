// A "slide to edit" track whose thumb must reach the right end.
#include "painting/ui/PXUnlockSlider.h"

#include "painting/render/SharpCenter.h"
#include "painting/ui/PXInterfaceImage.h"
#include "platform/base/Bundle.h"
#include "platform/gfx/Context.h"
#include "platform/gfx/Path.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/Touch.h"

#include <algorithm>

namespace px {

namespace {

// Draws a rounded track with a thumb and a caption, and sends value-changed when the thumb is
// released at the right end. The constructor makes the thumb and label, and create attaches them
// and a pan recogniser once a shared_ptr owns the slider. shouldReceiveTouch limits the pan to
// touches on the thumb, then handlePanGesture moves it, fades the caption and decides the outcome
// on release. The thumb's centre is the only record of progress. This radius is shared by the
// shapes in draw.
constexpr double trackRadius = 15;

}

std::shared_ptr<PXUnlockSlider> PXUnlockSlider::unlockSlider()
{
    return create({ 0, 0, 256, 56 });
}

std::shared_ptr<PXUnlockSlider> PXUnlockSlider::create(gfx::Rect frame)
{
    struct Made : PXUnlockSlider {
        explicit Made(gfx::Rect f) : PXUnlockSlider(f) { }
    };
    auto view = std::make_shared<Made>(frame);
    view->addSubview(view->thumb);
    view->addSubview(view->label);
    auto pan = ui::PanGestureRecognizer::create();
    // The slider is the recogniser's delegate so that shouldReceiveTouch can turn touches away;
    // sharedView() needs the owning pointer made above, so this cannot move to the constructor.
    pan->setDelegate(std::static_pointer_cast<PXUnlockSlider>(view->sharedView()));
    std::weak_ptr<PXUnlockSlider> weak = view;
    pan->addTarget(view.get(), [weak](ui::GestureRecognizer& recognizer) {
        if (auto self = weak.lock())
            self->handlePanGesture(recognizer);
    });
    view->addGestureRecognizer(pan);
    return view;
}

PXUnlockSlider::PXUnlockSlider(gfx::Rect frame)
    : Control(frame)
{
    setDrawsContent(true);
    setOpaque(false);
    setBackgroundColor(gfx::Color::clear());
    thumb = ui::ImageView::withImage(interfaceImageNamed("unlock_thumb.png"));
    auto size = thumb->frame().size;
    thumb->setFrame({ 0, 0, size.width, size.height });
    auto b = bounds();
    // The caption fills the space right of the resting thumb, ending 10 points before the edge:
    // with a thumb 60 wide in 256, it runs from 60 to 246.
    label = ui::Label::create({ size.width, 0, b.width() - (size.width + 10), b.height() - 2 });
    label->setOpaque(false);
    label->setBackgroundColor(gfx::Color::clear());
    label->setText(base::localized("slide to edit"));
    label->setFont(gfx::Font::systemFont(24));
    label->setTextAlignment(gfx::TextAlignment::Center);
    label->setTextColor(gfx::Color::white());
    label->layer()->setShadowColor(gfx::Color::black());
    label->layer()->setShadowOffset({ 0, 0 });
    label->layer()->setShadowOpacity(0.5);
    label->layer()->setShadowRadius(2);
}

bool PXUnlockSlider::shouldReceiveTouch(ui::GestureRecognizer&, const ui::Touch& touch)
{
    // The touch is converted to the thumb's coordinates, which pointInside works in. A touch
    // elsewhere on the track starts no drag.
    return thumb->pointInside(touch.locationIn(thumb.get()), nullptr);
}

void PXUnlockSlider::handlePanGesture(ui::GestureRecognizer& recognizer)
{
    // The cast is unchecked, so only a pan recogniser may be passed in, as create does.
    auto& pan = static_cast<ui::PanGestureRecognizer&>(recognizer);
    // The centre may run from h to w - h, which keeps the whole thumb inside the track. With a
    // thumb 60 wide in 256, that is 30 to 226.
    double h = thumb->image().size().width / 2;
    double w = bounds().width();
    switch (pan.state()) {
    case ui::GestureRecognizerState::Changed: {
        auto center = thumb->center();
        // The translation is reset after each move, so it is added to the current centre, not to a
        // starting point. Movement past either end is dropped by the clamp, so the thumb follows
        // as soon as the finger turns back.
        double x = std::clamp(center.x + pan.translation(this).x, h, w - h);
        setSharpCenter(*thumb, { x, center.y });
        // The text is gone after a fifth of the way.
        label->setAlpha(1 - 5 * (x - h) / (w - h));
        // What rounding to whole pixels left out stays in the translation,
        // so the thumb keeps to the finger over many small moves.
        pan.setTranslation({ x - thumb->center().x, 0 }, this);
        break;
    }
    case ui::GestureRecognizerState::Ended:
        // The comparison is exact and relies on the clamp above returning w - h itself at the end,
        // so both places must use the same expression. On success the thumb stays at the right.
        if (thumb->center().x == w - h) {
            sendActions(ui::ControlEvent::ValueChanged);
        } else {
            auto y = thumb->center().y;
            View::animate(returnDuration, [this, h, y] {
                thumb->setCenter({ h, y });
                label->setAlpha(1);
            });
        }
        break;
    default:
        break;
    }
}

void PXUnlockSlider::draw(gfx::Context& context, gfx::Rect)
{
    auto b = bounds();
    auto rounded = gfx::Path::roundedRect(b, trackRadius);
    context.save();
    context.clipToPath(gfx::Path::roundedRect(b.insetBy(1, 1), trackRadius));
    context.setFillColor(gfx::Color::black().withAlpha(0.05));
    context.fillRect(b);
    // Even-odd filling paints only between the outer rectangle and the rounded track. That ring
    // lies outside the clip, so just its blurred shadow shows, along the inside of the edge.
    gfx::Path ring = gfx::Path::rect(b.insetBy(-20, -20));
    ring.addPath(rounded);
    context.setShadow({ 0, 0 }, 8);
    context.setFillColor(gfx::Color::black());
    context.fill(ring, gfx::FillRule::EvenOdd);
    // Ends the clip and the shadow before the outline is drawn. The 1-point line, inset by half a
    // point, covers exactly the outer point that the clip cuts off.
    context.restore();
    context.setStrokeColor(gfx::Color::white().withAlpha(0.5));
    context.setLineWidth(1);
    context.stroke(gfx::Path::roundedRect(b.insetBy(0.5, 0.5), trackRadius));
}

}
