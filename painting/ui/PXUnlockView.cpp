// A "swipe here to paint" strip that switches a screen from viewing to painting.
#include "painting/ui/PXUnlockView.h"

#include "painting/ui/PXInterfaceImage.h"
#include "platform/base/Bundle.h"
#include "platform/gfx/Context.h"
#include "platform/gfx/Path.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/SwipeGestureRecognizer.h"

namespace px {

// Draws a translucent strip with a caption and sends value-changed when it is swiped to the left
// or right. The constructor sets up the look and the label; create then attaches the label and a
// swipe recogniser, which needs the shared_ptr made there. A recognised swipe reaches handleSwipe
// through a weak pointer, and handleSwipe passes it on to the control's targets. The view keeps no
// state of its own about swipes.
std::shared_ptr<PXUnlockView> PXUnlockView::unlockView()
{
    return create({ 0, 0, 288, 52 });
}

std::shared_ptr<PXUnlockView> PXUnlockView::create(gfx::Rect frame)
{
    struct Made : PXUnlockView {
        explicit Made(gfx::Rect f) : PXUnlockView(f) { }
    };
    auto view = std::make_shared<Made>(frame);
    view->addSubview(view->label);
    auto swipe = ui::SwipeGestureRecognizer::create();
    // Both directions are set on one recogniser, so either swipe has the same effect.
    swipe->setDirection(ui::SwipeDirection::Left | ui::SwipeDirection::Right);
    swipe->setDelegate(std::static_pointer_cast<PXUnlockView>(view->sharedView()));
    std::weak_ptr<PXUnlockView> weak = view;
    swipe->addTarget(view.get(), [weak](ui::GestureRecognizer& recognizer) {
        if (auto self = weak.lock())
            self->handleSwipe(recognizer);
    });
    view->addGestureRecognizer(swipe);
    return view;
}

PXUnlockView::PXUnlockView(gfx::Rect frame)
    : Control(frame)
{
    setDrawsContent(true);
    setOpaque(false);
    setBackgroundColor(gfx::Color::clear());
    // The size and the bottom margin stay fixed while the other margins flex, so the strip keeps
    // its distance from the bottom and its place across when the parent resizes.
    setAutoresizingMask(ui::AutoresizingMask::FlexibleLeftMargin | ui::AutoresizingMask::FlexibleRightMargin
        | ui::AutoresizingMask::FlexibleTopMargin);
    auto b = bounds();
    label = ui::Label::create({ 0, 0, b.width(), b.height() - 2 });
    label->setOpaque(false);
    label->setBackgroundColor(gfx::Color::clear());
    label->setText(base::localized("swipe here to paint"));
    label->setFont(gfx::Font::systemFont(22));
    label->setTextAlignment(gfx::TextAlignment::Center);
    label->setTextColor(gfx::Color::white());
    label->setAutoresizingMask(ui::AutoresizingMask::FlexibleLeftMargin | ui::AutoresizingMask::FlexibleRightMargin);
    label->layer()->setShadowColor(gfx::Color::black());
    label->layer()->setShadowOffset({ 0, 0 });
    label->layer()->setShadowOpacity(0.5);
    label->layer()->setShadowRadius(2);
}

void PXUnlockView::handleSwipe(ui::GestureRecognizer& recognizer)
{
    // Other states are ignored, so only a completed swipe sends the event.
    if (recognizer.state() == ui::GestureRecognizerState::Recognized)
        sendActions(ui::ControlEvent::ValueChanged);
}

void PXUnlockView::draw(gfx::Context& context, gfx::Rect)
{
    auto b = bounds();
    // Reaches 20 points past both sides, so the left and right edges of the outline and their
    // shadows fall outside the view and only the top and bottom lines show. A strip 288 wide is
    // drawn from -20 to 308.
    gfx::Rect a { b.minX() - 20, b.minY(), b.width() + 40, b.height() };
    context.save();
    // The mask fades everything drawn until restore, including the outline. If the image cannot be
    // loaded, the strip is drawn without the fade.
    if (auto fade = interfaceImageNamed("unlockFade.png"))
        context.clipToMask(b, fade);
    context.setFillColor(gfx::Color::black().withAlpha(0.05));
    context.fillRect(a);
    // An inner shadow: the ring outside the strip casts its shadow inward.
    gfx::Path ring = gfx::Path::rect(a.insetBy(-20, -20));
    // The second rectangle becomes a hole under the even-odd rule, so the fill stays outside the
    // strip and only its shadow reaches in.
    ring.addRect(a);
    context.setShadow({ 0, 0 }, 8);
    context.setFillColor(gfx::Color::black());
    context.fill(ring, gfx::FillRule::EvenOdd);
    // The outline is stroked in the same saved state to keep the mask, so the shadow has to be
    // switched off separately or the line would cast one too.
    context.clearShadow();
    context.setStrokeColor(gfx::Color::white());
    context.setLineWidth(1);
    // The half-point vertical inset keeps the 1-point line wholly inside the strip: the top line
    // covers 0 to 1.
    context.strokeRect(a.insetBy(0, 0.5));
    context.restore();
}

}
