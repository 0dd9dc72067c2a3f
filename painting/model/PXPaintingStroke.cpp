// Stroke painting and bookkeeping of the painting: what it does with the
// stroke path in progress.
#include "painting/model/PXPainting.h"

#include "painting/model/PXNotifications.h"
#include "painting/render/PXPath.h"
#include "platform/base/UndoManager.h"

namespace px {

gfx::Rect PXPainting::paintStroke(const std::shared_ptr<PXPath>& path, PXRandom&, bool clear)
{
    m_activePath = path;
    gfx::Rect touched;
    if (makeContextCurrent()) {
        GLuint paintTexture = activePaintTexture();
        glBindFramebuffer(GL_FRAMEBUFFER, reusableFramebuffer());
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, paintTexture, 0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
            glViewport(0, 0, static_cast<GLsizei>(m_dimensions.width), static_cast<GLsizei>(m_dimensions.height));
            if (clear) {
                glClearColor(0, 0, 0, 0);
                glClear(GL_COLOR_BUFFER_BIT);
            }
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    base::Dictionary info;
    info.set("rect", PXBoxed(PXValue(touched)));
    PXPostNotification(PXStrokeAddedNotification, this, std::move(info));
    return touched;
}

void PXPainting::drawLayersForDisplay(const PXMatrix& matrix)
{
    for (const auto& layer : m_layers) {
        if (layer->visible())
            layer->blit(matrix);
    }
}

void PXPainting::recordStroke(const std::shared_ptr<PXPath>& path)
{
    if (m_undoManager) {
        m_undoManager->registerUndo(shared_from_this(), [path](PXPainting& painting) {
            painting.forgetStroke(path);
        });
    }
    ++m_strokeCount;
}

void PXPainting::forgetStroke(const std::shared_ptr<PXPath>& path)
{
    if (m_undoManager) {
        m_undoManager->registerUndo(shared_from_this(), [path](PXPainting& painting) {
            painting.recordStroke(path);
        });
    }
    if (m_strokeCount > 0)
        --m_strokeCount;
}

}
