#pragma once

#include "platform/ui/View.h"

#include <memory>
#include <string>

namespace ui {
class Label;
}

namespace px {

class PXActionNameView;

class PXActionNameViewDelegate {
public:
    virtual ~PXActionNameViewDelegate() = default;
    virtual void fadingOutActionNameView(PXActionNameView&) = 0;
};

// A dark rounded toast naming what was just undone or redone (or the stylus
// that came or went). Each message keeps it up for another 0.666 seconds;
// then it shrinks away and leaves its superview.
class PXActionNameView : public ui::View {
public:
    static std::shared_ptr<PXActionNameView> create(gfx::Rect frame);

    std::shared_ptr<ui::Label> titleLabel;
    std::shared_ptr<ui::Label> messageLabel;
    // Held weakly: the delegate usually owns the view.
    std::weak_ptr<PXActionNameViewDelegate> delegate;

    void setUndoActionName(const std::string&);
    void setRedoActionName(const std::string&);
    void setConnectedDeviceName(const std::string&);
    void setDisconnectedDeviceName(const std::string&);
    void fadeOut();

    static constexpr double holdDuration = 0.666;
    static constexpr double fadeDuration = 0.2;

protected:
    explicit PXActionNameView(gfx::Rect frame);

private:
    void show(const char* title, const std::string& message);
};

}
