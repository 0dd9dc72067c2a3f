#pragma once

#include "platform/ui/Forward.h"
#include "platform/ui/ViewController.h"

#include <functional>
#include <memory>
#include <string>

namespace sys {

// The print panel: where the job goes, what it holds, Cancel and Print.
// The decision is reported once.
class PrintPanelViewController : public ui::ViewController {
public:
    struct Summary {
        std::string printerName;
        std::string jobName;
        int pageCount { 0 };
        bool showsPaperSelection { false };
    };
    using Decision = std::function<void(bool print)>;

    static std::shared_ptr<PrintPanelViewController> create(Summary, Decision);

    std::shared_ptr<ui::Button> printButton() const { return m_print; }
    std::shared_ptr<ui::Button> cancelButton() const { return m_cancel; }
    // What a tap on a button does.
    void decide(bool print);

    void loadView() override;
    void viewDidLayoutSubviews() override;
    bool shouldAutorotate() const override { return false; }

    PrintPanelViewController(Summary, Decision);

private:
    Summary m_summary;
    Decision m_decision;
    std::shared_ptr<ui::View> m_panel;
    std::shared_ptr<ui::Label> m_title;
    std::shared_ptr<ui::Label> m_details;
    std::shared_ptr<ui::Button> m_cancel;
    std::shared_ptr<ui::Button> m_print;
};

}
