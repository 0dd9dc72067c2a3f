#pragma once

#include "painting/ui/PXBarItem.h"
#include "platform/ui/Button.h"

namespace px {

class PXTool;

// A square button showing one painting tool; it is selected while that
// tool is the shared state's active tool.
class PXToolButton : public ui::Button, public PXPhoneLandscapeModeAware {
public:
    static std::shared_ptr<PXToolButton> create(gfx::Rect frame = {});
    ~PXToolButton() override;

    std::shared_ptr<PXTool> tool() const { return m_tool.lock(); }
    void setTool(const std::shared_ptr<PXTool>&);
    void setPhoneLandscapeMode(bool) override;
    void activeToolChanged();

    // The selected-state background: a faint blue rounded square with an
    // inner shadow and a white outline, 30 points square.
    static gfx::Image selectedImage();

protected:
    explicit PXToolButton(gfx::Rect frame);

private:
    std::weak_ptr<PXTool> m_tool;
};

}
