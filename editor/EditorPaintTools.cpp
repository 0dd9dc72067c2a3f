// The painting tools' making, their delayed steps, and the brush picker's
// call-backs: what every other file of the part builds on.
#include "editor/EditorPaintTools.h"
#include "editor/ScreenSurroundings.h"

#include "painting/model/PXPainting.h"
#include "painting/render/PXActiveState.h"
#include "painting/render/PXCanvas.h"
#include "platform/base/DispatchQueue.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"

namespace ornivel {

EditorPaintTools::EditorPaintTools(const ScreenSurroundings& screen, CardSideState& side, Parts parts)
    : m_screen(screen)
    , m_side(side)
    , m_parts(parts)
    , m_canvas(px::PXCanvas::create({}))
    , m_infoLabelBlockErasing(ui::Label::create({ 0, 0, 240, 50 }))
{
}

EditorPaintTools::~EditorPaintTools() = default;

void EditorPaintTools::afterDelay(double delay, std::function<void(EditorPaintTools&)> step)
{
    base::afterDelayWhileAlive(weak_from_this(), delay, std::move(step));
}

std::shared_ptr<ui::View> EditorPaintTools::screenView() const
{
    return m_screen.controller.sharedAs<ui::ViewController>()->view();
}

void EditorPaintTools::setCanvas(std::shared_ptr<px::PXCanvas> canvas)
{
    m_canvas = std::move(canvas);
    if (m_canvas)
        m_canvas->setDelegate(weak_from_this());
}

void EditorPaintTools::setPenPickerGeometry(double portraitWidth, double landscapeWidth, double height)
{
    m_penPickerPortraitWidth = portraitWidth;
    m_penPickerLandscapeWidth = landscapeWidth;
    m_penPickerHeight = height;
}

bool EditorPaintTools::isPenPickerOpen() const
{
    return m_penPickerControllerIMV && !m_penPickerControllerIMV->isHidden();
}

void EditorPaintTools::updateActiveIndex()
{
    auto index = px::PXActiveState::sharedInstance().indexOfActiveBrush();
    if (index != px::PXNotFound)
        m_indexOfActiveBrush = static_cast<int64_t>(index);
}

void EditorPaintTools::updatePaintingBrush()
{
    if (m_canvas && m_canvas->painting())
        m_canvas->painting()->reloadBrush();
}

} // namespace ornivel
