#pragma once

#include "platform/base/Result.h"

#include <filesystem>
#include <memory>
#include <string>

namespace sys {

struct PrintJob;

// Where a print job goes: a CUPS printer, or a file.
class PrintDestination {
public:
    virtual ~PrintDestination() = default;
    virtual std::string name() const = 0;
    // Blocks until the destination has the whole job.
    virtual base::Result<void> submit(const PrintJob&) = 0;
};

// The user's default CUPS destination (lpoptions, else the server's default,
// else the only one there is).
class CupsPrinter final : public PrintDestination {
public:
    // None when CUPS knows no printer (or no server answers).
    static std::shared_ptr<CupsPrinter> defaultPrinter();

    explicit CupsPrinter(std::string name) : m_name(std::move(name)) { }
    std::string name() const override { return m_name; }
    base::Result<void> submit(const PrintJob&) override;

private:
    std::string m_name;
};

// Writes the job's first PDF document to `path`, further documents beside it
// ("job.pdf", "job-2.pdf", …). For tests and "print to file".
class PdfFileDestination final : public PrintDestination {
public:
    explicit PdfFileDestination(std::filesystem::path path) : m_path(std::move(path)) { }
    std::string name() const override { return m_path.filename().string(); }
    base::Result<void> submit(const PrintJob&) override;
    // Where document `index` of a job is written.
    std::filesystem::path documentPath(size_t index) const;

private:
    std::filesystem::path m_path;
};

}
