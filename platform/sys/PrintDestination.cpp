// Where a print job goes, a CUPS printer or a file, and submitting it there.
#include "platform/sys/PrintDestination.h"

#include "platform/base/FileManager.h"
#include "platform/sys/CupsLibrary.h"
#include "platform/sys/PrintJob.h"

namespace sys {

namespace {

// Delivers a finished print job either to a CUPS printer or to PDF files on disk. Both
// destinations walk the job's documents in order and stop at the first failure, but they differ in
// what remains: the printer cancels the whole job, while files already written stay. For CUPS the
// order is fixed: options, job, then start, data and finish for each document.
base::Error jobError(std::string description)
{
    return base::Error::withDescription(kPrintErrorDomain, PrintJobFailed, std::move(description));
}

const char* sidesOption(PrintDuplex duplex)
{
    switch (duplex) {
    case PrintDuplex::LongEdge:
        return CUPS_SIDES_TWO_SIDED_PORTRAIT;
    case PrintDuplex::ShortEdge:
        return CUPS_SIDES_TWO_SIDED_LANDSCAPE;
    case PrintDuplex::None:
        break;
    }
    return CUPS_SIDES_ONE_SIDED;
}

}

std::shared_ptr<CupsPrinter> CupsPrinter::defaultPrinter()
{
    auto* cups = CupsLibrary::shared();
    if (!cups)
        return nullptr;
    cups_dest_t* dests = nullptr;
    int count = cups->cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    // The result points into the dests array and is not a copy. The name must therefore be copied
    // into the printer before cupsFreeDests. With no default set, a single destination is taken;
    // with two or more, none is.
    cups_dest_t* chosen = cups->cupsGetDest(nullptr, nullptr, count, dests);
    if (!chosen && count == 1)
        chosen = dests;
    std::shared_ptr<CupsPrinter> printer;
    if (chosen && chosen->name)
        printer = std::make_shared<CupsPrinter>(chosen->name);
    cups->cupsFreeDests(count, dests);
    return printer;
}

base::Result<void> CupsPrinter::submit(const PrintJob& job)
{
    auto* cups = CupsLibrary::shared();
    if (!cups)
        return jobError("The printing system is not installed");
    int optionCount = 0;
    cups_option_t* options = nullptr;
    // cupsAddOption may move the array and returns the new count, so both are passed on from call
    // to call.
    optionCount = cups->cupsAddOption(CUPS_SIDES, sidesOption(job.info.duplex), optionCount, &options);
    if (job.info.outputType == PrintOutputType::Photo || job.info.outputType == PrintOutputType::PhotoGrayscale)
        optionCount = cups->cupsAddOption(CUPS_PRINT_QUALITY, CUPS_PRINT_QUALITY_HIGH, optionCount, &options);
    // Quality and colour are chosen separately: PhotoGrayscale gets high quality and monochrome,
    // Photo high quality and automatic colour, Grayscale monochrome alone.
    bool grey = job.info.outputType == PrintOutputType::Grayscale || job.info.outputType == PrintOutputType::PhotoGrayscale;
    optionCount = cups->cupsAddOption(CUPS_PRINT_COLOR_MODE, grey ? CUPS_PRINT_COLOR_MODE_MONOCHROME : CUPS_PRINT_COLOR_MODE_AUTO,
        optionCount, &options);
    std::string title = job.info.jobName.empty() ? "Ornivel" : job.info.jobName;
    int jobId = cups->cupsCreateJob(CUPS_HTTP_DEFAULT, m_name.c_str(), title.c_str(), optionCount, options);
    // Freed before the result is checked, so the failure path does not leak the options.
    cups->cupsFreeOptions(optionCount, options);
    if (jobId == 0)
        return jobError(std::string("The printer did not take the job: ") + cups->cupsLastErrorString());
    for (size_t index = 0; index < job.documents.size(); ++index) {
        // Tells the server that no more documents follow. With three documents the flag is false,
        // false, true.
        bool last = index + 1 == job.documents.size();
        auto& document = job.documents[index];
        std::string documentName = title + " " + std::to_string(index + 1);
        // The || chain stops at the first step that fails, so no data is sent for a document the
        // server refused to start.
        if (cups->cupsStartDocument(CUPS_HTTP_DEFAULT, m_name.c_str(), jobId, documentName.c_str(), CUPS_FORMAT_PDF, last)
                != HTTP_STATUS_CONTINUE
            || cups->cupsWriteRequestData(CUPS_HTTP_DEFAULT, reinterpret_cast<const char*>(document.pdf.data()),
                   document.pdf.size())
                != HTTP_STATUS_CONTINUE
            || cups->cupsFinishDocument(CUPS_HTTP_DEFAULT, m_name.c_str()) != IPP_STATUS_OK) {
            // Read before the cancel, which would replace CUPS's last error with its own outcome.
            std::string reason = cups->cupsLastErrorString();
            cups->cupsCancelJob2(CUPS_HTTP_DEFAULT, m_name.c_str(), jobId, 0);
            return jobError("The printer stopped taking the job: " + reason);
        }
    }
    return {};
}

// For "out/job.pdf", index 0 is the path itself and index 1 gives "out/job-2.pdf": the suffix
// counts from one.
std::filesystem::path PdfFileDestination::documentPath(size_t index) const
{
    if (index == 0)
        return m_path;
    auto name = m_path.stem().string() + "-" + std::to_string(index + 1) + m_path.extension().string();
    return m_path.parent_path() / name;
}

base::Result<void> PdfFileDestination::submit(const PrintJob& job)
{
    auto& files = base::FileManager::defaultManager();
    // A bare "job.pdf" has an empty parent and needs no folder. The result is ignored because a
    // missing folder shows up as a failed write.
    if (!m_path.parent_path().empty())
        (void)files.createDirectory(m_path.parent_path());
    for (size_t index = 0; index < job.documents.size(); ++index) {
        auto written = files.writeData(job.documents[index].pdf, documentPath(index));
        if (!written)
            return written.error();
    }
    return {};
}

}
