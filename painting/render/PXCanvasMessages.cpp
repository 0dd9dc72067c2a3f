// The canvas's short messages over itself: text, images and the activity spinner.

#include "painting/model/PXLayer.h"
#include "painting/model/PXPainting.h"
#include "painting/render/PXCanvas.h"
#include "painting/render/PXLabel.h"
#include "painting/render/SharpCenter.h"
#include "platform/base/Bundle.h"
#include "platform/base/Timer.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Transaction.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace px {

namespace {

constexpr double messageFade = 0.2;
constexpr double messageDuration = 0.5;

// Gives a null image when the bundle has no such file; showCannotEditMessage filters those out
// before laying the icons out.
gfx::Image bundleImage(std::string_view name)
{
    auto path = base::Bundle::main().pathForResource(name);
    return path ? gfx::Image::fromFile(*path) : gfx::Image {};
}

}

// Shows the text in the middle of the superview for half a second. Without a superview the
// position falls back to the origin.
void PXCanvas::showMessage(const std::string& text)
{
    auto parent = superview();
    gfx::Point centre = parent ? parent->bounds().center() : gfx::Point {};
    showMessage(text, true, centre, messageDuration);
}

// A single label serves successive messages: the first call builds it, adds it to the superview
// and fades it in, and later calls only change its text, size and place while it exists. With
// autoHide false no timer is set, so the text stays until hideMessage or nixMessageLabel is
// called.
void PXCanvas::showMessage(const std::string& text, bool autoHide, gfx::Point position, double duration)
{
    // Text takes the place of an image message, which goes at once, without its fade.
    nixImageMessageView();

    bool made = false;
    if (!m_messageLabel) {
        m_messageLabel = PXLabel::create(gfx::Rect(0, 0, 100, 40).insetBy(-PXLabel::badgeInset, -PXLabel::badgeInset));
        m_messageLabel->setTextColor(gfx::Color::white());
        m_messageLabel->setFont(gfx::Font::boldSystemFont(24));
        m_messageLabel->setTextAlignment(gfx::TextAlignment::Center);
        m_messageLabel->setOpaque(false);
        m_messageLabel->setBackgroundColor(std::nullopt);
        m_messageLabel->setAlpha(0);
        made = true;
    }

    m_messageLabel->setFont(gfx::Font::boldSystemFont(24));
    m_messageLabel->setText(text);
    m_messageLabel->sizeToFit();
    gfx::Rect frame = m_messageLabel->frame();
    // The minimum applies to the fitted text, before the padding: a text 50 wide is widened to 80,
    // and 20 on either side then makes the label 120 wide. Short texts such as zoom percentages
    // thus keep one width.
    frame.size.width = std::max(frame.size.width, 80.0);
    m_messageLabel->setFrame(frame.insetBy(-20, -15));
    setSharpCenter(*m_messageLabel, position);

    if (made) {
        if (auto parent = superview())
            parent->addSubview(m_messageLabel);
        auto label = m_messageLabel;
        ui::View::animate(messageFade, [label] { label->setAlpha(1); });
    }

    // The previous message's timer has to go first, or it would fire during this message and hide
    // it too early. The cleared pointer also records that no automatic hiding is pending when
    // autoHide is false.
    if (m_messageTimer) {
        m_messageTimer->invalidate();
        m_messageTimer.reset();
    }
    if (autoHide) {
        // The timer holds the canvas weakly, so a pending message does not keep a closed canvas
        // alive.
        m_messageTimer = base::Timer::scheduled(duration, false, [weak = std::weak_ptr(sharedCanvas())](base::Timer&) {
            if (auto canvas = weak.lock())
                canvas->hideMessage();
        });
    }
}

// Fades the label out and removes it only when the animation has finished. The label is captured
// by value so that the completion can tell whether the canvas still shows that same label.
void PXCanvas::hideMessage()
{
    auto label = m_messageLabel;
    if (!label)
        return;
    ui::View::animate(messageFade, [label] { label->setAlpha(0); },
        [weak = std::weak_ptr(sharedCanvas()), label](bool) {
            // A message shown meanwhile took the label over; it stays.
            auto canvas = weak.lock();
            // Removal needs both tests: a different label belongs to a later message, and a
            // running timer means that the same label has been given new text.
            if (canvas && canvas->m_messageLabel == label && !canvas->m_messageTimer)
                canvas->nixMessageLabel();
        });
    // The completion above reads a set timer as a newer message, so leaving the old one here would
    // keep the faded label in the superview.
    m_messageTimer.reset();
}

// Rounds the percentage to a whole number, so 66.7 reads "67%". The text is centred horizontally,
// 80 points down in the superview.
void PXCanvas::showZoomMessage(bool autoHide)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d%%", static_cast<int>(std::round(displayableScale())));
    gfx::Point position { superview() ? superview()->bounds().midX() : 0, 80 };
    showMessage(text, autoHide, position, messageDuration);
}

