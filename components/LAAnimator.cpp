// Drives one animated label's characters, each with a delay and duration by animation type, frame by frame.
#include "components/LAAnimator.h"

#include "components/LAAnimatedLabel.h"
#include "platform/base/Clock.h"
#include "platform/ui/DisplayLink.h"
#include "platform/ui/ShapeLayer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace ornivel {
namespace {

// Uniform in [0, bound), 0 for a bound of 0, as the system's bounded random function draws.
uint32_t uniformBelow(uint32_t bound)
{
    // Without this return, bound - 1 would wrap to the largest 32-bit value and the draw would
    // cover the whole range.
    if (bound == 0)
        return 0;
    // Seeded once per thread and then reused, so successive draws continue one sequence.
    static thread_local std::mt19937 generator { std::random_device {}() };
    return std::uniform_int_distribution<uint32_t>(0, bound - 1)(generator);
}

bool isWhitespaceOrNewline(char32_t c)
{
    switch (c) {
    case U' ': case U'\t': case U'\n': case U'\r': case U'\v': case U'\f':
    case 0x85: case 0xA0: case 0x1680: case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000:
        return true;
    default:
        return c >= 0x2000 && c <= 0x200A;
    }
}

// The first scalar of the character that covers a UTF-16 position.
char32_t scalarAt(const std::u16string& text, size_t index)
{
    // On the second half of a surrogate pair, step back to the first, so that both halves give the
    // same character.
    if (index > 0 && text[index] >= 0xDC00 && text[index] <= 0xDFFF)
        --index;
    char16_t unit = text[index];
    // Joins a surrogate pair: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
    if (unit >= 0xD800 && unit <= 0xDBFF && index + 1 < text.size())
        return 0x10000 + ((unit - 0xD800) << 10) + (text[index + 1] - 0xDC00);
    return unit;
}

double nowSeconds()
{
    return base::Clock::current().now();
}

}

// The animator must live in a shared_ptr, because startAnimation takes a weak pointer to itself
// for the display link. It has nothing to animate until setLabel is called.
std::shared_ptr<LAAnimator> LAAnimator::create(LAAnimationType type, double duration)
{
    auto animator = std::make_shared<LAAnimator>();
    animator->animationType = type;
    animator->duration = duration;
    return animator;
}

LAAnimator::~LAAnimator()
{
    if (m_displayLink)
        m_displayLink->invalidate();
}

void LAAnimator::setLabel(const std::shared_ptr<LAAnimatedLabel>& label)
{
    // Weak, because the label owns the animator and a strong pointer back would keep both alive
    // forever.
    m_label = label;
    if (label && !label->text().empty())
        prepareAttributedString(label->text());
}

