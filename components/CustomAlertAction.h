/*
 * Describes one alert button as plain data, which CustomAlertButtonView::configure reads once when
 * the action is added, so the button does not hold on to the action.
 */
#pragma once

#include "platform/gfx/Color.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

// One button of a custom alert: its title, what it does, and optional looks.
namespace ornivel {

class CustomAlertAction {
public:
    using Block = std::function<void()>;

    // An empty actionBlock is allowed: the button then skips it and still notifies the alert,
    // which makes a plain closing button.
    static std::shared_ptr<CustomAlertAction> create(std::string title, Block actionBlock = {})
    {
        auto action = std::make_shared<CustomAlertAction>();
        action->title = std::move(title);
        action->actionBlock = std::move(actionBlock);
        return action;
    }
    static std::shared_ptr<CustomAlertAction> create(std::string title, gfx::Color backgroundColor, Block actionBlock)
    {
        auto action = create(std::move(title), std::move(actionBlock));
        action->backgroundColor = backgroundColor;
        return action;
    }

    std::string title;
    Block actionBlock;
    // An optional left empty here and below makes configure skip that setter, so the button keeps
    // its own default.
    std::optional<gfx::Color> tintColor;
    std::optional<gfx::Color> backgroundColor;
    std::optional<double> cornerRadius;
    std::optional<gfx::Color> borderColor;
    std::optional<double> borderWidth;
};

} // namespace ornivel
