// Printing pictures and PDF data through CUPS behind a print panel; a documented singleton.
#include "platform/sys/PrintInteractionController.h"

#include "platform/base/DispatchQueue.h"
#include "platform/sys/ImageFormat.h"
#include "platform/sys/PrintDestination.h"
#include "platform/sys/PrintPanelViewController.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

namespace sys {

namespace {

// Leads a print request from its checks through a panel to a background submission, and reports
// the outcome to a delegate and a completion. present checks the destination, content, window and
// job before it shows the panel; the panel's answer then either calls print or finishes as
// cancelled. print can also be called directly and makes its own checks. Completion gets true on
// success, false with an error on failure, and false without an error when the user cancels.
base::Error printError(PrintErrorCode code, std::string description)
{
    return base::Error::withDescription(kPrintErrorDomain, code, std::move(description));
}

std::shared_ptr<ui::ViewController> presenter()
{
    auto window = ui::Application::shared().keyWindow();
    if (!window || !window->rootViewController())
        return nullptr;
    return window->rootViewController()->topmostViewController();
}

}

PrintInteractionController& PrintInteractionController::shared()
{
    static PrintInteractionController controller;
    return controller;
}

bool PrintInteractionController::isPrintingAvailable()
{
    return shared().destination() != nullptr;
}

// The format is tested first, so unknown data does not cause a printer lookup.
bool PrintInteractionController::canPrintData(std::span<const uint8_t> data)
{
    return sniffDataFormat(data) != DataFormat::Unknown && isPrintingAvailable();
}

// A destination that was set wins over the lookup, and the lookup replaces the CUPS default
// entirely: if it returns null, CUPS is not asked.
std::shared_ptr<PrintDestination> PrintInteractionController::destination() const
{
    if (m_destination)
        return m_destination;
    return m_lookup ? m_lookup() : CupsPrinter::defaultPrinter();
}

void PrintInteractionController::finish(const Completion& completion, bool completed, std::optional<base::Error> error)
{
    if (completion)
        completion(*this, completed, std::move(error));
}

bool PrintInteractionController::present(bool animated, Completion completion)
{
    // The caller gets false at once, and the completion follows as a separate block on the main
    // queue. Completion and error are captured by value because present has returned by then.
    auto fail = [&](base::Error error) {
        base::DispatchQueue::main().async([this, completion, error] { finish(completion, false, error); });
        return false;
    };
    auto target = destination();
    if (!target)
        return fail(printError(PrintNotAvailable, "No printer is set up."));
    if (m_items.empty())
        return fail(printError(PrintNoContent, "There is nothing to print."));
    auto from = presenter();
    if (!from)
        return fail(printError(PrintNotAvailable, "There is no window to show the print panel in."));
    // Made here to find errors before the panel opens and to count the pages. print builds the job
    // again, so changes to printInfo while the panel is open reach the printed job but not the
    // summary shown.
    auto job = PrintJob::make(printInfo, m_items);
    if (!job)
        return fail(job.error());

    PrintPanelViewController::Summary summary { target->name(), printInfo.jobName, job->pageCount(),
        showsPaperSelectionForLoadedPapers };
    auto panel = PrintPanelViewController::create(summary, [this, completion](bool print) {
        if (print)
            this->print(completion);
        else
            finish(completion, false, std::nullopt);
    });
    // Held weakly, so this controller does not keep a closed panel alive, and dismiss then does
    // nothing.
    m_panel = panel;
    from->present(panel, animated);
    return true;
}

void PrintInteractionController::dismiss(bool animated)
{
    if (auto panel = m_panel.lock())
        panel->dismiss(animated);
}

// Unlike present, failures found here call the completion before print returns.
void PrintInteractionController::print(Completion completion)
{
    auto target = destination();
    if (!target) {
        finish(completion, false, printError(PrintNotAvailable, "No printer is set up."));
        return;
    }
    auto job = PrintJob::make(printInfo, m_items);
    if (!job) {
        finish(completion, false, job.error());
        return;
    }
    // The job is already built, so whatever the listener changes in printInfo affects only a later
    // job.
    if (auto listener = delegate.lock())
        listener->printInteractionControllerWillStartJob(*this);
    // submit blocks until the destination has the whole job, so it must stay off the main queue.
    // The block holds the target and its own job, which keeps both valid if the settings change
    // meanwhile.
    base::DispatchQueue::global(base::QoS::UserInitiated)
        .async([this, target, job = std::move(job.value()), completion] {
            auto submitted = target->submit(job);
            base::DispatchQueue::main().async([this, submitted, completion] {
                // The delegate is looked up again because it may have gone during the submission.
                // It hears of the end after a failed submission too, and before the completion
                // runs.
                if (auto listener = delegate.lock())
                    listener->printInteractionControllerDidFinishJob(*this);
                if (submitted)
                    finish(completion, true, std::nullopt);
                else
                    finish(completion, false, submitted.error());
            });
        });
}

void PrintInteractionController::resetForTesting()
{
    printInfo = {};
    showsPaperSelectionForLoadedPapers = false;
    delegate.reset();
    m_items.clear();
    m_destination.reset();
    m_lookup = nullptr;
    m_panel.reset();
}

}
