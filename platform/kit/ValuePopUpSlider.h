#pragma once

#include "platform/ui/Forward.h"
#include "platform/ui/Slider.h"

#include <functional>
#include <memory>
#include <string>

namespace kit {

// A slider that shows its value in a bubble above the thumb while the user
// drags it, with an optional thick track.
class ValuePopUpSlider : public ui::Slider {
public:
    static std::shared_ptr<ValuePopUpSlider> create(gfx::Rect frame = {});

    gfx::Color popUpViewColor() const { return m_popUpColor; }
    void setPopUpViewColor(gfx::Color);
    gfx::Color textColor() const { return m_textColor; }
    void setTextColor(gfx::Color);
    bool isThickTrack() const { return m_thickTrack; }
    void setThickTrack(bool thick) { m_thickTrack = thick; setNeedsDisplay(); }
    // The bubble's text for a value; whole numbers unless replaced.
    void setValueFormatter(std::function<std::string(double)> formatter) { m_formatter = std::move(formatter); }
    std::string popUpText() const;

    // The bubble shows from the touch that grabs the thumb until the touch ends.
    bool isPopUpVisible() const;
    std::shared_ptr<ui::View> popUpView() const { return m_popUp; }

    gfx::Rect thickTrackRect() const;

    bool beginTracking(const ui::Touch&, const ui::Event&) override;
    bool continueTracking(const ui::Touch&, const ui::Event&) override;
    void endTracking(const ui::Touch*, const ui::Event*) override;
    void cancelTracking(const ui::Event*) override;
    void draw(gfx::Context&, gfx::Rect) override;

    static constexpr double thickTrackHeight = 10;

protected:
    explicit ValuePopUpSlider(gfx::Rect frame);

private:
    void updatePopUp();
    void hidePopUp();

    gfx::Color m_popUpColor { gfx::Color::rgb(0.2, 0.2, 0.2, 0.9) };
    gfx::Color m_textColor { gfx::Color::white() };
    bool m_thickTrack { false };
    std::function<std::string(double)> m_formatter;
    std::shared_ptr<ui::View> m_popUp;
    std::shared_ptr<ui::Label> m_popUpLabel;
};

}
