#pragma once

// Told by an alert button after its action's block ran (the alert, which may dismiss).
class CustomAlertActionCallbackProtocol {
public:
    virtual ~CustomAlertActionCallbackProtocol() = default;
    virtual void didTapOnAction() = 0;
};
