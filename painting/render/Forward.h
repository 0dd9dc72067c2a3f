/*
 * Declares the px types by name, so headers can refer to them through pointers.
 */
#pragma once

namespace px {

class PXRandom;
class PXProperty;
class PXPropertyDelegate;
class PX3DPoint;
class PXBezierNode;
class PXBezierSegment;
class PXPath;
class PXStampGenerator;
class PXGeneratorDelegate;
class PXBrush;
class PXActiveState;
class PXTool;
struct PXGreyImage;

}
