#pragma once

#include "platform/base/Error.h"
#include "platform/sys/PrintJob.h"

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace sys {

class PrintDestination;
class PrintInteractionController;
class PrintPanelViewController;

// Optional answers of the print controller's delegate.
class PrintInteractionControllerDelegate {
public:
    virtual ~PrintInteractionControllerDelegate() = default;
    virtual void printInteractionControllerWillStartJob(PrintInteractionController&) { }
    virtual void printInteractionControllerDidFinishJob(PrintInteractionController&) { }
};

// Printing of pictures and PDF data through CUPS. present() shows the print
// panel over the key window; its Print button turns the items into a PDF
// job (PrintJob) and sends it to the destination: the default CUPS printer
// unless one is set (a PdfFileDestination writes the job to a file). The
// completion says whether the job was handed over; with no printer it gets
// completed false and a PrintNotAvailable error ("No printer is set up.").
class PrintInteractionController {
public:
    using Completion = std::function<void(PrintInteractionController&, bool completed, std::optional<base::Error>)>;

    // A documented singleton; resetForTesting() clears its settings.
    static PrintInteractionController& shared();
    static bool isPrintingAvailable();
    // PNG, JPEG or PDF data, and a printer to take it.
    static bool canPrintData(std::span<const uint8_t>);

    PrintInfo printInfo;
    bool showsPaperSelectionForLoadedPapers { false };
    std::weak_ptr<PrintInteractionControllerDelegate> delegate;

    void setPrintingItem(PrintItem item) { m_items = { std::move(item) }; }
    void setPrintingItems(std::vector<PrintItem> items) { m_items = std::move(items); }
    const std::vector<PrintItem>& printingItems() const { return m_items; }

    // Where jobs go; none means the default printer, looked up when needed
    // (CupsPrinter::defaultPrinter unless another lookup is set).
    void setDestination(std::shared_ptr<PrintDestination> destination) { m_destination = std::move(destination); }
    std::shared_ptr<PrintDestination> destination() const;
    using DestinationLookup = std::function<std::shared_ptr<PrintDestination>()>;
    void setDefaultDestinationLookup(DestinationLookup lookup) { m_lookup = std::move(lookup); }

    // False (and the completion, on the next turn, with the reason) when
    // nothing can be shown: no printer, nothing printable, no window.
    bool present(bool animated, Completion);
    void dismiss(bool animated);
    std::shared_ptr<PrintPanelViewController> panel() const { return m_panel.lock(); }

    // Makes the job and submits it on a background queue; the completion
    // runs on the main queue. What the panel's Print button does.
    void print(Completion);

    void resetForTesting();

private:
    void finish(const Completion&, bool completed, std::optional<base::Error>);

    std::vector<PrintItem> m_items;
    std::shared_ptr<PrintDestination> m_destination;
    DestinationLookup m_lookup;
    std::weak_ptr<PrintPanelViewController> m_panel;
};

}