// The view is built only when none is up. While one is showing, a further call ignores its images
// and merely restarts the timer, so repeated touches on a locked layer prolong the message instead
// of stacking views.
void PXCanvas::showImageMessage(const std::vector<gfx::Image>& images)
{
    if (!m_imageMessageView) {
        double width = 0;
        double height = 0;
        // The icons stand side by side: widths add up and the tallest sets the height, so 40 × 30
        // and 50 × 20 need a view of 90 × 30.
        for (const auto& image : images) {
            width += image.size().width;
            height = std::max(height, image.size().height);
        }
        m_imageMessageView = ui::View::create(gfx::Rect(0, 0, width, height));
        m_imageMessageView->setBackgroundColor(std::nullopt);
        double x = 0;
        for (const auto& image : images) {
            auto imageView = ui::ImageView::withImage(image);
            imageView->setFrame(gfx::Rect(x, 0, image.size().width, image.size().height));
            m_imageMessageView->addSubview(imageView);
            x += image.size().width;
        }
        auto& layer = *m_imageMessageView->layer();
        layer.setShadowOpacity(0.5);
        layer.setShadowRadius(3);
        layer.setShadowOffset({ 0, 0 });
        // A rasterized layer is drawn from a cached bitmap; without the screen's scale that bitmap
        // would look blurred on a high-resolution display.
        layer.setRasterizationScale(ui::Screen::main().scale());
        layer.setShouldRasterize(true);
        if (auto parent = superview()) {
            setSharpCenter(*m_imageMessageView, parent->bounds().center());
            parent->addSubview(m_imageMessageView);
        }
        m_imageMessageView->setAlpha(1);
    }

    if (m_imageMessageTimer) {
        m_imageMessageTimer->invalidate();
        m_imageMessageTimer.reset();
    }
    m_imageMessageTimer = base::Timer::scheduled(messageDuration, false, [weak = std::weak_ptr(sharedCanvas())](base::Timer&) {
        if (auto canvas = weak.lock())
            canvas->hideImageMessage();
    });
}

void PXCanvas::hideImageMessage()
{
    auto view = m_imageMessageView;
    if (!view)
        return;
    ui::View::animate(messageFade, [view] { view->setAlpha(0); },
        [weak = std::weak_ptr(sharedCanvas()), view](bool) {
            auto canvas = weak.lock();
            // The same test as for the label: a view whose timer was restarted during the fade is
            // not removed by the earlier hide.
            if (canvas && canvas->m_imageMessageView == view && !canvas->m_imageMessageTimer)
                canvas->nixImageMessageView();
        });
    m_imageMessageTimer.reset();
}

// The icons tell why the active layer refuses the stroke. A layer both locked and hidden gets
// both, the lock on the left.
void PXCanvas::showCannotEditMessage()
{
    std::vector<gfx::Image> images;
    auto layer = m_painting ? m_painting->activeLayer() : nullptr;
    if (layer && layer->locked())
        images.push_back(bundleImage("lockMessage.png"));
    if (layer && !layer->visible())
        images.push_back(bundleImage("hiddenMessage.png"));
    std::erase_if(images, [](const gfx::Image& image) { return image.isNull(); });
    showImageMessage(images);
}

// Removes the label at once, without a fade, and cancels its timer. Calling it with nothing on
// screen does nothing, so teardown and the fade's completion can both use it.
void PXCanvas::nixMessageLabel()
{
    if (m_messageTimer) {
        m_messageTimer->invalidate();
        m_messageTimer.reset();
    }
    if (m_messageLabel) {
        m_messageLabel->removeFromSuperview();
        m_messageLabel.reset();
    }
}

void PXCanvas::nixImageMessageView()
{
    if (m_imageMessageTimer) {
        m_imageMessageTimer->invalidate();
        m_imageMessageTimer.reset();
    }
    if (m_imageMessageView) {
        m_imageMessageView->removeFromSuperview();
        m_imageMessageView.reset();
    }
}

// Needs a superview, since the spinner is added beside the canvas and not inside it; without one
// no spinner is made, and stopActivity then has nothing to undo.
void PXCanvas::startActivity()
{
    auto parent = superview();
    if (!parent)
        return;
    m_activityView = ui::ActivityIndicatorView::create(ui::ActivityIndicatorViewStyle::WhiteLarge);
    setSharpCenter(*m_activityView, parent->bounds().center());
    parent->addSubview(m_activityView);
    m_activityView->startAnimating();
    // Show it at once, before the work that follows blocks the main thread.
    ui::Transaction::begin();
    ui::Transaction::commit();
}

void PXCanvas::stopActivity()
{
    if (!m_activityView)
        return;
    m_activityView->stopAnimating();
    m_activityView->removeFromSuperview();
    m_activityView.reset();
}

}
