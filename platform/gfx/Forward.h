/*
 * Lets a header mention a gfx struct, class or enum without including its definition; the structs
 * and classes stay incomplete here, so code that needs their size or members must include the
 * defining header.
 */
#pragma once

// Declarations of the gfx types, for headers that only name them.
namespace gfx {

struct Point;
struct Size;
struct Rect;
struct EdgeInsets;
struct AffineTransform;
struct Transform3D;
struct RGBA;
class Color;
class Image;
class Path;
class Gradient;
class Context;
class ImageContext;
class BitmapContext;
class PdfContext;
struct Shadow;
struct CornerRadii;
struct GradientExtend;
struct PixelBuffer;

// A scoped enum with no stated type is an int, so these can already be passed by value, and each
// definition must keep that type.
enum class ColorSpaceModel;
enum class ImageOrientation;
enum class AlphaInfo;
enum class PixelFormat;
enum class BitmapFormat;
enum class BlendMode;
enum class InterpolationQuality;
enum class LineCap;
enum class LineJoin;
enum class FillRule;

}
