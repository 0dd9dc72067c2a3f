#include "painting/render/PXEraserTool.h"

namespace px {

PXEraserTool::PXEraserTool()
    : PXFreehandTool(Kind::Eraser)
{
    setEraseMode(true);
}

}
