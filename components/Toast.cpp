// One toast: an operation of the toast centre's queue that fades its bubble in, holds it and fades it out.
#include "components/Toast.h"

#include "components/ToastCenter.h"
#include "components/ToastView.h"
#include "components/ToastWindow.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/RunLoop.h"

namespace ornivel {
namespace {
constexpr double kFadeDuration = 0.5;
}

std::shared_ptr<Toast> Toast::make(std::optional<std::string> text, double delay, double duration)
{
    struct Made : Toast {
        Made(std::optional<std::string> t, double d, double s) : Toast(std::move(t), d, s) { }
    };
    return std::make_shared<Made>(std::move(text), delay, duration);
}

Toast::Toast(std::optional<std::string> text, double delay, double duration)
    : m_delay(delay)
    , m_duration(duration)
    , m_view(ToastView::create())
{
    setText(std::move(text));
}

std::optional<std::string> Toast::text() const
{
    return m_view->text();
}

void Toast::setText(std::optional<std::string> text)
{
    m_view->setText(std::move(text));
}

void Toast::show()
{
    ToastCenter::shared().enqueue(std::static_pointer_cast<Toast>(shared_from_this()));
}

void Toast::start()
{
    if (isFinished() || isCancelled() || isExecuting())
        return;
    if (!base::RunLoop::isMainThread()) {
        base::DispatchQueue::main().async([weak = weakSelf()] {
            if (auto self = weak.lock())
                self->start();
        });
        return;
    }
    main();
}

void Toast::main()
{
    setExecuting(true);
    // The toast center keeps the toast until it finishes; the steps hold it
    // weakly, so a toast cancelled meanwhile goes at once.
    base::DispatchQueue::main().async([weak = weakSelf()] {
        auto self = weak.lock();
        if (!self)
            return;
        auto& view = self->m_view;
        view->setNeedsLayout();
        view->setAlpha(0);
        ToastWindow::shared().addSubview(view);
        // The wait runs before the animation is made, so the bubble stays invisible throughout it.
        base::afterDelayWhileAlive(weak, self->m_delay, [](Toast& toast) { toast.fadeIn(); });
    });
}

void Toast::fadeIn()
{
    // Weak: the fade lives in the bubble's layer, which this toast holds; the toast center keeps the toast.
    auto weak = weakSelf();
    auto view = m_view;
    ui::View::animate(kFadeDuration, 0, ui::ViewAnimationOptions::None,
        [view] { view->setAlpha(1); },
        [weak](bool) {
            if (auto self = weak.lock())
                self->holdThenLeave();
        });
}

// The hold changes nothing on screen: the bubble simply stays for the duration.
void Toast::holdThenLeave()
{
    base::afterDelayWhileAlive(weakSelf(), m_duration, [](Toast& self) {
        self.finish();
        auto view = self.m_view;
        // Weak: the fade lives in the bubble's own layer.
        std::weak_ptr<ui::View> weakView = view;
        ui::View::animate(kFadeDuration, [view] { view->setAlpha(0); }, [weakView](bool) {
            if (auto shown = weakView.lock())
                shown->removeFromSuperview();
        });
    });
}

void Toast::cancel()
{
    base::Operation::cancel();
    finish();
    m_view->removeFromSuperview();
}

void Toast::finish()
{
    setExecuting(false);
    setFinished(true);
}

} // namespace ornivel
