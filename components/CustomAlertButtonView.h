#pragma once

#include "components/CustomAlertAction.h"
#include "components/CustomAlertActionCallbackProtocol.h"
#include "platform/ui/Button.h"

#include <memory>

// A button of the alert body, made from an action, with thin separator lines
// along its top and, in a horizontal row after the first, its leading edge.
namespace ornivel {

class CustomAlertButtonView : public ui::Button {
public:
    static std::shared_ptr<CustomAlertButtonView> create();

    CustomAlertAction::Block actionBlock;
    std::weak_ptr<CustomAlertActionCallbackProtocol> callback;
    int index { 0 };
    bool isHorizontalAxis { false };
    const std::shared_ptr<ui::View>& separetor() const { return m_separetor; }
    const std::shared_ptr<ui::View>& leftSeparetor() const { return m_leftSeparetor; }

    void configure(const CustomAlertAction&);
    void setButtonHeight(double);
    void applySeparetorColor(gfx::Color);
    // Spaced buttons (hasMargin) get no lines.
    void setUpSeparetors(int index, bool hasMargin, bool isHorizontalAxis);
    // Runs the block, then tells the callback.
    void buttonPressedAction();

protected:
    CustomAlertButtonView();

private:
    std::shared_ptr<ui::View> m_separetor;
    std::shared_ptr<ui::View> m_leftSeparetor;
};

} // namespace ornivel
