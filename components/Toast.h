#pragma once

#include "platform/base/Operation.h"

#include <memory>
#include <optional>
#include <string>

namespace ornivel {

class ToastView;

// One short message: an operation of the toast centre's queue, which shows
// its bubble over every window, fades it in after `delay`, holds it for
// `duration` and fades it out. The operation finishes before the fade-out,
// so the next waiting toast starts while this one leaves.
class Toast : public base::Operation {
public:
    static std::shared_ptr<Toast> make(std::optional<std::string> text, double delay = 0, double duration = 3.5);

    std::optional<std::string> text() const;
    void setText(std::optional<std::string>);
    double delay() const { return m_delay; }
    void setDelay(double delay) { m_delay = delay; }
    double duration() const { return m_duration; }
    void setDuration(double duration) { m_duration = duration; }
    const std::shared_ptr<ToastView>& view() const { return m_view; }

    // Hands the toast to the shared centre.
    void show();

    // Any thread: the work itself always runs on the main thread.
    void start() override;
    void main() override;
    // Finishes the toast and removes its bubble at once, without a fade.
    void cancel() override;
    // Lets the queue start the next toast.
    void finish();

protected:
    Toast(std::optional<std::string> text, double delay, double duration);

private:
    void fadeIn();
    void holdThenLeave();
    std::weak_ptr<Toast> weakSelf() { return std::static_pointer_cast<Toast>(shared_from_this()); }

    double m_delay;
    double m_duration;
    std::shared_ptr<ToastView> m_view;
};

} // namespace ornivel
