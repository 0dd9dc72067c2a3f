#pragma once

#include "painting/render/PXFreehandTool.h"

namespace px {

// The freehand tool in erase mode: its strokes take paint away.
class PXEraserTool final : public PXFreehandTool {
public:
    static std::shared_ptr<PXEraserTool> tool() { return std::make_shared<PXEraserTool>(); }

    PXEraserTool();

    std::optional<std::string> iconName() const override { return "eraser.png"; }
    std::optional<std::string> landscapeIconName() const override { return "eraser_landscape.png"; }
};

}