// Rebuilds the delay and duration lists and the hidden starting text, then shows that text. For
// the character types both lists get one entry per UTF-16 unit, the index that
// frameAttributedString uses later. Set duration and animationType first, since both are read
// here.
void LAAnimator::prepareAttributedString(const std::string& text)
{
    m_characterAnimationDelay.clear();
    m_characterAnimationDuration.clear();
    auto shown = label();
    if (!shown)
        return;
    gfx::AttributedString string(text);
    size_t n = string.length();
    double D = duration;
    double lineHeight = shown->font().lineHeight();
    gfx::TextAttributes attributes;
    switch (animationType) {
    case LAAnimationType::none:
        break;
    case LAAnimationType::typewriter:
        // Lowers each character by one line height; the frames bring the offset back up to 0.
        attributes.baselineOffset = -lineHeight;
        string.addAttributes(attributes, string.fullRange());
        for (size_t i = 0; i < n; ++i) {
            // The characters take turns: with 4 seconds and 8 characters each lasts 0.5, and the
            // last starts at 3.5 and ends at 4.
            m_characterAnimationDuration.push_back(D / n);
            m_characterAnimationDelay.push_back(D / n * i);
        }
        break;
    case LAAnimationType::shine: {
        attributes.foregroundColor = shown->textColor().withAlpha(0);
        string.addAttributes(attributes, string.fullRange());
        for (size_t i = 0; i < n; ++i) {
            // Whole seconds: a delay within the first half, then a duration within what is left.
            auto halfBound = static_cast<uint32_t>(static_cast<int64_t>(D) / 2 * 100);
            // The integer division leaves whole seconds. For a duration of 4 the bound is 200, so
            // the delay is 0 or 1; after a delay of 1 the next bound is 300 and the length is 0, 1
            // or 2.
            double delay = static_cast<double>(uniformBelow(halfBound) / 100);
            auto restBound = static_cast<uint32_t>(static_cast<int64_t>(D - delay) * 100);
            double length = static_cast<double>(uniformBelow(restBound) / 100);
            m_characterAnimationDelay.push_back(delay);
            m_characterAnimationDuration.push_back(length);
        }
        break;
    }
    case LAAnimationType::fade:
        attributes.foregroundColor = shown->textColor().withAlpha(0);
        string.addAttributes(attributes, string.fullRange());
        for (size_t i = 0; i < n; ++i) {
            // Starts are staggered but all characters end together: 4 characters over 4 seconds
            // get delays 0, 1, 2, 3 and lengths 4, 3, 2, 1.
            double delay = D / n * i;
            m_characterAnimationDelay.push_back(delay);
            m_characterAnimationDuration.push_back(D - delay);
        }
        break;
    case LAAnimationType::wave: {
        double height = shown->bounds().height();
        m_zoom = 1;
        m_translate = 0;
        // The bottom edge of a vertically centred line: height 40 and line height 20 give 30. The
        // frames move the wave up from there.
        m_waveHeight = (height + lineHeight) * 0.5;
        m_shapeLayer = ui::ShapeLayer::create();
        if (auto path = wavePath())
            m_shapeLayer->setPath(*path);
        m_shapeLayer->setFillColor(shown->textColor());
        m_shapeLayer->setLineWidth(0.1);
        m_shapeLayer->setStrokeColor(gfx::Color::clear());
        if (shown->placeHolderView)
            shown->placeHolderView->layer()->addSublayer(m_shapeLayer);
        break;
    }
    }
    // Kept as the working copy that later frames change in place.
    m_attributedString = string;
    shown->setAttributedText(string);
}

void LAAnimator::startAnimation(std::function<void()> completion)
{
    auto shown = label();
    if (!shown)
        return;
    shown->layer()->removeAllAnimations();
    // While a run is in progress the new completion is dropped along with the request.
    if (!m_isAnimating) {
        // The label holds the animator; the animator's link stops when it goes.
        m_displayLink = ui::DisplayLink::create([weak = weak_from_this()](ui::DisplayLink&) {
            if (auto self = weak.lock())
                self->update();
        });
        // Held paused until both times are set, so no frame is measured against the times of an
        // earlier run.
        m_displayLink->setPaused(true);
        m_displayLink->addToRunLoop();
        m_completion = std::move(completion);
        m_beginTime = nowSeconds();
        m_endTime = *m_beginTime + duration;
        m_displayLink->setPaused(false);
    }
    m_isAnimating = true;
}

void LAAnimator::update()
{
    if (!m_endTime)
        return;
    auto shown = label();
    if (!shown) {
        // Nobody to draw for: stop now rather than at the end time.
        if (m_displayLink)
            m_displayLink->invalidate();
        m_displayLink.reset();
        m_isAnimating = false;
        return;
    }
    double t = nowSeconds();
    // Drawn before the end test, so the frame at or past the end time still shows the characters'
    // final state.
    if (auto frame = frameAttributedString(t))
        shown->setAttributedText(*frame);
    if (*m_endTime <= t)
        finish();
}

void LAAnimator::finish()
{
    if (m_displayLink) {
        m_displayLink->setPaused(true);
        m_displayLink->invalidate();
    }
    m_displayLink.reset();
    // Cleared before the completion runs, so the callback already sees the animation as stopped.
    m_isAnimating = false;
    if (m_completion)
        m_completion();
}

