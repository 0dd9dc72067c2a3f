#pragma once

#include "platform/base/Result.h"
#include "platform/gfx/Image.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace sys {

// The platform's values, in its order.
enum class PrintOutputType { General = 0, Photo = 1, Grayscale = 2, PhotoGrayscale = 3 };
enum class PrintDuplex { None = 0, LongEdge = 1, ShortEdge = 2 };

struct PrintInfo {
    PrintOutputType outputType { PrintOutputType::General };
    std::string jobName;
    PrintDuplex duplex { PrintDuplex::None };
    // Image points per inch on paper: a 1050 × 600 card at 300 prints 3.5 × 2 inches.
    double imageResolution { 300 };
};

// One thing to print: a picture, or PNG, JPEG or PDF data.
struct PrintItem {
    gfx::Image image;
    std::vector<uint8_t> data;

    static PrintItem fromImage(gfx::Image image) { return { std::move(image), {} }; }
    static PrintItem fromData(std::vector<uint8_t> data) { return { {}, std::move(data) }; }
};

// A PDF document of the job, ready for a printer.
struct PrintDocument {
    std::vector<uint8_t> pdf;
    int pageCount { 0 };
};

inline constexpr const char* kPrintErrorDomain = "OrnivelPrintErrorDomain";
enum PrintErrorCode : int64_t { PrintNotAvailable = 1, PrintNoContent = 2, PrintUnknownImageFormat = 3, PrintJobFailed = 4 };

// What a printer receives: the pictures drawn into one Cairo PDF, one page
// each at its physical size (image points at the info's resolution, grey
// for the greyscale outputs), followed by the PDF items as they are.
struct PrintJob {
    PrintInfo info;
    std::vector<PrintDocument> documents;

    static base::Result<PrintJob> make(const PrintInfo&, const std::vector<PrintItem>&);
    int pageCount() const;
};

}
