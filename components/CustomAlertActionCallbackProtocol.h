#pragma once

// Told by an alert button after its action's block ran (the alert, which may dismiss).
namespace ornivel {

class CustomAlertActionCallbackProtocol {
public:
    virtual ~CustomAlertActionCallbackProtocol() = default;
    virtual void didTapOnAction() = 0;
};

} // namespace ornivel
