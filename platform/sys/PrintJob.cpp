// One print job's items rendered into a PDF for the printer.
#include "platform/sys/PrintJob.h"

#include "platform/base/FileManager.h"
#include "platform/base/UUID.h"
#include "platform/gfx/PdfContext.h"
#include "platform/sys/ImageFormat.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace sys {

namespace {

// Turns a list of pictures and raw data into the documents of one print job. PrintJob::make sorts
// the items by content, hands the pictures together to renderImages, and appends the PDF items
// after the result. Failures travel back as base::Error values built here in the print error
// domain, and the first one ends the job.
base::Error printError(PrintErrorCode code, std::string description)
{
    return base::Error::withDescription(kPrintErrorDomain, code, std::move(description));
}

// Cairo writes PDFs to files; the document goes through a temporary one.
base::Result<PrintDocument> renderImages(const PrintInfo& info, const std::vector<gfx::Image>& images)
{
    // The UUID in the name keeps two jobs made at the same time from writing to one file.
    auto path = base::FileManager::defaultManager().temporaryDirectory()
        / ("print-" + base::UUID().uuidString() + ".pdf");
    // A resolution of zero or less falls back to 300. At 300 a unit is 72 / 300 = 0.24 points, so
    // a 1050 × 600 picture gets a page of 252 × 144 points.
    double pointsPerUnit = 72.0 / (info.imageResolution > 0 ? info.imageResolution : 300);
    bool grey = info.outputType == PrintOutputType::Grayscale || info.outputType == PrintOutputType::PhotoGrayscale;
    {
        // The front picture supplies the starting page size, so the list must not be empty; make
        // checks that before calling.
        gfx::PdfContext pdf(path, images.front().size() * pointsPerUnit);
        if (!pdf.isValid())
            return printError(PrintJobFailed, "The print document cannot be written.");
        for (auto& image : images) {
            gfx::Size page = image.size() * pointsPerUnit;
            pdf.beginPage(page);
            pdf.context().drawImage(grey ? image.greyscale() : image, gfx::Rect({ 0, 0 }, page));
            pdf.endPage();
        }
        // The PDF has to be finished on disk before the stream below reads it back.
        pdf.close();
    }
    std::ifstream file(path, std::ios::binary);
    PrintDocument document { std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {}),
        static_cast<int>(images.size()) };
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    // A file that could not be opened also reads as empty, so this covers both cases.
    if (document.pdf.empty())
        return printError(PrintJobFailed, "The print document came out empty.");
    return document;
}

}

base::Result<PrintJob> PrintJob::make(const PrintInfo& info, const std::vector<PrintItem>& items)
{
    std::vector<gfx::Image> images;
    std::vector<PrintDocument> pdfs;
    for (auto& item : items) {
        // A picture wins over data when an item holds both.
        if (item.image) {
            images.push_back(item.image);
            continue;
        }
        switch (sniffDataFormat(item.data)) {
        case DataFormat::PNG:
        case DataFormat::JPEG: {
            std::string reason;
            auto image = gfx::Image::decode(item.data, 1, &reason);
            if (!image)
                return printError(PrintUnknownImageFormat, "The picture cannot be read: " + reason);
            images.push_back(image);
            break;
        }
        case DataFormat::PDF:
            // The page count is the printer's business; one stands for "some".
            pdfs.push_back({ item.data, 1 });
            break;
        case DataFormat::Unknown:
            return printError(PrintUnknownImageFormat, "The data is not a picture or a PDF document.");
        }
    }
    if (images.empty() && pdfs.empty())
        return printError(PrintNoContent, "There is nothing to print.");
    PrintJob job { info, {} };
    // Pictures come first whatever the order of the items: PDF, picture, PDF becomes the rendered
    // picture, then the two PDFs.
    if (!images.empty()) {
        auto rendered = renderImages(info, images);
        if (!rendered)
            return rendered.error();
        job.documents.push_back(std::move(rendered.value()));
    }
    for (auto& pdf : pdfs)
        job.documents.push_back(std::move(pdf));
    return job;
}

int PrintJob::pageCount() const
{
    // With three pictures and two PDF items this gives 3 + 1 + 1 = 5.
    int count = 0;
    for (auto& document : documents)
        count += document.pageCount;
    return count;
}

}
