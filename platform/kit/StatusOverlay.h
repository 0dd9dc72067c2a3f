#pragma once

#include "platform/gfx/Color.h"
#include "platform/gfx/Point.h"
#include "platform/ui/Forward.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace kit {

// Light and Dark bring their own bezel and content colours and ignore the set
// ones; Custom uses the set background and text colours. The last call wins:
// setting a colour switches to Custom, setting a style after it switches away.
enum class StatusOverlayStyle { Light, Dark, Custom };
// What lies under the overlay: None lets touches through to the app; Clear
// swallows them; Black also dims the screen.
enum class StatusOverlayMaskType { None, Clear, Black };
enum class StatusOverlayKind { Progress, Success, Error, Info };

// The screen-wide progress and status overlay: a rounded bezel near the
// screen's centre in its own window above the app, with a spinner, or a
// success, error or info glyph, and an optional text. Progress stays until
// dismissed; a status dismisses itself after a time that grows with its text.
// A documented singleton; tests reset it with resetForTesting().
class StatusOverlay {
public:
    static StatusOverlay& shared();
    // For shared() and tests; the app uses the shared overlay.
    StatusOverlay() = default;

    // Settings for what is shown next (and what shows now, where it can).
    void setDefaultStyle(StatusOverlayStyle style) { m_style = style; }
    StatusOverlayStyle defaultStyle() const { return m_style; }
    void setDefaultMaskType(StatusOverlayMaskType mask) { m_mask = mask; }
    StatusOverlayMaskType defaultMaskType() const { return m_mask; }
    // The Custom style's bezel colour (unset: the light bezel) and text colour,
    // which the spinner and glyph share (unset: black). The other styles keep
    // their own pair, so text never ends up in a colour chosen for another bezel.
    void setBackgroundColor(std::optional<gfx::Color> color)
    {
        m_backgroundColor = color;
        if (color)
            m_style = StatusOverlayStyle::Custom;
    }
    std::optional<gfx::Color> backgroundColor() const { return m_backgroundColor; }
    void setTextColor(std::optional<gfx::Color> color)
    {
        m_textColor = color;
        if (color)
            m_style = StatusOverlayStyle::Custom;
    }
    std::optional<gfx::Color> textColor() const { return m_textColor; }
    // Moves the bezel from the screen's centre.
    void setOffsetFromCenter(gfx::Point offset);
    gfx::Point offsetFromCenter() const { return m_offset; }
    void setMinimumDismissTimeInterval(double seconds) { m_minimumDismiss = seconds; }
    void setMaximumDismissTimeInterval(double seconds) { m_maximumDismiss = seconds; }

    // Progress: a spinner, with or without a text, until dismissed.
    void show();
    void show(const std::string& status);
    // Statuses that dismiss themselves.
    void showSuccess(const std::string& status);
    void showError(const std::string& status);
    void showInfo(const std::string& status);

    // Fades out now, or after `delay` seconds; `completion` runs once hidden.
    void dismiss(std::function<void()> completion = {});
    void dismiss(double delay, std::function<void()> completion = {});

    // From the first show until the fade-out has ended.
    bool isVisible() const;
    StatusOverlayKind kind() const { return m_kind; }
    const std::string& status() const { return m_status; }
    // Seconds a self-dismissing status stays: half a second plus 60 ms a
    // character, kept within the minimum and maximum dismiss times.
    double displayDuration(const std::string& status) const;

    std::shared_ptr<ui::Window> window() const { return m_window; }
    std::shared_ptr<ui::View> bezel() const { return m_bezel; }

    static constexpr double fadeDuration = 0.15;

    void resetForTesting();

private:
    void present(StatusOverlayKind, const std::string& status);
    void build();
    // The bezel colour and the content colour the style asks for.
    std::pair<gfx::Color, gfx::Color> colors() const;
    void layout();
    void scheduleDismiss(double delay, std::function<void()> completion);
    void fadeOut(std::function<void()> completion);

    StatusOverlayStyle m_style { StatusOverlayStyle::Light };
    StatusOverlayMaskType m_mask { StatusOverlayMaskType::None };
    std::optional<gfx::Color> m_backgroundColor;
    std::optional<gfx::Color> m_textColor;
    gfx::Point m_offset {};
    double m_minimumDismiss { 1.5 };
    double m_maximumDismiss { 1e9 };

    StatusOverlayKind m_kind { StatusOverlayKind::Progress };
    std::string m_status;
    // Each show or dismiss bumps it, so a stale fade or timer does nothing.
    unsigned m_generation { 0 };
    std::shared_ptr<ui::Window> m_window;
    std::shared_ptr<ui::View> m_bezel;
    std::shared_ptr<ui::ActivityIndicatorView> m_spinner;
    std::shared_ptr<ui::View> m_glyph;
    std::shared_ptr<ui::Label> m_label;
};

}
