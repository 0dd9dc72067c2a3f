// The editor's record of the device's turns and the sensor housing's strip.
#include "editor/EditorOrientation.h"

#include "platform/ui/ImageView.h"

namespace ornivel {

// Remembers the orientation laid out last and places the strip beside the sensor housing;
// layoutForDeviceOrientation goes on only when noteTurn answers true.
EditorOrientation::EditorOrientation(const ScreenSurroundings& screen, Parts parts)
    : m_screen(screen)
    , m_parts(parts)
    , m_notchBackground(ui::ImageView::create())
{
}

bool EditorOrientation::noteTurn(ui::DeviceOrientation o)
{
    bool portrait = o == ui::DeviceOrientation::Portrait;
    bool landscape = o == ui::DeviceOrientation::LandscapeLeft || o == ui::DeviceOrientation::LandscapeRight;
    // The stored orientation starts empty, so the first portrait or landscape reading counts as a
    // turn.
    if (!(portrait || landscape) || m_deviceOrientation == o)
        return false;
    m_deviceOrientation = o;
    // A portrait turn leaves the flag set; only setShowingLandscapeView can clear it.
    if (landscape)
        m_isShowingLandscapeView = true;
    return true;
}

void EditorOrientation::placeNotchBackground(ui::DeviceOrientation o, gfx::Size screenView, double workAreaHeight)
{
    if (o == ui::DeviceOrientation::LandscapeLeft)
        m_notchBackground->setFrame({ 0, 0, 30, screenView.height });
    else if (o == ui::DeviceOrientation::LandscapeRight)
        m_notchBackground->setFrame({ screenView.width - 30, 0, 30, screenView.height });
    else
        m_notchBackground->setFrame({ 0, 0, workAreaHeight, 30 });
}

} // namespace ornivel
