// Stroke painting and bookkeeping of the painting: what it does with the
// stroke path in progress.
#include "painting/model/PXPainting.h"

#include "painting/model/PXColor.h"
#include "painting/model/PXEngineFunctions.h"
#include "painting/model/PXNotifications.h"
#include "platform/base/UndoManager.h"

#include <algorithm>

namespace px {

namespace {

// Takes one count of the value off the set; true while some are left.
bool removeOne(std::shared_ptr<PXCountedSet>& set, const PXValue& value)
{
    if (!set)
        return false;
    auto rebuilt = std::make_shared<PXCountedSet>();
    bool taken = false;
    bool left = false;
    for (const auto& [member, count] : set->entries()) {
        unsigned keep = count;
        if (!taken && member == value) {
            taken = true;
            --keep;
            left = keep > 0;
        }
        if (keep > 0)
            rebuilt->add(member, keep);
    }
    set = rebuilt;
    return left;
}

bool sameBrush(const std::shared_ptr<PXStrokeBrush>& a, const std::shared_ptr<PXStrokeBrush>& b)
{
    return a == b || (a && b && a->isEqualToObject(*b));
}

}

void PXPainting::handPiecesToRasterizer(const gfx::Rect& piece)
{
    // Pieces drawn without a target change in between (a replayed stroke, a
    // stroke with no view to show it) would wait in the software rasterizer's
    // queue until the commit reads the layer, and only then be rasterized,
    // while this thread sits idle. Handing them over every so often lets the
    // rasterizer's threads draw them while the next pieces are laid out. Not
    // every piece: each hand-over has a fixed cost in the rasterizer, larger
    // than a few pieces' stamps (a flush per piece made a stroke six times
    // slower); a long stroke on a large painting is handed over a few times.
    constexpr double kAreaPerHandOver = 100000;
    m_unflushedStrokeArea += piece.size.width * piece.size.height;
    if (m_unflushedStrokeArea < kAreaPerHandOver)
        return;
    glFlush();
    m_unflushedStrokeArea = 0;
}

gfx::Rect PXPainting::paintStroke(const std::shared_ptr<PXStrokePath>& path, PXRandom& randomizer, bool clear)
{
    m_activePath = path;
    gfx::Rect touched;
    if (makeContextCurrent()) {
        GLuint paintTexture = activePaintTexture();
        // The paint texture stays the bound target after the piece: a software
        // rasterizer draws everything queued whenever the target changes, so
        // unbinding here would draw each piece of a stroke on its own, waking
        // all its threads for a handful of stamps. Binding the same target again
        // for the next piece changes nothing, and the pieces are drawn together
        // when someone binds another target (the canvas, the commit), reads, or
        // when enough have gathered (handPiecesToRasterizer).
        glBindFramebuffer(GL_FRAMEBUFFER, reusableFramebuffer());
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, paintTexture, 0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
            glViewport(0, 0, static_cast<GLsizei>(m_dimensions.width), static_cast<GLsizei>(m_dimensions.height));
            if (clear && !m_paintTextureDirty.isEmpty()) {
                // Only the last stroke's pixels can be set: the texture is made blank.
                gfx::Rect dirty = m_paintTextureDirty.integral().intersection(bounds());
                glEnable(GL_SCISSOR_TEST);
                glScissor(static_cast<GLint>(dirty.origin.x), static_cast<GLint>(dirty.origin.y),
                    static_cast<GLsizei>(dirty.size.width), static_cast<GLsizei>(dirty.size.height));
                glClearColor(0, 0, 0, 0);
                glClear(GL_COLOR_BUFFER_BIT);
                glDisable(GL_SCISSOR_TEST);
                m_paintTextureDirty = {};
            }
            if (path) {
                configureBrush(path->strokeBrush());
                // Only the coverage is written: every reader of the paint
                // texture takes its alpha, and a software rasterizer blends
                // one channel in less time than four. The colour channels
                // stay as the clear left them.
                glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
                touched = path->paint(randomizer);
                glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
                m_paintTextureDirty = PXUnionRect(m_paintTextureDirty, touched);
                handPiecesToRasterizer(touched);
            }
        } else {
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
        }
    }
    base::Dictionary info;
    info.set("rect", PXBoxed(PXValue(touched)));
    PXPostNotification(PXStrokeAddedNotification, this, std::move(info));
    return touched;
}

void PXPainting::drawLayersForDisplay(const PXMatrix& matrix)
{
    auto active = activeLayer();
    for (const auto& layer : m_layers) {
        if (!layer->visible())
            continue;
        if (layer == active && m_activePath) {
            if (m_activePath->action() == PXStrokePath::Erase)
                layer->blitWithEraseMask(matrix, activePaintTexture());
            else if (auto color = m_activePath->color())
                layer->blitWithMask(matrix, activePaintTexture(), *color);
            else
                layer->blit(matrix);
        } else {
            layer->blit(matrix);
        }
    }
}

void PXPainting::recordStroke(const std::shared_ptr<PXStrokePath>& path)
{
    if (!path)
        return;
    if (m_undoManager) {
        m_undoManager->registerUndo(shared_from_this(), [path](PXPainting& painting) {
            painting.forgetStroke(path);
        });
    }
    if (auto brush = path->strokeBrush()) {
        if (!m_brushes)
            m_brushes = std::make_shared<PXCountedSet>();
        m_brushes->add(PXValue(brush));
        std::erase_if(m_undoneBrushes, [&](const auto& undone) { return sameBrush(undone, brush); });
    }
    if (auto color = path->color()) {
        if (!m_colors)
            m_colors = std::make_shared<PXCountedSet>();
        m_colors->add(PXValue(color));
    }
    ++m_strokeCount;
}

void PXPainting::forgetStroke(const std::shared_ptr<PXStrokePath>& path)
{
    if (!path)
        return;
    if (m_undoManager) {
        m_undoManager->registerUndo(shared_from_this(), [path](PXPainting& painting) {
            painting.recordStroke(path);
        });
    }
    if (auto brush = path->strokeBrush()) {
        bool left = removeOne(m_brushes, PXValue(brush));
        bool known = std::any_of(m_undoneBrushes.begin(), m_undoneBrushes.end(),
            [&](const auto& undone) { return sameBrush(undone, brush); });
        if (!left && !known)
            m_undoneBrushes.push_back(brush);
    }
    if (auto color = path->color())
        removeOne(m_colors, PXValue(color));
    if (m_strokeCount > 0)
        --m_strokeCount;
}

}
