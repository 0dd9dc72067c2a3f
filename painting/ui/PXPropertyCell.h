#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TableViewCell.h"

#include <string>
#include <string_view>

namespace px {

class PXProperty;

// One row of a brush's numeric properties: the title, the value as a whole
// number (with a percent sign for percentages), a slider and two step
// buttons, bound to one PXProperty and refreshed whenever it changes.
class PXPropertyCell : public ui::TableViewCell {
public:
    // The two cell layouts: the tablet's and the phone's.
    static constexpr std::string_view padLayout = "PropertyCell~iOS7";
    static constexpr std::string_view phoneLayout = "PropertyCell_iPhone";

    // A cell built from the named layout; its reuse identifier is the name.
    static std::shared_ptr<PXPropertyCell> cellWithLayout(std::string_view layoutName);
    ~PXPropertyCell() override;

    const std::shared_ptr<PXProperty>& property() const { return m_property; }
    void setProperty(std::shared_ptr<PXProperty>);

    // The slider's action: the property takes the slider's value.
    void takeValueFrom();
    void increment();
    void decrement();
    void updateInterfaceElements();

    // The value label's text for a property.
    static std::string valueText(const PXProperty&);

    const std::shared_ptr<ui::Slider>& slider() const { return m_slider; }
    const std::shared_ptr<ui::Label>& title() const { return m_title; }
    const std::shared_ptr<ui::Label>& value() const { return m_value; }
    const std::shared_ptr<ui::Button>& decrementButton() const { return m_decrement; }
    const std::shared_ptr<ui::Button>& incrementButton() const { return m_increment; }

protected:
    explicit PXPropertyCell(std::string reuseIdentifier);

private:
    void buildLayout(bool phone);

    std::shared_ptr<ui::Slider> m_slider;
    std::shared_ptr<ui::Label> m_title;
    std::shared_ptr<ui::Label> m_value;
    std::shared_ptr<ui::Button> m_decrement;
    std::shared_ptr<ui::Button> m_increment;
    std::shared_ptr<PXProperty> m_property;
};

}
