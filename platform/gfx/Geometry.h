#pragma once

// All geometry types and their text forms, for files that use several.
#include "platform/gfx/AffineTransform.h"
#include "platform/gfx/EdgeInsets.h"
#include "platform/gfx/GeometryText.h"
#include "platform/gfx/Point.h"
#include "platform/gfx/Rect.h"
#include "platform/gfx/Size.h"
#include "platform/gfx/Transform3D.h"
