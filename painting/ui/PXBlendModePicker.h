#pragma once

#include "painting/ui/PXStripPicker.h"
#include "platform/gfx/Font.h"

namespace px {

// The layer panel's strip of blend-mode names: the text twin of the stamp
// picker, with a light marker band below the titles and a silent choice for
// following the active layer without recording a change.
class PXBlendModePicker : public PXStripPicker {
public:
    static constexpr double stripHeight = 41;
    static constexpr double bandHeight = 48;
    static constexpr double notchDepth = 15;
    static constexpr double markerHeight = 73;

    static std::shared_ptr<PXBlendModePicker> create(gfx::Rect frame);

    const std::vector<std::string>& titles() const { return m_titles; }
    // Kept in lower case; builds the items when not empty.
    void setTitles(const std::vector<std::string>&);
    const gfx::Font& font() const { return m_font; }
    void setFont(gfx::Font font) { m_font = std::move(font); }
    // Selects and scrolls to the item; sends nothing.
    void chooseItemAtIndexSilent(size_t index) { selectSilently(index); }
    static gfx::Color titleColor();

protected:
    explicit PXBlendModePicker(gfx::Rect frame);
    void buildIndicatorImage() override;
    size_t itemCount() const override { return m_titles.size(); }

private:
    void buildButtons();

    std::vector<std::string> m_titles;
    gfx::Font m_font;
};

}
