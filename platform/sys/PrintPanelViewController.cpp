// The print panel: destination, contents, Cancel and Print.
#include "platform/sys/PrintPanelViewController.h"

#include "platform/gfx/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace sys {

// Shows a small dialog over a dimmed background and reports the user's choice through a callback.
// The summary and the callback are stored at construction, loadView builds the views from the
// summary, and both buttons lead to decide. There the callback is taken out of the controller and
// passed on to the dismissal. Create the controller through a shared pointer, because loadView
// asks for a weak reference to itself.
std::shared_ptr<PrintPanelViewController> PrintPanelViewController::create(Summary summary, Decision decision)
{
    return std::make_shared<PrintPanelViewController>(std::move(summary), std::move(decision));
}

PrintPanelViewController::PrintPanelViewController(Summary summary, Decision decision)
    : m_summary(std::move(summary))
    , m_decision(std::move(decision))
{
    setModalPresentationStyle(ui::ModalPresentationStyle::OverFullScreen);
}

void PrintPanelViewController::loadView()
{
    auto root = ui::View::create(ui::Screen::main().bounds());
    root->setBackgroundColor(gfx::Color::grey(0, 0.4));
    // Only the size matters here; viewDidLayoutSubviews moves the panel to the middle.
    m_panel = ui::View::create({ 0, 0, 300, 180 });
    m_panel->setBackgroundColor(gfx::Color::white());
    m_panel->layer()->setCornerRadius(12);
    root->addSubview(m_panel);

    m_title = ui::Label::create({ 16, 14, 268, 24 });
    m_title->setText("Print");
    m_title->setFont(gfx::Font::boldSystemFont(18));
    m_panel->addSubview(m_title);

    std::string details = "Printer: " + m_summary.printerName + "\n";
    if (!m_summary.jobName.empty())
        details += "Job: " + m_summary.jobName + "\n";
    // Only a count of 1 takes the singular: "1 page", but "0 pages" and "2 pages".
    details += std::to_string(m_summary.pageCount) + (m_summary.pageCount == 1 ? " page" : " pages");
    if (m_summary.showsPaperSelection)
        details += " on the loaded paper";
    m_details = ui::Label::create({ 16, 44, 268, 72 });
    m_details->setNumberOfLines(0);
    m_details->setFont(gfx::Font::systemFont(14));
    m_details->setText(details);
    m_panel->addSubview(m_details);

    // The controller owns the buttons and the buttons own their handlers, so a strong pointer in a
    // handler would keep the controller alive for good.
    auto weak = std::weak_ptr(sharedAs<PrintPanelViewController>());
    auto makeButton = [&](const char* title, gfx::Rect frame, bool print) {
        auto button = ui::Button::create(ui::ButtonType::System, frame);
        button->setTitle(std::string(title));
        button->addTarget(this, ui::ControlEvent::TouchUpInside, [weak, print](auto&) {
            if (auto self = weak.lock())
                self->decide(print);
        });
        m_panel->addSubview(button);
        return button;
    };
    // Two buttons of 126 with margins and a gap of 16 fill the panel: 16 + 126 + 16 + 126 + 16 =
    // 300.
    m_cancel = makeButton("Cancel", { 16, 130, 126, 36 }, false);
    m_print = makeButton("Print", { 158, 130, 126, 36 }, true);
    setView(root);
}

void PrintPanelViewController::viewDidLayoutSubviews()
{
    // Layout may run before loadView has made the panel, hence the test.
    if (auto root = viewIfLoaded(); root && m_panel)
        m_panel->setCenter(root->bounds().center());
}

void PrintPanelViewController::decide(bool print)
{
    // Emptying the member first makes a second tap during the dismissal do nothing. The explicit
    // null is needed because a moved-from std::function has no specified content.
    auto decision = std::move(m_decision);
    m_decision = nullptr;
    if (!decision)
        return;
    dismiss(true, [decision, print] { decision(print); });
}

}
