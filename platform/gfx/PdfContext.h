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
    // Only meaningful between beginPage and endPage.
    Context& context() { return *m_context; }
    void close();

private:
    Size m_defaultPageSize;
    bool m_valid { false };
    bool m_pageOpen { false };
    cairo_surface_t* m_surface { nullptr };
    std::unique_ptr<Context> m_context;
};

}
