// The freehand tool in erase mode.
#include "painting/render/PXEraserTool.h"

namespace px {

PXEraserTool::PXEraserTool()
    : PXFreehandTool(Kind::Eraser)
{
    setEraseMode(true);
}

}
