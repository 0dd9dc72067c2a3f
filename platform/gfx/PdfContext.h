#pragma once

#include "platform/gfx/Context.h"

#include <filesystem>
#include <memory>

namespace gfx {

// A PDF document written through Cairo, for printing and sharing. Pages are
// drawn in points with y pointing down; the file is complete after close()
// (or destruction).
class PdfContext {
public:
    PdfContext(const std::filesystem::path&, Size defaultPageSize);
    ~PdfContext();
    PdfContext(const PdfContext&) = delete;
    PdfContext& operator=(const PdfContext&) = delete;

    // False when the file could not be created.
    bool isValid() const { return m_valid; }
    // Starts a page (ending an open one); a zero size means the default.
    void beginPage(Size = {});
    void endPage();
    // The open page's context; begins a page when none is open. Drawing into
    // an invalid document goes nowhere.
    Context& context();
    void close();

private:
    Size m_defaultPageSize;
    bool m_valid { false };
    bool m_pageOpen { false };
    bool m_closed { false };
    cairo_surface_t* m_surface { nullptr };
    cairo_surface_t* m_scratch { nullptr };
    std::unique_ptr<Context> m_context;
};

}
