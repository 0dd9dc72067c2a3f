#pragma once
// The sheet that asks which contact fields a QR code carries.

#include "platform/ui/Switch.h"
#include "platform/ui/ViewController.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// A full-screen question: which contact fields should a QR code carry? One
// switch per field, all on at first; "Continue" hands the names still on to
// `completion` and dismisses the sheet.
// Formerly OpcijeQRViewController.
namespace ornivel {

class QRFieldChoiceViewController : public ui::ViewController {
public:
    static std::shared_ptr<QRFieldChoiceViewController> create();

    std::vector<std::string> options;
    std::map<std::string, bool> selectedOptions;
    // Gets the names switched on, in no particular order.
    std::function<void(const std::vector<std::string>&)> completion;

    void switchChanged(ui::Switch& sender);
    void doneButtonTapped();

protected:
    QRFieldChoiceViewController();
    void viewDidLoad() override;
};

} // namespace ornivel