std::optional<gfx::AttributedString> LAAnimator::frameAttributedString(double t)
{
    if (!m_beginTime || !m_attributedString)
        return std::nullopt;
    auto shown = label();
    if (!shown)
        return std::nullopt;
    double elapsed = t - *m_beginTime;
    // A reference, so changes build up from frame to frame; the fading test below reads the alpha
    // left by the previous frame.
    auto& string = *m_attributedString;
    switch (animationType) {
    case LAAnimationType::none:
        return string;
    case LAAnimationType::typewriter:
    case LAAnimationType::shine:
    case LAAnimationType::fade: {
        size_t n = string.length();
        if (n == 0)
            return string;
        if (m_characterAnimationDelay.size() < n || m_characterAnimationDuration.size() < n)
            return std::nullopt;
        double lineHeight = shown->font().lineHeight();
        for (size_t i = 0; i < n; ++i) {
            // White space has nothing visible to reveal and keeps its starting attributes.
            if (isWhitespaceOrNewline(scalarAt(string.utf16(), i)))
                continue;
            double delay = m_characterAnimationDelay[i];
            double length = m_characterAnimationDuration[i];
            gfx::TextAttributes change;
            if (animationType == LAAnimationType::typewriter) {
                // With delay 0.5, length 0.5 and elapsed 0.75 the progress is 0.5, so a line
                // height of 20 gives an offset of -10.
                double progress = (elapsed - delay) / length;
                progress = std::isnan(progress) ? 0 : std::clamp(progress, 0.0, 1.0);
                change.baselineOffset = (progress - 1) * lineHeight;
            } else {
                auto current = string.attributesAt(i).foregroundColor;
                if (!current)
                    continue;
                double alpha = current->alpha();
                // A half-faded character is always updated; one at alpha 0 or 1 only once its
                // delay has been reached.
                bool fading = alpha > 0 && alpha < 1;
                if (!fading && !(static_cast<float>(delay) <= static_cast<float>(elapsed)))
                    continue;
                // A length of 0 gives infinity once the delay has passed, which min turns into 1;
                // exactly at the delay 0 / 0 is NaN and counts as 0.
                double next = (elapsed - delay) / length;
                next = std::isnan(next) ? 0 : std::min(next, 1.0);
                change.foregroundColor = shown->textColor().withAlpha(next);
            }
            string.addAttributes(change, { i, 1 });
        }
        return string;
    }
    case LAAnimationType::wave: {
        if (!m_shapeLayer)
            return std::nullopt;
        double height = shown->bounds().height();
        double lineHeight = shown->font().lineHeight();
        // The wave moves by a fixed step per call, not by elapsed time, so each call changes its
        // state. With height 40 and line height 20 it climbs 20 / 60 of a point, crossing the text
        // line in 60 calls.
        constexpr double frameInterval = 1;
        *m_waveHeight -= (height - lineHeight) * frameInterval / 60;
        *m_translate += 0.1;
        // The zoom swings between about 1 and 1.2, making the crests swell and shrink.
        if (m_reverse) {
            *m_zoom -= 0.02;
            if (*m_zoom <= 1)
                m_reverse = false;
        } else {
            *m_zoom += 0.02;
            if (*m_zoom >= 1.2)
                m_reverse = true;
        }
        if (auto path = wavePath())
            m_shapeLayer->setPath(*path);
        return string;
    }
    }
    return string;
}

// Outlines the area between the wave and the text's bottom edge as a closed path. The three wave
// values exist only after a wave has been prepared; until then there is no path.
std::optional<gfx::Path> LAAnimator::wavePath() const
{
    auto shown = label();
    if (!shown || !m_waveHeight || !m_zoom || !m_translate)
        return std::nullopt;
    double height = shown->bounds().height();
    double lineHeight = shown->font().lineHeight();
    double width = shown->bounds().width();
    double y0 = (height + lineHeight) * 0.5;
    gfx::Path path;
    path.moveTo({ 0, *m_waveHeight });
    auto columns = static_cast<int64_t>(width);
    for (int64_t x = 0; x < columns; ++x) {
        // One point across is one degree, so a full wave spans 360 points. Each frame's 0.1 shifts
        // the phase by 0.4 / pi, about 7 points to the right. The crest height is 5 times the
        // zoom.
        double phase = static_cast<double>(x) * std::numbers::pi / 180 - 4 * *m_translate / std::numbers::pi;
        path.lineTo({ static_cast<double>(x), *m_waveHeight + *m_zoom * std::sin(phase) * 5 });
    }
    path.lineTo({ width, y0 });
    path.lineTo({ 0, y0 });
    path.lineTo({ 0, *m_waveHeight });
    path.close();
    return path;
}

} // namespace ornivel
