// A dark rounded toast naming what was just undone or redone.
#include "painting/ui/PXActionNameView.h"

#include "platform/base/Bundle.h"
#include "platform/base/RunLoop.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

namespace px {

// Shows a translucent box with a title over a message and takes it away again by itself. The four
// setters differ in their title key and end in show(), which fills the labels and schedules
// fadeOut() on the main run loop. fadeOut() tells the delegate, then shrinks the view and detaches
// it. The labels are made in the constructor but attached in create(), once a shared_ptr owns the
// view.
std::shared_ptr<PXActionNameView> PXActionNameView::create(gfx::Rect frame)
{
    struct Made : PXActionNameView {
        explicit Made(gfx::Rect f) : PXActionNameView(f) { }
    };
    auto view = std::make_shared<Made>(frame);
    view->addSubview(view->titleLabel);
    view->addSubview(view->messageLabel);
    return view;
}

PXActionNameView::PXActionNameView(gfx::Rect frame)
    : View(frame)
{
    setOpaque(false);
    setBackgroundColor(gfx::Color::black().withAlpha(0.5));
    setAutoresizesSubviews(true);
    layer()->setCornerRadius(9);

    auto area = bounds().insetBy(10, 5);
    // The labels halve the inset area: a 200 by 60 frame leaves 180 by 50, so the title sits at y
    // 5 and the message at y 30, both 25 high.
    double half = area.height() / 2;
    titleLabel = ui::Label::create({ area.minX(), area.minY(), area.width(), half });
    titleLabel->setFont(gfx::Font::boldSystemFont(20));
    titleLabel->setShadowColor(gfx::Color::black());
    titleLabel->setShadowOffset({ 0, 1 });
    messageLabel = ui::Label::create({ area.minX(), area.minY() + half, area.width(), half });
    messageLabel->setFont(gfx::Font::systemFont(17));
    messageLabel->setAdjustsFontSizeToFitWidth(true);
    for (auto const& label : { titleLabel, messageLabel }) {
        label->setTextAlignment(gfx::TextAlignment::Center);
        label->setTextColor(gfx::Color::white());
        label->setBackgroundColor(gfx::Color::clear());
        label->setOpaque(false);
    }
}

void PXActionNameView::show(const char* title, const std::string& message)
{
    titleLabel->setText(base::localized(title));
    messageLabel->setText(message);
    auto& loop = base::RunLoop::main();
    // Dropping the pending call restarts the hold; otherwise a message arriving 0.5 seconds after
    // another would fade 0.166 seconds later, on the earlier timer.
    loop.cancelPerform(this, "fadeOut:");
    // Held weakly, so the waiting call does not keep a discarded view alive.
    loop.perform(this, "fadeOut:", holdDuration, [weak = std::weak_ptr<PXActionNameView>(std::static_pointer_cast<PXActionNameView>(sharedView()))] {
        if (auto self = weak.lock())
            self->fadeOut();
    });
}

void PXActionNameView::setUndoActionName(const std::string& name)
{
    show("Undo", name);
}

void PXActionNameView::setRedoActionName(const std::string& name)
{
    show("Redo", name);
}

void PXActionNameView::setConnectedDeviceName(const std::string& name)
{
    show("Connected", name);
}

void PXActionNameView::setDisconnectedDeviceName(const std::string& name)
{
    show("Disconnected", name);
}

void PXActionNameView::fadeOut()
{
    if (auto listener = delegate.lock())
        listener->fadingOutActionNameView(*this);
    // Both blocks below share this strong reference, so the view lives until it has left its
    // superview.
    auto self = std::static_pointer_cast<PXActionNameView>(sharedView());
    View::animate(
        fadeDuration,
        [self] {
            self->setAlpha(0);
            self->setTransform(gfx::AffineTransform::scale(0.01, 0.01));
        },
        [self](bool) { self->removeFromSuperview(); });
}

}
