#pragma once

// Declarations of the gl types, for headers that only name them.
namespace gl {

class Display;
class Context;
class ContextScope;
class ShareGroup;
class Drawable;
struct DrawableProperties;
struct Capabilities;
class Texture;
class Renderbuffer;
class Framebuffer;
class Buffer;
class Program;
class VertexArray;

enum class DisplayPlatform;
enum class DrawableColorFormat;

}
