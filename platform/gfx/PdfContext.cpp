// A PDF document written through Cairo, page by page.
#include "platform/gfx/PdfContext.h"

#include <cairo-pdf.h>
#include <cairo.h>

namespace gfx {

PdfContext::PdfContext(const std::filesystem::path& path, Size defaultPageSize)
    : m_defaultPageSize(defaultPageSize.isEmpty() ? Size { 612, 792 } : defaultPageSize)
{
    // Cairo returns a surface even when creation fails, so failure shows only in its status, and
    // the destructor can destroy the surface either way.
    m_surface = cairo_pdf_surface_create(path.c_str(), m_defaultPageSize.width, m_defaultPageSize.height);
    m_valid = cairo_surface_status(m_surface) == CAIRO_STATUS_SUCCESS;
}

PdfContext::~PdfContext()
{
    close();
    // An invalid document skips the work in close(), so a context on m_scratch is released here,
    // before its surface.
    m_context.reset();
    cairo_surface_destroy(m_surface);
    if (m_scratch)
        cairo_surface_destroy(m_scratch);
}

Context& PdfContext::context()
{
    if (!m_pageOpen)
        beginPage();
    // Still null only when beginPage() refused; a 1×1 image then absorbs the drawing.
    if (!m_context) {
        m_scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
        m_context = std::make_unique<Context>(m_scratch);
    }
    return *m_context;
}

void PdfContext::beginPage(Size size)
{
    if (!m_valid)
        return;
    endPage();
    Size page = size.isEmpty() ? m_defaultPageSize : size;
    // Cairo wants the page size set before anything is drawn on that page.
    cairo_pdf_surface_set_size(m_surface, page.width, page.height);
    m_context = std::make_unique<Context>(m_surface);
    m_pageOpen = true;
}

void PdfContext::endPage()
{
    if (!m_pageOpen)
        return;
    m_context.reset();
    cairo_surface_show_page(m_surface);
    m_pageOpen = false;
}

void PdfContext::close()
{
    if (!m_valid)
        return;
    // The open page must be emitted before the surface is finished, since Cairo accepts no drawing
    // afterwards.
    endPage();
    cairo_surface_finish(m_surface);
    m_valid = false;
    m_closed = true;
}

}
