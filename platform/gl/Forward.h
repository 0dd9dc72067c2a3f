#pragma once

// Declarations of the gl types, for headers that only name them.
namespace gl {

class Display;
class Context;
class ContextScope;
class ShareGroup;
class Drawable;
class ObjectHandle;
class Texture;
class Renderbuffer;
class Framebuffer;
class Buffer;
class Program;
class VertexArray;
struct Capabilities;
struct DrawableProperties;
struct PixelSize;
struct PixelRect;
struct TextureOptions;
struct VertexAttribute;

enum class DisplayPlatform;
enum class SurfaceMode;
enum class DrawableColorFormat;
enum class TextureFormat;
enum class TextureType;

}
